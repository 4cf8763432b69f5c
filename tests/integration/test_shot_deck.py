"""The Steam Deck's first screens: with SteamDeck=1 the Play page's hints are
the Deck's own buttons from the start (the picture is the one the Steam pad
style gives), not keys; elsewhere they are keys."""
from harness import ReleaseCase, main
from shots import Picture, built_release


class DeckHints(ReleaseCase):
    def test_the_play_page_starts_with_the_decks_buttons(self):
        r = built_release(self)
        for scale in ("1", "2"):
            def shot(name, *args, env=None):
                path = r.path("%s-%s.bmp" % (name, scale))
                code, log = r.run("--shot", "play", path, "--shot-scale", scale, *args, env=env)
                self.assertEqual(code, 0, log)
                return Picture(path)

            with self.subTest(scale=scale):
                deck = shot("deck", env={"SteamDeck": "1"})
                plain = shot("plain")
                steam, keys = shot("steam", "--shot-device", "steam"), shot("keys", "--shot-device", "keys")
                self.assertEqual(deck.differences(steam), [])
                self.assertNotEqual(deck.differences(keys), [])
                self.assertEqual(plain.differences(keys), [])
                # Only the hint bar tells them apart.
                self.assertGreaterEqual(min(d[1] for d in deck.differences(keys)), 500 * int(scale))


if __name__ == "__main__":
    main()
