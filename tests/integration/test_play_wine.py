"""Play in the Windows program under plain Wine: the note comes first and the
game is not started."""
import os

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


if __name__ == "__main__":
    main()
