"""A release keeping itself up to date with the fake updater: --do check,
upgrade and upgrade-at-close, putting the release in place, the restart, the
next start after it, a cancelled download, the game's update request, and the
launcher killed at each file call of putting an update in place."""
import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from harness import (LAUNCHER, ReleaseCase, add_built_game, add_updater, build_kill_library, headless_env, kill_env,
                     listed_calls,
                     main, marked_program, new_release_files, put_waiting_download, read_text, user_files,
                     wait_for_file)


def programs_running_from(folder):
    """The processes whose program file lies below folder (launchers that a
    launcher under test started in the background)."""
    pids = []
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                if os.readlink("/proc/%s/exe" % pid).startswith(folder + os.sep):
                    pids.append(int(pid))
            except OSError:
                pass
    return pids


def wait_until_none_run_from(folder, timeout=120.0):
    end = time.time() + timeout
    while programs_running_from(folder) and time.time() < end:
        time.sleep(0.05)
    return not programs_running_from(folder)

RELEASE = '{"version": "1.4.0", "platform": "linux"}'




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



class KilledWhilePuttingItInPlace(ReleaseCase):
    """The kill library (tests/fakes/kill_at_file_call.c) kills the launcher
    just before or just after each file call of putting a waiting download in
    place at close; then the launcher that is at the top is started again."""

    def setUp(self):
        self.libdir = tempfile.mkdtemp(prefix="corva-kill-")
        self.addCleanup(shutil.rmtree, self.libdir, True)
        self.lib = build_kill_library(self.libdir)
        with open(LAUNCHER, "rb") as f:
            self.old_exe = f.read()
        self.new_exe = marked_program(LAUNCHER, "corva test: the new launcher 1.5.0")

    def fresh(self):
        r = self.release(release=RELEASE)
        env = add_updater(r, {"check": "none"})
        put_waiting_download(r, None, launcher=self.new_exe)
        add_built_game(r, builder="1.4.0")
        r.put("game/user/settings.txt", "volume = 5\nmode = arcade\n")
        r.put("game/user/cards/Alpha.card", bytes(range(128)))
        return r, env

    def killed_run(self, r, env, at, when, listing=None):
        e = dict(env, **kill_env(self.lib, r.path("update") + os.sep, at, when, listing))
        return r.run("--do", "upgrade-at-close", "--exit", env=e)[0]

    def what_is_wrong(self, r, env, at, when):
        """None when the kill at this point is survived, else what went wrong."""
        user = user_files(r)
        code = self.killed_run(r, env, at, when)
        if code != -signal.SIGKILL:
            return "not killed there (exit code %d)" % code
        if not os.path.exists(r.exe):
            return "no launcher at the top after the kill"
        interrupted = r.exists("update/applying.json")
        before = len(r.log())
        try:
            # as the game starts it: a new launcher builds the game again,
            # then closes; any other closes at once
            r.run("--after-game", env=env)
        except OSError as e:
            return "the launcher at the top does not start (%s)" % e
        if not wait_until_none_run_from(r.dir):
            return "a launcher that the next start started is still running"
        log = r.log()[before:]
        with open(r.exe, "rb") as f:
            exe = f.read()
        version = "1.4.0" if exe == self.old_exe else "1.5.0" if exe == self.new_exe else None
        if version is None:
            return "the launcher at the top is neither the old nor the new one"
        release = r.read("release.json") if r.exists("release.json") else "(none)"
        if '"version": "%s"' % version not in release:
            return "release.json %r under the launcher of %s" % (release.strip(), version)
        builder = r.path("builder/tools/corvabuild/__init__.py")
        if not os.path.exists(builder) or 'VERSION = "%s"' % version not in read_text(builder):
            return "builder/ is not the one of %s" % version
        if r.exists("update/applying.json"):
            return "the record of the interrupted update is still there"
        if r.exists("update/ready.json") != r.exists("update/new"):
            return "update/ready.json and update/new disagree"
        if version == "1.5.0" and r.exists("update/new"):
            return "the new release is at the top, and still waits in update/new"
        if version == "1.5.0" and not (r.exists("update/applied.json") or '"builder": "1.5.0"' in r.read("game/build.json")):
            return "the game was not built again with the new builder"
        if interrupted and not any(l.endswith(": finishing it") or l.startswith("update: undone:") for l in log):
            return "the next start did not say whether it finished or undid the update"
        if user_files(r) != user:
            return "user/ changed"
        return None

    def test_a_launcher_at_the_top_after_every_kill_and_a_whole_release_after_the_next_start(self):
        r, env = self.fresh()
        listing = os.path.join(self.libdir, "calls.txt")
        self.assertEqual(self.killed_run(r, env, 0, "before", listing), 0, "\n".join(r.log()))
        calls = listed_calls(listing)
        self.assertIn("rename", " ".join(calls))
        r.cleanup()
        failures, points = [], 0
        for at in range(1, len(calls) + 1):
            for when in ("before", "after"):
                points += 1
                r, env = self.fresh()
                why = self.what_is_wrong(r, env, at, when)
                if why:
                    failures.append("killed %s %s: %s" % (when, calls[at - 1].replace(r.dir, "."), why))
                r.cleanup()
        sys.stderr.write("kill points: %d, survived: %d\n" % (points, points - len(failures)))
        self.assertEqual(failures, [], "\n".join(failures))

    def test_two_finishers_at_once_put_it_in_once_and_start_one_launcher(self):
        # Killed just before the launcher's own rename: the way-back copy
        # finishes it. Two of them start at once (a double start, or one the
        # old launcher started and one a player did).
        r, env = self.fresh()
        listing = os.path.join(self.libdir, "calls.txt")
        self.killed_run(r, env, 0, "before", listing)
        swap = "rename %s %s" % (r.path("update/new/corva-launcher"), r.exe)
        at = listed_calls(listing).index(swap) + 1
        r.cleanup()
        r, env = self.fresh()
        self.assertEqual(self.killed_run(r, env, at, "before"), -signal.SIGKILL)
        self.assertIn('"step": "swap"', r.read("update/applying.json"))
        finisher = glob.glob(r.path("update/old-*/corva-launcher"))[0]
        before = len(r.log())
        e = headless_env(env)
        both = [subprocess.Popen([finisher, "--finish-update", r.dir, "--then", "--exit"], cwd=r.dir, env=e,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for _ in range(2)]
        for p in both:
            p.wait(timeout=180)
        self.assertTrue(wait_until_none_run_from(r.dir))
        log = r.log()[before:]
        self.assertEqual(log.count("update: started the new launcher"), 1, log)
        self.assertEqual(log.count("update: --finish-update: no update is being put in place here: nothing to do"),
                         1, log)
        self.assertInOrder(log, [
            "update: putting the launcher of 1.5.0 in place once the old one has ended",
            "update: started the new launcher",
            "release 1.5.0 for linux",
            "the launcher was updated from 1.4.0 to 1.5.0",
            "building the game again with builder 1.5.0",
            "the game is built",
        ])
        self.assertEqual(log.count("release 1.5.0 for linux"), 1, log)
        with open(r.exe, "rb") as f:
            self.assertTrue(f.read() == self.new_exe, "the new launcher is not in")
        self.assertFalse(r.exists("update/applying.json"))
        self.assertFalse(r.exists("update/new"))

    def test_a_way_back_that_fails_at_any_move_keeps_the_record_updates_and_a_release(self):
        # Killed after every entry but the launcher had moved and its copy was
        # made, before the record said so; the next start undoes it while one
        # of its moves back fails (a file held open), then a start after that.
        r, env = self.fresh()
        listing = os.path.join(self.libdir, "calls.txt")
        self.killed_run(r, env, 0, "before", listing)
        calls = listed_calls(listing)
        records = [i for i, c in enumerate(calls) if c == "open " + r.path("update/applying.json.tmp")]
        self.assertEqual(len(records), 2, calls)  # "moving", then "swap"
        at = records[1] + 1
        r.cleanup()

        def killed_there():
            r, env = self.fresh()
            env = add_updater(r, {"check": "none", "clear_old": True, "record": r.path("updater-runs.txt")})
            self.assertEqual(self.killed_run(r, env, at, "before"), -signal.SIGKILL)
            record = json.loads(r.read("update/applying.json"))
            self.assertEqual(record["step"], "moving")
            return r, env, record["old"]

        # each start below is the player's: the window opens, and is closed
        r, env, old = killed_there()
        e = dict(env, **kill_env(self.lib, r.dir + os.sep, 0, "before", listing))
        code, log = r.run_until(env=e)
        self.assertIn("update: undone: this folder holds 1.4.0 again", log)
        # the undo's moves, before the close puts the download in again
        calls = [c.split(" ")[1:] for c in listed_calls(listing) if c.startswith("rename ")]
        first_aside = next(i for i, (src, dst) in enumerate(calls) if "/update/old-" in dst)
        moves_back = [[os.path.relpath(p, r.dir).replace(old, "{old}") for p in c]
                      for c in calls[:first_aside] if "applying.json" not in c[0]]
        self.assertEqual(len(moves_back), 4, calls)  # builder and release.json: the new out, the old in
        r.cleanup()

        for move in moves_back:
            r, env, old = killed_there()
            src, dst = (r.path(p.replace("{old}", old)) for p in move)
            user = user_files(r)
            with self.subTest(fails=move):
                busy = dict(env, LD_PRELOAD=self.lib, FAIL_RENAME_FROM=src, FAIL_RENAME_TO=dst)
                code, log = r.run_until(env=busy)
                self.assertEqual(code, 0, log)
                self.assertFalse(r.exists("updater-runs.txt"), "an update check ran:\n" + "\n".join(log))
                self.assertTrue(r.exists("update/applying.json"))
                self.assertNotIn("update: undone: this folder holds 1.4.0 again", log)
                self.assertTrue(any(l.startswith("update: could not move %s back" % src) for l in log), log)
                self.assertTrue(any(l.startswith("update: %s stays, and no update is checked for"
                                                 % r.path("update/applying.json")) for l in log), log)
                for entry in ("release.json", "builder/tools/corvabuild/__init__.py"):
                    self.assertTrue(r.exists(entry), "no %s:\n%s" % (entry, "\n".join(log)))
                olds = glob.glob(r.path("update/old-*"))
                self.assertEqual(len(olds), 1)
                self.assertTrue(os.path.exists(os.path.join(olds[0], "corva-launcher")), "the way back is gone")

                # Nothing held: the undo ends, and the waiting download goes
                # in at the close after all.
                before = len(r.log())
                code, log = r.run_until(env=env)
                self.assertEqual(code, 0, log)
                self.assertInOrder(log[before:], ["update: undone: this folder holds 1.4.0 again",
                                                  "release 1.4.0 for linux",
                                                  "update: 1.5.0 is downloaded; it goes in when the launcher closes",
                                                  "the launcher closes: putting 1.5.0 in place"])
                self.assertFalse(r.exists("update/applying.json"))
                with open(r.exe, "rb") as f:
                    self.assertTrue(f.read() == self.new_exe, "the new launcher is not in")
                self.assertIn('"version": "1.5.0"', r.read("release.json"))
                self.assertEqual(r.read("builder/tools/corvabuild/__init__.py"), 'VERSION = "1.5.0"\n')
                self.assertEqual(user_files(r), user)
            r.cleanup()


if __name__ == "__main__":
    main()
