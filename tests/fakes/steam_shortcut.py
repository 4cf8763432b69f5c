#!/usr/bin/env python3
"""A stand-in for the Steam tool (tools/steam_shortcut.py add EXE [--dry-run]
[--art DIR]), set by the environment variable FAKE_STEAM, a JSON object:

  running    a file: while it exists Steam is running (both runs end with 3)
  dry        the dry run's exit code when Steam is not running (default 0)
  add        the real run's exit code when Steam is not running (default 0)
  error      the text of the "error: " line a failing run prints
  proton     the real run says "compat tool proton_9 set" (default false)
  quiet      a failing real run prints nothing at all (default false)
  record     a file to which each run appends its arguments (JSON lines)
  slow       seconds each run takes before it answers (default 0)
"""
import json
import os
import sys
import time

cfg = json.loads(os.environ.get("FAKE_STEAM", "{}") or "{}")
args = sys.argv[1:]


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


if cfg.get("record"):
    with open(cfg["record"], "a") as f:
        f.write(json.dumps(args) + "\n")

dry = "--dry-run" in args
time.sleep(float(cfg.get("slow", 0)))
if cfg.get("running") and os.path.exists(cfg["running"]):
    say("Steam is running: close it first")
    sys.exit(3)
code = int(cfg.get("dry" if dry else "add", 0))
if dry:
    if code:
        if cfg.get("error"):
            say("error: " + cfg["error"])
        sys.exit(code)
    say("Steam is closed: the shortcut can be added")
    sys.exit(0)
if code and cfg.get("quiet"):
    sys.exit(code)
say("finding Steam's library")
if "--art" in args:
    say("pictures from %s" % args[args.index("--art") + 1])
if cfg.get("proton"):
    say("compat tool proton_9 set")
if code:
    say("error: " + cfg.get("error", "shortcuts.vdf is damaged"))
    sys.exit(code)
say("added the shortcut")
sys.exit(0)
