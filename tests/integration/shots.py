"""Pictures for the screenshot tests: the states the launcher can draw, a BMP
reader, and a release folder with a built game and a set to draw them in."""
import struct

PAGE_STATES = ["files", "build", "work", "fail", "play", "settings", "picture", "pad", "key1", "key2", "cards"]
UPDATE_STATES = ["update", "update-fetch", "update-ready", "update-failed", "update-none"]
POPUP_STATES = ["steam-started", "steam-close", "steam-added", "steam-added-plain", "wine-play", "two-pc",
                "two-pc-join", "two-pc-code"]
STATUS_STATES = ["steam-art", "steam-done", "steam-done-plain"]
CHOOSER_STATES = ["chooser-set", "chooser-install"]
STATES = PAGE_STATES + UPDATE_STATES + POPUP_STATES + STATUS_STATES + CHOOSER_STATES


class Picture:
    """A 24- or 32-bit BMP as the launcher saves it: width, height and (r, g, b) by point."""

    def __init__(self, path):
        with open(path, "rb") as f:
            d = f.read()
        assert d[:2] == b"BM", "not a BMP: %s" % path
        self.off = struct.unpack_from("<I", d, 10)[0]
        self.w, h = struct.unpack_from("<ii", d, 18)
        self.bpp = struct.unpack_from("<H", d, 28)[0]
        assert self.bpp in (24, 32), self.bpp
        self.h, self.top_down = abs(h), h < 0
        self.step = self.bpp // 8
        self.stride = (self.w * self.step + 3) & ~3
        self.data = d

    def at(self, x, y):
        row = y if self.top_down else self.h - 1 - y
        i = self.off + row * self.stride + x * self.step
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return r, g, b

    def inked(self, xs, ys, ground):
        """The points of xs by ys that are not the ground colour."""
        return [(x, y) for y in ys for x in xs if self.at(x, y) != ground]

    def rows(self):
        """The pixels row by row from the top, as bytes of r, g, b."""
        out = []
        for y in range(self.h):
            row = y if self.top_down else self.h - 1 - y
            raw = self.data[self.off + row * self.stride: self.off + row * self.stride + self.w * self.step]
            rgb = bytearray(self.w * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::self.step], raw[1::self.step], raw[0::self.step]
            out.append(bytes(rgb))
        return out

    def differences(self, other):
        """The points where two pictures of the same size differ, as (x, y, mine, theirs)."""
        assert (self.w, self.h) == (other.w, other.h)
        diffs = []
        for y, (a, b) in enumerate(zip(self.rows(), other.rows())):
            if a == b:
                continue
            for x in range(self.w):
                if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]:
                    diffs.append((x, y, tuple(a[3 * x:3 * x + 3]), tuple(b[3 * x:3 * x + 3])))
        return diffs


# Names players type in their own letters (each within a card name's 31
# bytes), and one in letters the launcher draws as "?".
OWN_LETTERS = [("Polish", "Zażółć gęślą jaźń"), ("Czech", "Příliš žluťoučký"), ("Turkish", "İpek Işıl Ağaoğlu"),
               ("Greek", "Ζωή Ωμέγα"), ("Russian", "Иван Петров")]
CJK = "名前"


def rename_field(p, s=1):
    """The inside of the text field of a card popup (620 units wide, its text
    from 206 to 754 on the 960-unit layout) at scale s: columns and rows."""
    line, accent = (50, 56, 74), (242, 179, 61)
    top = next(y for y in range(p.h) if p.at(480 * s, y) == line and p.at(200 * s, y) == line)
    f = next(y for y in range(top, p.h) if p.at(480 * s, y) == accent)
    return range(212 * s, 748 * s), range(f + 4 * s, f + 44 * s)


def glyph_ink(p, xs, ys, ground, skip=()):
    """The points of xs by ys that are neither the ground nor a colour of skip
    (a glyph's ink), as (dx, dy, colour) from their top left corner."""
    pts = [(x, y, p.at(x, y)) for y in ys for x in xs if p.at(x, y) != ground and p.at(x, y) not in skip]
    assert pts, "no ink"
    x0, y0 = min(x for x, _, _ in pts), min(y for _, y, _ in pts)
    return sorted(((x - x0, y - y0, c) for x, y, c in pts), key=lambda t: (t[1], t[0]))


def glyph_places(p, ink, xs, ys):
    """Where the whole of that ink stands in xs by ys: a glyph is drawn pixel
    for pixel alike wherever it is, on the same ground in the same colour."""
    (fx, fy, first), rest = ink[0], ink[1:]
    found = []
    for y in ys:
        for x in xs:
            if p.at(x, y) != first:
                continue
            ox, oy = x - fx, y - fy
            if all(0 <= ox + dx < p.w and 0 <= oy + dy < p.h and p.at(ox + dx, oy + dy) == c for dx, dy, c in rest):
                found.append((ox, oy))
    return found


def built_release(case, **kw):
    """A release folder (ReleaseCase.release) with a set beside the launcher and a built game."""
    from harness import add_built_game
    r = case.release(**kw)
    r.make_set()
    add_built_game(r)
    return r
