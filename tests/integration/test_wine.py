"""The Windows program under Wine: real Wine detection, the start-up lines,
one launcher in a folder, and an update put in place where the running
launcher cannot be replaced (on a desk of each Wine)."""
import glob
import os
import re
import signal
import subprocess
import time

from harness import (WIN_EXE, ReleaseCase, add_built_game, headless_env, main, marked_program, put_waiting_download,
                     run_wine, user_files, win, wine_env)
from wine_desk import DeskCase


class UnderWine(ReleaseCase):
    def test_start_up_under_plain_wine(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = self.release(exe=WIN_EXE, python=False, release='{"version": "1.4.0", "platform": "win64"}')
        code, log = r.run_until("--exit")
        windir = win(r.dir)
        self.assertEqual(log[0], "builder files: %s\\builder\\" % windir)
        wine = [l for l in log if l.startswith("steam: Wine ")]
        self.assertEqual(len(wine), 1, log)
        self.assertRegex(wine[0], r"^steam: Wine [0-9][^ ]* on Linux: Add to Steam adds the launcher to the host's "
                                  r"Steam; plain Wine, not Proton: Play warns first$")
        self.assertInOrder(log, [
            "window: SDL 3.4.14, renderer software, video dummy",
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

    def test_a_second_start_ends_leaving_the_log_and_a_killed_ones_lock_is_taken_over(self):
        r = self.release(exe=WIN_EXE, python=False, release='{"version": "1.4.0", "platform": "win64"}')
        first = subprocess.Popen(["wine", r.exe], cwd=r.dir, env=headless_env(wine_env()),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            end = time.time() + 120
            while "release 1.4.0 for win64" not in r.log() and time.time() < end:
                time.sleep(0.1)
            story = r.log_bytes()
            self.assertIn(b"release 1.4.0 for win64", story)
            # (what it says goes to SDL's log, which a Windows program shows no one)
            code, _ = run_wine(r, "--show", timeout=120)
            self.assertEqual(code, 1)
            # the first one's story goes on (it may still be telling it), and no
            # start of another is in it
            self.assertTrue(r.log_bytes().startswith(story))
            self.assertEqual(len([l for l in r.log() if l.startswith("builder files: ")]), 1)
        finally:
            # dies where it stands: Wine lets go of its files
            first.send_signal(signal.SIGKILL)
            first.wait()
        code, log = r.run_until()
        self.assertIn("release 1.4.0 for win64", log)
        self.assertNotIn(b"another launcher", r.log_bytes())



def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class UpdateUnderWine(DeskCase):
    """Windows lets a running program be renamed but not replaced: the old
    launcher's way-back copy puts the new launcher in once the old has ended."""

    def release_with_download(self):
        r = self.release(exe=WIN_EXE, python=False, release='{"version": "1.4.0", "platform": "win64"}')
        r.put("python/pythonw.exe", file_bytes(os.path.join(os.path.dirname(WIN_EXE), "corva-fake-python.exe")))
        add_built_game(r, builder="1.4.0")
        self.new_exe = marked_program(WIN_EXE, "corva test: the new launcher 1.5.0")
        put_waiting_download(r, None, launcher=self.new_exe, name="corva-launcher.exe", platform="win64")
        r.put("game/user/settings.txt", "volume = 5\n")
        r.put("game/user/cards/Alpha.card", bytes(range(128)))
        return r, user_files(r)

    def wait_for_the_finisher(self, r):
        end = time.time() + 120
        while r.exists("update/applying.json") and time.time() < end:
            time.sleep(0.1)
        self.assertFalse(r.exists("update/applying.json"), "\n".join(r.log()))

    def assertWhollyNew(self, r, user):
        self.assertTrue(file_bytes(r.exe) == self.new_exe, "the launcher at the top is not the new one")
        self.assertEqual(r.read("release.json"), '{"version": "1.5.0", "platform": "win64"}\n')
        self.assertEqual(r.read("builder/tools/corvabuild/__init__.py"), 'VERSION = "1.5.0"\n')
        self.assertFalse(r.exists("update/new"))
        self.assertFalse(r.exists("update/ready.json"))
        self.assertEqual(user_files(r), user)
        olds = glob.glob(r.path("update/old-*"))
        self.assertEqual(len(olds), 1)
        self.assertTrue(file_bytes(os.path.join(olds[0], "corva-launcher.exe")) == file_bytes(WIN_EXE),
                        "the way back is not the old launcher")
        return olds[0]

    def test_at_close_the_finisher_puts_the_new_launcher_in(self):
        r, user = self.release_with_download()
        code, _ = self.desk.run(r, "--do", "upgrade-at-close", "--exit")
        self.assertEqual(code, 0, "\n".join(r.log()))
        self.wait_for_the_finisher(r)
        old = self.assertWhollyNew(r, user)
        self.assertEqual(r.read("update/applied.json"), '{\n  "from": "1.4.0",\n  "to": "1.5.0"\n}\n')
        win_old = win(old)
        self.assertInOrder(r.log(), [
            "the launcher closes: putting 1.5.0 in place",
            "update: corva-launcher.exe goes in once this launcher has ended",
            "update: started %s\\corva-launcher.exe to put the new launcher in place once this one has ended"
            % win_old,
            "1.5.0 goes in use at the next start, which builds the game again",
            "update: putting the launcher of 1.5.0 in place once the old one has ended",
            "update: 1.5.0 is in place (the old files are in %s until the next check)" % win_old,
        ])

    def put_in_but_the_launcher(self):
        """A folder as an update leaves it just before the launcher's own
        rename (everything else in, the record saying so); answers the
        release, its user files and the old folder."""
        r, user = self.release_with_download()
        code, _ = self.desk.run(r, "--do", "upgrade-at-close", "--exit")
        self.wait_for_the_finisher(r)
        old = self.assertWhollyNew(r, user)
        os.makedirs(r.path("update/new"))
        os.rename(r.exe, r.path("update/new/corva-launcher.exe"))
        r.put("corva-launcher.exe", file_bytes(WIN_EXE))
        os.remove(r.path("update/applied.json"))
        r.put("update/ready.json", '{"version": "1.5.0"}')
        entries = "/".join(sorted(os.listdir(r.path("update/new")) + ["builder", "release.json"]))
        r.put("update/applying.json", '{\n  "from": "1.4.0",\n  "to": "1.5.0",\n  "old": "%s",\n  "step": "swap",\n'
              '  "entries": "%s"\n}\n' % (os.path.basename(old), entries))
        return r, user, old

    def wait_for_the_build(self, r, before):
        end = time.time() + 120
        while "the game is built" not in r.log()[before:] and time.time() < end:
            time.sleep(0.1)

    def test_the_next_start_finishes_an_update_whose_launcher_was_not_yet_in(self):
        # The old launcher put everything in but itself and was stopped before
        # its finisher could start: it is the one that starts next.
        r, user, old = self.put_in_but_the_launcher()
        before = len(r.log())
        # the old launcher hands over to the finisher, which starts the new
        # one with the same arguments; that one builds the game again
        code, _ = self.desk.run(r, "--exit")
        self.assertEqual(code, 0)
        self.wait_for_the_finisher(r)
        self.wait_for_the_build(r, before)
        self.assertWhollyNew(r, user)
        self.assertInOrder(r.log()[before:], [
            "update: putting 1.5.0 in place was interrupted after everything had moved in: finishing it",
            "update: putting the launcher of 1.5.0 in place once the old one has ended",
            "update: started the new launcher",
            "release 1.5.0 for win64",
            "the launcher was updated from 1.4.0 to 1.5.0",
            "building the game again with builder 1.5.0",
            "the game is built",
        ])
        self.assertIn('"builder": "1.5.0"', r.read("game/build.json"))

    def test_two_finishers_at_once_put_it_in_once_and_start_one_launcher(self):
        r, user, old = self.put_in_but_the_launcher()
        before = len(r.log())
        finisher = os.path.join(old, "corva-launcher.exe")
        both = [subprocess.Popen(self.desk.wine_command(r.dir) + [finisher, "--finish-update", win(r.dir), "--then",
                                                                 "--exit"], cwd=r.dir, env=self.desk.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                for _ in range(2)]
        for p in both:
            p.wait(timeout=180)
        self.wait_for_the_build(r, before)
        time.sleep(2)  # a second launcher, if one started, would have written by now
        log = r.log()[before:]
        self.assertWhollyNew(r, user)
        self.assertEqual(log.count("update: started the new launcher"), 1, log)
        self.assertEqual(log.count("release 1.5.0 for win64"), 1, log)
        self.assertInOrder(log, [
            "update: putting the launcher of 1.5.0 in place once the old one has ended",
            "update: 1.5.0 is in place (the old files are in %s until the next check)" % ("Z:" + old.replace("/", "\\")),
            "update: started the new launcher",
            "release 1.5.0 for win64",
            "the launcher was updated from 1.4.0 to 1.5.0",
            "the game is built",
        ])


class UpdateUnderWine10(UpdateUnderWine):
    wine = "10"


if __name__ == "__main__":
    main()
