"""Start-up in a release folder: the log lines in order, the state files, the
release and update markers, Steam and bad input; one launcher in a folder."""
import os
import subprocess
import time

from harness import ReleaseCase, end_process, headless_env, main


def window_lines(log):
    return [l for l in log if l.startswith("window: ")]


class StartUp(ReleaseCase):
    def test_release_folder_lines_in_order(self):
        r = self.release(release='{"version": "1.2.0-beta", "platform": "win64"}')
        r.put("update/ready.json", '{"version": "1.2.0"}')
        os.makedirs(r.path("update/new"))
        code, log = r.run_until("--exit")
        self.assertEqual(code, 0)
        self.assertEqual(log[0], "builder files: %s/builder/" % r.dir)
        self.assertInOrder(log, [
            "builder files: %s/builder/" % r.dir,
            "window: SDL 3.4.14, renderer software, video dummy",
            "window: 921 x 576 to start (display scale 1.00, usable area 1024 x 768)",
            "install folder: %s/game" % r.dir,
            "window: a window (the launcher starts; the game's Fullscreen is auto)",
            "release 1.2.0-beta for win64",
            "update: 1.2.0 is downloaded; it goes in when the launcher closes",
        ])

    def test_ready_update_that_is_not_newer_or_has_no_folder(self):
        for ready, folder in (("1.2.0", True), ("1.3.0", False)):
            r = self.release(release='{"version": "1.2.0", "platform": "win64"}')
            r.put("update/ready.json", '{"version": "%s"}' % ready)
            if folder:
                os.makedirs(r.path("update/new"))
            code, log = r.run_until("--exit")
            self.assertIn("release 1.2.0 for win64", log)
            # (the start-up check runs too; no updater here, so it fails)
            self.assertFalse([l for l in log if l.startswith("update: ") and "downloaded" in l], log)

    def test_development_build(self):
        for release in (None, '{"version": "1.2.0"}', '{"version": 12, "platform": "win64"}', "\0\xff junk"):
            r = self.release(release=release)
            code, log = r.run_until("--exit")
            self.assertIn("no release.json: a development build, which does not update itself", log, release)
        # a release.json without a builder is not a release that updates itself
        r = self.release(builder=False, release='{"version": "1.2.0", "platform": "win64"}')
        code, log = r.run_until("--exit")
        self.assertIn("builder files: (not found)", log)
        self.assertIn("no release.json: a development build, which does not update itself", log)

    def test_after_an_update_the_log_goes_on(self):
        r = self.release(release='{"version": "1.4.0", "platform": "win64"}')
        r.put("launcher.log", "[    1.0] the run that put the update in\n")
        r.put("update/applied.json", '{"from": "1.3.0", "to": "1.4.0", "old": "old-1"}')
        code, log = r.run_until("--exit")
        self.assertEqual(log[0], "the run that put the update in")
        self.assertIn("the launcher was updated from 1.3.0 to 1.4.0", log)
        self.assertFalse(r.exists("update/applied.json"))
        # the next run starts a new log
        code, log = r.run_until("--exit")
        self.assertNotIn("the run that put the update in", log)
        self.assertNotIn("the launcher was updated from 1.3.0 to 1.4.0", log)

    def test_ignored_options_first_eight(self):
        r = self.release()
        code, log = r.run_until("--exit", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "--game")
        ignored = [l for l in log if l.startswith("not an option: ")]
        self.assertEqual(ignored, ["not an option: a%d (ignored)" % i for i in range(1, 9)])
        code, log = r.run_until("--exit", "--game")
        self.assertIn("not an option: --game (ignored)", log)

    def test_install_folder_from_state_file_and_command_line(self):
        r = self.release()
        r.put("launcher-game.txt", "/somewhere/else\r\nsecond line")
        code, log = r.run_until("--exit")
        self.assertIn("install folder: /somewhere/else", log)
        code, log = r.run_until("--exit", "--game", "/from/the/command/line")
        self.assertIn("install folder: /from/the/command/line", log)
        self.assertEqual(r.read("launcher-game.txt"), "/somewhere/else\r\nsecond line")  # not saved
        r.put("launcher-game.txt", "\nsecond")
        code, log = r.run_until("--exit")
        self.assertIn("install folder: %s/game" % r.dir, log)

    def test_builder_found_up_to_four_folders_above(self):
        r = self.release(builder=False)
        r.put("tools/make_game.py", "")
        os.makedirs(r.path("a/b/c"))
        inner = r.path("a/b/c/" + os.path.basename(r.exe))
        os.rename(r.exe, inner)
        r.exe = inner
        code, log = r.run_until("--exit")
        self.assertIn("builder files: %s/" % r.dir, log)

    def test_steam_environment_wins_over_wine(self):
        r = self.release()
        code, log = r.run_until("--exit", env={"SteamGameId": "12345", "SteamAppId": "7"})
        self.assertIn("steam: started by Steam (SteamGameId=12345): Add to Steam asks for Steam to be closed first", log)
        self.assertFalse([l for l in log if l.startswith("steam: Wine")])
        code, log = r.run_until("--exit", env={"SteamGameId": "", "SteamAppId": "7"})
        self.assertIn("steam: started by Steam (SteamAppId=7): Add to Steam asks for Steam to be closed first", log)

    def test_built_game_and_bad_state_files(self):
        r = self.release()
        big = b"x" * (10 << 20)
        for junk in (b"", b"\0\0\0", big, b"\xff\xfe" * 3000):
            for name in ("launcher-set.txt", "launcher-game.txt", "update/applied.json", "release.json",
                         "game/build.json", "builder/tools/corvabuild/__init__.py"):
                if name == "launcher-game.txt" and junk:
                    continue  # would move the install folder away from game/
                r.put(name, junk)
            code, log = r.run_until("--exit", "--cancel-after", "abc", "--shot-scale", "99")
            self.assertEqual(code, 0, log)
            self.assertIn("install folder: %s/game" % r.dir, log)

    def test_window_shown_or_direct_start(self):
        r = self.release()
        r.put("launcher-direct.txt", "1\n")
        code, log = r.run_until("--exit")
        self.assertIn("start the game directly: not this time (the game is not built yet)", log)


class OneLauncherPerFolder(ReleaseCase):
    def start_first(self, r):
        """A launcher left running in r until the test ends; answers it and
        its log once it has told its start."""
        first = subprocess.Popen([r.exe], cwd=r.dir, env=headless_env(), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(end_process, first)
        end = time.time() + 60
        while not any(l.startswith("release 1.4.0") for l in r.log()) and time.time() < end:
            time.sleep(0.05)
        story = r.log_bytes()
        self.assertIn(b"release 1.4.0 for linux", story)
        return first, story

    def test_a_second_start_ends_leaving_the_log_and_a_killed_ones_lock_is_taken_over(self):
        r = self.release(release='{"version": "1.4.0", "platform": "linux"}')
        r.make_set()
        first, story = self.start_first(r)
        for args in ([], ["--show"], ["--set", r.path("set"), "--do", "build", "--exit"],
                     ["--shot", "play", r.path("play.bmp")]):
            with self.subTest(args=args):
                code, _ = r.run(*args, timeout=60)
                self.assertEqual(code, 1)
                self.assertIn(b"another launcher works in this folder (it holds %s/launcher.lock)"
                              % r.dir.encode(), r.proc.stdout)
                # the first one's story goes on (it may still be telling it), and no
                # start of another is in it
                self.assertTrue(r.log_bytes().startswith(story))
                self.assertEqual(len([l for l in r.log() if l.startswith("builder files: ")]), 1)
                self.assertFalse(r.exists("game/build.json"))
                self.assertFalse(r.exists("play.bmp"))
        # The first one dies where it stands: its lock goes with it.
        first.kill()
        first.wait()
        code, log = r.run("--set", r.path("set"), "--do", "build", "--exit")
        self.assertEqual(code, 0, log)
        self.assertIn("the game is built", log)

    def test_without_the_lock_two_launchers_add_to_one_log(self):
        # launcher.lock cannot be opened (a folder by that name; a read-only
        # mount is the same): both run, and neither starts the log anew.
        r = self.release(release='{"version": "1.4.0", "platform": "linux"}')
        os.mkdir(r.path("launcher.lock"))
        first, story = self.start_first(r)
        code, log = r.run("--shot", "play", r.path("play.bmp"), timeout=60)
        self.assertEqual(code, 0, log)
        self.assertTrue(r.log_bytes().startswith(story), "the first one's lines are kept")
        self.assertEqual(len([l for l in log if l.startswith("builder files: ")]), 2, log)
        said = "this folder's lock (launcher.lock) cannot be taken (cannot open %s/launcher.lock: Is a directory): " \
               "another launcher may work here too, so this log is added to, not started anew" % r.dir
        self.assertEqual(log.count(said), 2, log)


if __name__ == "__main__":
    main()
