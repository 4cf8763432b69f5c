"""The folder dialogs of the Windows program under Wine, on a desk with a
window manager, used as a player uses them: Wine's "Select Folder" must draw
(over the launcher's window the older "Browse for Folder" stayed black), and
a folder whose path is typed into it must reach the launcher, for the set
and for the install folder; on a desk of each Wine."""
import re
import subprocess

from harness import WIN_EXE, end_process, main, win
from wine_desk import DeskCase, black_share, wait_until

TITLE = "Select Folder"


class FolderDialogUnderWine(DeskCase):
    def window(self, title):
        found = self.desk.window(title)
        self.assertTrue(found, "no window named %r" % title)
        return found

    def launch(self, r, *args):
        p = self.desk.popen(r, *args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(end_process, p)
        return p

    def dialog_draws(self, r):
        """Waits for the dialog and for it to draw: answers its window, or
        fails with how black it stayed."""
        dialog = self.window(TITLE)

        def drawn():
            share = black_share(self.desk.on_screen(dialog))
            return share if share < 0.5 else None
        share = wait_until(drawn, 20, step=1)
        self.assertIsNotNone(share, "the dialog stays black\nlog:\n%s" % "\n".join(r.log()))
        return dialog

    def choose(self, dialog, folder):
        """Types folder's path over the dialog's name field (which may hold
        the start folder's name), and Return: Open."""
        self.desk.keys(dialog, "End", "shift+Home")
        self.desk.type_text(dialog, win(folder))
        self.desk.keys(dialog, "Return")

    def test_the_set_folder_is_chosen_in_a_dialog_that_draws(self):
        r = self.release(exe=WIN_EXE, python=False)
        chosen = r.make_set("My set")
        self.launch(r, "--do", "set")
        dialog = self.dialog_draws(r)
        # The launcher stays usable beside it: Choose folder… again opens no
        # second one. On a loaded machine Wine may still be moving the focus
        # when the key goes out, and the key lands nowhere: press again.
        again = "folder dialog: one is open already"
        for _ in range(3):
            self.desk.keys(self.window("Corvane builder"), "Return")
            if wait_until(lambda: again in r.log(), 20):
                break
        self.assertIn(again, r.log(), "\n".join(r.log()))
        self.assertEqual(len(self.desk.windows(TITLE)), 1)
        self.choose(dialog, chosen)
        lines = wait_until(lambda: [l for l in r.log() if l.startswith("set: ")], 30)
        self.assertTrue(lines, "no folder reached the launcher\nlog:\n%s" % "\n".join(r.log()))
        self.assertEqual(lines, ["set: " + win(chosen)])
        self.assertEqual(r.read("launcher-set.txt"), win(chosen))

    def test_the_install_folder_is_chosen_in_a_dialog_that_draws(self):
        r = self.release(exe=WIN_EXE, python=False)
        r.make_set()
        card = r.path("drives/Card")
        r.put("drives/Card/.keep", "")
        self.launch(r, "--set", "set", "--show")
        launcher = self.window("Corvane builder")
        wait_until(lambda: any(l.startswith("no release.json") for l in r.log()), 60)
        # The Build page's focus is on Build: Change… is two to the left.
        self.desk.keys(launcher, "Left", "Left", "Return")
        dialog = self.dialog_draws(r)
        self.choose(dialog, card)
        lines = wait_until(lambda: [l for l in r.log() if l.startswith("install folder: ") and "(chosen)" in l], 30)
        self.assertTrue(lines, "no folder reached the launcher\nlog:\n%s" % "\n".join(r.log()))
        self.assertRegex(lines[0], r"^install folder: %s(\\Corvane)? \(chosen\)$" % re.escape(win(card)))
        self.assertEqual(r.read("launcher-game.txt"), lines[0][len("install folder: "):-len(" (chosen)")])


class FolderDialogUnderWine10(FolderDialogUnderWine):
    wine = "10"


if __name__ == "__main__":
    main()
