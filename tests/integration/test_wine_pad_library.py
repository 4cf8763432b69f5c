"""The Windows build keeps Wine's XInput loaded until the process ends. SDL
reads pads through it and frees it when it quits; Wine's XInput thread could
still run in it then, and a run now and then died at its very end (the slow
test_wine_exit_slow shows the crash itself). Wine's loader trace tells
whether the library was freed: it must be loaded, and never unloaded."""
import os

from harness import WIN_EXE, ReleaseCase, main, run_wine


class PadLibraryUnderWine(ReleaseCase):
    def test_xinput_is_loaded_and_never_unloaded(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = self.release(exe=WIN_EXE, python=False)
        code, log = run_wine(r, "--shot", "files", "files.bmp", env={"WINEDEBUG": "+loaddll"})
        self.assertEqual(code, 0, "\n".join(log))
        trace = [line for line in r.proc.stdout.decode(errors="replace").splitlines() if "xinput" in line.lower()]
        self.assertTrue([line for line in trace if "Loaded " in line], "XInput was never loaded: SDL reads no pads")
        self.assertEqual([line for line in trace if "Unloaded " in line], [])


if __name__ == "__main__":
    main()
