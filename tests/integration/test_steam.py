"""Add to Steam through --do steam with the fake Steam tool and the fake
game's picture mode: the chain, Steam running, started by Steam, and a game
built for Linux."""
import json

from harness import ReleaseCase, add_built_game, add_steam_tool, main


class AddToSteam(ReleaseCase):
    def steam_release(self, steam=None, art=None, target="windows"):
        r = self.release()
        env = add_built_game(r, target=target, art_cfg=art)
        steam = dict(steam or {}, record=r.path("tool-runs.txt"))
        env.update(add_steam_tool(r, steam))
        return r, env

    def runs(self, r):
        return [json.loads(l) for l in r.read("tool-runs.txt").splitlines()]

    def test_the_whole_chain_then_the_pictures_are_used(self):
        r, env = self.steam_release()
        art = r.path("game/steam-art")
        code, log = r.run("--do", "steam", "--exit", env=env)
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, [
            "--do steam (pressing)",
            "Steam is closed: the shortcut can be added",
            "Steam's pictures: %s --art %s" % (r.path("game/corva.exe"), art),
            "[0.02] art: drawing the pictures into %s" % art,
            "Steam's pictures are made: %s" % art,
            "added the shortcut",
            "Add to Steam: the note that it was added",
        ])
        self.assertNotIn("[0.01] renderer: vulkan on the first GPU", log)
        self.assertEqual(self.runs(r), [["add", r.exe, "--dry-run"], ["add", r.exe, "--art", art]])
        self.assertTrue(r.read("game/steam-art/art.log").startswith("[0.01] renderer"))

        code, log = r.run("--do", "steam", "--exit", env=env)
        self.assertEqual(code, 0, log)
        self.assertIn("Steam's pictures: the ones in %s are newer than the game, so they are used" % art, log)
        self.assertFalse([l for l in log if l.startswith("Steam's pictures: /")], log)

    def test_closing_during_the_dry_run_starts_nothing_more(self):
        r, env = self.steam_release(steam={"slow": 2})
        code, log = r.run_until("--do", "steam", env=env, until=lambda log: "--do steam (pressing)" in log)
        self.assertInOrder(log, ["--do steam (pressing)",
                                 "cancelling (the builder stops its work and keeps the game as it was)",
                                 "Steam is closed: the shortcut can be added",
                                 "Add to Steam: cancelled: the next step is not started"])
        self.assertEqual(self.runs(r), [["add", r.exe, "--dry-run"]])
        self.assertFalse([l for l in log if l.startswith("Steam's pictures")], log)
        self.assertNotIn("Add to Steam: the note that it was added", log)
        self.assertFalse(r.exists("game/steam-art"))

    def test_pictures_that_fail_add_it_without_them(self):
        r, env = self.steam_release(art={"exit": 1})
        code, log = r.run("--do", "steam", "--exit", env=env)
        self.assertEqual(code, 0, log)
        self.assertIn("Steam's pictures could not be made (the game's exit code 1; the lines above, and %s/art.log if "
                      "it is there, say why): the entry goes without them" % r.path("game/steam-art"), log)
        self.assertEqual(self.runs(r)[-1], ["add", r.exe])

    def test_steam_running_ends_with_the_note(self):
        r, env = self.steam_release(steam={"running": "/"})
        code, log = r.run("--do", "steam", "--exit", env=env)
        self.assertEqual(code, 1, log)
        self.assertInOrder(log, ["Steam is running: close it first",
                                 "Add to Steam: the note to close Steam (Try again)"])
        self.assertEqual(len(self.runs(r)), 1)

    def test_started_by_steam_runs_nothing(self):
        r, env = self.steam_release()
        env["SteamGameId"] = "123"
        code, log = r.run("--do", "steam", "--exit", env=env)
        self.assertEqual(code, 1, log)
        self.assertInOrder(log, [
            "--do steam (pressing)",
            "Add to Steam: Steam started the launcher, so it asks for Steam to be closed first",
            "Add to Steam: the note to close Steam and open the launcher again",
            "--do steam started nothing: exit code 1",
        ])
        self.assertFalse(r.exists("tool-runs.txt"))

    def test_not_offered_for_a_linux_build(self):
        r, env = self.steam_release(target="linux")
        code, log = r.run("--do", "steam", "--exit", env=env)
        self.assertEqual(code, 1, log)
        self.assertInOrder(log, ["--do steam (not available now)", "--do steam started nothing: exit code 1"])
        self.assertFalse(r.exists("tool-runs.txt"))


if __name__ == "__main__":
    main()
