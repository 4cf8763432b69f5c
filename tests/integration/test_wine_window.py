"""The Windows program under Wine with a real X window (on the test's virtual
X server): the window carries the program's icon, which is what a taskbar
under Wine or Proton shows."""
import os
import subprocess

from harness import WIN_EXE, ReleaseCase, headless_env, main, wine_x11_env
from icons import image_rgba, pixel, read_ico, wait_for_icon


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
            icons = wait_for_icon("Corvane builder", env, timeout=120, alive=lambda: p.poll() is None)
        finally:
            p.terminate()
            try:
                p.wait(timeout=30)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        self.assertTrue(icons, "no icon on the window\nlog:\n%s" % "\n".join(r.log()))
        _, _, rows = image_rgba([e for e in read_ico() if e[0] == 64][0][3])
        want = [a << 24 | cr << 16 | g << 8 | b for y in range(64) for x in range(64)
                for cr, g, b, a in [pixel(rows, x, y)]]
        self.assertIn((64, 64), [(w, h) for w, h, _ in icons])
        self.assertTrue(any(argb == want for w, h, argb in icons if (w, h) == (64, 64)),
                        "the window's icon is not the icon file's 64-pixel picture")


if __name__ == "__main__":
    main()
