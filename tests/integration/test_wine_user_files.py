"""The user's own files from the Windows program under Wine, with the release
folder and the install folder named with accented and CJK letters, driven at
the window by --shot-keys: the settings file, the cards (New, Copy, Rename to
such a name by typed text, Delete into Deleted), a card given to player 1,
and the two-PC files written before the game starts. Every file lands where it
should with its bytes, and no name anywhere is a mangled form of another."""
import os
import re
import shutil

from harness import TESTS, WIN_EXE, ReleaseCase, main, run_wine, win
from test_settings import checks_hold

UTF8 = {"LC_ALL": "C.UTF-8"}  # Wine reads arguments and file names in the locale's charset
GOLDEN = os.path.join(TESTS, "fixtures", "settings", "defaults.txt")
GAME = "Jeu été/中文"
NAME = "Carte été 中文"
# What UTF-8 names turn into when a program hands them to Windows' ANSI calls:
# each byte a letter of the code page (Ã©, ä¸­), or "?" for one it lacks.
MANGLED = re.compile("[\u00c0-\u00c5\u00e2-\u00e5\u00a0-\u00bf\u0080-\u009f\ufffd?]")
DELETED = re.compile(re.escape(NAME) + r" copy \d{4}-\d\d-\d\d \d{6}\.card")




class UserFilesUnderWine(ReleaseCase):
    def shot(self, r, state, keys):
        code, log = run_wine(r, "--game", win(r.path(GAME)), "--shot", state, win(r.path("écran.bmp")),
                             "--shot-keys", keys, env=UTF8)
        self.assertEqual(code, 0, "\n".join(log))
        self.assertTrue(r.exists("écran.bmp"), "\n".join(log))
        os.remove(r.path("écran.bmp"))
        return log

    def settings(self, r):
        with open(r.path(GAME + "/user/settings.txt"), "rb") as f:
            return f.read()

    def card(self, r, rel):
        with open(r.path(GAME + "/user/cards/" + rel), "rb") as f:
            return f.read()

    def assertNamesWhole(self, top):
        """Every name under top is UTF-8 text, and any name with letters past
        ASCII is one this test meant to make."""
        meant = {"José été", "中文", "Jeu été", "écran.bmp", NAME + ".card"}
        for folder, dirs, files in os.walk(os.fsencode(top)):
            for raw in dirs + files:
                where = os.path.join(folder, raw)
                try:
                    name = raw.decode("utf-8")
                except UnicodeDecodeError:
                    self.fail("a name that is no UTF-8: %r" % where)
                if name.isascii():
                    self.assertNotIn("?", name, where)
                    continue
                self.assertFalse(MANGLED.search(name), "a mangled name: %s" % where.decode())
                self.assertTrue(name in meant or DELETED.fullmatch(name), "a name not meant: %s" % where.decode())

    def test_settings_cards_and_two_pc_files_in_folders_with_such_names(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        stand_in = os.path.join(os.path.dirname(WIN_EXE), "corva-fake-python.exe")
        self.assertTrue(os.path.exists(stand_in), "the Windows stand-in is missing: %s" % stand_in)
        # No release.json: a development build, which starts no update check.
        r = self.release(exe=WIN_EXE, python=False, folder="José été/中文")
        r.put(GAME + "/build.json", '{\n  "builder": "1.4.0",\n  "target": "windows"\n}\n')
        # Any Windows program does for the game: it only has to start.
        shutil.copy2(stand_in, r.path(GAME + "/corva.exe"))
        with open(GOLDEN, "rb") as f:
            golden = f.read()
        user = GAME + "/user"

        # Settings opened and closed: the whole file with the defaults.
        log = self.shot(r, "settings", "Escape")
        self.assertEqual(self.settings(r), golden)
        self.assertIn("settings saved: %s\\user\\settings.txt" % win(r.path(GAME)), log)

        # On the empty Cards tab: New (the editor opens; Esc saves it as it is),
        # from Edit to Copy, Rename the copy by typed text, Copy that, and
        # Delete the second copy (the popup's confirm is left of Cancel).
        log = self.shot(r, "cards", " ".join([
            "Return Escape",
            "Right Right Return",
            "Right Return text:%s Return" % NAME.replace(" ", "_"),
            "Left Return",
            "Right Right Return Left Return",
            "Escape",
        ]))
        cards = r.path(user + "/cards")
        self.assertEqual(sorted(os.listdir(cards)), ["Card.card", NAME + ".card", "Deleted"], "\n".join(log))
        deleted = os.listdir(os.path.join(cards, "Deleted"))
        self.assertEqual(len(deleted), 1, deleted)
        self.assertRegex(deleted[0], DELETED)
        card, named, gone = self.card(r, "Card.card"), self.card(r, NAME + ".card"), self.card(r, "Deleted/" + deleted[0])
        for c in (card, named, gone):
            self.assertTrue(checks_hold(c), c.hex())
        # each copy has a number of its own, and the rest of the card it came from
        self.assertEqual(len({card[4:8], named[4:8], gone[4:8]}), 3)
        self.assertEqual(named[8:], card[8:])
        self.assertEqual(gone[8:], card[8:])
        w = win(r.path(GAME))
        self.assertInOrder(log, [
            "cards: %s\\user\\cards\\Card.card" % w,
            "cards: %s\\user\\cards\\Card copy.card" % w,
            "cards: %s\\user\\cards\\Card copy.card is now %s\\user\\cards\\%s.card" % (w, w, NAME),
            "cards: %s\\user\\cards\\%s copy.card" % (w, NAME),
            "cards: %s\\user\\cards\\%s copy.card moved to %s\\user\\cards\\Deleted\\%s" % (w, NAME, w, deleted[0]),
            # no player's card changed: the file is not written again
            "settings: nothing changed, %s\\user\\settings.txt is left as it is" % w,
        ])
        self.assertEqual(self.settings(r), golden)

        # A fresh run lists the cards from the folder; the second goes to player 1.
        self.shot(r, "cards", "Down Return Escape")
        want = golden.decode().splitlines(keepends=True)
        got = self.settings(r).decode().splitlines(keepends=True)
        self.assertEqual(len(got), len(want))
        for g, l in zip(got, want):
            if l.startswith("card1 = "):
                self.assertRegex(g, "^card1 = %s +# player 1's card" % re.escape(NAME))
            else:
                self.assertEqual(g, l)

        # Two PCs, Join: the address and the code typed, then plain Wine's note
        # and Play anyway. The choice is kept beside the launcher and the
        # request goes in the install folder before the game starts.
        log = self.shot(r, "play", "Left Return Right Right Return text:192.168.1.20 Return text:605718 Return "
                                   "Right Return")
        self.assertInOrder(log, [
            "Two PCs: Join",
            "Play: the note on plain Wine (Add to Steam, Play anyway, Cancel)",
            "plain Wine: Play anyway",
            'Two PCs: "join 192.168.1.20" and a code in %s\\user\\two-pc.txt' % w,
            "started %s\\corva.exe" % w,
        ])
        # the code is in no line, not even the key script's own echo
        self.assertEqual([l for l in log if "605718" in l], [])
        self.assertIn('--shot-keys: typing "******"', log)
        self.assertEqual(r.read("launcher-two-pc.txt"), "192.168.1.20\njoin\n")
        request = r.read(user + "/two-pc.txt")
        self.assertRegex(request, r"^join 192\.168\.1\.20 605718\n\d{10}\n$")

        # The next run reads the choice back (the popup opens on Join, so Left
        # is Host as player 2); a game that cannot start takes its request
        # away again.
        r.put(GAME + "/corva.exe", "not a program")
        log = self.shot(r, "play", "Left Return Left Return Right Return")
        self.assertInOrder(log, [
            "Two PCs: Host as player 2",
            "plain Wine: Play anyway",
            'Two PCs: "host 2" in %s\\user\\two-pc.txt' % w,
            "Two PCs: the game did not start, so %s\\user\\two-pc.txt is removed" % w,
        ])
        self.assertEqual(r.read("launcher-two-pc.txt"), "192.168.1.20\nhost 2\n")
        self.assertEqual(sorted(os.listdir(r.path(user))), ["cards", "settings.txt"])

        self.assertNamesWhole(r.top)


if __name__ == "__main__":
    main()
