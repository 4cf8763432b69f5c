#!/usr/bin/env python3
"""Prints what the launcher's screenshot run costs next to a bare SDL program
doing the least of the same (build/tests/bare_shot: a 960 x 600 window, a
renderer, two frames, the pixels read and saved): wall time and peak memory
of each, run in turn on the same renderer, and the median ratios.

  tests/bench/shot_vs_bare.py build/corva-launcher build/tests/bare_shot [runs]

Each run is measured from outside by /usr/bin/time (its %e and %M), so the
figures are the whole process's, start-up and exit included.
"""
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "integration"))
import harness  # noqa: E402


def timed(cmd, cwd, env):
    out = os.path.join(cwd, "time.txt")
    subprocess.run(["/usr/bin/time", "-o", out, "-f", "%e %M", *cmd], cwd=cwd, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(out) as f:
        wall, kb = f.read().split()[-2:]
    return float(wall), int(kb)


def main():
    launcher, bare = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    r = harness.Release(exe=launcher)
    try:
        harness.add_built_game(r)
        env = harness.headless_env({"SDL_VIDEO_DRIVER": os.environ.get("SDL_VIDEO_DRIVER", "dummy"),
                                    "SDL_RENDER_DRIVER": os.environ.get("SDL_RENDER_DRIVER", "software")})
        a, b = [], []
        for i in range(runs + 1):  # the first pair warms the caches and is not counted
            la = timed([r.exe, "--shot", "play", "play.bmp"], r.dir, env)
            lb = timed([bare, "bare.bmp"], r.dir, env)
            if i:
                a.append(la)
                b.append(lb)
        print("runs: %d of each, renderer %s, video %s" % (runs, env["SDL_RENDER_DRIVER"], env["SDL_VIDEO_DRIVER"]))
        for name, k, unit in (("wall time", 0, "s"), ("peak memory", 1, "KB")):
            ma, mb = statistics.median(x[k] for x in a), statistics.median(x[k] for x in b)
            ratio = statistics.median(x[k] / y[k] for x, y in zip(a, b))
            print("%-12s launcher %8s %s  bare %8s %s  median ratio %.2f" % (name, ma, unit, mb, unit, ratio))
    finally:
        r.cleanup()


if __name__ == "__main__":
    main()
