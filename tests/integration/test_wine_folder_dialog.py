"""The folder dialogs of the Windows program under Wine, on a desk with a
window manager, used as a player uses them: Wine's "Browse for Folder" must
draw (over the launcher's window it stayed black), and a folder chosen in it
with keys must reach the launcher, for the set and for the install folder."""
import os
import subprocess

from harness import WIN_EXE, ReleaseCase, main
from wine_desk import WineDesk, wait_until

TITLE = "Browse for Folder"


def xwd_pixels(path):
    """An xwd picture (ZPixmap, 24 or 32 bits a point) as its size and rows of (r, g, b) bytes."""
    import struct
    with open(path, "rb") as f:
        d = f.read()
    head = struct.unpack(">25I", d[:100])
    size, w, h, lsb_first, bpp, line = head[0], head[4], head[5], head[7] == 0, head[11], head[12]
    at, step = size + head[19] * 12, bpp // 8
    rows = []
    for y in range(h):
        raw = d[at + y * line: at + y * line + w * step]
        rgb = bytearray(w * 3)
        if lsb_first:
            rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::step], raw[1::step], raw[0::step]
        else:
            rgb[0::3], rgb[1::3], rgb[2::3] = raw[step - 3::step], raw[step - 2::step], raw[step - 1::step]
        rows.append(bytes(rgb))
    return w, h, rows


def black_share(rows):
    points = sum(len(r) // 3 for r in rows)
    black = sum(sum(1 for i in range(0, len(r), 3) if r[i] < 8 and r[i + 1] < 8 and r[i + 2] < 8) for r in rows)
    return black / points if points else 1.0


class FolderDialogUnderWine(ReleaseCase):
    def setUp(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        self.desk = WineDesk("dialog", size="1280x800")
        self.desk.start()
        self.addCleanup(self.desk.close)
        self.xenv = dict(os.environ, DISPLAY=self.desk.display)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.xenv, capture_output=True, text=True, timeout=30).stdout

    def window(self, title, timeout=90):
        found = wait_until(lambda: self.xdotool("search", "--name", title).split(), timeout)
        self.assertTrue(found, "no window named %r" % title)
        return found[0]

    def keys(self, window, *keys):
        self.xdotool("windowactivate", "--sync", window)
        self.xdotool("key", "--window", window, "--delay", "150", *keys)

    def launch(self, r, *args):
        p = subprocess.Popen(["wine", r.exe, *args], cwd=r.dir, env=self.desk.env(), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)

        def stop():
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self.addCleanup(stop)
        return p

    def dialog_draws(self, r):
        """Waits for the dialog and for it to draw: answers its window, or
        fails with how black it stayed."""
        dialog = self.window(TITLE)
        shot = r.path("dialog.xwd")

        def drawn():
            # The screen as a player sees it, cut to the dialog's window.
            info = subprocess.run(["xwininfo", "-id", dialog], env=self.xenv, capture_output=True, text=True,
                                  timeout=30).stdout
            geo = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
            x, y = int(geo["Absolute upper-left X"]), int(geo["Absolute upper-left Y"])
            w, h = int(geo["Width"]), int(geo["Height"])
            subprocess.run(["xwd", "-root", "-silent", "-out", shot], env=self.xenv, timeout=30, check=True)
            sw, sh, rows = xwd_pixels(shot)
            rows = [row[3 * max(x, 0):3 * min(x + w, sw)] for row in rows[max(y, 0):min(y + h, sh)]]
            share = black_share(rows)
            return share if share < 0.5 else None
        share = wait_until(drawn, 20, step=1)
        self.assertIsNotNone(share, "the dialog stays black\nlog:\n%s" % "\n".join(r.log()))
        return dialog

    def test_the_set_folder_is_chosen_in_a_dialog_that_draws(self):
        r = self.release(exe=WIN_EXE, python=False)
        self.launch(r, "--do", "set")
        dialog = self.dialog_draws(r)
        # The launcher stays usable beside it: Choose folder… again opens no second one.
        self.keys(self.window("Corvane builder"), "Return")
        again = "folder dialog: one is open already"
        self.assertTrue(wait_until(lambda: again in r.log(), 30), "\n".join(r.log()))
        self.assertEqual(len(self.xdotool("search", "--name", TITLE).split()), 1)
        # The tree starts on the desktop; typing goes to the first item
        # that starts so, and Return is OK.
        self.keys(dialog, "D", "o", "c", "Return")
        lines = wait_until(lambda: [l for l in r.log() if l.startswith("set: ")], 30)
        self.assertTrue(lines, "no folder reached the launcher\nlog:\n%s" % "\n".join(r.log()))
        self.assertRegex(lines[0], r"^set: [A-Z]:\\.*Documents$")
        self.assertEqual(r.read("launcher-set.txt"), lines[0][len("set: "):])

    def test_the_install_folder_is_chosen_in_a_dialog_that_draws(self):
        r = self.release(exe=WIN_EXE, python=False)
        r.make_set()
        self.launch(r, "--set", "set", "--show")
        launcher = self.window("Corvane builder")
        wait_until(lambda: any(l.startswith("no release.json") for l in r.log()), 60)
        # The Build page's focus is on Build: Change… is two to the left.
        self.keys(launcher, "Left", "Left", "Return")
        dialog = self.dialog_draws(r)
        self.keys(dialog, "D", "o", "c", "Return")
        lines = wait_until(lambda: [l for l in r.log() if l.startswith("install folder: ") and "(chosen)" in l], 30)
        self.assertTrue(lines, "no folder reached the launcher\nlog:\n%s" % "\n".join(r.log()))
        self.assertRegex(lines[0], r"^install folder: [A-Z]:\\.*Documents(\\Corvane)? \(chosen\)$")
        self.assertEqual(r.read("launcher-game.txt"), lines[0][len("install folder: "):-len(" (chosen)")])


if __name__ == "__main__":
    main()
