"""The screenshot mode through the real program: every state gives a picture
of the window's size at scale 1 and 2, a name that is no state keeps the page
start-up chose, an unwritable file fails, and the key script's words (unknown
key names, typed text, clicks, pad buttons) and its 2048-byte cut."""
import os

from harness import ReleaseCase, main
from shots import STATES, Picture, built_release


class Shots(ReleaseCase):
    def shot(self, r, state, *extra, name=None):
        path = r.path((name or state) + ".bmp")
        code, log = r.run("--shot", state, path, *extra)
        return code, log, path

    def test_every_state_at_scale_1_and_2(self):
        r = built_release(self)
        for scale, size in ((1, (960, 600)), (2, (1920, 1200))):
            for state in STATES:
                with self.subTest(state=state, scale=scale):
                    code, log, path = self.shot(r, state, "--shot-scale", str(scale), name="%s-%d" % (state, scale))
                    self.assertEqual(code, 0, log)
                    p = Picture(path)
                    self.assertEqual((p.w, p.h), size)

    def test_a_scale_out_of_range_draws_at_1(self):
        r = built_release(self)
        for scale in ("0", "5", "-2", "two"):
            code, log, path = self.shot(r, "play", "--shot-scale", scale, name="play-" + scale)
            self.assertEqual(code, 0, log)
            self.assertEqual((Picture(path).w, Picture(path).h), (960, 600), scale)

    def test_a_name_that_is_no_state_keeps_the_start_page(self):
        r = built_release(self)
        self.shot(r, "play")
        code, log, path = self.shot(r, "no-such-state")
        self.assertEqual(code, 0, log)
        self.assertEqual(Picture(path).differences(Picture(r.path("play.bmp"))), [],
                         "start-up chose the Play page for a built game")

    def test_an_unwritable_file_gives_1(self):
        r = built_release(self)
        for target in (r.path("no-folder/x.bmp"), r.path("game")):  # a missing folder; a folder
            code, log = r.run("--shot", "play", target)
            self.assertEqual(code, 1, target)
            self.assertTrue(any(l.startswith("--shot: cannot save %s (" % target) for l in log), log)

    def test_key_script_words(self):
        r = built_release(self)
        code, log, path = self.shot(r, "two-pc-join", "--shot-keys",
                                    "NoSuchKey text:a_b click:480,300 click:1,2,3 Tab")
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, [
            "Two PCs: Join's page, the host's address",
            "--shot-keys: no key NoSuchKey (ignored)",
            '--shot-keys: typing "a b"',
            "--shot-keys: click at 480, 300",
            "--shot-keys: no key click:1,2,3 (ignored)",
        ])

    def test_pad_words_press_a_virtual_pad(self):
        # Start takes the address popup's Next (South types on the pad's
        # keyboard there), East goes back twice; a name SDL does not know is
        # skipped; the hints then show the pad's faces.
        r = built_release(self)
        self.shot(r, "two-pc-join", "--shot-keys", "pad:east pad:south", name="keys")
        code, log, path = self.shot(r, "two-pc-join", "--shot-keys",
                                    "pad:start pad:nosuch pad:east pad:B", name="pad")
        self.assertEqual(code, 0, log)
        self.assertInOrder(log, [
            "Two PCs: Join's page, the host's address",
            "--shot-keys: pad start",
            "Two PCs: Join's page, the host's join code",
            "--shot-keys: no pad button nosuch (ignored)",
            "--shot-keys: pad east",
            "Two PCs: Join's page, the host's address",
            "--shot-keys: pad B",
            "Two PCs: Host as player 1, Host as player 2, or Join",
        ])
        # Both end on the choice; only the hints tell the pad from the keys.
        self.assertTrue(Picture(path).differences(Picture(r.path("keys.bmp"))), "the hints show the pad")

    def test_a_script_over_2048_bytes_is_cut(self):
        r = built_release(self)
        script = "text:" + "a" * 2030 + " Nokey1 Nokey2345678 Nokey3"
        self.assertGreater(len(script), 2048)
        code, log, path = self.shot(r, "play", "--shot-keys", script)
        self.assertEqual(code, 0, log)
        kept = script[:2047].split(" ")
        self.assertTrue("Nokey2345678".startswith(kept[-1]) and kept[-1] != "Nokey2345678", kept[-1])
        self.assertTrue(any(l.startswith('--shot-keys: typing "aaaa') for l in log), log)
        self.assertIn("--shot-keys: no key Nokey1 (ignored)", log)
        self.assertIn("--shot-keys: no key %s (ignored)" % kept[-1], log)
        self.assertFalse([l for l in log if "Nokey3" in l or "Nokey2345678" in l], log)

    def test_keys_move_the_focus_in_the_picture(self):
        # Two pictures of the Play page: with and without a key that moves
        # the focus; the key must change the picture.
        r = built_release(self)
        self.shot(r, "play")
        code, log, path = self.shot(r, "play", "--shot-keys", "Right", name="play-right")
        self.assertEqual(code, 0, log)
        self.assertTrue(Picture(path).differences(Picture(r.path("play.bmp"))), "the focus ring moved")


if __name__ == "__main__":
    main()
