"""Play in the Windows program under Wine: under plain Wine the note comes
first and the game is not started; a game that cannot start says why, on
the Play page's status line too, however long its install folder's path; and
on a desk of each Wine, the window goes while the game runs and comes back
when the game asks for the launcher."""
import os
import re
import shutil
import subprocess

from harness import WIN_EXE, ReleaseCase, end_process, main, run_wine, win
from shots import Picture
from wine_desk import TITLE, DeskCase, colours, wait_until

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
        windir = win(r.dir)
        self.assertRegex(lines[0], r"^cannot start %s: CreateProcess: \S.*" % re.escape(windir + "\\game\\corva.exe"))

    def test_the_status_line_gives_the_reason_whatever_the_paths_length(self):
        # A Steam library's depth: the install folder's path is over 93 characters.
        r = self.release(exe=WIN_EXE, python=False,
                         folder="SteamLibrary/steamapps/common/Corvane Arcade Collection/launcher files")
        r.put("game/build.json", '{\n  "builder": "1.4.0",\n  "target": "windows"\n}\n')
        r.put("game/corva.exe", "not a program")
        windir = win(r.dir) + "\\game"
        self.assertGreater(len(windir), 93)
        code, log = run_wine(r, "--do", "play", "--shot", "play", "play.bmp",
                             env={"STEAM_COMPAT_DATA_PATH": "/tmp/compat"})
        self.assertEqual(code, 0, log)
        # The log names the whole path.
        lines = [l for l in log if l.startswith("cannot start ")]
        self.assertEqual(len(lines), 1, log)
        self.assertRegex(lines[0], r"^cannot start %s: CreateProcess: \S" % re.escape(windir + "\\corva.exe"))
        # The status line (icon at x 74, text from x 94 on its row) ends well
        # before its right edge at 896: the reason is not cut off.
        pic = Picture(r.path("play.bmp"))
        row = status_row(pic)
        self.assertIsNotNone(row, "no status line in the picture")
        ground = pic.at(930, row)
        right = max(x for x in range(94, 900) for y in range(row - 8, row + 9) if pic.at(x, y) != ground)
        self.assertLess(right, 860)


class PlayOnADesk(DeskCase):
    def visible(self):
        return self.desk.xdotool("search", "--onlyvisible", "--name", "^%s$" % TITLE).split()

    def test_the_window_goes_while_the_game_runs_and_comes_back(self):
        # Proton's environment: Play starts the game at once. The game is the
        # Windows stand-in, which stays 4 s and asks for the launcher (64).
        r = self.release(exe=WIN_EXE, python=False)
        r.put("game/build.json", '{\n  "builder": "1.4.0",\n  "target": "windows"\n}\n')
        shutil.copy2(os.path.join(os.path.dirname(WIN_EXE), "corva-fake-python.exe"), r.path("game/corva.exe"))
        p = self.desk.popen(r, "--show", renderer=None, env={"STEAM_COMPAT_DATA_PATH": "/tmp/compat"},
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(end_process, p)
        # The Play page opens with its focus on Play: Return presses it.
        window = wait_until(self.visible, 90)
        self.assertTrue(window, "the window did not show")
        self.assertTrue(wait_until(lambda: len(colours(self.desk.picture(window[0]))) >= 8, 60), "no page drawn")
        self.desk.keys(window[0], "Return")
        started = wait_until(lambda: [l for l in r.log() if l.startswith("started ")], 90)
        self.assertTrue(started, "the game did not start\nlog:\n%s" % "\n".join(r.log()))
        self.assertEqual(started[0], "started %s\\game\\corva.exe" % win(r.dir))
        ended = lambda: "the game ended: its menu's Open the launcher" in r.log()
        self.assertTrue(wait_until(lambda: not self.visible() or ended(), 10) and not ended(),
                        "the window stayed while the game ran")
        self.assertTrue(wait_until(ended, 30), "\n".join(r.log()))
        window = wait_until(self.visible, 20)
        self.assertTrue(window, "the window did not come back")
        self.assertTrue(wait_until(lambda: self.desk.focused() == window[0], 20), "the window came back behind")
        self.assertTrue(wait_until(lambda: len(colours(self.desk.picture(window[0]))) >= 8, 20),
                        "the window came back undrawn")
        self.desk.keys(window[0], "Escape")
        self.assertEqual(p.wait(timeout=60), 0, "\n".join(r.log()))


class PlayOnAWine10Desk(PlayOnADesk):
    wine = "10"


def status_row(pic):
    """The middle row of the status line's red icon (drawn at x 74 for an error)."""
    rows = [y for y in range(300, 530) if (lambda p: p[0] > 180 and p[1] < 120)(pic.at(74, y))]
    return (rows[0] + rows[-1]) // 2 if rows else None


if __name__ == "__main__":
    main()
