#!/usr/bin/env python3
"""A stand-in for the built game, put in place as the install folder's
corva.exe. It does what the test asks through the environment variable
FAKE_GAME, a JSON object:

  record    a file to write, as JSON: the arguments, the environment's
            CORVA_LAUNCHER (null when unset), whether the standard streams
            are open, and the text of user/two-pc.txt beside the game
            (null when there is none)
  exit      the exit code (default 0)
  hold      seconds to wait before ending (default 0)
  update    write update/at-game-quit beside the launcher with this version
  launcher  the launcher's folder for that (default: the folder above the
            install folder)
  after     as it quits, start the launcher in that folder with --after-game
            (in the background, as a game that hands back to it does)

Started with --art FOLDER --log FILE it makes Steam's pictures instead, as
art_game.py describes (set by FAKE_ART).
"""
import json
import os
import runpy
import sys
import time

if "--art" in sys.argv[1:]:
    runpy.run_path(os.path.join(os.path.dirname(os.path.realpath(__file__)), "art_game.py"), run_name="__main__")

cfg = json.loads(os.environ.get("FAKE_GAME", "{}") or "{}")
here = os.path.dirname(os.path.abspath(__file__))


def stream_open(fd):
    try:
        os.fstat(fd)
    except OSError:
        return False
    # SDL gives the game /dev/null rather than closing the streams
    return os.path.realpath("/proc/self/fd/%d" % fd) != "/dev/null"


if cfg.get("record"):
    two_pc = None
    try:
        with open(os.path.join(here, "user", "two-pc.txt"), encoding="utf-8", errors="replace") as f:
            two_pc = f.read()
    except OSError:
        pass
    with open(cfg["record"], "w") as f:
        json.dump({"args": sys.argv[1:], "corva_launcher": os.environ.get("CORVA_LAUNCHER"),
                   "streams": [stream_open(fd) for fd in (0, 1, 2)], "two_pc": two_pc}, f)

time.sleep(float(cfg.get("hold", 0)))

if cfg.get("update"):
    folder = os.path.join(cfg.get("launcher") or os.path.dirname(here), "update")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "at-game-quit"), "w") as f:
        json.dump({"version": cfg["update"]}, f)

if cfg.get("after"):
    import subprocess
    folder = cfg.get("launcher") or os.path.dirname(here)
    subprocess.Popen([os.path.join(folder, "corva-launcher"), "--after-game"], cwd=folder, start_new_session=True,
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

sys.exit(int(cfg.get("exit", 0)))
