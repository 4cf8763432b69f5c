"""The player's own path under Wine: the Windows build with no SDL_RENDER_DRIVER
at all, in a picture run and in a real window with a window manager. Under
Wine SDL's order starts with Vulkan; where Vulkan has no GPU (here only
llvmpipe, on which SDL's Vulkan renderer crashes the program), the launcher
leaves Vulkan out of SDL's choice and says which renderer it took and why.
Wine's own Direct3D 11 and 12 refuse SDL's swap chain here: the log names
each refusal and the walk ends on a renderer that draws. The desk's prefix
says Windows 10, as Proton's do; one test starts the program in a prefix
that says Windows 7 too (Debian's Wine 8 makes them so)."""
import re

from harness import LAUNCHER, WIN_EXE, ReleaseCase, main, windows_version
from shots import Picture
from wine_desk import CRASH, DeskCase, WineDesk

TAKEN = re.compile(r"^renderer: (\S+)(?: on (.*))? \((.*)\)$")


class PlayerRendererUnderWine(DeskCase):
    # Wine 8's Direct3D 11 refuses SDL's swap chain here ("SetRotation: Not
    # implemented"), its Direct3D 12 makes no device: Direct3D 9 draws.
    expected = "direct3d"

    def check_renderer(self, log, what):
        """The renderer taken is logged with its reason; without a GPU for
        Vulkan it is not Vulkan, and the reason says so."""
        taken = [m for m in map(TAKEN.match, log) if m]
        self.assertTrue(taken, "no renderer line\n" + "\n".join(log))
        name, gpu, why = taken[-1].groups()
        self.assertEqual(name, self.expected, "\n".join(log))
        no_gpu = [line for line in log if line.startswith("renderer: no GPU for this %s with Vulkan" % what)]
        if no_gpu:
            self.assertTrue(no_gpu[0].endswith(": SDL's own order without Vulkan"), no_gpu[0])
            self.assertNotEqual(name, "vulkan", "\n".join(log))
            self.assertIn("without Vulkan", why)
        self.assertNotIn("llvmpipe", gpu or "")
        # each renderer that refused is named with its reason, before the one taken
        refused = [l for l in log if re.match(r"^renderer: \S+ cannot start \(.+\)$", l)]
        self.assertTrue(all(log.index(l) < log.index(taken[-1].group(0)) for l in refused), log)
        return name, refused

    def test_a_picture_run_ends_with_0(self):
        r = self.release(exe=WIN_EXE, python=False)
        code, log = self.desk.run(r, "--shot", "files", "files.bmp", renderer=None, timeout=300)
        self.assertEqual(code, 0, r.proc.stdout.decode(errors="replace")[-2000:] + "\n".join(log))
        self.assertTrue(r.exists("files.bmp"))
        name, refused = self.check_renderer(log, "picture")
        # Wine's Direct3D 11 does not take SDL's swap chain here
        self.assertTrue([l for l in refused if l.startswith("renderer: direct3d11 cannot start (")], log)
        self.assertNotIn(name, ("direct3d11", "direct3d12"))

    def test_direct3d_9_draws_the_first_page(self):
        r = self.release(exe=WIN_EXE, python=False)
        code, log = self.desk.run(r, "--shot", "files", "files.bmp", renderer="direct3d", timeout=300)
        self.assertEqual(code, 0, r.proc.stdout.decode(errors="replace")[-2000:] + "\n".join(log))
        self.assertIn("renderer: direct3d (SDL's choice for a picture)", log)
        self.assertFalse([l for l in log if l.startswith("window: the picture cannot be shown")], log)
        p = Picture(r.path("files.bmp"))
        self.assertGreaterEqual(len({p.at(x, y) for x in range(0, 960, 7) for y in range(0, 600, 7)}), 8)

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


class WindowsVersions(ReleaseCase):
    """Proton's prefixes and Wine 10's new ones say Windows 10, Debian's Wine 8
    makes them say Windows 7: the program starts in both, its first window
    made, and draws the Game files page as the Linux program does."""

    def test_the_game_files_page_in_a_windows_7_and_a_windows_10_prefix(self):
        r = self.release(exe=WIN_EXE, python=False)
        r.exe = LAUNCHER
        code, log = r.run("--shot", "files", "linux.bmp")
        self.assertEqual(code, 0, log)
        r.exe = WIN_EXE
        linux = Picture(r.path("linux.bmp"))
        for windows in ("win7", "win10"):
            with self.subTest(windows=windows), WineDesk(windows=windows_version(windows)) as desk:
                code, log = desk.run(r, "--shot", "files", windows + ".bmp", renderer=None, timeout=300)
                out = r.proc.stdout.decode(errors="replace")
                self.assertNotIn(CRASH, out)
                self.assertEqual(code, 0, out[-2000:] + "\n".join(log))
                p = Picture(r.path(windows + ".bmp"))
                self.assertEqual((p.w, p.h), (960, 600))
                # the same page: texts, buttons and panels where the Linux program has them
                off = [d for d in linux.differences(p) if max(abs(a - b) for a, b in zip(d[2], d[3])) > 48]
                self.assertLess(len(off), 960 * 600 // 100, off[:10])


if __name__ == "__main__":
    main()
