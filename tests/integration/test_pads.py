"""Gamepads in the real launcher (the test build with SDL virtual pads
attached at start): Steam's pad list named by the environment is read and
the pad a Steam virtual pad stands for is left out, with the log's lines."""
import os
import re

from harness import ReleaseCase, main

PAD_LAUNCHER = os.environ.get("CORVA_TEST_PAD_LAUNCHER", "")


PULLED = "bench pads: the triggers are pulled"


def pulled(log):
    """The pads have pulled their triggers: a close asked now comes after
    their events (and after the pads' arrival, which came first of all)."""
    return PULLED in log


class Pads(ReleaseCase):
    def run_pads(self, pads, list_text=None, extra=None):
        """Runs with the pads until they have pulled their triggers, so that
        the launcher has seen them arrive and move."""
        r = self.release(exe=PAD_LAUNCHER, builder=False)
        env = {"CORVA_BENCH_PADS": pads, "CORVA_BENCH_PULL_MS": "800"}
        if list_text is not None:
            env["SteamVirtualGamepadInfo"] = r.put("steam pads.txt", list_text)
        env.update(extra or {})
        code, log = r.run_until("--show", env=env, until=pulled, timeout=120)
        return r, code, log

    def test_dualsense_left_out_behind_the_steam_pad(self):
        r, code, log = self.run_pads("054c:0ce6,28de:11ff",
                                     "[slot 0]\r\nVID=0x054c\r\nPID=0x0ce6\r\ntype=ps5\r\nname=DualSense\r\n")
        path = r.path("steam pads.txt")
        self.assertInOrder(log, [
            "Steam's pad list: %s" % path,
            "Steam's pad list: slot 0 \"DualSense\" 054c:0ce6 ps5",
        ])
        left = [l for l in log if l.startswith("gamepad ")]
        self.assertEqual(len(left), 1, log)
        self.assertRegex(left[0], r'^gamepad \d+ ".*" 054c:0ce6 left out: Steam Input gives it as its pad \d+ \(slot 0\)$')
        # each line once, however many pad events came
        self.assertEqual(len([l for l in log if l.startswith("Steam's pad list")]), 2, log)

    def test_without_a_list_the_environment_rule(self):
        for allow, hidden in (("true", True), ("0", False)):
            r, code, log = self.run_pads("054c:0ce6,28de:11ff",
                                         extra={"SDL_GAMECONTROLLER_ALLOW_STEAM_VIRTUAL_GAMEPAD": allow})
            left = [l for l in log if l.startswith("gamepad ")]
            if hidden:
                self.assertEqual(len(left), 1, log)
                self.assertTrue(re.match(r'^gamepad \d+ ".*" 054c:0ce6 left out: a Steam Input pad is there and '
                                         r"Steam's pad list cannot be read$", left[0]), left)
            else:
                self.assertEqual(left, [])
            self.assertFalse([l for l in log if l.startswith("Steam's pad list")], log)

    def test_a_list_that_is_a_folder(self):
        r = self.release(exe=PAD_LAUNCHER, builder=False)
        os.makedirs(r.path("pads"))
        env = {"CORVA_BENCH_PADS": "054c:0ce6,28de:11ff", "CORVA_BENCH_PULL_MS": "800",
               "SteamVirtualGamepadInfo": r.path("pads"), "SDL_GAMECONTROLLER_ALLOW_STEAM_VIRTUAL_GAMEPAD": "1"}
        code, log = r.run_until("--show", env=env, until=pulled, timeout=120)
        self.assertEqual([l for l in log if l.startswith("Steam's pad list")],
                         ["Steam's pad list: %s" % r.path("pads"), "Steam's pad list: cannot be read: not a regular file"])
        self.assertEqual(len([l for l in log if "left out: a Steam Input pad is there" in l]), 1, log)


if __name__ == "__main__":
    if not PAD_LAUNCHER or not os.path.exists(PAD_LAUNCHER):
        raise SystemExit("CORVA_TEST_PAD_LAUNCHER does not name the test launcher with pads")
    main()
