#!/usr/bin/env python3
"""Prints how fast the launcher takes a flood of builder output: 200 000 lines
as fast as the fake builder can print them. Reports lines per second and the
CPU seconds of the launcher beside the builder's.

  tests/bench/build_flood.py build/corva-launcher [lines]
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "integration"))
import harness  # noqa: E402


def main():
    exe = os.path.abspath(sys.argv[1])
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    r = harness.Release(exe=exe)
    try:
        r.make_set()
        usage = r.path("builder-usage.json")
        cfg = {"flood": n, "stages": 1, "delay": 0, "usage": usage}
        env = harness.headless_env({"FAKE_BUILDER": json.dumps(cfg)})
        t0 = time.time()
        import subprocess
        p = subprocess.Popen([r.exe, "--set", r.path("set"), "--do", "build", "--exit"], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, ru = os.wait4(p.pid, 0)
        p.returncode = 0
        wall = time.time() - t0
        with open(usage) as f:
            b = json.load(f)
        both = ru.ru_utime + ru.ru_stime
        builder = b["user"] + b["system"]
        log = r.log()
        got = sum(1 for l in log if l.startswith("flood line "))
        print("lines sent %d, lines logged %d, exit code %d" % (n, got, os.waitstatus_to_exitcode(status)))
        print("wall %.2f s, %.0f lines per second" % (wall, got / wall if wall else 0))
        print("CPU seconds: launcher %.2f (user %.2f, system %.2f), builder %.2f" % (
            both - builder, ru.ru_utime - b["user"], ru.ru_stime - b["system"], builder))
    finally:
        r.cleanup()


if __name__ == "__main__":
    main()
