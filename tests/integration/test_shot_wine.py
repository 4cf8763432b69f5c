"""The Windows program draws the same pictures: a handful of states drawn by
build-win's program under Wine (software renderer, no display) and by the
Linux program, in the same release folder, compared pixel for pixel. Both
are given the install folder as the same relative path: the fail page shows
it, and Wine's absolute form (Z:\tmp\...) is another text than Linux's. Even
so the fail page's path of the build log differs by its separator (game/ on
Linux, a backslash on Windows): that line alone may differ there, and must.
Card popups whose texts do not fit one line are drawn alike too, and so are
pictures driven by pad words on SDL's virtual pad."""
import os
import shutil

from harness import TESTS, WIN_EXE, ReleaseCase, main, run_wine
from shots import Picture, built_release

STATES = ["play", "work", "fail", "update-fetch", "two-pc-code", "wine-play"]
# Rows of a line that shows a path, by state: "The whole log: game/build.log".
PATH_ROWS = {"fail": range(476, 497)}


def describe(diffs):
    xs = [d[0] for d in diffs]
    ys = [d[1] for d in diffs]
    return "%d points differ within x %d..%d, y %d..%d; first: %s" % (
        len(diffs), min(xs), max(xs), min(ys), max(ys), diffs[:5])


class SamePictures(ReleaseCase):
    def test_windows_and_linux_pictures_agree(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = built_release(self)
        lin, win = r.exe, r.path(os.path.basename(WIN_EXE))
        shutil.copy2(WIN_EXE, win)
        for state in STATES:
            with self.subTest(state=state):
                lin_bmp, win_bmp = r.path(state + "-linux.bmp"), r.path(state + "-windows.bmp")
                code, log = r.run("--game", "game", "--shot", state, lin_bmp)
                self.assertEqual(code, 0, log)
                r.exe = win
                try:
                    code, log = run_wine(r, "--game", "game", "--shot", state, os.path.basename(win_bmp))
                finally:
                    r.exe = lin
                self.assertEqual(code, 0, log)
                a, b = Picture(lin_bmp), Picture(win_bmp)
                self.assertEqual((b.w, b.h), (960, 600))
                diffs = a.differences(b)
                rows = PATH_ROWS.get(state, range(0))
                if rows:
                    self.assertTrue([d for d in diffs if d[1] in rows], "the path's separator is the same")
                diffs = [d for d in diffs if d[1] not in rows]
                self.assertEqual(diffs, [], describe(diffs) if diffs else "")

    def test_card_popups_with_long_texts_agree(self):
        # The rename rule wrapped, a wide name cut in the Delete title, and
        # the caret after a name cut at its start, drawn by both programs.
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = built_release(self)
        with open(os.path.join(TESTS, "fixtures", "cards", "ready.card"), "rb") as f:
            ready = f.read()
        for name in ("Alpha", "Beta", "W" * 31):
            r.put("game/user/cards/%s.card" % name, ready)
        rename = "Right Right Right Right Right Return"
        for name, keys in (("rule", rename + " text:Fred."), ("delete", "Down Down Delete"),
                           ("caret", rename + " text:" + "W" * 31)):
            with self.subTest(popup=name):
                self.both_draw_alike(r, name, "cards", "--shot-keys", keys)

    def test_pad_words_drive_the_windows_program_alike(self):
        # A virtual pad is SDL's own, so it presses the same under Wine.
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = built_release(self)
        log = self.both_draw_alike(r, "pad", "two-pc-join", "--shot-keys", "pad:start pad:nosuch pad:east pad:east")
        self.assertInOrder(log, [
            "--shot-keys: pad start", "Two PCs: Join's page, the host's join code",
            "--shot-keys: no pad button nosuch (ignored)",
            "--shot-keys: pad east", "Two PCs: Join's page, the host's address",
            "--shot-keys: pad east", "Two PCs: Host as player 1, Host as player 2, or Join",
        ])

    def both_draw_alike(self, r, name, state, *args):
        """Draws state by the Linux and the Windows program in release r and
        asserts the pictures agree; answers the Windows run's log."""
        lin, win = r.exe, r.path(os.path.basename(WIN_EXE))
        if not os.path.exists(win):
            shutil.copy2(WIN_EXE, win)
        lin_bmp, win_bmp = r.path(name + "-linux.bmp"), r.path(name + "-windows.bmp")
        code, log = r.run("--game", "game", "--shot", state, lin_bmp, *args)
        self.assertEqual(code, 0, log)
        r.exe = win
        try:
            code, log = run_wine(r, "--game", "game", "--shot", state, os.path.basename(win_bmp), *args)
        finally:
            r.exe = lin
        self.assertEqual(code, 0, log)
        diffs = Picture(lin_bmp).differences(Picture(win_bmp))
        self.assertEqual(diffs, [], describe(diffs) if diffs else "")
        return log

if __name__ == "__main__":
    main()
