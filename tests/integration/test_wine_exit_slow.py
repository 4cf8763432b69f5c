"""The Windows build ends cleanly under Wine with the processor loaded. Wine's
XInput runs a thread of its own once pads are read; when SDL unloaded the DLL
at quit while that thread still ran, a run now and then died at its very end
("Unhandled page fault" inside the DLL, exit code 5 instead of 0). So many
runs, since one run in several met it: picture runs and real windows closed
with Esc, each with its exit code checked, with two busy loops beside them."""
import os
import subprocess

from harness import WIN_EXE, ReleaseCase, main
from wine_desktop import CRASH, BusyLoops, WindowManager, desktop_env, run_window

PICTURE_RUNS = 20
WINDOW_RUNS = 5


class ExitUnderLoad(ReleaseCase):
    maxDiff = None

    def test_runs_end_without_a_crash(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        if not os.environ.get("DISPLAY"):
            self.fail("no X server: run the tests under xvfb-run (scripts/test does)")
        env = desktop_env()
        r = self.release(exe=WIN_EXE, python=False)
        bad = []
        with BusyLoops(), WindowManager():
            for i in range(PICTURE_RUNS):
                p = subprocess.run(["wine", r.exe, "--shot", "files", "files.bmp"], cwd=r.dir, env=env,
                                   timeout=300, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                err = p.stderr.decode(errors="replace")
                if p.returncode != 0 or CRASH in err:
                    bad.append("picture run %d: exit %d %s" % (i + 1, p.returncode, err.strip()[-300:]))
            for i in range(WINDOW_RUNS):
                code, drawn, err = run_window(r, env, up_for=0.5)
                if code != 0 or not drawn or CRASH in err:
                    bad.append("window run %d: exit %r, %s %s" % (i + 1, code, "drawn" if drawn else "never drawn",
                                                                  err.strip()[-300:]))
        self.assertEqual(bad, [], "%d of %d runs went wrong" % (len(bad), PICTURE_RUNS + WINDOW_RUNS))


if __name__ == "__main__":
    main()
