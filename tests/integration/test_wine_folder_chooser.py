"""The folder chooser of the Windows program under Wine, used with a pad
alone (pad words on SDL's virtual pad, which is SDL's own under Wine too):
the set and the install folder are chosen through Wine's Z: drive in one
run, and the next run builds from the one into the other through the
Windows stand-in for the private Python; on a desk of each Wine."""
import os
import shutil

from harness import WIN_EXE, main, win
from wine_desk import DeskCase


class FolderChooserUnderWine(DeskCase):
    def test_the_set_and_the_install_folder_are_chosen_by_pad_and_built(self):
        fake = os.path.join(os.path.dirname(WIN_EXE), "corva-fake-python.exe")
        r = self.release(exe=WIN_EXE, python=False)
        os.makedirs(r.path("python"))
        shutil.copy2(fake, r.path("python/pythonw.exe"))
        os.makedirs(r.path("shelf/aaa"))
        set_dir = r.make_set("shelf/My set été")
        os.makedirs(r.path("drives/Card"))
        code, log = self.desk.run(r, "--set", win(r.path("shelf")), "--game", win(r.path("drives/new/game")),
                             "--shot", "files", "out.bmp", "--shot-device", "xbox", "--shot-keys", " ".join([
                                 "pad:south",                # Choose folder…: the chooser at shelf
                                 "pad:dpdown", "pad:south",  # into My set été
                                 "pad:start",                # Use this folder
                                 "pad:south",                # Continue: the Build page
                                 "pad:dpleft", "pad:dpleft", "pad:south",  # Change…
                                 "pad:south", "pad:start",   # into Card, and use it
                             ]), env={"LC_ALL": "C.UTF-8"})
        self.assertEqual(code, 0, log)
        card = win(r.path("drives/Card"))
        self.assertInOrder(log, [
            "folder chooser: opened for the set in %s" % win(r.path("shelf")),
            "folder chooser: %s chosen" % win(set_dir),
            "set: %s" % win(set_dir),
            "folder chooser: opened for the install folder in %s" % win(r.path("drives")),
            "folder chooser: %s chosen" % card,
            "install folder: %s (chosen)" % card,
        ])
        self.assertEqual(r.read("launcher-set.txt"), win(set_dir))
        self.assertEqual(r.read("launcher-game.txt"), card)
        code, log = self.desk.run(r, "--do", "build", "--exit", env={"LC_ALL": "C.UTF-8"})
        self.assertEqual(code, 0, log)
        self.assertIn("builder 1.4.0 building from %s into %s" % (win(set_dir), card), log)
        self.assertTrue(r.exists("drives/Card/build.json"), log)


class FolderChooserUnderWine10(FolderChooserUnderWine):
    wine = "10"


if __name__ == "__main__":
    main()
