"""A player's desktop for the Windows program under Wine: a virtual X screen
of its own (of a size the test chooses) with a window manager (openbox) on it,
and one shared Wine prefix with Wine's debugger off, so that a crash ends the
run with its code and Wine's one-line report instead of holding it. Each desk
sets the prefix's display scaling (LogPixels: 96 is 100 %, 192 is 200 %) and
restarts its wineserver, which keeps the display and scaling it started with.
So two desks must never be open at once in one prefix: CTest runs the tests
that import this module one at a time (RESOURCE_LOCK in tests/CMakeLists.txt).

A desk has one of two Wines (WINES): this machine's, Debian 12's Wine 8, or
Debian 13's Wine 10 in the root folder scripts/deps makes (.deps/wine10-root).
Wine 10 runs there through chroot, in a mount namespace of the desk's own:
the desk's view of the root is a memory folder holding the root's folders
read-only, /proc, /sys and /dev, this machine's temporary folder (the X
socket, the release folders, Wine's server sockets) and the test's folders
(the prefix, the Windows build's) at their own paths. The mounts live only in
that namespace, so they end with its last process however the desk ends, and
no other desk (another work tree's on the same root) sees them; the prefix of
a Wine 10 desk is its own (WINEPREFIX-desk10/prefix), says Windows 10 as
Wine 10 makes it, and is the only place Wine writes to besides the temporary
folder. The X server, the window manager, xdotool and xwd are this machine's
on either desk.

Helpers to find a window, read its pixels (xwd), send it keys (xdotool's
XTEST events reach it as a person's would) and keep the processor busy."""
import ctypes
import os
import shlex
import shutil
import signal
import struct
import subprocess
import tempfile
import time

from harness import (NO_DEBUGGER, TESTS, WIN10, WIN_EXE, WINEPREFIX, ReleaseCase, end_process, headless_env,
                     stop_wineserver,
                     wine_prefix)

PREFIX = WINEPREFIX + "-desk"
TITLE = "Corvane builder"
CRASH = "Unhandled page fault"  # what Wine writes on standard error for a crash
QUIET = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

WINES = ("8", "10")  # this machine's Wine (Debian 12), and Debian 13's in its root folder
WINE10_ROOT = os.environ.get("CORVA_TEST_WINE10_ROOT") or os.path.normpath(
    os.path.join(TESTS, "..", ".deps", "wine10-root"))
WINE10_HOME = WINEPREFIX + "-desk10"  # the Wine 10 desk's own folder: prefix/ and view/
# What a Wine 10 program runs in: the folder it was started in, then wine.
IN_FOLDER = 'cd -- "$0" && exec "$@"'


class WineDesk:
    """Xvfb, openbox and the prefix's wineserver for the life of a with-block
    (or from start() to close()), on the Wine named (one of WINES)."""

    def __init__(self, size="1280x800", dpi=96, wine="8", windows=WIN10):
        """windows: the prefix's Windows version (harness.windows_version);
        a Wine 8 desk of another version than Windows 10 has a prefix of its
        own (Wine 10's new prefixes say Windows 10)."""
        assert wine in WINES, wine
        self.size, self.dpi, self.wine, self.version = size, dpi, wine, windows
        self.procs = []
        self.display = None
        self.prefix_env = None
        self.holder = None  # Wine 10: the process that holds the desk's mount namespace
        self.enter = []  # what Wine's commands run through (Wine 10: into the namespace and the root)

    def wine_command(self, cwd):
        """The start of the command line that runs a Windows program in the
        folder cwd on this desk's Wine."""
        return self.enter + ["sh", "-c", IN_FOLDER, cwd, "wine"] if self.enter else ["wine"]

    def popen(self, release, *args, env=None, renderer="software", **kw):
        """Starts the release's Windows program on this desk (see env())."""
        return subprocess.Popen(self.wine_command(release.dir) + [release.exe, *args], cwd=release.dir,
                                env=self.env(env, renderer=renderer), **kw)

    def run_until(self, release, *args, until=None, env=None, timeout=300):
        """Release.run_until for the release's Windows program on this desk."""
        return release.run_until(*args, until=until, env=self.env(env), timeout=timeout,
                                 wine=self.wine_command(release.dir))

    def wine_env(self):
        return dict(self.prefix_env, DISPLAY=self.display)

    def xenv(self):
        return dict(os.environ, DISPLAY=self.display)

    def env(self, extra=None, renderer="software"):
        """The environment of a Windows program on this desk: Windows' own
        video driver, the renderer given (None: SDL's own order, as a
        player's run has it), the test's extras on top."""
        e = headless_env(dict(self.wine_env(), SDL_VIDEO_DRIVER="windows"))
        if renderer:
            e["SDL_RENDER_DRIVER"] = renderer
        else:
            e.pop("SDL_RENDER_DRIVER", None)
        e.update(extra or {})
        return e

    def start(self):
        for tool in ("Xvfb", "openbox", "xdotool", "xwd"):
            if not shutil.which(tool):
                raise AssertionError("%s is missing (scripts/deps installs it)" % tool)
        r, w = os.pipe()
        x = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", self.size + "x24", "-nolisten", "tcp"],
                             pass_fds=(w,), preexec_fn=die_with_parent, **QUIET)
        self.procs.append(x)
        os.close(w)
        number = b""
        with os.fdopen(r, "rb") as f:
            while not number.endswith(b"\n"):
                c = f.read(1)
                if not c:
                    raise AssertionError("Xvfb did not start")
                number += c
        self.display = ":" + number.decode().strip()
        self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.xenv(), preexec_fn=die_with_parent,
                                           **QUIET))
        if self.wine == "10":
            self.open_root()
            self.prefix_env = wine_prefix(os.path.join(WINE10_HOME, "prefix"), (NO_DEBUGGER,), windows=self.version,
                                          enter=self.enter)
        else:
            prefix = PREFIX if self.version == WIN10 else "%s-%s" % (PREFIX, self.version[3])
            self.prefix_env = wine_prefix(prefix, (NO_DEBUGGER,), windows=self.version)
        stop_wineserver(self.prefix_env, enter=self.enter)
        subprocess.run([*self.enter, "wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", str(self.dpi), "/f"], env=dict(os.environ, **self.wine_env()), timeout=300,
                       check=True, **QUIET)
        # The scaling and the display are taken when the wineserver starts.
        stop_wineserver(self.prefix_env, enter=self.enter)
        # Wine's own processes (services, the device drivers' host) start with
        # the first program and write to its output; a wineserver that ends
        # with each program takes them down with it, where the drivers' host
        # now and then dies on its own. Started here with their output apart
        # and kept for the desk's life, they leave each run's output the
        # program's own, as a player's Wine session has them running already.
        wine = dict(os.environ, **self.wine_env())
        subprocess.run([*self.enter, "wineserver", "-p"], env=wine, timeout=60, check=True, **QUIET)
        subprocess.run([*self.enter, "wine", "cmd", "/c", "exit"], env=wine, timeout=300, check=True, **QUIET)
        return self

    def open_root(self):
        """Wine 10: the desk's mount namespace with its view of the root
        (see the module's note), held by a process that dies with the test."""
        if not os.path.isfile(os.path.join(WINE10_ROOT, ".corva-root")):
            raise AssertionError("the Wine 10 root is missing: %s (scripts/deps makes it)" % WINE10_ROOT)
        view = os.path.join(WINE10_HOME, "view")
        os.makedirs(os.path.join(WINE10_HOME, "prefix"), exist_ok=True)
        os.makedirs(view, exist_ok=True)
        # Mounts on this machine's side under the root or the view are a
        # run's of another kind, killed half-way: taken down first.
        drop_mounts(WINE10_ROOT)
        drop_mounts(view)
        own = [tempfile.gettempdir(), "/tmp/.X11-unix", WINE10_HOME, os.path.dirname(os.path.abspath(WIN_EXE))]
        self.holder = subprocess.Popen(["unshare", "--mount", "--propagation", "private", "sh", "-c",
                                        view_script(WINE10_ROOT, view, own)],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=die_with_parent)
        ready = self.holder.stdout.readline()
        if ready != b"ready\n":
            _, err = self.holder.communicate(timeout=30)
            self.holder = None
            raise AssertionError("the Wine 10 root could not be opened: %s" % err.decode(errors="replace"))
        self.enter = ["nsenter", "--target", str(self.holder.pid), "--mount", "--", "chroot", view]

    def close(self):
        if self.prefix_env:
            stop_wineserver(self.prefix_env, enter=self.enter)
        if self.holder:
            # Its namespace, and the mounts in it, end with its last process.
            self.holder.kill()
            self.holder.communicate()
            self.holder = None
        for p in reversed(self.procs):
            end_process(p, timeout=10)
        self.procs = []

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.close()
            raise

    def __exit__(self, *exc):
        self.close()

    def run(self, release, *args, env=None, renderer="software", timeout=180):
        """Runs the release's Windows program on this desk until it ends;
        answers (exit code, log messages); its output is in release.proc."""
        release.proc = subprocess.run(self.wine_command(release.dir) + [release.exe, *args], cwd=release.dir,
                                      env=self.env(env, renderer=renderer), timeout=timeout,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return release.proc.returncode, release.log()

    # Windows, pixels and keys on this desk's screen.

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.xenv(), capture_output=True, text=True,
                              timeout=30).stdout

    def windows(self, title):
        """The ids of the windows whose name is title (a regular expression)."""
        return self.xdotool("search", "--name", title).split()

    def window(self, title, timeout=90):
        """The first window named title once it shows, or None at the timeout."""
        found = wait_until(lambda: self.windows(title), timeout)
        return found[0] if found else None

    def keys(self, window, *keys, delay=150):
        """Brings the window to the front and types keys into it as XTEST
        events, as a person's keyboard would."""
        self.hold_focus(window)
        self.xdotool("key", "--delay", str(delay), *keys)

    def type_text(self, window, text, delay=50):
        """Brings the window to the front and types text into it, letter by
        letter, as keys() does."""
        self.hold_focus(window)
        self.xdotool("type", "--delay", str(delay), text)

    def hold_focus(self, window):
        # Wine hands the focus over on its own time, and a new dialog may take
        # it back: type only once the window has held the focus a moment.
        for _ in range(10):
            self.xdotool("windowactivate", "--sync", window)
            if wait_until(lambda: self.focused() == str(window), 5, step=0.1):
                time.sleep(0.5)
                if self.focused() == str(window):
                    break

    def focused(self):
        """The id of the window that holds the keyboard focus."""
        return self.xdotool("getwindowfocus").strip()

    def picture(self, window):
        """The window's own pixels (xwd of the window): (width, height, rows
        of r, g, b bytes), or None when it cannot be read."""
        r = subprocess.run(["xwd", "-id", window, "-silent"], env=self.xenv(), capture_output=True, timeout=30)
        return xwd_pixels(r.stdout) if r.returncode == 0 else None

    def on_screen(self, window):
        """The screen as a player sees it, cut to the window's place:
        (width, height, rows of r, g, b bytes), or None when it cannot be read."""
        info = subprocess.run(["xwininfo", "-id", window], env=self.xenv(), capture_output=True, text=True,
                              timeout=30).stdout
        geo = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        try:
            x, y = int(geo["Absolute upper-left X"]), int(geo["Absolute upper-left Y"])
            w, h = int(geo["Width"]), int(geo["Height"])
        except (KeyError, ValueError):
            return None
        r = subprocess.run(["xwd", "-root", "-silent"], env=self.xenv(), capture_output=True, timeout=30)
        screen = xwd_pixels(r.stdout) if r.returncode == 0 else None
        if not screen:
            return None
        sw, sh, rows = screen
        rows = [row[3 * max(x, 0):3 * min(x + w, sw)] for row in rows[max(y, 0):min(y + h, sh)]]
        return (len(rows[0]) // 3 if rows else 0), len(rows), rows

    def run_window(self, release, up_for=1.5, timeout=180):
        """Starts the launcher in a window as a player's run (no renderer
        forced), waits until the window shows a drawn page (many colours:
        text, buttons), keeps it up for up_for seconds, then sends Esc.
        Answers (exit code, drawn, standard error); the exit code is None when
        the program did not end in time (it is killed then)."""
        err = tempfile.TemporaryFile()
        p = self.popen(release, "--show", renderer=None, stdout=subprocess.DEVNULL, stderr=err)
        drawn = False
        try:
            end = time.time() + timeout
            while time.time() < end and p.poll() is None and not drawn:
                wid = (self.windows("^%s$" % TITLE) or [None])[0]
                drawn = bool(wid) and len(colours(self.picture(wid))) >= 8
                if not drawn:
                    time.sleep(0.3)
            if drawn:
                time.sleep(up_for)
                wid = (self.windows("^%s$" % TITLE) or [None])[0]
                if p.poll() is None and wid:
                    self.keys(wid, "Escape")
            try:
                p.wait(timeout=60 if drawn else 1)
            except subprocess.TimeoutExpired:
                pass
            err.seek(0)
            return p.poll(), drawn, err.read().decode(errors="replace")
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
            err.close()


class DeskCase(ReleaseCase):
    """A test of the Windows build on a desk of its own, open for each test,
    with the Wine named by wine (a subclass for each Wine runs the same
    tests on both)."""
    wine = "8"

    def setUp(self):
        self.assertTrue(os.path.exists(WIN_EXE), "the Windows build is missing: %s" % WIN_EXE)
        self.desk = WineDesk(wine=self.wine)
        self.addCleanup(self.desk.close)
        self.desk.start()


def view_script(root, view, own):
    """The shell lines that make the Wine 10 desk's view of root at view in
    the namespace they run in (a memory folder; the root's folders read-only,
    its links as they are; /proc, /sys and /dev; the folders in own at their
    own paths, read and written), then say "ready" and wait to be killed."""
    q = shlex.quote
    lines = ["set -e", "mount -t tmpfs -o mode=755 corva-wine10 %s" % q(view)]
    for name in sorted(os.listdir(root)):
        src, dst = os.path.join(root, name), os.path.join(view, name)
        if os.path.islink(src):
            lines.append("ln -s %s %s" % (q(os.readlink(src)), q(dst)))
        elif os.path.isdir(src):
            lines.append("mkdir %s" % q(dst))
            if name in ("proc", "sys", "dev"):
                lines.append("mount --rbind /%s %s" % (name, q(dst)))
            elif name not in ("tmp", "root", "home", "run"):  # those stay empty and writable
                lines.append("mount --bind -o ro %s %s" % (q(src), q(dst)))
    done = []
    for path in sorted(os.path.abspath(p) for p in own):
        if os.path.isdir(path) and not any(path == d or path.startswith(d + "/") for d in done):
            lines += ["mkdir -p %s" % q(view + path), "mount --bind %s %s" % (q(path), q(view + path))]
            done.append(path)
    return "\n".join(lines + ["echo ready", "exec sleep infinity"])


def drop_mounts(folder):
    """Takes down every mount under folder that this machine's side shows."""
    folder = os.path.realpath(folder)
    with open("/proc/self/mountinfo") as f:
        points = [line.split()[4] for line in f]
    for point in sorted((p for p in points if p == folder or p.startswith(folder + "/")), reverse=True):
        subprocess.run(["umount", "-l", point], **QUIET)


def die_with_parent():
    """In a child before it runs its program: it is killed when the test
    that started it dies, however that ends."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def xwd_pixels(data):
    """An xwd picture (ZPixmap, 24 or 32 bits a point) as its size and rows
    of (r, g, b) bytes, or None when data holds none."""
    if len(data) < 100:
        return None
    head = struct.unpack(">25I", data[:100])
    size, w, h, lsb_first, bpp, line = head[0], head[4], head[5], head[7] == 0, head[11], head[12]
    if bpp not in (24, 32):
        return None
    at, step = size + head[19] * 12, bpp // 8
    if len(data) < at + h * line:
        return None
    rows = []
    for y in range(h):
        raw = data[at + y * line: at + y * line + w * step]
        rgb = bytearray(w * 3)
        if lsb_first:
            rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::step], raw[1::step], raw[0::step]
        else:
            rgb[0::3], rgb[1::3], rgb[2::3] = raw[step - 3::step], raw[step - 2::step], raw[step - 1::step]
        rows.append(bytes(rgb))
    return w, h, rows


def colours(picture, every=4):
    """The distinct colours of a picture, taking every 4th point of every 4th
    row; an empty set for no picture."""
    if not picture:
        return set()
    return {row[x:x + 3] for row in picture[2][::every] for x in range(0, len(row), 3 * every)}


def black_share(picture):
    """The share of a picture's points that are black (1.0 for none)."""
    rows = picture[2] if picture else []
    points = sum(len(r) // 3 for r in rows)
    black = sum(sum(1 for i in range(0, len(r), 3) if r[i] < 8 and r[i + 1] < 8 and r[i + 2] < 8) for r in rows)
    return black / points if points else 1.0


class BusyLoops:
    """Two busy loops for the life of a with-block: a player's machine is
    rarely idle, and races at a program's end show under load."""

    def __enter__(self):
        self.procs = [subprocess.Popen(["python3", "-c", "while True: pass"]) for _ in range(2)]
        return self

    def __exit__(self, *exc):
        for p in self.procs:
            p.kill()
            p.wait()


def wait_until(check, timeout, step=0.1):
    """Calls check until it answers something true; answers that, or None at the timeout."""
    end = time.time() + timeout
    while time.time() < end:
        got = check()
        if got:
            return got
        time.sleep(step)
    return None
