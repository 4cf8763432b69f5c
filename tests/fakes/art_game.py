#!/usr/bin/env python3
"""The fake game's picture mode (fake_game.py runs it): corva.exe --art FOLDER --log FILE
writes capsule.png, wide.png, hero.png and icon.png (small valid PNG files)
into FOLDER, its log into FILE, and prints bracketed log lines, only some of
which carry "art: ". Set by the environment variable FAKE_ART, a JSON object:

  exit     the exit code (default 0); non-zero makes no pictures
  skip     picture names not to write (default none)
  hold     seconds to wait before finishing (default 0)
  record   a file to which each run appends its arguments (JSON lines)
"""
import json
import os
import struct
import sys
import time
import zlib

cfg = json.loads(os.environ.get("FAKE_ART", "{}") or "{}")
args = sys.argv[1:]


def png(w, h):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + b"\x30\x50\x90" * w for _ in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def value(flag):
    return args[args.index(flag) + 1] if flag in args and args.index(flag) + 1 < len(args) else None


if cfg.get("record"):
    with open(cfg["record"], "a") as f:
        f.write(json.dumps(args) + "\n")

folder = value("--art")

log = open(value("--log"), "w") if value("--log") else None


def line(text):
    print(text, flush=True)
    if log:
        log.write(text + "\n")
        log.flush()


line("[0.01] renderer: vulkan on the first GPU")
line("[0.02] art: drawing the pictures into %s" % folder)
time.sleep(float(cfg.get("hold", 0)))
code = int(cfg.get("exit", 0))
if code:
    line("[0.30] art: the hero picture failed")
    sys.exit(code)
for name, (w, h) in (("capsule.png", (6, 9)), ("wide.png", (9, 4)), ("hero.png", (19, 6)), ("icon.png", (4, 4))):
    if name in cfg.get("skip", []):
        continue
    with open(os.path.join(folder, name), "wb") as f:
        f.write(png(w, h))
    line("[0.20] wrote %s" % name)
line("[0.40] art: four pictures made")
sys.exit(0)
