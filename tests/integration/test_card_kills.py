"""A card held by a player, renamed (to another name, or in another case
only) or deleted on the Cards tab, with the launcher killed just before and
just after each of its file calls, or with a settings save that fails: after
the next start the players' card lines never name a card that is gone, and
the card is always listed or in Deleted, whole.

The kills come from the LD_PRELOAD library tests/fakes/kill_at_file_call.c
(harness.build_kill_library), watching the calls on the install folder's
user/; a first run lists the calls. Each case
prints its figures (kill points, passes) to standard error."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from harness import ReleaseCase, main, headless_env, FAKES, build_kill_library, kill_env, listed_calls, data
from shots import built_release

PLAYED_CARD = os.path.join(os.path.dirname(FAKES), "fixtures", "cards", "played.card")
NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
# On the Cards tab (Alpha selected, the focus on Player 1): the action, then Done.
RENAME = "Right Right Right Right Right Return text:%s Return Escape"
DELETE = "Delete Left Return Escape"




def card_lines(text):
    """card1 and card2 as the launcher reads them (the last line of each wins)."""
    found = {"card1": "", "card2": ""}
    for line in text.splitlines():
        key, eq, value = line.split("#")[0].partition("=")
        if eq and key.strip() in found:
            v = value.strip()
            found[key.strip()] = "" if v.lower() == "none" else v
    return found["card1"], found["card2"]


class CardKills(ReleaseCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="corva-kill-")
        cls.lib = build_kill_library(cls.tmp)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.r = built_release(self)
        self.user = self.r.path("game/user")
        self.cards = os.path.join(self.user, "cards")
        self.card = data(PLAYED_CARD)

    def fresh(self):
        """Alpha (player 1's) and Zed (player 2's) in a fresh user folder."""
        shutil.rmtree(self.user, ignore_errors=True)
        os.makedirs(self.cards)
        shutil.copy(PLAYED_CARD, os.path.join(self.cards, "Alpha.card"))
        self.r.put("game/user/cards/Zed.card", b"\x05" * 128)
        self.r.put("game/user/settings.txt", "card1 = Alpha\ncard2 = Zed\n")

    def run_launcher(self, state, keys=None, env=None, prefix=()):
        cmd = list(prefix) + [self.r.exe, "--shot", state, self.r.path("out.bmp")]
        if keys:
            cmd += ["--shot-keys", keys]
        return subprocess.run(cmd, cwd=self.r.dir, env=headless_env(env), timeout=120,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode

    def killed_at(self, keys, n, when):
        return self.run_launcher("cards", keys, kill_env(self.lib, self.user, n, when))

    def calls(self, keys):
        listing = os.path.join(self.tmp, "calls.txt")
        if os.path.exists(listing):
            os.remove(listing)
        self.fresh()
        code = self.run_launcher("cards", keys, kill_env(self.lib, self.user, listing=listing))
        self.assertEqual(code, 0)
        return listed_calls(listing)

    def problems(self, names):
        """What is wrong with the user folder after a restart: the card lines
        name only cards there; the card (Alpha's bytes) is whole under one of
        its names or in Deleted; Zed stays player 2's."""
        wrong = []
        card1, card2 = card_lines(data(os.path.join(self.user, "settings.txt")).decode(errors="replace"))
        files = os.listdir(self.cards)
        for line, name in (("card1", card1), ("card2", card2)):
            if name and name + ".card" not in files:
                wrong.append("%s = %s names a card that is gone" % (line, name))
        held = [n for n in names if n + ".card" in files and data(os.path.join(self.cards, n + ".card")) == self.card]
        deleted_dir = os.path.join(self.cards, "Deleted")
        deleted = [f for f in (os.listdir(deleted_dir) if os.path.isdir(deleted_dir) else [])
                   if data(os.path.join(deleted_dir, f)) == self.card]
        if len(held) + len(deleted) != 1:
            wrong.append("the card is listed as %s and in Deleted as %s; the folder holds %s"
                         % (held, deleted, sorted(files)))
        elif held and card1 != held[0]:
            wrong.append("player 1 has %r, not the card %s" % (card1, held[0]))
        elif deleted and card1:
            wrong.append("player 1 still has %r after the delete" % card1)
        if card2 != "Zed":
            wrong.append("player 2 has %r" % card2)
        return wrong

    def kill_each_call(self, label, keys, names):
        calls = self.calls(keys)
        self.assertFalse(self.problems(names), "the change itself went wrong")
        self.assertGreater(len(calls), 10, calls)
        points = passed = 0
        failures = []
        for n in range(1, len(calls) + 1):
            for when in ("before", "after"):
                self.fresh()
                code = self.killed_at(keys, n, when)
                self.assertEqual(code, -signal.SIGKILL, "%s %s call %d (%s) did not kill" % (label, when, n, calls[n - 1]))
                self.assertEqual(self.run_launcher("play"), 0)  # the next start
                points += 1
                wrong = self.problems(names)
                if wrong:
                    failures.append("%s %d %s: %s" % (when, n, calls[n - 1], "; ".join(wrong)))
                else:
                    passed += 1
        sys.stderr.write("\n%s: %d file calls, %d kill points, %d passed\n" % (label, len(calls), points, passed))
        for f in failures:
            sys.stderr.write("  %s\n" % f)
        self.assertEqual(failures, [])

    def test_rename_of_a_held_card(self):
        self.kill_each_call("rename", RENAME % "Beta", ["Alpha", "Beta"])

    def test_case_only_rename_of_a_held_card(self):
        self.kill_each_call("case-only rename", RENAME % "ALPHA", ["Alpha", "ALPHA"])

    def test_delete_of_a_held_card(self):
        self.kill_each_call("delete", DELETE, ["Alpha"])

    def test_a_failed_settings_save_after_a_rename(self):
        """Done fails (the user folder cannot be written, as on a full disk),
        Done again leaves: the next start gives player 1 the renamed card."""
        self.fresh()
        os.chmod(self.r.top, 0o755)
        for d in (self.r.dir, self.r.path("game"), self.user):
            os.chmod(d, 0o755)
        os.chmod(self.r.dir, 0o777)
        os.chmod(self.cards, 0o777)
        for f in os.listdir(self.cards):
            os.chmod(os.path.join(self.cards, f), 0o666)
        self.assertEqual(self.run_launcher("cards", (RENAME % "Beta") + " Escape", prefix=NOBODY), 0)
        log = self.r.log()
        self.assertTrue(any(l.startswith("cannot write ") for l in log), log)
        self.assertIn("settings: left without saving", log)
        self.assertEqual(card_lines(self.r.read("game/user/settings.txt"))[0], "Alpha")  # not writable yet
        self.assertEqual(self.run_launcher("play"), 0)
        self.assertEqual(self.problems(["Alpha", "Beta"]), [])
        self.assertIn("cards: the players' card lines follow a card change cut short: player 1 Beta, player 2 Zed",
                      self.r.log())
        self.assertFalse(os.path.exists(os.path.join(self.cards, "launcher-card-moves.txt")))


if __name__ == "__main__":
    main()
