"""One launcher in a folder on a player's desktop under Wine: a second start
brings the running one's window forward and ends, leaving its log."""
import subprocess

from harness import WIN_EXE, main
from wine_desk import TITLE, DeskCase, end_process, wait_until


class SecondStartOnADesk(DeskCase):
    def test_a_second_start_brings_the_minimised_window_forward(self):
        r = self.release(exe=WIN_EXE, python=False, release='{"version": "1.4.0", "platform": "win64"}')
        first = self.desk.popen(r, "--show", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(end_process, first)
        window = self.desk.window("^%s$" % TITLE)
        self.assertTrue(window, "the first launcher's window did not show")
        self.desk.xdotool("windowminimize", "--sync", window)
        self.assertTrue(wait_until(lambda: self.desk.focused() != window, 10))
        story = r.log_bytes()
        code, _ = self.desk.run(r, timeout=60)
        self.assertEqual(code, 1)
        self.assertTrue(wait_until(lambda: self.desk.focused() == window, 20),
                        "the first launcher's window was not brought forward")
        self.assertTrue(r.log_bytes().startswith(story))
        self.assertEqual(len([l for l in r.log() if l.startswith("builder files: ")]), 1)


class SecondStartOnAWine10Desk(SecondStartOnADesk):
    wine = "10"


if __name__ == "__main__":
    main()
