"""What the screenshot states show, probed in their pictures: the work page's
bar at 45 percent, its five log lines, its clock and an available Cancel; the
download's bar at 45 percent with both buttons; the join code with its caret,
and the same popup reached by typing; the PlayStation symbols in the hints;
clicks that land where the layout says at scale 1 and 2."""
from harness import ReleaseCase, main, near
from shots import Picture, built_release

ACCENT = (242, 179, 61)



# How far a probed point may be from the colour it should show (the scaling blends edges).
TOL = 14


def bright(c, level=600):
    return sum(c) >= level


class Probes(ReleaseCase):
    def setUp(self):
        self.r = built_release(self)

    def shot(self, state, *extra, name=None):
        path = self.r.path((name or state) + ".bmp")
        code, log = self.r.run("--shot", state, path, *extra)
        self.assertEqual(code, 0, log)
        return Picture(path)

    def bar_fraction(self, p, x0, y):
        """Along row y from x0: the accent run's share of the whole bar (accent then track)."""
        x = x0
        while near(p.at(x, y), ACCENT, 20):
            x += 1
        filled = x - x0
        track = p.at(x + 2, y)
        while x < p.w and near(p.at(x, y), track, 4):
            x += 1
        return filled / (x - x0)

    def label_brightness(self, p, x0, y0, x1, y1):
        return max(sum(p.at(x, y)) for y in range(y0, y1) for x in range(x0, x1))

    def test_work(self):
        p = self.shot("work")
        self.assertAlmostEqual(self.bar_fraction(p, 92, 294), 0.45, delta=0.01)
        # the well shows the last five of the nine sample lines, one every 19 units
        rows = [any(bright(p.at(x, int(387.5 + 19 * i)), 300) for x in range(82, 500)) for i in range(7)]
        self.assertEqual(rows, [True] * 5 + [False] * 2)
        # "Step 4 of 6" on the right, the percentage on the left, the clock ending at 868
        self.assertTrue(any(bright(p.at(x, 266), 300) for x in range(780, 868)))
        self.assertTrue(any(bright(p.at(x, 324)) for x in range(92, 130)))
        self.assertTrue(any(bright(p.at(x, y)) for x in range(820, 869) for y in range(318, 330)))
        self.assertFalse(any(bright(p.at(x, y), 200) for x in range(870, 890) for y in range(318, 330)))
        # Cancel is available: its label in full text colour
        self.assertGreaterEqual(self.label_brightness(p, 790, 530, 880, 550), 600)

    def test_update_fetch(self):
        p = self.shot("update-fetch")
        self.assertAlmostEqual(self.bar_fraction(p, 88, 290), 0.45, delta=0.01)
        panel = p.at(590, 270)
        update_now, cancel = p.at(610, 270), p.at(760, 270)
        self.assertNotEqual(update_now, panel, "the Update now button")
        self.assertEqual(cancel, update_now, "the Cancel button beside it")
        self.assertGreaterEqual(self.label_brightness(p, 620, 278, 720, 294), 600)
        # no updater runs in a picture: its Cancel is drawn unavailable
        self.assertLess(self.label_brightness(p, 770, 278, 860, 294), 600)

    def test_two_pc_code(self):
        p = self.shot("two-pc-code")
        y = 284  # the field's text line
        text = [x for x in range(220, 700) if bright(p.at(x, y), 500)]
        self.assertTrue(text, "the code is drawn")
        caret = [x for x in range(max(text) + 1, max(text) + 9) if near(p.at(x, y), ACCENT, TOL)]
        self.assertGreaterEqual(len(caret), 2, "the caret stands after the code")
        # The same popup reached by typing shows the same code: Backspace on the
        # sample (it is fresh, so all of it goes) and typing it again equals
        # Next from the address popup and typing it.
        retyped = self.shot("two-pc-code", "--shot-keys", "BackSpace text:605718", name="retyped")
        typed = self.shot("two-pc-join", "--shot-keys", "Return text:605718", name="typed")
        self.assertEqual(retyped.differences(typed), [])
        # the key script's echo of a typed code shows stars, never the code
        log = self.r.log()
        self.assertNotIn("605718", "\n".join(log))
        self.assertIn('--shot-keys: typing "******"', log)
        cleared = self.shot("two-pc-code", "--shot-keys", "BackSpace", name="cleared")
        self.assertFalse(any(bright(cleared.at(x, y), 500) for x in range(220, 700)), "Backspace cleared it")

    def test_ps4_hints_show_the_playstation_symbols(self):
        def blue(p):  # the PlayStation cross is blue on this style
            return sum(1 for x in range(230, 280) for y in range(525, 556)
                       if p.at(x, y)[2] > p.at(x, y)[0] + 60 and p.at(x, y)[2] > p.at(x, y)[1] + 30)
        ps4 = self.shot("play", "--shot-device", "ps4", name="ps4")
        self.assertGreater(blue(ps4), 20)
        for other in ("xbox", "keys"):
            self.assertEqual(blue(self.shot("play", "--shot-device", other, name=other)), 0, other)
        unknown = self.shot("play", "--shot-device", "no-such-pad", name="unknown")
        self.assertEqual(unknown.differences(self.shot("play", name="plain")), [], "an unknown name is ignored")

    def test_keys_on_the_settings_state(self):
        plain = self.shot("settings")
        if not any(near(plain.at(x, 113), ACCENT, TOL) for x in range(80, 190)):
            self.skipTest("the Settings page is not drawn in this build")
        stepped = self.shot("settings", "--shot-keys", "Down Down Return", name="settings-keys")
        # the selection mark moves from the first row to the third (Network) ...
        rows = (185, 227, 269)
        self.assertEqual([near(plain.at(41, y), ACCENT, TOL) for y in rows], [True, False, False])
        self.assertEqual([near(stepped.at(41, y), ACCENT, TOL) for y in rows], [False, False, True])
        # ... and Return stepped its switch from Off to On
        self.assertFalse(near(plain.at(512, 262), ACCENT, TOL))
        self.assertTrue(near(stepped.at(512, 262), ACCENT, TOL))

    def test_clicks_land_on_the_layout_at_scale_1_and_2(self):
        for scale in ("1", "2"):
            # the Play page with the focus where closing the popup leaves it (Two PCs)
            plain = self.shot("play", "--shot-scale", scale, "--shot-keys", "Left", name="play-" + scale)
            popup = self.shot("two-pc", "--shot-scale", scale, name="two-pc-" + scale)
            # the middle of the layout is the popup's text: nothing happens
            middle = self.shot("two-pc", "--shot-scale", scale, "--shot-keys", "click:480,300",
                               name="middle-" + scale)
            self.assertEqual(middle.differences(popup), [], scale)
            # Cancel (704 to 824 by 388 to 436 in the layout) closes the popup
            closed = self.shot("two-pc", "--shot-scale", scale, "--shot-keys", "click:764,412",
                               name="cancel-" + scale)
            self.assertEqual(closed.differences(plain), [], scale)
            # just right of it there is no button
            beside = self.shot("two-pc", "--shot-scale", scale, "--shot-keys", "click:830,412",
                               name="beside-" + scale)
            self.assertEqual(beside.differences(popup), [], scale)


if __name__ == "__main__":
    main()
