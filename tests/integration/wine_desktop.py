"""The Windows build as a player runs it under Wine: a real window on the
test's X server with a window manager (openbox), no SDL_RENDER_DRIVER, and
Wine's debugger off in the prefix, so that a crash ends the run with its code
and Wine's one-line report instead of holding it. Helpers to watch the window
draw, send it keys (xdotool's XTEST events reach it as a person's would) and
keep the processor busy beside it."""
import os
import struct
import subprocess
import tempfile
import time

from harness import WINEPREFIX, headless_env

PREFIX = WINEPREFIX + "-desktop"
TITLE = "Corvane builder"
CRASH = "Unhandled page fault"  # what Wine writes on standard error for a crash


def desktop_env():
    """The prefix (made once), its wineserver stopped so that the next program
    draws on this X server; answers the environment for running the
    launcher: the player's, with no renderer forced."""
    env = {"WINEPREFIX": PREFIX, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}
    full = dict(os.environ, **env)
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-k"], env=full, timeout=60, **quiet)
    if not os.path.exists(os.path.join(PREFIX, "system.reg")):
        subprocess.run(["wineboot", "-i"], env=full, timeout=300, check=True, **quiet)
        subprocess.run(["wine", "reg", "add", "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug", "/v",
                        "Debugger", "/t", "REG_SZ", "/d", "", "/f"], env=full, timeout=120, check=True, **quiet)
        subprocess.run(["wineserver", "-w"], env=full, timeout=120)
    out = headless_env(dict(env, SDL_VIDEO_DRIVER="windows"))
    out.pop("SDL_RENDER_DRIVER", None)
    return out


class WindowManager:
    """openbox on $DISPLAY for the life of a with-block."""

    def __enter__(self):
        self.proc = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait(timeout=30)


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


def window_id(env):
    r = subprocess.run(["xdotool", "search", "--name", "^%s$" % TITLE], env=env, capture_output=True, text=True)
    ids = r.stdout.split()
    return ids[0] if ids else None


def window_colours(wid, env):
    """The distinct colours of the window's pixels (xwd's Z picture, 32 bits
    a pixel), or an empty set when it cannot be read."""
    r = subprocess.run(["xwd", "-id", wid, "-silent"], env=env, capture_output=True, timeout=30)
    data = r.stdout
    if r.returncode != 0 or len(data) < 100:
        return set()
    head = struct.unpack(">25I", data[:100])
    header_size, bits_per_pixel, width, height, bytes_per_line, ncolors = (head[0], head[11], head[4], head[5],
                                                                           head[12], head[19])
    if bits_per_pixel != 32:
        return set()
    start = header_size + ncolors * 12
    colours = set()
    for y in range(0, height, 4):
        row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        colours.update(row[x:x + 3] for x in range(0, len(row), 16))
    return colours


def run_window(release, env, up_for=1.5, timeout=180):
    """Starts the launcher in a window, waits until the window shows a drawn
    page (many colours: text, buttons), keeps it up for up_for seconds, then
    sends Esc. Answers (exit code, drawn, standard error); the exit code is
    None when the program did not end in time (it is killed then)."""
    err = tempfile.TemporaryFile()
    p = subprocess.Popen(["wine", release.exe, "--show"], cwd=release.dir, env=env, stdout=subprocess.DEVNULL,
                         stderr=err)
    drawn = False
    try:
        end = time.time() + timeout
        while time.time() < end and p.poll() is None and not drawn:
            wid = window_id(env)
            drawn = bool(wid) and len(window_colours(wid, env)) >= 8
            if not drawn:
                time.sleep(0.3)
        if drawn:
            time.sleep(up_for)
            wid = window_id(env)
            if p.poll() is None and wid:
                subprocess.run(["xdotool", "windowactivate", "--sync", wid], env=env, timeout=30,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                subprocess.run(["xdotool", "key", "Escape"], env=env, timeout=30)
        try:
            p.wait(timeout=60 if drawn else 1)
        except subprocess.TimeoutExpired:
            pass
        return p.poll(), drawn, read_all(err)
    finally:
        if p.poll() is None:
            p.kill()
            p.wait()
        err.close()


def read_all(f):
    f.seek(0)
    return f.read().decode(errors="replace")
