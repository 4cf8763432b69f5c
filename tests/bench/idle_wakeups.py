#!/usr/bin/env python3
"""Prints how often an idle launcher wakes up: voluntary context switches of
its main thread and of all its threads over 10 seconds, without a pad, with
one of SDL's virtual pads attached (build/tests/corva-launcher-pad), and with
a DualSense behind a Steam virtual pad that Steam's pad list names (the
DualSense left out); each with the window focused, without the focus (another
X window takes it) and while the game runs; and the CPU time it takes
meanwhile (also on the idle Play page). The counting starts 3 s after the
start, when the pads have been left alone for more than 2 s.

Then how soon a press on a pad left alone is seen: 20 presses of the d-pad,
each after 5 s without input, on the Play page with the window focused; the
delay from the press to the loop reading it, and to the first reading after
the focus moved (the frame showing it drawn), median and maximum.

  tests/bench/idle_wakeups.py build/corva-launcher build/tests/corva-launcher-pad [seconds [presses]]

SDL_AUTO_UPDATE_JOYSTICKS=1 in the environment gives SDL's own pad polling
(the figures before the launcher read the pads itself).
"""
import ctypes
import glob
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "integration"))
import harness  # noqa: E402

TWINS_LIST = "[slot 0]\nVID=0x054c\nPID=0x0ce6\ntype=ps5\nname=DualSense\n"


def switches(pid, main_only=False):
    total = 0
    for status in ["/proc/%d/status" % pid] if main_only else glob.glob("/proc/%d/task/*/status" % pid):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def steal_focus():
    """Maps a small X window of our own and gives it the input focus; answers
    what keeps it open (the display)."""
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(None)
    w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 64, 64, 0, 0, 0)
    x.XMapRaised(d, w)
    x.XSync(d, 0)
    time.sleep(0.3)
    x.XSetInputFocus(d, w, 2, 0)  # RevertToParent, CurrentTime
    x.XSync(d, 0)
    return lambda: x.XCloseDisplay(d)


def cpu_ms(pid):
    """CPU time of all its threads so far, in ms."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")
    except OSError:
        return 0.0


def measure(exe, seconds, env, args=(), game=False, twins=False, unfocused=False, built=False):
    r = harness.Release(exe=exe, builder=False)
    close = None
    try:
        if built:
            harness.add_built_game(r)
        if game:
            # a built game that runs for the whole measurement
            harness.add_built_game(r)
            env = dict(env, FAKE_GAME='{"hold": %f}' % (seconds + 5))
        if twins:
            env = dict(env, CORVA_BENCH_PADS="054c:0ce6,28de:11ff", CORVA_BENCH_PULL_MS="500",
                       SteamVirtualGamepadInfo=r.put("steam-pads.txt", TWINS_LIST))
        p = subprocess.Popen([r.exe, *(args or ["--show"])], cwd=r.dir, env=harness.headless_env(env),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3.0)
        if unfocused:
            close = steal_focus()
            time.sleep(0.5)
        a, am, ca = switches(p.pid), switches(p.pid, True), cpu_ms(p.pid)
        time.sleep(seconds)
        b, bm, cb = switches(p.pid), switches(p.pid, True), cpu_ms(p.pid)
        p.terminate()
        p.wait(timeout=20)
        # (while the game runs the window has no focus, and SDL passes no pad
        # events on: nothing asks about the twins then)
        if twins and not game and not any(" left out: Steam Input gives it as its pad " in l for l in r.log()):
            print("  (the DualSense was not left out: check the pads)")
        return (bm - am) / seconds, (b - a) / seconds, (cb - ca) / seconds
    finally:
        if close:
            close()
        r.cleanup()


def press_delays(pad, env, count):
    """Runs the pad launcher pressing its pad every 5 s; answers the (read,
    focus) delays in ms, one pair a press."""
    r = harness.Release(exe=pad, builder=False)
    try:
        harness.add_built_game(r)
        log = os.path.join(r.dir, "presses.txt")
        env = dict(env, CORVA_BENCH_PRESSES="%d,5000" % count, CORVA_BENCH_PRESS_LOG=log)
        p = subprocess.Popen([r.exe, "--show"], cwd=r.dir, env=harness.headless_env(env),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        rows = []
        deadline = time.time() + count * 5 + 60
        while time.time() < deadline and len(rows) < count and p.poll() is None:
            time.sleep(0.5)
            if os.path.exists(log):
                with open(log) as f:
                    rows = [l.split() for l in f if l.startswith("press ")]
        p.terminate()
        p.wait(timeout=20)
        return [(float(x[3]), float(x[5])) for x in rows]
    finally:
        r.cleanup()


def main():
    exe = os.path.abspath(sys.argv[1])
    pad = os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    before = {"SDL_AUTO_UPDATE_JOYSTICKS": "1"}
    # The dummy video driver cannot sleep in its event wait (SDL polls it every
    # millisecond), so the figures need a real display server: Xvfb will do.
    if not os.environ.get("DISPLAY"):
        raise SystemExit("run under xvfb-run: the figures need an X display")
    x11 = {"SDL_VIDEO_DRIVER": "x11"}
    rows = [
        ("no pad", exe, {}, {}),
        ("no pad, the Play page", exe, {}, {"built": True}),
        ("pad, SDL polling (before)", pad, before, {}),
        ("pad, focused", pad, {}, {}),
        ("pad, not focused", pad, {}, {"unfocused": True}),
        ("pad, the game runs", pad, {}, {"args": ["--do", "play"], "game": True}),
        ("twins, focused", pad, {}, {"twins": True}),
        ("twins, not focused", pad, {}, {"twins": True, "unfocused": True}),
        ("twins, the game runs", pad, {}, {"twins": True, "args": ["--do", "play"], "game": True}),
    ]
    print("wake-ups a second: the main loop's thread / all threads (the renderer's own included); CPU ms a second")
    print("(twins: a DualSense and the Steam virtual pad that stands for it)")
    print("(load %.2f %.2f %.2f)" % os.getloadavg())
    for name, program, env, kw in rows:
        m, a, c = measure(program, seconds, dict(env, **x11), **kw)
        print("%-28s %7.1f / %7.1f   %6.1f ms" % (name, m, a, c))
    print("(load %.2f %.2f %.2f)" % os.getloadavg())
    if count:
        d = press_delays(pad, x11, count)
        if len(d) < count:
            print("presses: only %d of %d moved the focus" % (len(d), count))
        if d:
            for k, what in ((0, "read"), (1, "focus moved, frame drawn")):
                v = sorted(x[k] for x in d)
                print("a press after 5 s quiet, %d presses: %-26s median %6.1f ms, max %6.1f ms"
                      % (len(d), what, statistics.median(v), v[-1]))
        print("(load %.2f %.2f %.2f)" % os.getloadavg())


if __name__ == "__main__":
    main()
