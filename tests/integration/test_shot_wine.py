"""The Windows program draws the same pictures: a handful of states drawn by
build-win's program under Wine (software renderer, no display) and by the
Linux program, in the same release folder, compared pixel for pixel. Both
are given the install folder as the same relative path: the fail page shows
it, and Wine's absolute form (Z:\tmp\...) is another text than Linux's. Even
so the fail page's path of the build log differs by its separator (game/ on
Linux, a backslash on Windows): that line alone may differ there, and must."""
import os
import shutil

from harness import WIN_EXE, ReleaseCase, main, run_wine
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


if __name__ == "__main__":
    main()
