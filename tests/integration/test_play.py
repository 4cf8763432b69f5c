"""Playing the built game from a release folder, with the fake game as
game/corva.exe: its start, its exit codes, the direct start; and the set
search and install folder choice at start-up, with bad input."""
import json
import os
import shutil
import time

from harness import FAKES, ReleaseCase, main

BUILD_JSON = '{\n  "builder": "1.4.0",\n  "target": "windows"\n}\n'


def built_game(r, program=True):
    """A built game in the release's game folder: build.json and the fake game."""
    r.put("game/build.json", BUILD_JSON)
    if program:
        shutil.copy(os.path.join(FAKES, "fake_game.py"), r.path("game/corva.exe"))
        os.chmod(r.path("game/corva.exe"), 0o755)


def fake_game(r, **cfg):
    cfg.setdefault("record", r.path("record.json"))
    return {"FAKE_GAME": json.dumps(cfg)}


def recorded(r):
    with open(r.path("record.json")) as f:
        return json.load(f)


class Playing(ReleaseCase):
    def test_exit_0_closes_the_launcher(self):
        r = self.release()
        built_game(r)
        code, log = r.run("--do", "play", "--exit", env=fake_game(r))
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, [
            "--do play (pressing)",
            "started %s/game/corva.exe" % r.dir,
            "the game ended",
        ])
        rec = recorded(r)
        self.assertEqual(rec["args"], [])
        self.assertEqual(rec["corva_launcher"], "1")
        self.assertEqual(rec["streams"], [False, False, False])
        self.assertIsNone(rec["two_pc"])
        self.assertFalse([l for l in log if "error" in l], log)

    def test_exit_64_shows_the_launcher_again(self):
        r = self.release()
        built_game(r)
        # with --do and --exit nothing keeps it open: it ends by itself after the game
        code, log = r.run("--do", "play", "--exit", env=fake_game(r, exit=64))
        self.assertEqual(code, 0, log)
        self.assertIn("the game ended: its menu's Open the launcher", log)
        self.assertFalse([l for l in log if l.startswith("The game ended with an error")], log)

    def test_exit_65_is_an_error(self):
        r = self.release()
        built_game(r)
        want = "The game ended with an error (code 65): its log is corva.log in the install folder."
        code, log = r.run_until("--do", "play", "--exit", env=fake_game(r, exit=65),
                                until=lambda log: want in log)
        self.assertInOrder(log, ["started %s/game/corva.exe" % r.dir, "the game ended", want])

    def test_a_game_that_cannot_start(self):
        r = self.release()
        built_game(r, program=False)
        code, log = r.run("--do", "play", "--exit")
        self.assertEqual(code, 1, log)
        failed = [l for l in log if l.startswith("cannot start %s/game/corva.exe: " % r.dir)]
        self.assertEqual(len(failed), 1, log)
        self.assertIn("--do play started nothing: exit code 1", log)
        self.assertFalse([l for l in log if l.startswith("started ")], log)

    def test_direct_start(self):
        r = self.release()
        built_game(r)
        r.put("launcher-direct.txt", "1\n")
        code, log = r.run(env=fake_game(r))
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, [
            "start the game directly (the Play page's switch): the launcher stays hidden",
            "started %s/game/corva.exe" % r.dir,
            "the game ended",
        ])
        self.assertEqual(recorded(r)["corva_launcher"], "1")
        # a game that asks for the launcher brings it back
        code, log = r.run_until(env=fake_game(r, exit=64),
                                until=lambda log: "the game ended: its menu's Open the launcher" in log)
        self.assertIn("the game ended: its menu's Open the launcher", log)

    def test_a_game_that_starts_the_launcher_after_it_quits(self):
        # The launcher that ran the game is still closing when the game's
        # --after-game start comes: that one waits for it, then runs.
        r = self.release()
        built_game(r)
        code, log = r.run("--do", "play", "--exit", env=fake_game(r, after=True))
        self.assertEqual(code, 0, log)
        end = time.time() + 60
        while "--after-game: done; closing" not in r.log() and time.time() < end:
            time.sleep(0.05)
        self.assertInOrder(r.log(), ["--after-game: nothing asked for: closing", "--after-game: done; closing"])


class SetAndInstallFolder(ReleaseCase):
    def test_set_search_through_the_user_profile(self):
        r = self.release()
        profile = r.path("profile")
        r.make_set("profile/Downloads/corva-set")
        code, log = r.run_until("--exit", env={"USERPROFILE": profile})
        self.assertIn("found a set in %s/Downloads/corva-set: offered on the Game files page" % profile, log)
        self.assertFalse(r.exists("launcher-set.txt"))  # offered, not chosen
        # beside the launcher comes first
        r.make_set("set")
        code, log = r.run_until("--exit", env={"USERPROFILE": profile})
        self.assertIn("found a set in %s/set: offered on the Game files page" % r.dir, log)

    def test_no_search_when_a_set_is_chosen_or_the_game_is_built(self):
        r = self.release()
        r.make_set("set")
        r.put("launcher-set.txt", "/chosen/elsewhere")
        code, log = r.run_until("--exit")
        self.assertFalse([l for l in log if l.startswith(("found a set", "no set found"))], log)
        r.put("launcher-set.txt", "")
        built_game(r)
        code, log = r.run_until("--exit")
        self.assertFalse([l for l in log if l.startswith(("found a set", "no set found"))], log)

    def test_bad_profile_and_long_set_paths(self):
        r = self.release()
        for profile in ("/no/such/profile", r.put("a-file", "x"), ""):
            code, log = r.run_until("--exit", env={"USERPROFILE": profile})
            self.assertEqual(code, 0, log)
            self.assertIn("no set found by itself: choose its folder", log)
        long_path = "/" + "s" * 1999
        r.put("launcher-set.txt", long_path)
        code, log = r.run_until("--exit")
        self.assertEqual(code, 0, log)
        self.assertFalse([l for l in log if l.startswith(("found a set", "no set found"))], log)
        code, log = r.run_until("--exit", "--set", long_path + "/")
        self.assertEqual(code, 0, log)
        self.assertEqual(r.read("launcher-set.txt"), long_path)  # --set is for one run

    def test_pick_game_with_other_files_and_a_stray_file(self):
        r = self.release()
        r.put("Desktop/holiday.jpg", "x")
        code, log = r.run_until("--pick-game", r.path("Desktop"))
        sub = r.path("Desktop/Corvane")
        self.assertInOrder(log, ["install folder: %s/game" % r.dir, "install folder: %s (chosen)" % sub])
        self.assertEqual(r.read("launcher-game.txt"), sub)
        code, log = r.run_until()
        self.assertIn("install folder: %s" % sub, log)
        # its Corvane folder holds a stray file now: refused, the file named
        r.put("Desktop/Corvane/notes.txt", "x")
        r.put("Other/x.txt", "x")
        r.put("Other/Corvane/stray.doc", "x")
        code, log = r.run_until("--pick-game", r.path("Other"))
        self.assertIn("install folder: not changed: %s has other files in it (stray.doc)" % r.path("Other/Corvane"),
                      log)
        self.assertEqual(r.read("launcher-game.txt"), sub)

    def test_pick_game_that_is_a_file_or_too_long(self):
        r = self.release()
        f = r.put("not-a-folder", "x")
        code, log = r.run_until("--pick-game", f)
        self.assertIn("install folder: %s/Corvane (chosen)" % f, log)
        code, log = r.run_until("--pick-game", "/" + "g" * 2000)
        self.assertEqual(code, 0, log)
        self.assertIn("install folder: not changed: the path is too long (2001 characters)", log)
        self.assertEqual(r.read("launcher-game.txt"), f + "/Corvane")


if __name__ == "__main__":
    main()
