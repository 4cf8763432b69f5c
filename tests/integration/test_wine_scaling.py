"""Windows display scaling under Wine (LogPixels 96 and 192, on a 2560 x 1600
screen): the Settings page offers the game the window sizes that the
display's scale allows, the same scale the launcher's own window takes at
start. A DPI-aware Windows window has a pixel density of 1 at any scaling,
so the smallest window must come from the display's content scale: at 200 %
it is 1280 x 800 pixels, and no height from 480 to 900 fits it at 4:3."""
import os
import re

from harness import WIN_EXE, ReleaseCase, main, win
from wine_desk import WineDesk

# Picture tab, Window size row, stepped down past the smallest, then saved.
KEYS = "Down Down" + " Left" * 20 + " Escape"


def window_setting(text):
    m = re.search(r"^window = (\S+)", text, re.M)
    return m.group(1) if m else None


class ScalingUnderWine(ReleaseCase):
    wine = "8"

    def test_the_smallest_window_offered_follows_the_display_scale(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        # (LogPixels, smallest height offered at 4:3, the start-up's scale)
        for dpi, smallest in ((96, "480"), (192, "960")):
            with self.subTest(dpi=dpi), WineDesk(size="2560x1600", dpi=dpi, wine=self.wine) as desk:
                r = self.release(exe=WIN_EXE, python=False)
                r.put("game/user/settings.txt", "picture = 4:3\nfullscreen = off\n")
                code, log = desk.run(r, "--shot", "picture", "shot.bmp", "--shot-keys", KEYS)
                self.assertEqual(code, 0, log)
                self.assertIn("settings saved: " + win(r.path("game/user/settings.txt")), log)
                self.assertEqual(window_setting(r.read("game/user/settings.txt")), smallest, log)
                # The launcher's own window at start takes the same scale.
                code, log = desk.run_until(r, "--show")
                starts = [l for l in log if l.startswith("window: ") and "to start" in l]
                self.assertEqual(len(starts), 1, log)
                self.assertIn("(display scale %.2f," % (dpi / 96), starts[0])


class ScalingUnderWine10(ScalingUnderWine):
    wine = "10"


if __name__ == "__main__":
    main()
