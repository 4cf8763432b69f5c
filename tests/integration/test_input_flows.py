"""Whole flows used from the window as a person would, through SDL's event
queue and a virtual pad (the driven build of the launcher): keys alone take
the set that was found, build with the fake builder and reach the Play page;
a pad and typed text go through the two-PC popups, the game gets the join
request, and the join code never reaches launcher.log."""
import json
import os
import shutil

from harness import FAKES, ReleaseCase, add_built_game, main

DRIVEN = os.environ.get("CORVA_TEST_DRIVEN", "")


class Flows(ReleaseCase):
    def driven(self, **kw):
        self.assertTrue(os.path.exists(DRIVEN), "the driven launcher is missing: %s" % DRIVEN)
        return self.release(exe=DRIVEN, **kw)

    def drive(self, r, steps, env=None, pad=None):
        r.put("drive.txt", "\n".join(steps) + "\n")
        e = {"CORVA_DRIVE": r.path("drive.txt")}
        if pad:
            e["CORVA_DRIVE_PAD"] = pad
        e.update(env or {})
        code, log = r.run(env=e, timeout=300)
        out = r.proc.stdout.decode(errors="replace")
        self.assertNotIn("giving up", out, "\n".join(log))
        return code, log

    def test_keys_alone_take_the_found_set_build_and_reach_play(self):
        r = self.driven()
        set_dir = r.make_set()
        code, log = self.drive(r, [
            "wait found a set in",
            "key Left", "key Right",        # round the Game files page's two buttons
            "key Return",                   # Use this set: the Build page
            "wait (the one found, chosen)",
            "key Escape",                   # back to Game files, now with Continue
            "key Return",                   # Continue
            "key Return",                   # Build
            "wait step 3 done",             # the builder holds until "go" is there
            "key Escape",                   # on the work page: nothing
            "touch go",
            "wait the game is built",
            "key Escape",                   # on the Play page: the launcher closes
        ], env={"FAKE_BUILDER": json.dumps({"stages": 3, "delay": 0.1, "hold_for": r.path("go")})})
        self.assertEqual(code, 0, "\n".join(log))
        self.assertInOrder(log, [
            "found a set in %s: offered on the Game files page" % set_dir,
            "set: %s (the one found, chosen)" % set_dir,
            "the game is built",
        ])
        self.assertFalse([l for l in log if l.startswith("cancelling")], "Esc on the work page cancelled")
        self.assertEqual(r.read("launcher-set.txt"), set_dir)

    def test_two_pcs_by_pad_and_typing_write_the_join_request(self):
        r = self.driven()
        add_built_game(r)
        # the fake game itself in the install folder: it reads user/two-pc.txt beside it
        shutil.copy(os.path.join(FAKES, "fake_game.py"), r.path("game/corva.exe"))
        os.chmod(r.path("game/corva.exe"), 0o755)
        record = r.path("game-record.json")
        env = {"FAKE_GAME": json.dumps({"record": record})}
        code, log = self.drive(r, [
            "wait no release.json",
            "pad dpleft",                   # round from Play to Two PCs
            "pad a",                        # Cross: open the choice
            "wait Two PCs: Host as player 1, Host as player 2, or Join",
            "pad dpright", "pad dpright",   # Join…
            "pad a",
            "wait the host's address",
            "text 192.168.1.20",
            "key Return",                   # Next
            "wait the host's join code",
            "text 60a57",
            "key Return",                   # Join is not available yet: five digits
            "text 18",
            "key Return",                   # Join: the game starts
            "wait started",
        ], env=env, pad="054C:05C4")
        self.assertEqual(code, 0, "\n".join(log))
        with open(record) as f:
            got = json.load(f)
        lines = (got.get("two_pc") or "").splitlines()
        self.assertEqual(lines[:1], ["join 192.168.1.20 605718"], got)
        self.assertInOrder(log, [
            "Two PCs: Join's page, the host's address",
            "Two PCs: Join's page, the host's join code",
            "Two PCs: Join",
        ])
        self.assertNotIn("605718", r.log_text())
        self.assertEqual(log.count("Two PCs: Join"), 1, "Return with five digits did nothing")


if __name__ == "__main__":
    main()
