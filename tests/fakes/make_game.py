#!/usr/bin/env python3
"""A stand-in for the builder: speaks its protocol (the @stage and @pct lines,
"error: " lines, exit codes, build.json, stopping when its input ends) and does
what the test asks through the environment variable FAKE_BUILDER, a JSON object:

  stages      steps to report before finishing (default 2)
  delay       seconds per step (default 0.05)
  exit        exit code at the end (default 0); non-zero prints an error first
  error       the error line's text (default "disk full:")
  hold        seconds to wait after the steps, cancellable (default 0)
  hold_for    a file: after the steps, wait until it exists (cancellable)
  ignore_cancel  keep going when the input ends (default false)
  stop_delay  seconds its clean stop takes once the input ends (default 0)
  noise       print a 3000-byte line, CRLF lines, empty lines and a last
              line without a line feed (default false)
  flood       print this many lines as fast as possible (default 0)
  target      the build.json target (default "windows")
  record      a file to write the arguments and the environment mark into
  usage       a file to write its own CPU seconds into at its end
"""
import json
import os
import sys
import threading
import time

cfg = json.loads(os.environ.get("FAKE_BUILDER", "{}") or "{}")
args = sys.argv[1:]
out = sys.stdout
stop = threading.Event()


def say(text, end="\n"):
    out.write(text + end)
    out.flush()


def watch_input():
    # The descriptor itself: a buffered reader's lock held by this thread can
    # abort the interpreter's shutdown ("could not acquire lock for stdin").
    try:
        while os.read(0, 4096):
            pass
    except Exception:
        pass
    stop.set()


def finish(code):
    # os._exit: the thread blocked reading the input must not hold up the end
    out.flush()
    if cfg.get("usage"):
        import resource
        ru = resource.getrusage(resource.RUSAGE_SELF)
        with open(cfg["usage"], "w") as f:
            json.dump({"user": ru.ru_utime, "system": ru.ru_stime}, f)
    os._exit(code)


def cancelled():
    return stop.is_set() and not cfg.get("ignore_cancel")


def nap(seconds):
    end = time.time() + seconds
    while time.time() < end:
        if cancelled():
            say("stopping: the launcher cancelled")
            if cfg.get("stop_delay"):
                time.sleep(float(cfg["stop_delay"]))
                say("stopped cleanly")
            finish(3)
        time.sleep(0.01)


def value(flag):
    return args[args.index(flag) + 1] if flag in args and args.index(flag) + 1 < len(args) else None


def version():
    here = os.path.dirname(os.path.abspath(__file__))
    try:
        text = open(os.path.join(here, "corvabuild", "__init__.py")).read()
        return text.split('VERSION = "', 1)[1].split('"', 1)[0]
    except Exception:
        return "0"


if cfg.get("record"):
    with open(cfg["record"], "w") as f:
        json.dump({"args": args, "stdin_is_pipe": not os.isatty(0)}, f)

threading.Thread(target=watch_input, daemon=True).start()

if cfg.get("flood"):
    for i in range(int(cfg["flood"])):
        out.write("flood line %d of the builder's output\n" % i)
    out.flush()

if cfg.get("noise"):
    say("x" * 3000)
    say("with a carriage return\r")
    say("")
    say("")

stages = int(cfg.get("stages", 2))
for n in range(1, stages + 1):
    say("@stage %d %d Step %d" % (n, stages, n))
    for pct in (25, 50, 100):
        say("@pct %d" % pct)
        nap(float(cfg.get("delay", 0.05)) / 3)
    say("step %d done" % n)
nap(float(cfg.get("hold", 0)))
while cfg.get("hold_for") and not os.path.exists(cfg["hold_for"]):
    nap(0.01)

code = int(cfg.get("exit", 0))
if code:
    say("error: " + cfg.get("error", "disk full:"))
    finish(code)

dest = value("--out") or value("--update")
if dest:
    os.makedirs(dest, exist_ok=True)
    part = os.path.join(dest, "build.json.part")
    with open(part, "w") as f:
        f.write('{\n  "builder": "%s",\n  "target": "%s"\n}\n' % (version(), cfg.get("target", "windows")))
    os.replace(part, os.path.join(dest, "build.json"))
if cfg.get("noise"):
    say("the last line without a line feed", end="")
finish(0)
