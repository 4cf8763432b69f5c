"""The player's own path under Wine: the Windows build with no SDL_RENDER_DRIVER
at all, in a picture run and in a real window with a window manager. Under
Wine SDL's order starts with Vulkan; where Vulkan has no GPU (here only
llvmpipe, on which SDL's Vulkan renderer crashes the program), the launcher
leaves Vulkan out of SDL's choice and says which renderer it took and why."""
import re

from harness import WIN_EXE, main
from wine_desk import DeskCase

TAKEN = re.compile(r"^renderer: (\S+)(?: on (.*))? \((.*)\)$")


class PlayerRendererUnderWine(DeskCase):
    expected = None  # the renderer this Wine's desk ends on, where it is known

    def check_renderer(self, log, what):
        """The renderer taken is logged with its reason; without a GPU for
        Vulkan it is not Vulkan, and the reason says so."""
        taken = [m for m in map(TAKEN.match, log) if m]
        self.assertTrue(taken, "no renderer line\n" + "\n".join(log))
        name, gpu, why = taken[-1].groups()
        if self.expected:
            self.assertEqual(name, self.expected, "\n".join(log))
        no_gpu = [line for line in log if line.startswith("renderer: no GPU for this %s with Vulkan" % what)]
        if no_gpu:
            self.assertTrue(no_gpu[0].endswith(": SDL's own order without Vulkan"), no_gpu[0])
            self.assertNotEqual(name, "vulkan", "\n".join(log))
            self.assertIn("without Vulkan", why)
        self.assertNotIn("llvmpipe", gpu or "")

    def test_a_picture_run_ends_with_0(self):
        r = self.release(exe=WIN_EXE, python=False)
        code, log = self.desk.run(r, "--shot", "files", "files.bmp", renderer=None, timeout=300)
        self.assertEqual(code, 0, r.proc.stdout.decode(errors="replace")[-2000:] + "\n".join(log))
        self.assertTrue(r.exists("files.bmp"))
        self.check_renderer(log, "picture")

    def test_a_window_draws_its_first_page_and_ends_with_0_on_esc(self):
        r = self.release(exe=WIN_EXE, python=False)
        code, drawn, err = self.desk.run_window(r)
        log = r.log()
        report = "exit %r\n%s\n%s" % (code, err[-2000:], "\n".join(log))
        self.assertTrue(drawn, "the window never showed a page\n" + report)
        self.assertEqual(code, 0, report)
        self.check_renderer(log, "window")


class PlayerRendererUnderWine10(PlayerRendererUnderWine):
    wine = "10"
    # Wine 10's Direct3D 11 refuses SDL's swap chain here ("Unsupported
    # output colorspace") and its Direct3D 12 cannot make SDL's pipeline on
    # lavapipe: SDL's order goes on to Direct3D 9, which draws.
    expected = "direct3d"


if __name__ == "__main__":
    main()
