"""The Windows program under Wine with a real X window (on the test's virtual
X server): the window carries the program's icon, which is what a taskbar
under Wine or Proton shows."""
import os
import subprocess

from harness import WIN_EXE, ReleaseCase, end_process, headless_env, main, wine_x11_env
from icons import argb_rows, mark_problems, wait_for_icon


def problems(icon):
    w, h, argb = icon
    return ["%d x %d" % (w, h)] if w != h else mark_problems(argb_rows(w, argb), w, tol=8)


class WindowUnderWine(ReleaseCase):
    def test_the_window_carries_the_mark(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        if not os.environ.get("DISPLAY"):
            self.fail("no X server: run the tests under xvfb-run (scripts/test does)")
        r = self.release(exe=WIN_EXE, python=False)
        env = headless_env(dict(wine_x11_env(), SDL_VIDEO_DRIVER="windows"))
        p = subprocess.Popen(["wine", r.exe, "--show"], cwd=r.dir, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        try:
            icons = wait_for_icon("Corvane builder", env, timeout=120, alive=lambda: p.poll() is None,
                                  good=lambda icons: not any(problems(i) for i in icons), pid=p.pid)
        finally:
            end_process(p)
        self.assertTrue(icons, "no icon on the window\nlog:\n%s" % "\n".join(r.log()))
        # Wine hands X the icon at its own sizes, resampled: each is the mark.
        for icon in icons:
            with self.subTest(size=icon[0]):
                self.assertEqual(problems(icon), [])


if __name__ == "__main__":
    main()
