"""Reading the program's icon for the icon tests: the .ico file (32-bit
bitmaps and PNG), the pixels of the mark, and a window's icon as X gives it."""
import os
import re
import struct
import subprocess
import time
import zlib

from harness import near

TESTS = os.environ.get("CORVA_TEST_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ICO = os.path.join(TESTS, "..", "ui", "icon", "corvane.ico")
SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
ACCENT = (242, 179, 61)
PANEL = (28, 32, 43)
LINE = (50, 56, 74)


def png_rgba(data):
    """Width, height and R, G, B, A rows of an 8-bit RGBA PNG without filters
    other than None, Sub and Up (what small writers make)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, w = 8, b"", 0
    while at < len(data):
        n, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8: at + 8 + n]
        crc = struct.unpack_from(">I", data, at + 8 + n)[0]
        assert zlib.crc32(kind + body) & 0xffffffff == crc, "bad CRC in %r" % kind
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack_from(">IIBB", body)
            assert (depth, colour) == (8, 6), (depth, colour)
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    raw = zlib.decompress(idat)
    rows, prev, stride = [], bytearray(w * 4), w * 4
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1: (y + 1) * (stride + 1)])
        if f == 1:
            for i in range(4, stride):
                line[i] = (line[i] + line[i - 4]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        else:
            assert f == 0, "filter %d" % f
        rows.append(bytes(line))
        prev = line
    return w, h, rows


def bitmap_rgba(data):
    """Width, height and R, G, B, A rows (top first) of a 32-bit icon bitmap."""
    size, w, h2, planes, bpp, comp = struct.unpack_from("<IiiHHI", data)
    assert (size, planes, bpp, comp) == (40, 1, 32, 0), (size, planes, bpp, comp)
    h = h2 // 2
    rows = []
    for y in range(h):
        src = data[40 + (h - 1 - y) * w * 4: 40 + (h - y) * w * 4]
        rgba = bytearray(len(src))
        rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4] = src[2::4], src[1::4], src[0::4], src[3::4]
        rows.append(bytes(rgba))
    return w, h, rows


def image_rgba(data):
    return png_rgba(data) if data[:4] == b"\x89PNG" else bitmap_rgba(data)


def read_ico(path=ICO):
    """The entries of an .ico: (width, height, bit count, image bytes) each."""
    with open(path, "rb") as f:
        d = f.read()
    reserved, kind, n = struct.unpack_from("<HHH", d)
    assert (reserved, kind) == (0, 1), "not an icon file"
    out = []
    for i in range(n):
        w, h, colours, _, planes, bits, size, off = struct.unpack_from("<BBBBHHII", d, 6 + 16 * i)
        out.append((w or 256, h or 256, bits, d[off:off + size]))
    return out


def pixel(rows, x, y):
    return tuple(rows[y][4 * x: 4 * x + 4])




def window_ids(title, display_env, pid=None):
    """The X windows whose name is title, and of process pid when given (the
    _NET_WM_PID that SDL and Wine set), so that another program's window of
    the same name on the same X server is not taken for it."""
    out = subprocess.run(["xwininfo", "-root", "-tree"], env=display_env, capture_output=True, text=True).stdout
    ids = [m.group(1) for m in re.finditer(r"^\s*(0x[0-9a-f]+) \"%s\"" % re.escape(title), out, re.M)]
    if pid is None:
        return ids
    def owner(w):
        got = subprocess.run(["xprop", "-id", w, "-notype", "_NET_WM_PID"], env=display_env, capture_output=True,
                             text=True).stdout
        m = re.search(r"= (\d+)", got)
        return int(m.group(1)) if m else None
    return [w for w in ids if owner(w) == pid]


def net_wm_icon(window, display_env):
    """The window's _NET_WM_ICON as a list of (width, height, ARGB values); empty when it has none."""
    out = subprocess.run(["xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"],
                         env=display_env, capture_output=True, text=True).stdout
    nums = [int(v) for v in re.findall(r"\d+", out.partition("=")[2])] if "=" in out else []
    icons = []
    while len(nums) >= 2:
        w, h = nums[0], nums[1]
        icons.append((w, h, nums[2:2 + w * h]))
        nums = nums[2 + w * h:]
    return icons


def wait_for_icon(title, display_env, timeout=60.0, alive=lambda: True, good=lambda icons: True, pid=None):
    """Waits until a window named title carries an icon that good() accepts
    (a window may show another icon for a moment first); answers the last
    icons seen (empty when none came in time or the program ended)."""
    end, seen = time.time() + timeout, []
    while time.time() < end and alive():
        for w in window_ids(title, display_env, pid):
            icons = net_wm_icon(w, display_env)
            if icons:
                seen = icons
                if good(icons):
                    return icons
        time.sleep(0.1)
    return seen

TEXT2 = (154, 161, 178)
# Points of the mark on its 16-unit grid and their colours.
MARK_POINTS = (("ball", (6, 6), ACCENT), ("button", (12.5, 8.5), ACCENT), ("plate", (8, 12.5), TEXT2),
               ("panel", (13, 3), PANEL))


def mark_problems(rows, size, tol=3):
    """What is wrong with a picture of the mark at size pixels: a covered
    corner, or a point of it in another colour. Empty when it is the mark."""
    at = lambda u, v: pixel(rows, int(size * u / 16), int(size * v / 16))
    out = [] if at(0, 0)[3] == 0 else ["the corner is not clear"]
    for name, (u, v), rgb in MARK_POINTS:
        p = at(u, v)
        if p[3] != 255 or not near(p[:3], rgb, tol):
            out.append("%s is %r, not %r" % (name, p, rgb))
    return out


def argb_rows(w, argb):
    """X's ARGB values as R, G, B, A rows."""
    return [bytes(b for v in argb[y * w:(y + 1) * w] for b in ((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24))
            for y in range(len(argb) // w)]
