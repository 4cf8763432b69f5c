"""The Windows program under Wine: real Wine detection and the start-up lines."""
import os
import re

from harness import WIN_EXE, ReleaseCase, main


class UnderWine(ReleaseCase):
    def test_start_up_under_plain_wine(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = self.release(exe=WIN_EXE, python=False, release='{"version": "1.4.0", "platform": "win64"}')
        code, log = r.run_until("--exit")
        windir = "Z:" + r.dir.replace("/", "\\")
        self.assertEqual(log[0], "builder files: %s\\builder\\" % windir)
        wine = [l for l in log if l.startswith("steam: Wine ")]
        self.assertEqual(len(wine), 1, log)
        self.assertRegex(wine[0], r"^steam: Wine [0-9][^ ]* on Linux: Add to Steam adds the launcher to the host's "
                                  r"Steam; plain Wine, not Proton: Play warns first$")
        self.assertInOrder(log, [
            "window: SDL 3.2.10, renderer software, video dummy",
            "install folder: %s\\game" % windir,
            wine[0],
            "release 1.4.0 for win64",
        ])
        self.assertTrue(any(re.match(r"^window: \d+ x \d+ to start \(display scale", l) for l in log), log)

    def test_proton_is_not_plain_wine(self):
        r = self.release(exe=WIN_EXE, python=False)
        code, log = r.run_until("--exit", env={"STEAM_COMPAT_DATA_PATH": "/tmp/compat"})
        wine = [l for l in log if l.startswith("steam: Wine ")]
        self.assertEqual(len(wine), 1, log)
        self.assertTrue(wine[0].endswith("adds the launcher to the host's Steam"), wine[0])


if __name__ == "__main__":
    main()
