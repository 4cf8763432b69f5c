"""Card names as Windows sees them, from the Windows program under Wine: a
name that Windows opens as a device once the spaces before its dot are
dropped ("con .x" is CON) is neither listed, nor taken from the settings, nor
typed as a new name; a file whose extension is in capitals is listed, since
Windows opens it by the name shown. Names typed in Polish, Czech, Turkish,
Greek and Russian letters are stored under those names and drawn whole, and
a CJK one is stored and drawn as "?" without harm."""
import os

from harness import WIN_EXE, ReleaseCase, main, run_wine, win
from shots import CJK, OWN_LETTERS, Picture, built_release, glyph_ink, glyph_places, rename_field

READY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "cards", "ready.card")
UTF8 = {"LC_ALL": "C.UTF-8"}  # Wine reads arguments and file names in the locale's charset
RENAME = " ".join(["Right"] * 5 + ["Return"])  # from Player 1 along the bar to Rename
WELL, ACCENT = (14, 16, 22), (242, 179, 61)




class CardNamesUnderWine(ReleaseCase):
    def test_device_names_refused_and_capital_extensions_listed(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = built_release(self, exe=WIN_EXE)
        with open(READY, "rb") as f:
            ready = f.read()
        able = b"\x07" * 128
        r.put("game/user/cards/Zulu.card", ready)
        r.put("game/user/cards/aux .y.card", ready)   # would come first
        r.put("game/user/cards/Able.CARD", able)
        for name in ("con .x", "com1 .a"):
            with self.subTest(name=name):
                r.put("game/user/settings.txt", "card2 = %s\n" % name)
                # Player 1 on the first card listed; then Rename the last one
                # (Zulu) to the device name, refused: Esc closes the popup.
                keys = ("Return Up Right Right Right Right Right Return text:%s Return Escape Escape"
                        % name.replace(" ", "_"))
                code, log = run_wine(r, "--game", win(r.path("game")), "--shot", "cards", win(r.path("out.bmp")),
                                     "--shot-keys", keys)
                self.assertEqual(code, 0, "\n".join(log))
                self.assertIn("cards: player 1 Able, player 2 none", log)
                self.assertEqual(sorted(os.listdir(r.path("game/user/cards"))),
                                 ["Able.CARD", "Zulu.card", "aux .y.card"])
                with open(r.path("game/user/cards/Zulu.card"), "rb") as f:
                    self.assertEqual(f.read(), ready)
                with open(r.path("game/user/cards/Able.CARD"), "rb") as f:
                    self.assertEqual(f.read(), able)
                settings = r.read("game/user/settings.txt")
                self.assertIn("\ncard1 = Able ", settings)
                self.assertIn("\ncard2 = none ", settings)

    def test_a_case_only_rename_the_launcher_ends_before_saving(self):
        """Under Windows' names a change of case only goes through a middle
        name of its own; the run ends before Done, and the next start gives
        player 1 the card by its new name. A card a write cut short left in
        its temporary file is listed again."""
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = built_release(self, exe=WIN_EXE)
        with open(READY, "rb") as f:
            ready = f.read()
        lost = b"\x07" * 128
        r.put("game/user/cards/Zulu.card", ready)
        r.put("game/user/cards/Lost.card.tmp", lost)
        r.put("game/user/settings.txt", "card1 = Zulu\n")
        # Lost is listed first once put back; Down selects Zulu, Rename it to ZULU.
        keys = "Down Right Right Right Right Right Return text:ZULU Return"
        code, log = run_wine(r, "--game", win(r.path("game")), "--shot", "cards", win(r.path("out.bmp")),
                             "--shot-keys", keys)
        self.assertEqual(code, 0, "\n".join(log))
        cards = win(r.path("game/user/cards"))
        self.assertIn("cards: %s\\Lost.card is put back from %s\\Lost.card.tmp, where a change cut short had left it"
                      % (cards, cards), log)
        self.assertIn("cards: %s\\Zulu.card is now %s\\ZULU.card" % (cards, cards), log)
        self.assertIn("\ncard1 = Zulu", "\n" + r.read("game/user/settings.txt"))  # no Done
        code, log = run_wine(r, "--game", win(r.path("game")), "--shot", "play", win(r.path("out.bmp")))
        self.assertEqual(code, 0, "\n".join(log))
        self.assertIn("cards: the players' card lines follow a card change cut short: player 1 ZULU, player 2 none", log)
        self.assertEqual(sorted(os.listdir(r.path("game/user/cards"))), ["Lost.card", "ZULU.card"])
        with open(r.path("game/user/cards/ZULU.card"), "rb") as f:
            self.assertEqual(f.read(), ready)
        with open(r.path("game/user/cards/Lost.card"), "rb") as f:
            self.assertEqual(f.read(), lost)
        self.assertIn("\ncard1 = ZULU ", r.read("game/user/settings.txt"))

    def test_names_in_their_own_letters_are_stored_and_drawn(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        r = built_release(self, exe=WIN_EXE)
        with open(READY, "rb") as f:
            ready = f.read()
        folder = r.path("game/user/cards")

        def shot(keys):
            code, log = run_wine(r, "--game", win(r.path("game")), "--shot", "cards", win(r.path("out.bmp")),
                                 "--shot-keys", keys, env=UTF8)
            self.assertEqual(code, 0, "\n".join(log))
            return Picture(r.path("out.bmp"))

        def fresh_cards():
            os.makedirs(folder, exist_ok=True)
            for f in os.listdir(folder):
                os.remove(os.path.join(folder, f))
            for card in ("Alpha", "Beta"):
                r.put("game/user/cards/%s.card" % card, ready)

        fresh_cards()
        p = shot(RENAME + " text:?")
        question = glyph_ink(p, *rename_field(p), WELL, (ACCENT,))
        for language, name in OWN_LETTERS + [("Japanese", CJK)]:
            with self.subTest(language=language):
                typed = " text:" + name.replace(" ", "_")
                p = shot(RENAME + typed)
                xs, ys = rename_field(p)
                self.assertGreater(max(x for x, _, _ in glyph_ink(p, xs, ys, WELL, (ACCENT,))), 6 * len(name))
                self.assertEqual(len(glyph_places(p, question, xs, ys)), 2 if name == CJK else 0)
                fresh_cards()
                shot(RENAME + typed + " Return")
                cards = sorted(f for f in os.listdir(folder) if f.endswith(".card"))
                self.assertEqual(cards, sorted([name + ".card", "Beta.card"]))
                with open(os.path.join(folder, name + ".card"), "rb") as f:
                    self.assertEqual(f.read(), ready)


if __name__ == "__main__":
    main()
