"""Building from the command line with the fake builder: --do build --exit,
failures, Cancel, and --do's own rules."""
import json
import os

from harness import ReleaseCase, main


class Build(ReleaseCase):
    def built_release(self):
        r = self.release()
        r.make_set()
        return r

    def test_a_build_that_succeeds(self):
        r = self.built_release()
        rec = r.path("builder-args.json")
        code, log = r.run("--set", r.path("set"), "--do", "build", "--exit",
                          env={"FAKE_BUILDER": json.dumps({"stages": 3, "record": rec, "noise": True})})
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, ["--do build (pressing)", "x" * 1023, "x" * 1023, "x" * 954,
                                 "with a carriage return", "step 3 done", "the last line without a line feed",
                                 "the game is built"])
        self.assertFalse([l for l in log if l.startswith("@") or l == ""], log)
        self.assertEqual(json.loads(r.read("game/build.json"))["builder"], "1.4.0")
        with open(rec) as f:
            args = json.load(f)["args"]
        self.assertEqual(args, ["--set", r.path("set"), "--out", r.path("game"), "--target", "windows",
                                "--launcher"])
        # the next start finds the game built: an update build is on offer only with a new builder
        code, log = r.run("--do", "update", "--exit", env={"FAKE_BUILDER": json.dumps({"record": rec})})
        self.assertEqual(code, 0, log)
        with open(rec) as f:
            self.assertEqual(json.load(f)["args"], ["--update", r.path("game"), "--launcher"])

    def test_a_build_that_fails(self):
        r = self.built_release()
        code, log = r.run("--set", r.path("set"), "--do", "build", "--exit",
                          env={"FAKE_BUILDER": json.dumps({"exit": 2, "error": "disk full:"})})
        self.assertEqual(code, 1)
        self.assertInOrder(log, ["--do build (pressing)", "error: disk full:", "the build stopped (exit code 2)"])
        self.assertFalse(r.exists("game/build.json"))

    def test_cancel_after_half_a_second(self):
        r = self.built_release()
        code, log = r.run("--set", r.path("set"), "--do", "build", "--exit", "--cancel-after", "0.5",
                          env={"FAKE_BUILDER": json.dumps({"hold": 20})})
        self.assertEqual(code, 1)
        self.assertInOrder(log, ["--cancel-after 0.5: pressing Cancel",
                                 "cancelling (the builder stops its work and keeps the game as it was)",
                                 "stopping: the launcher cancelled", "cancelled"])
        self.assertEqual(log.count("cancelling (the builder stops its work and keeps the game as it was)"), 1)

    def test_cancel_after_beyond_any_build(self):
        # values past what a 64-bit count of milliseconds holds never come due
        for value in ("1e19", "1e30", "inf"):
            r = self.built_release()
            code, log = r.run("--set", r.path("set"), "--do", "build", "--exit", "--cancel-after", value,
                              env={"FAKE_BUILDER": json.dumps({"stages": 3, "delay": 0.1})})
            self.assertEqual(code, 0, (value, log))
            self.assertFalse([l for l in log if l.startswith(("--cancel-after", "cancelling"))], (value, log))
            self.assertIn("the game is built", log)

    def test_saves_never_copied_into_themselves(self):
        # the new install folder inside the old one's user folder
        r = self.built_release()
        r.put("game/user/settings.txt", "volume = 50\n")
        r.put("game/user/cards/Mine.card", "card")
        new = r.path("game/user/new")
        code, log = r.run("--set", r.path("set"), "--pick-game", new, "--do", "build", "--exit")
        self.assertEqual(code, 0, log)
        self.assertEqual(r.read("game/user/new/user/settings.txt"), "volume = 50\n")
        self.assertEqual(r.read("game/user/new/user/cards/Mine.card"), "card")
        self.assertEqual(sorted(os.listdir(r.path("game/user/new/user"))), ["cards", "settings.txt"])
        self.assertEqual(sorted(os.listdir(r.path("game/user"))), ["cards", "new", "settings.txt"])
        self.assertInOrder(log, [
            "install folder: %s (chosen)" % new,
            "saves: %s is left out: the new install folder is inside it" % r.path("game/user/new"),
            "saves: copied your saves and settings from %s" % r.path("game/user"),
            "the game is built",
        ])
        self.assertTrue(r.exists("game/user/new/build.json"))

    def test_saves_never_written_through_a_cut_path(self):
        # a nested folder whose copy would not fit a path: a clear line, the
        # rest copied, nothing written under a shortened name
        r = self.built_release()
        r.put("game/user/settings.txt", "volume = 50\n")
        deep = "game/user/" + "/".join(["d" * 60] * 15)
        r.put(deep + "/x.txt", "x")
        new = r.path("n" * 100)
        code, log = r.run("--set", r.path("set"), "--pick-game", new, "--do", "build", "--exit")
        self.assertEqual(code, 0, log)
        self.assertEqual(r.read("n" * 100 + "/user/settings.txt"), "volume = 50\n")
        too_long = [l for l in log if l.startswith("saves: cannot copy ") and l.endswith(": the path is too long")]
        self.assertEqual(len(too_long), 1, log)
        self.assertIn("saves: not all of %s could be copied (the old ones are still there)" % r.path("game/user"),
                      log)
        for top, dirs, files in os.walk(new):
            for name in dirs + files:
                self.assertIn(name, ("user", "settings.txt", "build.json", "build.log", "d" * 60), top)

    def test_closing_the_window_cancels_the_build(self):
        r = self.built_release()
        code, log = r.run_until("--set", r.path("set"), "--do", "build",
                                env={"FAKE_BUILDER": json.dumps({"hold": 30})},
                                until=lambda log: "step 2 done" in log)
        self.assertInOrder(log, ["step 2 done", "cancelling (the builder stops its work and keeps the game as it was)",
                                 "stopping: the launcher cancelled", "cancelled"])
        self.assertFalse(r.exists("game/build.json"))

    def test_nothing_to_build_with(self):
        r = self.release()
        code, log = r.run("--do", "build", "--exit")
        self.assertEqual(code, 1)
        self.assertInOrder(log, ["--do build (not available now)", "--do build started nothing: exit code 1"])
        r = self.release(builder=False)
        r.make_set()
        code, log = r.run("--set", r.path("set"), "--do", "build", "--exit")
        self.assertEqual(code, 1)
        self.assertIn("--do build (not available now)", log)

    def test_do_names(self):
        r = self.release()
        code, log = r.run("--do", "check", "--exit")
        self.assertEqual(code, 1)
        self.assertIn("--do check: not a release folder, so no updates", log)
        code, log = r.run("--do", "fly", "--exit")
        self.assertEqual(code, 1)
        self.assertInOrder(log, ["--do fly: not an action (set, build, update, play, steam, check, upgrade, "
                                 "upgrade-at-close)", "--do fly started nothing: exit code 1"])

    def test_a_builder_that_cannot_start(self):
        r = self.built_release()
        r.put("python/pythonw.exe", "not a program", mode=0o644)
        code, log = r.run("--set", r.path("set"), "--do", "build", "--exit")
        self.assertEqual(code, 1)
        self.assertTrue([l for l in log if l.startswith("cannot start %s/python/pythonw.exe: " % r.dir)], log)
        self.assertIn("--do build started nothing: exit code 1", log)


if __name__ == "__main__":
    main()
