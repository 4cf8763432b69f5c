#!/usr/bin/env python3
"""Prints what the launcher's screenshot run of the Play page costs next to a
bare SDL program doing the least of the same (build/tests/bare_shot: a window
of the same size, a renderer, two frames, the pixels read and saved): wall
time and peak memory of each, run in turn (pairs) on the same renderer, and
the medians of the pairs' ratios; at scale 1 (960 x 600) and 4 (3840 x 2400,
a 4K TV in Big Picture) by default.

  tests/bench/shot_vs_bare.py build/corva-launcher build/tests/bare_shot [pairs [scale ...]]

Each run is measured from outside by /usr/bin/time (its %e and %M), so the
figures are the whole process's, start-up and exit included. The machine's
load is printed with each scale: a busy machine makes the times worth less.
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
    scales = [int(x) for x in sys.argv[4:]] or [1, 4]
    r = harness.Release(exe=launcher)
    try:
        harness.add_built_game(r)
        env = harness.headless_env({"SDL_VIDEO_DRIVER": os.environ.get("SDL_VIDEO_DRIVER", "dummy"),
                                    "SDL_RENDER_DRIVER": os.environ.get("SDL_RENDER_DRIVER", "software")})
        print("pairs: %d at each scale, renderer %s, video %s" % (runs, env["SDL_RENDER_DRIVER"], env["SDL_VIDEO_DRIVER"]))
        for scale in scales:
            a, b = [], []
            load = os.getloadavg()
            for i in range(runs + 1):  # the first pair warms the caches and is not counted
                la = timed([r.exe, "--shot", "play", "play.bmp", "--shot-scale", str(scale)], r.dir, env)
                lb = timed([bare, "bare.bmp", str(scale)], r.dir, env)
                if i:
                    a.append(la)
                    b.append(lb)
            print("scale %d (load %.2f %.2f %.2f before, %.2f after)" % (scale, *load, os.getloadavg()[0]))
            for name, k, unit in (("wall time", 0, "s"), ("peak memory", 1, "KB")):
                ma, mb = statistics.median(x[k] for x in a), statistics.median(x[k] for x in b)
                ratios = sorted(x[k] / y[k] for x, y in zip(a, b))
                print("  %-12s launcher %8s %s  bare %8s %s  ratio median %.2f (min %.2f, max %.2f)"
                      % (name, ma, unit, mb, unit, statistics.median(ratios), ratios[0], ratios[-1]))
    finally:
        r.cleanup()


if __name__ == "__main__":
    main()
