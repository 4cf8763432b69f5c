"""The pad's keyboard in the Windows program under Wine, as on Linux: pad
words alone rename a card (an accented and a Cyrillic letter), set its ring
name with a mark (opened again, the popup shows it and OK keeps it) and join
a two-PC game; and the join popup with its keyboard, walked
to another page of the card name's keys, draws the same picture on both; on
a desk of each Wine."""
import os
import shutil

from harness import WIN_EXE, main
from pad_keys import NAME, Keyboard
from shots import Picture, built_release
from test_pad_keyboard import card_words, check_card, check_join, join_words, with_card
from wine_desk import DeskCase


class PadKeyboardUnderWine(DeskCase):
    def windows(self, r):
        win = r.path(os.path.basename(WIN_EXE))
        shutil.copy2(WIN_EXE, win)
        r.exe = win

    def test_a_pad_alone_renames_sets_the_ring_name_and_joins(self):
        r = built_release(self)
        with_card(r)
        # A Windows program as the game, so that it starts and its request stays.
        shutil.copy(os.path.join(os.path.dirname(WIN_EXE), "corva-fake-python.exe"), r.path("game/corva.exe"))
        self.windows(r)
        code, log = self.desk.run(r, "--game", "game", "--shot", "cards", "cards.bmp", "--shot-keys",
                                  " ".join(card_words()))
        self.assertEqual(code, 0, log)
        check_card(self, r, log)
        # Proton's environment: Play starts the game without the plain Wine note.
        code, log = self.desk.run(r, "--game", "game", "--shot", "two-pc", "join.bmp", "--shot-keys",
                                  " ".join(join_words()), env={"STEAM_COMPAT_DATA_PATH": "/tmp/compat"})
        self.assertEqual(code, 0, log)
        check_join(self, r, log)

    def test_the_keyboard_draws_alike(self):
        r = built_release(self)
        with_card(r)
        # The rename popup (keys leave the PlayStation pad the last device,
        # so its keyboard shows), then the Cyrillic page with a letter typed.
        words = ["Right"] * 5 + ["Return"] + Keyboard(NAME).type("Ж")
        args = ["--game", "game", "--shot", "cards", "%s.bmp", "--shot-device", "ps4", "--shot-keys", " ".join(words)]
        lin = r.exe
        code, log = r.run(*[a % "linux" if "%s" in a else a for a in args])
        self.assertEqual(code, 0, log)
        self.windows(r)
        code, log = self.desk.run(r, *[a % "windows" if "%s" in a else a for a in args])
        self.assertEqual(code, 0, log)
        r.exe = lin
        a, b = Picture(r.path("linux.bmp")), Picture(r.path("windows.bmp"))
        self.assertEqual(a.differences(b), [])


class PadKeyboardUnderWine10(PadKeyboardUnderWine):
    wine = "10"


if __name__ == "__main__":
    main()
