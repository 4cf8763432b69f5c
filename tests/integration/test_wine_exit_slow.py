"""The Windows build ends cleanly under Wine with the processor loaded. Wine's
XInput runs a thread of its own once pads are read; when SDL unloaded the DLL
at quit while that thread still ran, a run now and then died at its very end
("Unhandled page fault" inside the DLL, exit code 5 instead of 0). So many
runs, since one run in several met it: picture runs and real windows closed
with Esc, each with its exit code checked, with two busy loops beside them."""
import os

from harness import WIN_EXE, ReleaseCase, main
from wine_desk import CRASH, BusyLoops, WineDesk

PICTURE_RUNS = 20
WINDOW_RUNS = 5


class ExitUnderLoad(ReleaseCase):
    maxDiff = None
    wine = "8"

    def test_runs_end_without_a_crash(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = self.release(exe=WIN_EXE, python=False)
        bad = []
        with WineDesk(wine=self.wine) as desk, BusyLoops():
            for i in range(PICTURE_RUNS):
                code, _ = desk.run(r, "--shot", "files", "files.bmp", renderer=None, timeout=300)
                err = r.proc.stdout.decode(errors="replace")
                if code != 0 or CRASH in err:
                    bad.append("picture run %d: exit %d %s" % (i + 1, code, err.strip()[-300:]))
            for i in range(WINDOW_RUNS):
                code, drawn, err = desk.run_window(r, up_for=0.5)
                if code != 0 or not drawn or CRASH in err:
                    bad.append("window run %d: exit %r, %s %s" % (i + 1, code, "drawn" if drawn else "never drawn",
                                                                  err.strip()[-300:]))
        self.assertEqual(bad, [], "%d of %d runs went wrong" % (len(bad), PICTURE_RUNS + WINDOW_RUNS))


class ExitUnderLoadOnWine10(ExitUnderLoad):
    wine = "10"


if __name__ == "__main__":
    main()
