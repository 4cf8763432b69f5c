"""The Windows program under Wine in a real X window on a desk with a window
manager: the window carries the program's icon, which is what a taskbar
under Wine or Proton shows."""
import subprocess

from harness import WIN_EXE, end_process, main
from icons import argb_rows, mark_problems, wait_for_icon
from wine_desk import TITLE, DeskCase


def problems(icon):
    w, h, argb = icon
    return ["%d x %d" % (w, h)] if w != h else mark_problems(argb_rows(w, argb), w, tol=8)


class WindowUnderWine(DeskCase):
    def test_the_window_carries_the_mark(self):
        r = self.release(exe=WIN_EXE, python=False)
        p = self.desk.popen(r, "--show", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            icons = wait_for_icon(TITLE, self.desk.xenv(), timeout=120, alive=lambda: p.poll() is None,
                                  good=lambda icons: not any(problems(i) for i in icons), pid=p.pid)
        finally:
            end_process(p)
        self.assertTrue(icons, "no icon on the window\nlog:\n%s" % "\n".join(r.log()))
        # Wine hands X the icon at its own sizes, resampled: each is the mark.
        for icon in icons:
            with self.subTest(size=icon[0]):
                self.assertEqual(problems(icon), [])


class WindowUnderWine10(WindowUnderWine):
    wine = "10"


if __name__ == "__main__":
    main()
