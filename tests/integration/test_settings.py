"""The Settings page, the Cards tab and the card editor through the real
program, as a user at the window: --shot puts it on a tab, --shot-keys plays
keys and typed text, and the files it leaves are checked byte for byte. A pad
capture goes through the launcher driven by SDL's virtual pad."""
import os
import subprocess
import sys

from harness import ReleaseCase, main, headless_env, TESTS
from shots import built_release

sys.path.insert(0, os.path.join(TESTS, "fixtures", "cards"))
from make_fixtures import crc16  # noqa: E402  (the fixtures' own maker, independent of the launcher)

GOLDEN = os.path.join(TESTS, "fixtures", "settings", "defaults.txt")
READY = os.path.join(TESTS, "fixtures", "cards", "ready.card")
DRIVEN = os.environ.get("CORVA_TEST_DRIVEN", "")


def golden():
    with open(GOLDEN, "rb") as f:
        return f.read()


def checks_hold(c):
    """Both checks of a card and the header's copy at 104."""
    return (len(c) == 128 and crc16(c[22:44]) == c[20] | c[21] << 8 and crc16(c[46:104]) == c[44] | c[45] << 8
            and c[104:128] == c[20:44])


class Settings(ReleaseCase):
    def shot(self, r, state, keys, name="out"):
        path = r.path(name + ".bmp")
        code, log = r.run("--shot", state, path, "--shot-keys", keys)
        self.assertEqual(code, 0, log)
        return log

    def settings(self, r):
        with open(r.path("game/user/settings.txt"), "rb") as f:
            return f.read()

    def line(self, r, key):
        """The value of one key in the settings file."""
        for line in self.settings(r).decode().splitlines():
            if line.startswith(key + " = "):
                return line[len(key) + 3:].split("#")[0].strip()
        self.fail("no line for %s" % key)

    def cards_dir(self, r):
        return r.path("game/user/cards")

    def card(self, r, name):
        with open(os.path.join(self.cards_dir(r), name + ".card"), "rb") as f:
            return f.read()

    def put_card(self, r, name, data=None):
        if data is None:
            with open(READY, "rb") as f:
                data = f.read()
        r.put("game/user/cards/%s.card" % name, data)
        return data

    # ------------------------------------------------------------ Settings

    def test_opening_without_a_file_and_closing_writes_the_defaults(self):
        r = built_release(self)
        log = self.shot(r, "settings", "Escape")
        self.assertEqual(self.settings(r), golden())
        self.assertIn("settings saved: %s" % r.path("game/user/settings.txt"), log)

    def test_down_down_return_steps_the_third_row_and_esc_saves_it(self):
        r = built_release(self)
        self.shot(r, "settings", "Down Down Return Escape")
        want = golden().replace(b"\nnetwork = off ", b"\nnetwork = on ")
        self.assertEqual(self.settings(r), want)

    def test_every_option_stepped_past_both_ends(self):
        cases = [
            # (state, keys, file key, value)
            ("settings", "Left", "coins", "arcade"),
            ("settings", "Right Right", "coins", "free play"),
            ("settings", "Down Left", "cards", "off"),
            ("settings", "Down Return Right", "cards", "on"),
            ("settings", "Down Down Down Left", "region", "australia"),
            ("settings", "Down Down Down Right Right Right Right Right", "region", "japan"),
            ("settings", "Up Left", "latency", "off"),
            ("settings", "Up Right Right Right", "latency", "auto"),
            ("picture", "Right", "fullscreen", "off"),
            ("picture", "Left", "fullscreen", "on"),
            ("picture", "Right Right Right", "fullscreen", "auto"),
            ("picture", "Down Down Down Left", "picture", "stretch"),
            ("picture", "Down Down Down Right Right Right Right Right", "picture", "4:3"),
            ("picture", "Down Down Down Down Left", "filter", "sharp"),
            ("picture", "Down Down Down Down Return Return", "filter", "smooth"),
            ("picture", "Down Down Down Down Down Right", "renderer", "software"),
            ("picture", "Down Down Down Down Down Left Left", "renderer", "gpu"),
            ("picture", "Up Right Right Right", "scale", "1"),
            ("picture", "Up Left", "scale", "1"),
            ("picture", "Up Left Left", "scale", "4"),
            ("settings", "Tab Tab Tab Right", "sound", "off"),
            ("settings", "Tab Tab Tab Down Right", "volume", "100"),
            ("settings", "Tab Tab Tab Down Left", "volume", "90"),
            ("settings", "Tab Tab Tab Down " + " ".join(["Left"] * 12), "volume", "0"),
            ("settings", "Tab Tab Tab Down " + " ".join(["Left"] * 12) + " Right", "volume", "10"),
        ]
        r = built_release(self)
        for state, keys, key, value in cases:
            with self.subTest(keys=keys, key=key):
                if r.exists("game/user/settings.txt"):
                    os.remove(r.path("game/user/settings.txt"))
                self.shot(r, state, keys + " Escape")
                self.assertEqual(self.line(r, key), value)

    def test_a_captured_key_and_backspace_on_keyboard_1_and_2(self):
        r = built_release(self)
        self.shot(r, "key1", "Down Down Down Down Down Return W Escape")
        self.assertEqual(self.line(r, "key1.punch"), "W")
        self.assertEqual(self.line(r, "key1.up"), "Up, W")
        r.put("game/user/settings.txt", "key1.up = Q\nkey2.up = Q, E\n")
        self.shot(r, "key1", "Backspace Escape")
        self.assertEqual(self.line(r, "key1.up"), "Up, W")
        self.assertEqual(self.line(r, "key2.up"), "Q, E")
        self.shot(r, "key2", "Backspace Escape")
        self.assertEqual(self.line(r, "key2.up"), "-")
        self.assertEqual(self.settings(r), golden())

    def test_a_pad_button_captured_on_the_gamepad_tab(self):
        if not DRIVEN or not os.path.exists(DRIVEN):
            self.skipTest("the driven launcher is not built")
        r = built_release(self)
        driven = r.path(os.path.basename(DRIVEN))
        with open(DRIVEN, "rb") as src, open(driven, "wb") as dst:
            dst.write(src.read())
        os.chmod(driven, 0o755)
        # Keys move to Kick on the Gamepad tab and start the capture; the pad's
        # back button (Share on this PlayStation pad) is the input captured.
        # (the pad's press and release reach the event queue before the next key)
        script = r.put("drive.txt", "\n".join(
            ["wait release", "key Down", "key Return"]   # Play to Settings
            + ["key Tab"] * 4                            # to the Gamepad tab
            + ["key Down"] * 6 + ["key Return"]          # Kick, capturing
            + ["pad back", "key Escape", "wait settings saved", "quit"]) + "\n")
        env = headless_env({"CORVA_DRIVE": script, "CORVA_DRIVE_PAD": "054C:05C4"})
        p = subprocess.run([driven], cwd=r.dir, env=env, timeout=300, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT)
        out = p.stdout.decode(errors="replace")
        self.assertEqual(p.returncode, 0, out)
        self.assertNotIn("giving up", out)
        self.assertEqual(self.line(r, "pad.kick"), "back", out)
        self.assertEqual(self.line(r, "pad.punch"), "y, a")

    def test_an_unwritable_user_folder_keeps_the_old_file_and_says_so(self):
        r = built_release(self)
        old = b"volume = 30\n# the player's own line\n"
        r.put("game/user/settings.txt", old)
        os.makedirs(r.path("game/user/settings.txt.tmp"))  # no write can go through
        log = self.shot(r, "settings", "Tab Tab Tab Down Left Escape")
        self.assertEqual(self.settings(r), old)
        self.assertTrue(any(l.startswith("cannot write %s: " % r.path("game/user/settings.txt")) for l in log), log)
        self.assertNotIn("settings saved: %s" % r.path("game/user/settings.txt"), log)
        # Done again leaves without saving; the file is still the old one.
        log = self.shot(r, "settings", "Tab Tab Tab Down Left Escape Escape")
        self.assertIn("settings: left without saving", log)
        self.assertEqual(self.settings(r), old)

    def test_a_junk_file_is_kept_until_a_value_changes_then_written_whole(self):
        r = built_release(self)
        junk = (b"no equals sign here\ncolour = purple\nvolume = 40\ncoins = arcade\0 = hidden\n"
                b"window = " + b"7" * (1 << 20) + b"\n\0\0\0\n\xff\xfe = \xc3\nkey1.punch = Q\n")
        r.put("game/user/settings.txt", junk)
        # Left with no value changed, the file stays as it is.
        log = self.shot(r, "settings", "Escape")
        self.assertEqual(self.settings(r), junk)
        self.assertIn("settings: nothing changed, %s is left as it is" % r.path("game/user/settings.txt"), log)
        # A change (Sound tab, Volume one step down) writes it whole.
        self.shot(r, "settings", "Tab Tab Tab Down Left Escape")
        want = golden().replace(b"coins = free play ", b"coins = arcade ")
        want = want.replace(b"volume = 100 ", b"volume = 30 ").replace(b"key1.punch = K\n", b"key1.punch = Q\n")
        self.assertEqual(self.settings(r), want)

    # ------------------------------------------------------------ cards

    def test_new_on_an_empty_cards_tab_makes_a_ready_card(self):
        r = built_release(self)
        log = self.shot(r, "cards", "Return Escape Escape")
        c = self.card(r, "Card")
        self.assertTrue(checks_hold(c), c.hex())
        number = int.from_bytes(c[4:8], "big")
        self.assertTrue(0x20050000 <= number <= 0x2005FFFF, hex(number))
        self.assertEqual((c[0], c[12], c[13], c[22]), (16, 0x04, 0x6C, 0x33))
        self.assertEqual(c[64:70], b"PLAYER")
        # New writes the card at once; the editor then opens it as it is.
        self.assertInOrder(log, ["card editor: Card", "card editor: Card unchanged"])
        self.assertTrue(any(l.startswith("cards: ") and l.endswith("Card.card") for l in log), log)

    def test_copy_rename_delete_and_the_ring_name_by_keys_and_typed_text(self):
        r = built_release(self)
        alpha = self.put_card(r, "Alpha")
        self.shot(r, "cards", " ".join([
            "Right Right Right Right Return",      # Copy
            "Right Return text:Beta Return",        # Rename the copy to Beta
            "Delete Left Return",                   # Delete Beta (the popup asks; its confirm is left of Cancel)
            "Left Left Left Left Return",           # Edit Alpha
            "Return text:Zed_Hart Return Escape",   # its ring name, then Save
            "Escape",
        ]))
        cards = sorted(os.listdir(self.cards_dir(r)))
        self.assertEqual(cards, ["Alpha.card", "Deleted"])
        deleted = os.listdir(os.path.join(self.cards_dir(r), "Deleted"))
        self.assertEqual(len(deleted), 1)
        self.assertTrue(deleted[0].startswith("Beta ") and deleted[0].endswith(".card"), deleted)
        with open(os.path.join(self.cards_dir(r), "Deleted", deleted[0]), "rb") as f:
            beta = f.read()
        self.assertTrue(checks_hold(beta))
        self.assertNotEqual(beta[4:8], alpha[4:8])  # the copy has its own number
        self.assertEqual(beta[8:], alpha[8:])
        c = self.card(r, "Alpha")
        self.assertTrue(checks_hold(c))
        self.assertEqual(c[64:84], b"Zed Hart" + b"\0" * 12)

    def test_players_cards_reach_the_settings_file(self):
        r = built_release(self)
        self.put_card(r, "Alpha")
        self.put_card(r, "Beta")
        self.shot(r, "cards", "Return Down Right Return Escape")
        self.assertEqual(self.line(r, "card1"), "Alpha")
        self.assertEqual(self.line(r, "card2"), "Beta")

    def test_editor_changes_saved_with_valid_checks_and_backspace_undoing(self):
        r = built_release(self)
        alpha = self.put_card(r, "Alpha")
        self.shot(r, "cards", "Right Right Return Down Right Backspace Escape Escape")
        self.assertEqual(self.card(r, "Alpha"), alpha)
        self.shot(r, "cards", "Right Right Return Down Right Escape Escape")
        c = self.card(r, "Alpha")
        self.assertNotEqual(c, alpha)
        self.assertTrue(checks_hold(c))
        self.assertEqual(c[23] & 0x0F, (alpha[23] & 0x0F) + 1)

    def test_ten_thousand_card_files_and_bad_ones(self):
        r = built_release(self)
        with open(READY, "rb") as f:
            ready = f.read()
        d = self.cards_dir(r)
        os.makedirs(d)
        for i in range(10000):
            data = ready[:100] if i % 10 == 3 else ready
            with open(os.path.join(d, "P%05d.card" % i), "wb") as f:
                f.write(data)
        # Up from the first card selects the last, and on; the tab opens and
        # closes, and nothing is written into the folder.
        log = self.shot(r, "cards", "Up Up Down Escape")
        self.assertEqual(len(os.listdir(d)), 10000)
        self.assertIn("settings saved: %s" % r.path("game/user/settings.txt"), log)

if __name__ == "__main__":
    main()
