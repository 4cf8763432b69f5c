"""The program's icon: the committed icon file is the mark as the code draws
it now, at every size, with straight alpha; the native window carries the
same pixels (X's _NET_WM_ICON under the virtual X server)."""
import os
import subprocess
import tempfile
import unittest

from harness import ReleaseCase, headless_env, main, near
from icons import ICO, LINE, SIZES, image_rgba, mark_problems, pixel, read_ico, wait_for_icon

MAKE_ICON = os.environ.get("CORVA_TEST_MAKE_ICON", "")


class IconFile(unittest.TestCase):
    def test_the_committed_icon_is_the_mark_drawn_now(self):
        # The mark changed without scripts/make-icon, or the file was edited.
        self.assertTrue(os.path.exists(MAKE_ICON), "corva-make-icon is missing: %s" % MAKE_ICON)
        with tempfile.TemporaryDirectory() as d:
            fresh = os.path.join(d, "corvane.ico")
            subprocess.run([MAKE_ICON, fresh], check=True, timeout=60)
            with open(fresh, "rb") as f, open(ICO, "rb") as g:
                self.assertTrue(f.read() == g.read(), "ui/icon/corvane.ico is not the mark: run scripts/make-icon")

    def test_every_size_shows_the_mark(self):
        entries = read_ico()
        self.assertEqual([(w, h) for w, h, _, _ in entries], [(s, s) for s in SIZES])
        for w, h, bits, data in entries:
            with self.subTest(size=w):
                self.assertEqual(bits, 32)
                # Windows wants the big one compressed, the small ones as bitmaps.
                self.assertEqual(data[:4] == b"\x89PNG", w == 256)
                iw, ih, rows = image_rgba(data)
                self.assertEqual((iw, ih), (w, h))
                self.assertEqual(mark_problems(rows, w), [])

    def test_the_rim_keeps_its_colour_where_it_fades(self):
        # Half-covered pixels carry the rim's colour beside their coverage, not
        # a colour darkened by it (which would show a dark fringe on a light
        # desktop).
        w, h, bits, data = read_ico()[-1]
        _, _, rows = image_rgba(data)
        edge = [pixel(rows, x, 0) for x in range(w)] + [pixel(rows, 0, y) for y in range(h)]
        faded = [p for p in edge if 0 < p[3] < 255]
        self.assertTrue(faded)
        for p in faded:
            self.assertTrue(near(p[:3], LINE, 1), p)


class WindowIcon(ReleaseCase):
    def test_the_window_carries_the_mark(self):
        if not os.environ.get("DISPLAY"):
            self.fail("no X server: run the tests under xvfb-run (scripts/test does)")
        r = self.release()
        env = headless_env({"SDL_VIDEO_DRIVER": "x11"})
        for attempt in range(2):
            p = subprocess.Popen([r.exe, "--show"], cwd=r.dir, env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
            try:
                icons = wait_for_icon("Corvane builder", env, alive=lambda: p.poll() is None, pid=p.pid)
            finally:
                p.terminate()
                _, err = p.communicate(timeout=30)
            # Under a loaded CI machine the virtual X server once refused the
            # launcher before it logged a line; that start is tried once more.
            if icons or r.log() or attempt:
                break
        self.assertEqual(len(icons), 1, "no icon on the window; the launcher's exit code %r, its log:\n%s\n"
                         "its standard error:\n%s" % (p.returncode, "\n".join(r.log()), err.decode(errors="replace")))
        w, h, argb = icons[0]
        self.assertEqual((w, h), (64, 64))
        _, _, rows = image_rgba([e for e in read_ico() if e[0] == 64][0][3])
        want = []
        for y in range(64):
            for x in range(64):
                cr, cg, cb, ca = pixel(rows, x, y)
                want.append(ca << 24 | cr << 16 | cg << 8 | cb)
        self.assertTrue(argb == want, "the window's icon is not the icon file's 64-pixel picture")


if __name__ == "__main__":
    main()
