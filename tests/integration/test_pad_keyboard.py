"""A player with a pad alone types with the keyboard the text popups draw:
pad words only (no key, no typed text, no click) rename a card to a name
with an accented and a Cyrillic letter, set its ring name with a mark from
the marks' page (the popup opened again shows it, and OK keeps it), and
join a two-PC game with an address and a six-digit code. A popup opened with keys
shows no keyboard until a pad button is pressed, and that first press only
brings it back. The same runs for the Windows build are in
test_wine_pad_keyboard.py."""
import os

from harness import ReleaseCase, main
from pad_keys import CODE, HOST, NAME, RING, Keyboard
from shots import Picture, built_release

FIXTURE_CARD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "cards", "ready.card")
NEW_NAME = "Zoë Жук"
RING_NAME = "WHO? 7"
ADDRESS, CODE_DIGITS = "192.168.1.20", "605718"


def card_words():
    """Cards tab: Rename (five buttons right of Player 1), the new name, Start;
    then Edit (three left of Rename), the ring name row's popup, the ring
    name, Start; the popup once more and Start without typing; and Back,
    which saves the card."""
    words = ["pad:dpright"] * 5 + ["pad:south"]
    words += Keyboard(NAME).type(NEW_NAME) + ["pad:start"]
    words += ["pad:dpleft"] * 3 + ["pad:south", "pad:south"]
    words += Keyboard(RING).type(RING_NAME) + ["pad:start"]
    words += ["pad:south", "pad:start", "pad:east"]
    return words


def join_words():
    """The Two PCs choice: Join… (two right of Host as player 1), the address,
    Start (Next), the code, Start (Join)."""
    words = ["pad:dpright", "pad:dpright", "pad:south"]
    words += Keyboard(HOST).type(ADDRESS) + ["pad:start"]
    words += Keyboard(CODE).type(CODE_DIGITS) + ["pad:start"]
    return words


def with_card(r):
    r.put("game/user/cards/Alpha.card", "")
    with open(FIXTURE_CARD, "rb") as src, open(r.path("game/user/cards/Alpha.card"), "wb") as dst:
        dst.write(src.read())


def check_card(case, r, log):
    cards = sorted(n for n in os.listdir(r.path("game/user/cards")) if n.endswith(".card"))
    case.assertEqual(cards, [NEW_NAME + ".card"], log)
    with open(r.path("game/user/cards/" + NEW_NAME + ".card"), "rb") as f:
        c = f.read()
    case.assertEqual(c[64:84], RING_NAME.encode() + b"\0" * (20 - len(RING_NAME)), log)
    case.assertFalse([l for l in log if "no key" in l or "typing" in l or "click" in l], "pad words only")


def check_join(case, r, log):
    case.assertIn('Two PCs: "join %s" and a code' % ADDRESS, "\n".join(log))
    with open(r.path("game/user/two-pc.txt")) as f:
        case.assertEqual(f.read().splitlines()[0], "join %s %s" % (ADDRESS, CODE_DIGITS))
    case.assertNotIn(CODE_DIGITS, r.log_text(), "the code stays out of the log")


class PadKeyboard(ReleaseCase):
    def test_a_pad_alone_renames_a_card_and_sets_its_ring_name(self):
        r = built_release(self)
        with_card(r)
        code, log = r.run("--shot", "cards", "cards.bmp", "--shot-keys", " ".join(card_words()))
        self.assertEqual(code, 0, log)
        check_card(self, r, log)

    def test_a_pad_alone_joins_a_two_pc_game(self):
        r = built_release(self)
        r.put("game/corva.exe", "#!/bin/sh\nexit 0\n", mode=0o755)
        code, log = r.run("--shot", "two-pc", "join.bmp", "--shot-keys", " ".join(join_words()))
        self.assertEqual(code, 0, log)
        check_join(self, r, log)

    def test_a_popup_opened_with_keys_shows_the_keyboard_at_the_first_pad_press(self):
        r = built_release(self)
        for scale in ("1", "2"):
            with self.subTest(scale=scale):
                def shot(name, *args):
                    path = r.path("%s-%s.bmp" % (name, scale))
                    code, log = r.run("--shot", "two-pc-join", path, "--shot-scale", scale, *args)
                    self.assertEqual(code, 0, log)
                    return Picture(path)

                keys = shot("keys")
                pressed = shot("pressed", "--shot-keys", "pad:dpdown")
                xbox = shot("xbox", "--shot-device", "xbox")
                self.assertNotEqual(keys.differences(pressed), [], "the pad press shows the keyboard")
                self.assertEqual(pressed.differences(xbox), [], "and the focus has not moved yet")

    def test_the_hints_stop_short_of_the_buttons_for_every_pad(self):
        # The rename popup's hints name its longest primary ("Rename"), and
        # PlayStation's Options cap is the widest: they once ran up to the
        # Rename button, whose left edge stands at x 570. A clear band of
        # the popup's ground stays before it.
        r = built_release(self)
        with_card(r)
        for device in ("xbox", "ps5", "ps3", "xbox360", "switch", "steam", "generic"):
            with self.subTest(device=device):
                code, log = r.run("--shot", "cards", "h.bmp", "--shot-device", device,
                                  "--shot-keys", " ".join(["pad:dpright"] * 5 + ["pad:south"]))
                self.assertEqual(code, 0, log)
                pic = Picture(r.path("h.bmp"))
                inked = pic.inked(range(554, 568), range(512, 540), pic.at(560, 494))
                self.assertEqual(inked, [], "the hints run into the buttons")


if __name__ == "__main__":
    main()
