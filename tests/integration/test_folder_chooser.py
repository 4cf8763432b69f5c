"""The folder chooser drawn in the window, used with a pad alone (pad words
on SDL's virtual pad, nothing else): a new player's set in a folder the
search does not look in is chosen and then built; the install folder is
changed; East from where it opened and Cancel change nothing; a folder the
player may not read shows why and can be left."""
import os
import subprocess

from harness import ReleaseCase, headless_env, main
from shots import Picture

NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


class FolderChooser(ReleaseCase):
    def shot(self, r, state, keys, home=None, args=(), nobody=False):
        """A picture of state after the pad words keys, with an Xbox pad's
        faces; answers the log."""
        env = headless_env({"HOME": home} if home else None)
        cmd = [r.exe, *args, "--shot", state, r.path("out.bmp"), "--shot-device", "xbox", "--shot-keys", keys]
        p = subprocess.run((NOBODY if nobody else []) + cmd, cwd=r.dir, env=env, timeout=120,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        log = r.log()
        self.assertEqual(p.returncode, 0, (p.stdout, log))
        return log

    def test_a_new_players_set_is_chosen_by_pad_and_built(self):
        r = self.release()
        home = r.path("home")
        for d in ("Desktop", "Downloads", "Zeta"):
            os.makedirs(os.path.join(home, d))
        set_dir = r.make_set("home/Arcade things/Corvane 2003")
        log = self.shot(r, "files", " ".join([
            "pad:south",            # Choose folder…: the chooser, at home
            "pad:south",            # into Arcade things (the first)
            "pad:south",            # into Corvane 2003
            "pad:start",            # Use this folder
        ]), home=home)
        self.assertInOrder(log, [
            "no set found by itself: choose its folder",
            "folder chooser: opened for the set in %s" % home,
            "folder chooser: %s chosen" % set_dir,
            "set: %s" % set_dir,
        ])
        self.assertEqual(r.read("launcher-set.txt"), set_dir)
        code, log = r.run("--do", "build", "--exit")
        self.assertEqual(code, 0, log)
        self.assertIn("the game is built", log)

    def test_the_install_folder_is_changed_by_pad(self):
        r = self.release()
        r.make_set()
        os.makedirs(r.path("drives/Big disk"))
        os.makedirs(r.path("drives/Card"))
        log = self.shot(r, "build", " ".join([
            "pad:dpleft", "pad:dpleft",   # from Build round to Change…
            "pad:south",                  # the chooser, at the nearest folder that is there
            "pad:dpup",                   # round to the last: Card
            "pad:south", "pad:start",
        ]), args=("--set", "set", "--game", r.path("drives/not yet/game")))
        card = r.path("drives/Card")
        self.assertInOrder(log, [
            "folder chooser: opened for the install folder in %s" % r.path("drives"),
            "folder chooser: %s chosen" % card,
            "install folder: %s (chosen)" % card,
        ])
        self.assertEqual(r.read("launcher-game.txt"), card)

    def test_east_from_the_start_and_cancel_change_nothing(self):
        r = self.release()
        os.makedirs(r.path("shelf/inner/deeper"))
        log = self.shot(r, "files", " ".join([
            "pad:south", "pad:south",     # the chooser at shelf, into inner
            "pad:east",                   # up to shelf
            "pad:east",                   # where it opened: leaves
            "pad:south",                  # again
            "click:666,540",              # Cancel
        ]), args=("--set", r.path("shelf")))
        self.assertEqual([l for l in log if l.startswith("folder chooser: ")], [
            "folder chooser: opened for the set in %s" % r.path("shelf"),
            "folder chooser: closed, nothing chosen",
            "folder chooser: opened for the set in %s" % r.path("shelf"),
            "folder chooser: closed, nothing chosen",
        ])
        self.assertFalse([l for l in log if l.startswith("set: ")])
        self.assertFalse(r.exists("launcher-set.txt"))

    def test_a_folder_that_cannot_be_read_says_why_and_can_be_left(self):
        r = self.release()
        home = r.path("home")
        os.makedirs(os.path.join(home, "Locked/inside"))
        os.makedirs(os.path.join(home, "Open"))
        os.chmod(os.path.join(home, "Locked"), 0)
        self.addCleanup(os.chmod, os.path.join(home, "Locked"), 0o755)
        # The unprivileged user reaches the release and may write only its folder.
        os.chmod(r.top, 0o755)
        os.chmod(r.dir, 0o777)
        log = self.shot(r, "files", "pad:south pad:south pad:east pad:east", home=home, nobody=True)
        locked = os.path.join(home, "Locked")
        self.assertInOrder(log, [
            "folder chooser: opened for the set in %s" % home,
            "folder chooser: %s cannot be read (Permission denied)" % locked,
            "folder chooser: closed, nothing chosen",
        ])
        self.assertFalse(r.exists("launcher-set.txt"))

    def test_the_hints_stop_short_of_the_buttons_for_every_pad(self):
        # PlayStation's Options cap is the widest: its hints once ran up to
        # Cancel's edge. Between the hints and Cancel (which starts at x 607)
        # there stays a clear gap of the bar's own ground.
        r = self.release()
        for device in ("keys", "xbox", "ps5", "ps4", "ps3", "xbox360", "switch", "gamecube", "steam", "generic"):
            with self.subTest(device=device):
                p = subprocess.run([r.exe, "--shot", "chooser-install", r.path("h.bmp"), "--shot-device", device],
                                   cwd=r.dir, env=headless_env(), timeout=120,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                self.assertEqual(p.returncode, 0, p.stdout)
                pic = Picture(r.path("h.bmp"))
                inked = pic.inked(range(591, 605), range(520, 560), pic.at(300, 590))
                self.assertEqual(inked, [], "the hints run into Cancel")


if __name__ == "__main__":
    main()
