"""The Windows program under Wine in folders named with accented and CJK
letters (the release folder, the set folder and the install folder): start-up,
a build with the saves carried over, and an update put in place with the new
launcher's rebuild; every file lands where it should."""
import glob
import os
import shutil
import time

from harness import WIN_EXE, ReleaseCase, main, run_wine, win

UTF8 = {"LC_ALL": "C.UTF-8"}  # Wine reads arguments and file names in the locale's charset
CARD = b"\x01" * 128




class NamesUnderWine(ReleaseCase):
    def assertPathsShownWhole(self, log):
        """Every Windows path in the log is written with backslashes alone."""
        self.assertEqual([l for l in log if "Z:\\" in l and "/" in l], [], "paths with both separators")

    def test_start_build_and_update_in_folders_with_such_names(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        fake = os.path.join(os.path.dirname(WIN_EXE), "corva-fake-python.exe")
        self.assertTrue(os.path.exists(fake), "the Windows stand-in for Python is missing: %s" % fake)
        r = self.release(exe=WIN_EXE, python=False, folder="José été/中文",
                         release='{"version": "1.4.0", "platform": "win64"}')
        os.makedirs(r.path("python"))
        shutil.copy2(fake, r.path("python/pythonw.exe"))
        set_dir = r.make_set("Ensemble été 中文")
        # saves in the install folder being left go along to the new one
        r.put("game/user/settings.txt", "volume = 50\n")
        r.put("game/user/cards/Carte été.card", CARD)
        new_game = r.path("Jeu été/中文")

        code, log = run_wine(r, "--set", win(set_dir), "--pick-game", win(new_game), "--do", "build", "--exit",
                             env=UTF8)
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, [
            "install folder: %s (chosen)" % win(new_game),
            "--do build (pressing)",
            "saves: copied your saves and settings from %s\\game\\user" % win(r.dir),
            "builder 1.4.0 building from %s into %s" % (win(set_dir), win(new_game)),
            "built %s\\build.json" % win(new_game),
            "the game is built",
        ])
        self.assertPathsShownWhole(log)
        self.assertEqual(r.read("launcher-game.txt"), win(new_game))
        self.assertIn('"builder": "1.4.0"', r.read("Jeu été/中文/build.json"))
        self.assertEqual(r.read("Jeu été/中文/user/settings.txt"), "volume = 50\n")
        with open(r.path("Jeu été/中文/user/cards/Carte été.card"), "rb") as f:
            self.assertEqual(f.read(), CARD)

        # A download waits: --do upgrade puts it in now and starts the new
        # launcher, which goes on with the same log and builds the game again.
        new = {
            "release.json": '{"version": "1.5.0", "platform": "win64"}',
            "builder/tools/make_game.py": "",
            "builder/tools/corvabuild/__init__.py": 'VERSION = "1.5.0"\n',
        }
        for rel, text in new.items():
            r.put("update/new/" + rel, text)
        shutil.copy2(WIN_EXE, r.path("update/new/corva-launcher.exe"))
        r.put("update/ready.json", '{"version": "1.5.0"}')
        code, log = run_wine(r, "--do", "upgrade", "--exit", env=UTF8)
        self.assertEqual(code, 0, log)
        olds = glob.glob(r.path("update/old-*"))
        self.assertEqual(len(olds), 1, log)
        # The running launcher cannot be replaced: its way-back copy puts
        # the new one in once it has ended, and starts it. Wine may wait for
        # those too, or not.
        end = time.time() + 120
        while time.time() < end and "update: started the new launcher" not in r.log():
            time.sleep(0.2)
        log = r.log()
        self.assertInOrder(log, [
            "update: 1.5.0 is downloaded; it goes in when the launcher closes",
            "--do upgrade",
            "update: corva-launcher.exe goes in once this launcher has ended",
            "update: putting the launcher of 1.5.0 in place once the old one has ended",
            "update: 1.5.0 is in place (the old files are in %s\\update\\%s until the next check)"
            % (win(r.dir), os.path.basename(olds[0])),
            "update: started the new launcher",
        ])
        first = log.index("update: started the new launcher") + 1
        while time.time() < end and "the game is built" not in r.log()[first:]:
            time.sleep(0.2)
        log = r.log()
        self.assertInOrder(log[first:], [
            "release 1.5.0 for win64",
            "the launcher was updated from 1.4.0 to 1.5.0",
            "building the game again with builder 1.5.0",
            "builder 1.5.0 updating %s" % win(new_game),
            "the game is built",
        ])
        self.assertPathsShownWhole(log)
        self.assertIn('"builder": "1.5.0"', r.read("Jeu été/中文/build.json"))
        self.assertEqual(r.read("release.json"), new["release.json"])
        self.assertEqual(r.read("builder/tools/corvabuild/__init__.py"), 'VERSION = "1.5.0"\n')
        self.assertFalse(r.exists("update/ready.json"))
        self.assertFalse(r.exists("update/new"))
        self.assertFalse(r.exists("update/applied.json"))  # read and deleted by the new launcher
        with open(os.path.join(olds[0], "release.json")) as f:
            self.assertIn('"1.4.0"', f.read())
        self.assertTrue(os.path.exists(os.path.join(olds[0], "corva-launcher.exe")))
        self.assertTrue(os.path.exists(os.path.join(olds[0], "builder", "tools", "corvabuild", "__init__.py")))


if __name__ == "__main__":
    main()
