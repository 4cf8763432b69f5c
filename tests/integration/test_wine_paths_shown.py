"""Paths in the Windows program's log are written the Windows way, with
backslashes, SDL's own error texts included: SDL names a file it could not
open as it was given (the install folder, then "/user/settings.txt")."""
import os
import re

from harness import WIN_EXE, ReleaseCase, main, run_wine, win

# A Windows path in a line: from a drive letter to the next colon (no
# Windows name holds one) or the line's end.
WINDOWS_PATH = re.compile(r"\b[A-Za-z]:[\\/][^:]*")


def mixed_paths(log):
    return [line for line in log for p in WINDOWS_PATH.findall(line) if "/" in p]


class PathsShownUnderWine(ReleaseCase):
    def test_sdls_error_texts_name_paths_with_backslashes(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = self.release(exe=WIN_EXE, python=False)
        # A folder where the settings file should be: it is there, and
        # Windows will not open it as a file.
        os.makedirs(r.path("game/user/settings.txt"))
        code, log = run_wine(r, "--shot", "settings", "shot.bmp")
        self.assertEqual(code, 0, log)
        path = win(r.path("game/user/settings.txt"))
        unread = [l for l in log if l.startswith("settings: cannot read %s: " % path)]
        self.assertTrue(unread, log)
        # SDL's text names the file too, now as the line does.
        self.assertTrue(all(("Couldn't open %s: " % path) in l for l in unread), unread)
        self.assertEqual(mixed_paths(log), [])


if __name__ == "__main__":
    main()
