"""--do NAME for the actions it presses: available and pressed, or not
available now, and the exit codes that follow."""
import json

from harness import ReleaseCase, add_built_game, main


class DoActions(ReleaseCase):
    def test_set_opens_the_folder_dialog(self):
        r = self.release()
        code, log = r.run("--do", "set", "--exit")
        self.assertEqual(code, 0, log)
        self.assertIn("--do set (pressing)", log)
        self.assertNotIn("--do set started nothing: exit code 1", log)

    def test_build(self):
        r = self.release()
        code, log = r.run("--do", "build", "--exit")
        self.assertEqual(code, 1)
        self.assertInOrder(log, ["--do build (not available now)", "--do build started nothing: exit code 1"])
        s = r.make_set()
        for builder, want in (({}, 0), ({"exit": 1}, 1)):
            code, log = r.run("--do", "build", "--exit", "--set", s, env={"FAKE_BUILDER": json.dumps(builder)})
            self.assertEqual(code, want, log)
            self.assertIn("--do build (pressing)", log)

    def test_update(self):
        r = self.release()
        code, log = r.run("--do", "update", "--exit")
        self.assertEqual(code, 1)
        self.assertIn("--do update (not available now)", log)
        add_built_game(r, builder="1.3.0")
        record = r.path("builder-args.txt")
        code, log = r.run("--do", "update", "--exit", env={"FAKE_BUILDER": json.dumps({"record": record})})
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, ["--do update (pressing)", "the game is built"])
        with open(record) as f:
            self.assertEqual(json.load(f)["args"], ["--update", r.path("game"), "--launcher"])

    def test_play(self):
        r = self.release()
        code, log = r.run("--do", "play", "--exit")
        self.assertEqual(code, 1)
        self.assertInOrder(log, ["--do play (not available now)", "--do play started nothing: exit code 1"])
        env = add_built_game(r)
        code, log = r.run("--do", "play", "--exit", env=env)
        self.assertIn("--do play (pressing)", log)
        # the exit code follows whether the game was started
        self.assertEqual(code, 1 if "--do play started nothing: exit code 1" in log else 0, log)

    def test_not_an_action(self):
        r = self.release()
        code, log = r.run("--do", "dance", "--exit")
        self.assertEqual(code, 1)
        self.assertInOrder(log, [
            "--do dance: not an action (set, build, update, play, steam, check, upgrade, upgrade-at-close)",
            "--do dance started nothing: exit code 1"])


if __name__ == "__main__":
    main()
