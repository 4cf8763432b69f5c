"""The players' cards and settings through the real program when the folders
fight back: many card files, a settings file or a cards folder the launcher
may not read or write (the launcher then runs as an unprivileged user, since
root reads and writes everything), names Windows treats as devices, and keys
the settings file cannot hold. No data is lost (files compared byte for byte
afterwards), every failure shows in the window (read from the picture) and in
the log, and keys and the pad always find a way out."""
import os
import shutil
import stat
import subprocess

from harness import ReleaseCase, main, headless_env, TESTS, data
from shots import built_release, Picture

PLAYED = os.path.join(TESTS, "fixtures", "cards", "played.card")
READY = os.path.join(TESTS, "fixtures", "cards", "ready.card")
DRIVEN = os.environ.get("CORVA_TEST_DRIVEN", "")
NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]




def red(pic, x0, y0, x1, y1):
    """Points of the error colour in a box of the 960 x 600 layout."""
    s = pic.w // 960
    n = 0
    for y in range(y0 * s, y1 * s):
        for x in range(x0 * s, x1 * s):
            r, g, b = pic.at(x, y)
            n += r > 180 and g < 130 and b < 130
    return n


class UserData(ReleaseCase):
    def setUp(self):
        self.r = built_release(self)
        self.user = self.r.path("game/user")
        self.cards = os.path.join(self.user, "cards")
        os.makedirs(self.cards)

    def put_card(self, name, src=READY):
        with open(os.path.join(self.cards, name + ".card"), "wb") as f:
            f.write(data(src))
        return data(src)

    def card(self, name):
        return data(os.path.join(self.cards, name + ".card"))

    def for_nobody(self, writable=()):
        """Lets the unprivileged user reach the release (its log and pictures)
        and write the folders named; everything else stays root's."""
        os.chmod(self.r.top, 0o755)
        for d in [self.r.dir, self.r.path("game"), self.user, self.cards]:
            os.chmod(d, 0o755)
        for d in (self.r.dir,) + tuple(writable):
            os.chmod(d, 0o777)
        log = self.r.path("launcher.log")
        if os.path.exists(log):
            os.remove(log)

    def shot(self, state, keys, name="out", nobody=False, scale=1):
        bmp = self.r.path("%s-%d.bmp" % (name, scale))
        cmd = [self.r.exe, "--shot", state, bmp, "--shot-scale", str(scale), "--shot-keys", keys]
        p = subprocess.run((NOBODY if nobody else []) + cmd, cwd=self.r.dir, env=headless_env(), timeout=120,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        log = self.r.log()
        self.assertEqual(p.returncode, 0, (p.stdout, log))
        return log, Picture(bmp)

    def settings_line(self, key):
        for line in data(os.path.join(self.user, "settings.txt")).decode().splitlines():
            if line.startswith(key + " = "):
                return line[len(key) + 3:].split("#")[0].strip()
        self.fail("no line for %s" % key)

    def drive(self, lines, nobody=False, pad="054C:05C4"):
        """Runs the driven launcher on a script; answers (exit code, output)."""
        if not DRIVEN or not os.path.exists(DRIVEN):
            self.skipTest("the driven launcher is not built")
        driven = self.r.path(os.path.basename(DRIVEN))
        if not os.path.exists(driven):
            shutil.copy(DRIVEN, driven)
            os.chmod(driven, 0o755)
        script = self.r.put("drive.txt", "\n".join(lines) + "\n")
        os.chmod(script, 0o644)
        log = self.r.path("launcher.log")
        if os.path.exists(log):
            os.remove(log)
        env = headless_env({"CORVA_DRIVE": script, "CORVA_DRIVE_PAD": pad})
        p = subprocess.run((NOBODY if nobody else []) + [driven], cwd=self.r.dir, env=env, timeout=120,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return p.returncode, p.stdout.decode(errors="replace")

    # ------------------------------------------------ data that was lost

    def test_a_players_card_past_the_64_listed_is_read_never_replaced(self):
        for i in range(100):
            self.put_card("P%03d" % i)
        # the 65th in folder order is not among the 64 listed
        name = [f for f in os.listdir(self.cards)][64][:-5]
        # The settings may spell it in another case, as the listed ones may.
        for n, spelt in enumerate((name, name.lower())):
            with self.subTest(card1=spelt):
                played = self.put_card(name, PLAYED)
                self.r.put("game/user/settings.txt", "card1 = %s\n" % spelt)
                # Up selects the last entry (the player's), Edit opens it, Esc saves.
                log, _ = self.shot("cards", "Up Right Right Return Escape Escape")
                self.assertEqual(self.card(name), played)
                self.assertEqual([f for f in os.listdir(self.cards) if f.lower() == name.lower() + ".card"],
                                 [name + ".card"])
                self.assertInOrder(log, ["card editor: %s" % name, "card editor: %s unchanged" % name])
                self.assertEqual(self.settings_line("card1"), spelt)
                # Delete moves that very file into Deleted.
                log, _ = self.shot("cards", "Up Delete Left Return Escape")
                deleted = sorted(os.listdir(os.path.join(self.cards, "Deleted")))
                self.assertEqual(len(deleted), n + 1, log)
                self.assertTrue(deleted[-1].startswith(name + " "), deleted)
                self.assertEqual(data(os.path.join(self.cards, "Deleted", deleted[-1])), played)
                self.assertEqual(self.settings_line("card1"), "none")

    def test_an_unreadable_settings_file_is_said_and_never_written_over(self):
        mine = b"coins = arcade\nvolume = 35\nkey1.punch = Q\n# the player's own\n"
        path = self.r.put("game/user/settings.txt", mine)
        os.chmod(path, 0)
        self.for_nobody(writable=[self.user])
        for scale in (1, 2):
            with self.subTest(scale=scale):
                log, pic = self.shot("settings", "Right Down Left", "unread", nobody=True, scale=scale)
                self.assertGreater(red(pic, 40, 530, 640, 590), 300)
        log, _ = self.shot("settings", "Right Escape", nobody=True)
        self.assertEqual(data(path), mine)
        self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0)
        self.assertTrue(any(l.startswith("settings: cannot read %s: " % path) for l in log), log)
        self.assertIn("settings: %s could not be read, so it is left as it is" % path, log)
        self.assertFalse(any(l.startswith("settings saved") for l in log), log)
        self.assertFalse(os.path.exists(path + ".tmp"))

    def test_a_settings_file_the_launcher_cannot_look_at_is_never_written_over(self):
        # settings.txt is a link into a folder the player may not enter: the
        # file may well be there, so it is "could not be read", not missing.
        mine = b"coins = arcade\nvolume = 35\n"
        private = self.r.path("private")
        os.makedirs(private)
        target = os.path.join(private, "settings.txt")
        with open(target, "wb") as f:
            f.write(mine)
        os.chmod(private, 0o700)
        path = os.path.join(self.user, "settings.txt")
        os.symlink(target, path)
        self.for_nobody(writable=[self.user])
        for scale in (1, 2):
            with self.subTest(scale=scale):
                log, pic = self.shot("settings", "Right Down Left", "unlooked", nobody=True, scale=scale)
                self.assertGreater(red(pic, 40, 530, 640, 590), 300)
        log, _ = self.shot("settings", "Right Escape", nobody=True)
        self.assertTrue(os.path.islink(path))
        self.assertEqual(os.readlink(path), target)
        self.assertEqual(data(target), mine)
        self.assertTrue(any(l.startswith("settings: cannot read %s: " % path) for l in log), log)
        self.assertIn("settings: %s could not be read, so it is left as it is" % path, log)
        self.assertFalse(any(l.startswith("settings saved") for l in log), log)
        self.assertFalse(os.path.exists(path + ".tmp"))

    def test_the_games_settings_written_while_the_page_is_open_are_kept(self):
        path = os.path.join(self.user, "settings.txt")
        games = self.r.put("games.txt", b"volume = 5\ncoins = arcade\nregion = usa\n")
        # No settings file when the page opens; volume down on the Sound tab;
        # the game saves its own file; Esc keeps it and says so; Esc again
        # leaves without the page's change.
        script = ["wait release", "key Down", "key Return", "sleep 200",
                  "key Tab", "key Tab", "key Tab", "key Down", "key Left",
                  "copy %s %s" % (games, path),
                  "key Escape", "wait changed since the page opened",
                  "key Escape", "wait left without saving", "quit"]
        code, out = self.drive(script)
        self.assertEqual(code, 0, out)
        self.assertEqual(data(path), data(games))
        log = self.r.log()
        self.assertInOrder(log, [
            "settings: %s changed since the page opened (the game wrote it), so it is kept" % path,
            "settings: left without saving",
        ])
        self.assertFalse(any(l.startswith("settings saved") for l in log), log)

    def on_a_full_disk(self):
        """Moves the release onto a tmpfs of its own, filled but for one page
        (4096 bytes), which the log's first lines take."""
        disk = os.path.join(self.r.top, "disk")
        os.makedirs(disk)
        p = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=32m", "tmpfs", disk],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if p.returncode:
            self.skipTest("no tmpfs can be mounted here: %s" % p.stdout.decode(errors="replace").strip())
        self.addCleanup(subprocess.run, ["umount", "-l", disk])
        for name in os.listdir(self.r.dir):
            if name != "disk":
                src = os.path.join(self.r.dir, name)
                (shutil.copytree if os.path.isdir(src) else shutil.copy2)(src, os.path.join(disk, name))
        self.r.dir = disk
        self.r.exe = os.path.join(disk, os.path.basename(self.r.exe))
        with open(os.path.join(disk, "spare"), "wb") as f:
            f.write(b"s" * 4096)
        with open(os.path.join(disk, "fill"), "wb", buffering=0) as f:
            try:
                while True:
                    f.write(b"f" * 4096)
            except OSError:
                pass
        os.remove(os.path.join(disk, "spare"))

    def test_a_full_disk_leaves_the_log_whole_and_the_window_says_it_could_not_be_written(self):
        self.on_a_full_disk()
        # Many lines (keys that are none) fill the page; then a change on the
        # Sound tab cannot be saved either, and the page says so.
        keys = " ".join("NoKey%03d" % i for i in range(150)) + " Tab Tab Tab Down Left Escape"
        pictures = []
        for scale in (1, 2):
            bmp = os.path.join(self.r.top, "full-%d.bmp" % scale)
            p = subprocess.run([self.r.exe, "--shot", "settings", bmp, "--shot-scale", str(scale), "--shot-keys", keys],
                               cwd=self.r.dir, env=headless_env(), timeout=120,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            out = p.stdout.decode(errors="replace")
            self.assertEqual(p.returncode, 0, out)
            text = self.r.log_text()
            # The file ends with a whole line, and holds no line after the first lost one.
            self.assertTrue(text.endswith("\n"), text[-200:])
            lines = self.r.log()
            self.assertIn("--shot-keys: no key NoKey000 (ignored)", lines)
            self.assertNotIn("--shot-keys: no key NoKey149 (ignored)", lines)
            self.assertIn("launcher.log: cannot write: No space left on device (no more lines go there)", out)
            self.assertIn("--shot-keys: no key NoKey149 (ignored)", out)
            failed = [l for l in out.splitlines() if l.startswith("cannot write %s: " % self.r.path("game/user/settings.txt"))]
            self.assertTrue(failed and failed[0].endswith("No space left on device"), out[-300:])
            self.assertFalse(os.path.exists(self.r.path("game/user/settings.txt")))
            pictures.append(Picture(bmp))
        # The page's warning no longer sends the player to the log: it says
        # why the log could not be written, so it is longer than the usual one.
        os.remove(os.path.join(self.r.dir, "fill"))
        os.makedirs(self.r.path("game/user/settings.txt.tmp"))
        _, usual = self.shot("settings", "Tab Tab Tab Down Left Escape", "usual")
        self.assertTrue(any(l.startswith("cannot write %s: " % self.r.path("game/user/settings.txt"))
                            for l in self.r.log()))
        told = red(pictures[0], 40, 530, 640, 600)
        self.assertGreater(told, red(usual, 40, 530, 640, 600) + 300)
        self.assertGreater(red(pictures[1], 40, 530, 640, 600), 3 * told)
        self.assertEqual(red(pictures[0], 640, 500, 960, 600), 0, "the warning stays clear of Done")

    # ------------------------------------------------ a way out

    def test_the_editor_is_left_by_keys_after_a_failed_save(self):
        alpha = self.put_card("Alpha")
        os.chmod(self.cards, 0o555)
        self.for_nobody(writable=[self.user])
        # Edit, change the character, Esc: the save fails and the editor says so.
        for scale in (1, 2):
            log, pic = self.shot("cards", "Right Right Return Down Right Escape", "edit", nobody=True, scale=scale)
            self.assertGreater(red(pic, 40, 530, 560, 590), 300, log)
        # Esc again leaves without saving; Esc once more closes Settings.
        log, _ = self.shot("cards", "Right Right Return Down Right Escape Escape Escape", nobody=True)
        failed = [i for i, l in enumerate(log)
                  if l.startswith("cards: cannot write %s: " % os.path.join(self.cards, "Alpha.card"))]
        self.assertTrue(failed, log)
        self.assertInOrder(log[failed[-1]:], [
            "card editor: Alpha left without saving",
            "settings saved: %s" % os.path.join(self.user, "settings.txt"),
        ])
        self.assertEqual(self.card("Alpha"), alpha)
        self.assertEqual(os.listdir(self.cards), ["Alpha.card"])

    def test_the_editor_is_left_by_the_pads_back_button_after_a_failed_save(self):
        alpha = self.put_card("Alpha")
        os.chmod(self.cards, 0o555)
        self.for_nobody(writable=[self.user])
        script = (["wait release", "key Down", "key Return", "sleep 200",  # Play to Settings
                   "key Tab", "key Right", "key Right", "key Return",        # Cards, Edit
                   "wait card editor: Alpha", "pad dpdown", "pad dpright",   # change the character
                   "pad b", "wait cards: cannot write", "sleep 300",          # Circle: Save fails
                   "pad b", "wait left without saving",                       # Circle again: out
                   "pad b", "wait settings saved", "quit"])
        # A virtual button held for 150 ms can pass unread on a busy machine:
        # such a run is tried again.
        for attempt in range(3):
            code, out = self.drive(script, nobody=True)
            log = self.r.log()
            if code == 0:
                break
        self.assertEqual(code, 0, out)
        self.assertIn("card editor: Alpha left without saving", log)
        self.assertEqual(self.card("Alpha"), alpha)

    def test_the_settings_second_chance_ends_with_its_warning(self):
        self.put_card("Alpha")
        os.makedirs(os.path.join(self.user, "settings.txt.tmp"))  # no save can go through
        path = os.path.join(self.user, "settings.txt")
        # Esc fails and warns; Player 1 on the Cards tab takes the warning
        # away; Esc then tries again and warns again instead of leaving.
        for scale in (1, 2):
            log, pic = self.shot("settings", "Escape Tab Return Escape", "again", scale=scale)
            self.assertEqual(sum(l.startswith("cannot write %s: " % path) for l in log), 2, log)
            self.assertNotIn("settings: left without saving", log)
            self.assertGreater(red(pic, 40, 530, 640, 590), 300)
        log, _ = self.shot("settings", "Escape Tab Return Escape Escape")
        self.assertEqual(sum(l.startswith("cannot write %s: " % path) for l in log), 3, log)
        self.assertEqual(log[-1], "settings: left without saving")
        self.assertFalse(os.path.exists(path))

    def test_the_settings_second_chance_by_the_pad(self):
        self.put_card("Alpha")
        os.makedirs(os.path.join(self.user, "settings.txt.tmp"))
        path = os.path.join(self.user, "settings.txt")
        script = (["wait release", "key Down", "key Return", "sleep 200",
                   "pad b", "wait cannot write", "sleep 300",                # the save fails
                   "key Tab", "pad a", "wait cards: player 1", "sleep 300",  # Player 1: no warning now
                   "pad b", "sleep 600",                                      # tried again, and warned
                   "pad b", "wait left without saving", "quit"])
        for attempt in range(3):
            code, out = self.drive(script)
            log = self.r.log()
            if code == 0 and sum(l.startswith("cannot write %s: " % path) for l in log) == 3:
                break
        self.assertEqual(code, 0, out)
        writes = [i for i, l in enumerate(log) if l.startswith("cannot write %s: " % path)]
        self.assertEqual(len(writes), 3, log)
        self.assertLess(writes[-1], log.index("settings: left without saving"))

    # ------------------------------------------------ failures that showed nothing

    def test_a_failed_rename_is_shown_and_logged(self):
        alpha = self.put_card("Alpha")
        os.chmod(self.cards, 0o555)
        self.for_nobody(writable=[self.user])
        for scale in (1, 2):
            log, pic = self.shot("cards", "Right Right Right Right Right Return text:Beta Return", "rename",
                                 nobody=True, scale=scale)
            self.assertTrue(any(l.startswith("cards: cannot rename %s to %s: " % (
                os.path.join(self.cards, "Alpha.card"), os.path.join(self.cards, "Beta.card"))) for l in log), log)
            # under the field of the popup, which stays open
            self.assertGreater(red(pic, 170, 300, 790, 420), 150)
        self.assertEqual(os.listdir(self.cards), ["Alpha.card"])
        self.assertEqual(self.card("Alpha"), alpha)

    def test_a_failed_delete_and_copy_are_shown_and_logged(self):
        alpha = self.put_card("Alpha")
        self.r.put("game/user/cards/Deleted", "a file where the folder goes")
        for scale in (1, 2):
            log, pic = self.shot("cards", "Delete Left Return", "delete", scale=scale)
            self.assertTrue(any(l.startswith("cards: cannot move ") for l in log), log)
            self.assertGreater(red(pic, 170, 160, 790, 440), 150)
        self.assertEqual(self.card("Alpha"), alpha)
        self.assertEqual(data(os.path.join(self.cards, "Deleted")), b"a file where the folder goes")

        os.remove(os.path.join(self.cards, "Deleted"))
        os.chmod(self.cards, 0o555)
        self.for_nobody(writable=[self.user])
        for scale in (1, 2):
            log, pic = self.shot("cards", "Right Right Right Right Return", "copy", nobody=True, scale=scale)
            self.assertTrue(any(l.startswith("cards: cannot write ") for l in log), log)
            self.assertGreater(red(pic, 40, 530, 640, 590), 300)
        self.assertEqual(os.listdir(self.cards), ["Alpha.card"])

    def test_a_key_the_file_cannot_hold_is_refused_on_the_page(self):
        about = (604, 164, 920, 500)

        def amber(pic):
            n = 0
            for y in range(about[1], about[3]):
                for x in range(about[0], about[2]):
                    r, g, b = pic.at(x, y)
                    n += r > 200 and 140 < g < 200 and b < 90
            return n

        _, waiting = self.shot("key1", "Down Return", "waiting")
        for key in ("-", ","):
            with self.subTest(key=key):
                log, pic = self.shot("key1", "Down Return " + key, "refused")
                self.assertIn("settings: the %s key cannot be bound (the settings file cannot hold its name)" % key,
                              log)
                self.assertGreater(amber(pic), amber(waiting) * 1.5)
        # it goes on waiting: the next key is taken
        self.shot("key1", "Down Return - W Escape")
        self.assertEqual(self.settings_line("key1.down"), "W")

    # ------------------------------------------------ names Windows treats as devices

    def test_device_names_with_spaces_before_the_dot_are_refused(self):
        zulu = self.put_card("Zulu")
        aux = self.put_card("aux .y")  # not listed: it would come first
        for name in ("con .x", "nul .z", "com1 .a", "PRN  .b"):
            with self.subTest(name=name):
                self.r.put("game/user/settings.txt", "card2 = %s\n" % name)
                # Rename Zulu to it (refused: Esc closes the popup), then
                # Player 1 on the first card listed.
                self.shot("cards", "Right Right Right Right Right Return text:%s Return Escape Left Left Left "
                          "Left Left Return Escape" % name.replace(" ", "_"))
                self.assertEqual(sorted(os.listdir(self.cards)), ["Zulu.card", "aux .y.card"])
                self.assertEqual(self.card("Zulu"), zulu)
                self.assertEqual(self.card("aux .y"), aux)
                self.assertEqual(self.settings_line("card1"), "Zulu")
                self.assertEqual(self.settings_line("card2"), "none")

    def test_only_cards_that_open_by_their_name_are_listed(self):
        upper = b"\x07" * 128
        with open(os.path.join(self.cards, "Able.CARD"), "wb") as f:
            f.write(upper)
        zed = self.put_card("Zed")
        # Player 1 on the first card listed.
        self.shot("cards", "Return Escape")
        self.assertEqual(self.settings_line("card1"), "Zed")
        self.assertEqual(data(os.path.join(self.cards, "Able.CARD")), upper)
        self.assertEqual(self.card("Zed"), zed)


if __name__ == "__main__":
    main()
