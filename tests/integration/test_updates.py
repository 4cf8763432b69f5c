"""A release keeping itself up to date with the fake updater: --do check,
upgrade and upgrade-at-close, putting the release in place, the restart, the
next start after it, a cancelled download, and the game's update request."""
import glob
import os
import shutil

from harness import (LAUNCHER, ReleaseCase, add_built_game, add_updater, main, new_release_files, read_text,
                     wait_for_file)

RELEASE = '{"version": "1.4.0", "platform": "linux"}'



def put_waiting_download(r, record):
    """Release 1.5.0 downloaded and waiting in update/new for the close."""
    files, execs = new_release_files("1.5.0", record)
    for rel, text in files.items():
        r.put("update/new/" + rel, text, mode=0o755 if rel in execs else None)
    r.put("update/ready.json", '{"version": "1.5.0"}')

class Updates(ReleaseCase):
    def release_with_updater(self, **cfg):
        r = self.release(release=RELEASE)
        record = r.path("restarted.txt")
        files, execs = new_release_files("1.5.0", record)
        cfg.setdefault("files", files)
        cfg.setdefault("exec", execs)
        cfg.setdefault("record", r.path("updater-runs.txt"))
        return r, add_updater(r, cfg), record

    def test_check_exit_codes(self):
        cases = (
            ({"check": "none"}, 0, "update: 1.4.0 is the newest release"),
            ({"check": "out"}, 0, "update: 1.5.0 is out (this is 1.4.0)"),
            ({"check": "error", "check_exit": 1, "error": "no network"}, 1, "update: no network"),
            ({"check": "silent"}, 1, "update: the check ended with code 0"),
        )
        for cfg, want, line in cases:
            r, env, _ = self.release_with_updater(**cfg)
            code, log = r.run("--do", "check", "--exit", env=env)
            self.assertEqual(code, want, log)
            self.assertInOrder(log, ["--do check", line])
            self.assertEqual(read_text(r.path("updater-runs.txt")), '["check", "%s"]\n' % r.dir)
        # --do upgrade in a folder that is already newest ends with 1
        r, env, _ = self.release_with_updater(check="none")
        code, log = r.run("--do", "upgrade", "--exit", env=env)
        self.assertEqual(code, 1, log)
        # a development folder has no updates
        r = self.release()
        code, log = r.run("--do", "check", "--exit")
        self.assertEqual(code, 1)
        self.assertIn("--do check: not a release folder, so no updates", log)

    def test_upgrade_puts_it_in_place_and_restarts_then_the_next_start_rebuilds(self):
        r, env, record = self.release_with_updater(check="out")
        add_built_game(r, builder="1.4.0")
        code, log = r.run("--do", "upgrade", "--exit", env=env)
        self.assertEqual(code, 0, log)
        olds = glob.glob(r.path("update/old-*"))
        self.assertEqual(len(olds), 1)
        self.assertInOrder(log, [
            "--do upgrade",
            "update: 1.5.0 is out (this is 1.4.0)",
            "update: downloading 1.5.0",
            "update: 1.5.0 is downloaded",
            "update: 1.5.0 is in place (the old files are in %s until the next check)" % olds[0],
            "update: started the new launcher",
        ])
        self.assertTrue(wait_for_file(record), "the new launcher did not start")
        self.assertEqual(read_text(record), "--exit\n")
        self.assertEqual(r.read("update/applied.json"), '{\n  "from": "1.4.0",\n  "to": "1.5.0"\n}\n')
        self.assertFalse(r.exists("update/ready.json"))
        self.assertFalse(r.exists("update/new"))
        self.assertEqual(r.read("builder/tools/corvabuild/__init__.py"), 'VERSION = "1.5.0"\n')
        # the old release waits in the old folder
        self.assertTrue(os.path.exists(os.path.join(olds[0], "corva-launcher")))
        self.assertTrue(os.path.exists(os.path.join(olds[0], "builder", "tools", "corvabuild", "__init__.py")))

        # The next start (the new release's own launcher) continues the log
        # and builds the game again with the new builder.
        shutil.copy2(LAUNCHER, r.exe)
        env["FAKE_UPDATER"] = '{"check": "none"}'
        code, log2 = r.run("--exit", env=env)
        self.assertEqual(code, 0, log2)
        self.assertEqual(log2[:len(log)], log)
        self.assertInOrder(log2[len(log):], [
            "release 1.5.0 for linux",
            "the launcher was updated from 1.4.0 to 1.5.0",
            "building the game again with builder 1.5.0",
            "the game is built",
        ])
        self.assertFalse(r.exists("update/applied.json"))
        self.assertIn('"builder": "1.5.0"', r.read("game/build.json"))

    def test_upgrade_with_a_download_already_waiting(self):
        r, env, record = self.release_with_updater(check="none")
        put_waiting_download(r, record)
        code, log = r.run("--do", "upgrade", "--exit", env=env)
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, ["update: 1.5.0 is downloaded; it goes in when the launcher closes", "--do upgrade",
                                 "update: started the new launcher"])
        self.assertTrue(wait_for_file(record), "the new launcher did not start")
        self.assertEqual(r.read("release.json"), '{"version": "1.5.0", "platform": "linux"}\n')

    def test_check_with_a_download_already_waiting(self):
        # the answer is in: a newer release is out and already here
        r, env, record = self.release_with_updater(check="none")
        put_waiting_download(r, record)
        code, log = r.run("--do", "check", "--exit", env=env)
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, ["update: 1.5.0 is downloaded; it goes in when the launcher closes", "--do check"])
        self.assertFalse(r.exists("updater-runs.txt"))

    def test_upgrade_at_close(self):
        r, env, record = self.release_with_updater(check="out")
        code, log = r.run("--do", "upgrade-at-close", "--exit", env=env)
        self.assertEqual(code, 0, log)
        olds = glob.glob(r.path("update/old-*"))
        self.assertEqual(len(olds), 1)
        self.assertInOrder(log, [
            "update: 1.5.0 is downloaded",
            "--do upgrade-at-close: closing",
            "the launcher closes: putting 1.5.0 in place",
            "update: 1.5.0 is in place (the old files are in %s until the next check)" % olds[0],
            "1.5.0 goes in use at the next start, which builds the game again",
        ])
        self.assertNotIn("update: started the new launcher", log)
        self.assertFalse(os.path.exists(record))  # the launcher has ended without starting one
        self.assertEqual(r.read("update/applied.json"), '{\n  "from": "1.4.0",\n  "to": "1.5.0"\n}\n')
        self.assertEqual(r.read("release.json"), '{"version": "1.5.0", "platform": "linux"}\n')

    def test_cancelled_download_is_offered_again(self):
        r, env, _ = self.release_with_updater(check="out", hold=30)
        code, log = r.run_until("--do", "upgrade-at-close", env=env,
                                until=lambda log: "update: downloading 1.5.0" in log)
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, ["update: downloading 1.5.0", "update: cancelling",
                                 "update: stopping: the launcher cancelled", "update: the download was cancelled"])
        self.assertFalse(r.exists("update/ready.json"))
        self.assertNotIn("the launcher closes: putting 1.5.0 in place", log)

    def test_failures_end_with_1(self):
        # the download fails; then a download that would reach outside the
        # launcher's own entries is refused and nothing moves
        r, env, _ = self.release_with_updater(check="out", fetch="fail", error="the archive is damaged")
        code, log = r.run("--do", "upgrade", "--exit", env=env)
        self.assertEqual(code, 1, log)
        self.assertIn("update: the archive is damaged", log)
        self.assertFalse(glob.glob(r.path("update/old-*")))

        r, env, _ = self.release_with_updater(check="out", files={"update/x": "x", "corva-launcher": "new"},
                                                      exec=[])
        before = r.read("release.json")
        code, log = r.run("--do", "upgrade", "--exit", env=env)
        self.assertEqual(code, 1, log)
        self.assertIn("update: %s/update/new cannot be read: it holds an entry named \"update\" that cannot be "
                      "put in place" % r.dir, log)
        self.assertEqual(r.read("release.json"), before)
        self.assertTrue(r.exists("update/new/corva-launcher"))

    def test_after_the_game_asked_for_an_update(self):
        r, env, record = self.release_with_updater(check="out")
        add_built_game(r)
        r.put("update/at-game-quit", '{"version": "1.5.0"}')
        code, log = r.run("--after-game", env=env)
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, [
            "update: the game's menu asked for 1.5.0 when the game quits: updating now",
            "--after-game: started by the game for the update it asked for",
            "update: 1.5.0 is out (this is 1.4.0)",
            "update: 1.5.0 is downloaded",
            "update: started the new launcher",
        ])
        self.assertFalse(r.exists("update/at-game-quit"))
        self.assertTrue(wait_for_file(record), "the new launcher did not start")
        self.assertEqual(read_text(record), "--after-game\n")
        self.assertNotIn("--after-game: done; closing", log)


if __name__ == "__main__":
    main()
