#!/usr/bin/env python3
"""A stand-in for the updater (tools/update.py): speaks its protocol and does
what the test asks through the environment variable FAKE_UPDATER, a JSON
object:

  check        "none" (default): "@update none"; "out": "@update VERSION SIZE";
               "error": an "error: " line; "silent": only ordinary lines
  version      the newer version (default "1.5.0")
  size         its download size; null leaves the size out (default 16787587)
  check_exit   the check's exit code (default 0)
  fetch        "ready" (default): stage lines, update/new, update/ready.json,
               "@ready VERSION"; "fail": an error line and fetch_exit;
               "silent": nothing at all and fetch_exit
  fetch_exit   the failing download's exit code (default 1)
  error        the error line's text (default "the server did not answer")
  hold         seconds to wait before finishing, stopping with code 3 when
               the input ends (default 0)
  files        {"relative/path": text} written below update/new
  exec         relative paths below update/new to make executable
  record       a file to which each run appends its arguments (JSON lines)
  clear_old    the check removes update/old-* as the real updater does

Whatever the command, it ends with code 3 as soon as its input reaches its end.
"""
import json
import os
import sys
import threading
import time

cfg = json.loads(os.environ.get("FAKE_UPDATER", "{}") or "{}")
args = sys.argv[1:]
stop = threading.Event()


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def watch_input():
    # The descriptor itself: a buffered reader's lock held by this thread
    # stalls the interpreter's shutdown.
    try:
        while os.read(0, 4096):
            pass
    except Exception:
        pass
    stop.set()


def nap(seconds):
    end = time.time() + seconds
    while True:
        if stop.is_set():
            say("stopping: the launcher cancelled")
            sys.exit(3)
        if time.time() >= end:
            return
        time.sleep(0.01)


if cfg.get("record"):
    with open(cfg["record"], "a") as f:
        f.write(json.dumps(args) + "\n")

threading.Thread(target=watch_input, daemon=True).start()
version = cfg.get("version", "1.5.0")
command = args[0] if args else ""
folder = args[1] if len(args) > 1 else "."

if command == "check":
    say("looking for releases newer than the one in %s" % folder)
    if cfg.get("clear_old"):
        import glob
        import shutil
        for old in glob.glob(os.path.join(folder, "update", "old-*")):
            shutil.rmtree(old, ignore_errors=True)
    nap(float(cfg.get("hold", 0)))
    what = cfg.get("check", "none")
    if what == "none":
        say("@update none")
    elif what == "out":
        size = cfg.get("size", 16787587)
        say("@update %s" % version + ("" if size is None else " %d" % size))
    elif what == "error":
        say("error: " + cfg.get("error", "the server did not answer"))
    sys.exit(int(cfg.get("check_exit", 0)))

if command == "fetch":
    want = args[2] if len(args) > 2 else version
    what = cfg.get("fetch", "ready")
    if what == "silent":
        sys.exit(int(cfg.get("fetch_exit", 1)))
    say("@stage 1 2 Downloading %s" % want)
    for pct in (10, 60, 100):
        say("@pct %d" % pct)
    say("downloading %s" % want)
    nap(float(cfg.get("hold", 0)))
    if what == "fail":
        say("error: " + cfg.get("error", "the server did not answer"))
        sys.exit(int(cfg.get("fetch_exit", 1)))
    say("@stage 2 2 Unpacking")
    new = os.path.join(folder, "update", "new")
    os.makedirs(new, exist_ok=True)
    for rel, text in cfg.get("files", {}).items():
        p = os.path.join(new, *rel.split("/"))
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w") as f:
            f.write(text)
    for rel in cfg.get("exec", []):
        os.chmod(os.path.join(new, *rel.split("/")), 0o755)
    with open(os.path.join(folder, "update", "ready.json"), "w") as f:
        f.write('{"version": "%s"}\n' % want)
    say("@ready %s" % want)
    sys.exit(0)

say("error: not a command: %s" % command)
sys.exit(2)
