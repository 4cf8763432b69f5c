"""Play in the Windows program under Wine: under plain Wine the note comes
first and the game is not started; a game that cannot start says why."""
import os
import re

from harness import WIN_EXE, ReleaseCase, main

NOTE = "Play: the note on plain Wine (Add to Steam, Play anyway, Cancel)"


class PlayUnderWine(ReleaseCase):
    def test_plain_wine_note_before_the_game(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = self.release(exe=WIN_EXE, python=False)
        r.put("game/build.json", '{\n  "builder": "1.4.0",\n  "target": "windows"\n}\n')
        r.put("game/corva.exe", "not a program: it must not be started")
        code, log = r.run_until("--do", "play", "--exit", until=lambda log: NOTE in log)
        self.assertInOrder(log, ["--do play (pressing)", NOTE])
        self.assertEqual(log.count(NOTE), 1, log)
        self.assertFalse([l for l in log if l.startswith(("started ", "cannot start "))], log)
        self.assertFalse(r.exists("game/user/two-pc.txt"))

    def test_a_game_that_cannot_start_says_why(self):
        # Proton's environment, so Play starts the game at once; the system's
        # own message for this failure needs an insert, which left SDL's
        # reason empty.
        r = self.release(exe=WIN_EXE, python=False)
        r.put("game/build.json", '{\n  "builder": "1.4.0",\n  "target": "windows"\n}\n')
        r.put("game/corva.exe", "not a program")
        code, log = r.run_until("--do", "play", "--exit", env={"STEAM_COMPAT_DATA_PATH": "/tmp/compat"},
                                until=lambda log: any(l.startswith("cannot start ") for l in log))
        lines = [l for l in log if l.startswith("cannot start ")]
        self.assertEqual(len(lines), 1, log)
        windir = "Z:" + r.dir.replace("/", "\\")
        self.assertRegex(lines[0], r"^cannot start %s: CreateProcess: \S.*" % re.escape(windir + "\\game\\corva.exe"))


if __name__ == "__main__":
    main()
