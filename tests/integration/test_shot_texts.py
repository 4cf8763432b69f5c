"""Texts that once did not fit, and scripted input that was taken when it
should not be, through the real program in a release folder with three
cards: the rename rule's message read whole, a Delete title with a wide name
kept in its popup, the caret of a field cut at its start, click words with
numbers that are no point, bytes that are no well-formed UTF-8 typed into
the rename field, and names in Polish, Czech, Turkish, Greek and Russian
letters stored and drawn whole. Pictures are probed at scale 1 and 2."""
import os

from harness import ReleaseCase, main, TESTS
from shots import CJK, OWN_LETTERS, Picture, built_release, glyph_ink, glyph_places, rename_field

READY = os.path.join(TESTS, "fixtures", "cards", "ready.card")
WIDE = "W" * 31

# The palette, as (r, g, b).
BAD = (241, 105, 102)
DIM = (141, 147, 164)
TEXT = (236, 238, 243)
ACCENT = (242, 179, 61)
LINE = (50, 56, 74)
WELL = (14, 16, 22)

# A popup of width 620 on the 960-unit layout: its text runs from 206 to 754.
TEXT_LEFT, TEXT_RIGHT = 206, 754
RENAME = " ".join(["Right"] * 5 + ["Return"])  # from Player 1 along the bar to Rename


def ui_width(name):
    """Fewer pixels than the name takes at scale 1 in the field (medium, 18): a third of 18 a letter."""
    return 6 * len(name)


class Texts(ReleaseCase):
    def setUp(self):
        self.r = built_release(self)
        with open(READY, "rb") as f:
            self.ready = f.read()
        for name in ("Alpha", "Beta", WIDE):
            self.r.put("game/user/cards/%s.card" % name, self.ready)

    def shot(self, state, keys, scale=1, name="out"):
        path = self.r.path("%s-%d.bmp" % (name, scale))
        code, log = self.r.run("--shot", state, path, "--shot-scale", str(scale), "--shot-keys", keys)
        self.assertEqual(code, 0, log)
        return Picture(path), log

    def box(self, p, s):
        """The popup box's top and bottom border rows in the middle column."""
        rows = [y for y in range(p.h) if p.at(480 * s, y) == LINE]
        self.assertTrue(rows, "no popup box")
        return rows[0], rows[-1]

    def test_the_rename_rule_is_read_whole(self):
        for s in (1, 2):
            with self.subTest(scale=s):
                p, _ = self.shot("cards", RENAME + " text:Fred.", s, "rule")
                top, bottom = self.box(p, s)
                bad = [(x, y) for y in range(top, bottom) for x in range(p.w) if p.at(x, y) == BAD]
                self.assertTrue(bad, "the rule is shown")
                self.assertTrue(all(TEXT_LEFT * s <= x < TEXT_RIGHT * s for x, _ in bad), "inside the text width")
                rows = sorted({y for _, y in bad})
                bands = 1 + sum(1 for a, b in zip(rows, rows[1:]) if b > a + 4 * s)
                self.assertEqual(bands, 2, "the rule's two lines")
                # the Deck note under the rule, and room left above the buttons
                note = [y for y in range(rows[-1], bottom) for x in range(TEXT_LEFT * s, 480 * s)
                        if p.at(x, y) == DIM]
                self.assertTrue(note, "the Deck note is drawn")
                self.assertGreater(min(note), rows[-1])
                self.assertLess(max(note), bottom - 100 * s, "the note stays clear of the buttons")

    def test_a_wide_name_in_the_delete_title_stays_in_its_popup(self):
        for s in (1, 2):
            with self.subTest(scale=s):
                p, _ = self.shot("cards", "Down Down Delete", s, "delete")
                top, _ = self.box(p, s)
                title = [x for y in range(top, top + 70 * s) for x in range(p.w) if p.at(x, y) == TEXT]
                self.assertTrue(title, "the title is drawn")
                self.assertLess(max(title), TEXT_RIGHT * s)
                self.assertGreater(max(title), (TEXT_RIGHT - 60) * s, "cut to the room, not shorter")

    def test_names_in_their_own_letters_are_drawn_and_stored(self):
        for s in (1, 2):
            p, _ = self.shot("cards", RENAME + " text:?", s, "question")
            question = glyph_ink(p, *rename_field(p, s), WELL, (ACCENT,))
            for language, name in OWN_LETTERS + [("Japanese", CJK)]:
                with self.subTest(scale=s, language=language):
                    p, _ = self.shot("cards", RENAME + " text:" + name.replace(" ", "_"), s, "typed")
                    xs, ys = rename_field(p, s)
                    ink = glyph_ink(p, xs, ys, WELL, (ACCENT,))
                    self.assertGreater(max(x for x, _, _ in ink), ui_width(name) * s, "the whole name is drawn")
                    # CJK is beyond the letters the launcher draws: a "?" each
                    self.assertEqual(len(glyph_places(p, question, xs, ys)), 2 if name == CJK else 0)
        folder = self.r.path("game/user/cards")
        for language, name in OWN_LETTERS + [("Japanese", CJK)]:
            with self.subTest(language=language):
                for f in os.listdir(folder):
                    os.remove(os.path.join(folder, f))
                for card in ("Alpha", "Beta", WIDE):
                    self.r.put("game/user/cards/%s.card" % card, self.ready)
                p, log = self.shot("cards", RENAME + " text:" + name.replace(" ", "_") + " Return", 1, "stored")
                cards = sorted(f for f in os.listdir(folder) if f.endswith(".card"))
                self.assertEqual(cards, sorted([name + ".card", "Beta.card", WIDE + ".card"]), log)
                with open(os.path.join(folder, name + ".card"), "rb") as f:
                    self.assertEqual(f.read(), self.ready)

    def test_the_caret_follows_a_name_cut_at_its_start(self):
        for s in (1, 2):
            with self.subTest(scale=s):
                p, _ = self.shot("cards", RENAME + " text:" + WIDE, s, "caret")
                top, _ = self.box(p, s)
                field = next(y for y in range(top, p.h) if p.at(480 * s, y) == ACCENT)
                rows = range(field + 14 * s, field + 34 * s)
                inner = range((TEXT_LEFT + 6) * s, (TEXT_RIGHT - 6) * s)
                caret = next(x for x in inner if any(p.at(x, y) == ACCENT for y in rows))
                text_end = max(x for x in inner if x < caret and any(p.at(x, y) != WELL for y in rows))
                self.assertLessEqual(caret - text_end, 4 * s, "the caret stands right after the last W")
                self.assertGreater(text_end, (TEXT_RIGHT - 60) * s, "the end of the name is in view")

    def test_click_words_that_are_no_point_are_refused(self):
        bad = ["click:nan,nan", "click:100,inf", "click:-inf,300", "click:1e300,300", "click:600,-2e5"]
        # the Settings page, and the card editor (Edit on the Cards tab)
        for state, keys in (("settings", ""), ("cards", "Right Right Return")):
            with self.subTest(state=state):
                plain, _ = self.shot(state, keys or "NoKey", name="plain")
                p, log = self.shot(state, " ".join(([keys] if keys else []) + bad), name="refused")
                self.assertEqual(p.differences(plain), [], "nothing was clicked")
                for word in bad:
                    self.assertIn("--shot-keys: no click at %s: each number must be finite, from -100000 to "
                                  "100000 (ignored)" % word[6:], log)
                self.assertFalse([l for l in log if l.startswith("--shot-keys: click at")], log)

    def test_only_well_formed_utf8_reaches_a_card_name(self):
        # An overlong "/" (C0 AF), a surrogate (ED A0 80), a five-byte form
        # and a code point past U+10FFFF are typed between the letters; the
        # rename goes through with the letters alone.
        typed = b"text:Z\xc0\xafe\xed\xa0\x80d\xf8\x88\x80\x80\x80\xf4\x90\x80\x80"
        path = self.r.path("utf8.bmp")
        code, log = self.r.run("--shot", "cards", path, "--shot-keys", (RENAME + " ").encode() + typed + b" Return")
        self.assertEqual(code, 0, log)
        cards = sorted(os.listdir(self.r.path("game/user/cards")))
        # the record of the rename stays until Done saves the players' card lines
        self.assertEqual(cards, sorted(["Beta.card", "Zed.card", WIDE + ".card", "launcher-card-moves.txt"]))
        with open(self.r.path("game/user/cards/Zed.card"), "rb") as f:
            self.assertEqual(f.read(), self.ready)

    def test_a_broken_character_drops_only_its_own_bytes(self):
        # A lead byte with no follow-on bytes, half a four-byte form, and a
        # lead byte before a whole é: every well-formed character stays, in
        # the card's name and in its ring name (which takes ASCII only).
        rename = (RENAME + " ").encode() + b"text:A\xc3BC\xf0\x9fD\xc3\xc3\xa9 Return"
        ring = b" Left Left Left Return Return text:Zo\xc3\xabA\xc3B_C\xc3\xa5D Return Escape"
        path = self.r.path("broken.bmp")
        code, log = self.r.run("--shot", "cards", path, "--shot-keys", rename + ring)
        self.assertEqual(code, 0, log)
        cards = sorted(os.listdir(self.r.path("game/user/cards")))
        # the record of the rename stays until Done saves the players' card lines
        self.assertEqual(cards, sorted(["ABCD\u00e9.card", "Beta.card", WIDE + ".card", "launcher-card-moves.txt"]))
        with open(self.r.path("game/user/cards/ABCD\u00e9.card"), "rb") as f:
            self.assertEqual(f.read()[64:84], b"ZoAB CD" + b"\0" * 13)

    def test_a_full_name_says_so_on_its_line(self):
        # A card's name holds 31 bytes, as the game reads it: 15 Cyrillic
        # letters. Of 20 typed the 16th is refused, and the field's line says
        # the name is full; 15 typed leave nothing to say. That line is the
        # only difference, inside the box's text width, above the Deck note.
        zhe = "\u0416"
        for s in (1, 2):
            with self.subTest(scale=s):
                roomy, _ = self.shot("cards", RENAME + " text:" + zhe * 15, s, "roomy")
                full, _ = self.shot("cards", RENAME + " text:" + zhe * 20, s, "full")
                _, ys = rename_field(full, s)
                field = ys[0] - 4 * s
                diffs = full.differences(roomy)
                self.assertGreater(len(diffs), 150 * s * s)
                outside = [(x, y) for x, y, _, _ in diffs
                           if not (TEXT_LEFT * s <= x < TEXT_RIGHT * s and field + 56 * s <= y <= field + 84 * s)]
                self.assertEqual(outside, [])
        path = self.r.path("saved.bmp")
        code, log = self.r.run("--shot", "cards", path, "--shot-keys", RENAME + " text:" + zhe * 20 + " Return")
        self.assertEqual(code, 0, log)
        self.assertIn(zhe * 15 + ".card", os.listdir(self.r.path("game/user/cards")))


if __name__ == "__main__":
    main()
