#!/usr/bin/env python3
"""Prints how often an idle launcher wakes up: voluntary context switches of
all its threads over 10 seconds, without a pad and with one of SDL's virtual
pads attached (build/tests/corva-launcher-pad), with the window focused or not,
and the CPU time it takes meanwhile.

  tests/bench/idle_wakeups.py build/corva-launcher build/tests/corva-launcher-pad [seconds]

SDL_AUTO_UPDATE_JOYSTICKS=1 in the environment gives SDL's own pad polling
(the figures before the launcher read the pads itself).
"""
import glob
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "integration"))
import harness  # noqa: E402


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


def cpu_ms(pid):
    """CPU time of all its threads so far, in ms."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")
    except OSError:
        return 0.0


def measure(exe, seconds, env, args=(), game=False, built=False):
    r = harness.Release(exe=exe, builder=False)
    try:
        if built:
            harness.add_built_game(r)
        if game:
            # a built game that runs for the whole measurement
            harness.add_built_game(r)
            env = dict(env, FAKE_GAME='{"hold": %f}' % (seconds + 5))
        p = subprocess.Popen([r.exe, *(args or ["--show"])], cwd=r.dir, env=harness.headless_env(env),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        a, am, ca = switches(p.pid), switches(p.pid, True), cpu_ms(p.pid)
        time.sleep(seconds)
        b, bm, cb = switches(p.pid), switches(p.pid, True), cpu_ms(p.pid)
        p.terminate()
        p.wait(timeout=20)
        return (bm - am) / seconds, (b - a) / seconds, (cb - ca) / seconds
    finally:
        r.cleanup()


def main():
    exe = os.path.abspath(sys.argv[1])
    pad = os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    before = {"SDL_AUTO_UPDATE_JOYSTICKS": "1"}
    rows = [
        ("no pad", exe, {}),
        ("pad, SDL polling (before)", pad, before),
        ("pad, the launcher's pace", pad, {}),
    ]
    # The dummy video driver cannot sleep in its event wait (SDL polls it every
    # millisecond), so the figures need a real display server: Xvfb will do.
    if not os.environ.get("DISPLAY"):
        raise SystemExit("run under xvfb-run: the figures need an X display")
    print("wake-ups a second: the main loop's thread / all threads (the renderer's own included); CPU ms a second")
    for name, program, env in rows:
        m, a, c = measure(program, seconds, dict(env, SDL_VIDEO_DRIVER="x11"))
        print("%-28s %7.1f / %7.1f   %6.1f ms" % (name, m, a, c))
    m, a, c = measure(exe, seconds, {"SDL_VIDEO_DRIVER": "x11"}, built=True)
    print("%-28s %7.1f / %7.1f   %6.1f ms" % ("no pad, the Play page", m, a, c))
    m, a, c = measure(pad, seconds, {"SDL_VIDEO_DRIVER": "x11"}, args=["--do", "play"], game=True)
    print("%-28s %7.1f / %7.1f   %6.1f ms" % ("pad, the game runs", m, a, c))


if __name__ == "__main__":
    main()
