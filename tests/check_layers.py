"""Checks that includes only point down the program's layers (the README's
layout): the models and the toolkit never reach up into the launcher, the
flows never include a page nor the shell's page state, no flow nor page
includes the main loop (the top of the shell, which nothing calls back up
into), and the shell reaches the pages only through the drawing (draw), the
frame (its timing) and input (route_event, quitting).
Usage: check_layers.py SOURCE_FOLDER; prints each wrong include, exits 1 if any."""
import os
import re
import sys

LOOP = "launcher/loop.h"
TOP = "the main loop is the top of the shell: nothing calls back up into it"
SHELL_PAGE_STATE = ["launcher/actions.h", "launcher/popups.h", "launcher/settings_page.h",
                    "launcher/settings_press.h", "launcher/shot.h"]
# (folder, includes that start with one of these are wrong there, why)
RULES = [
    ("platform/", ["ui/", "gpu/", "settings/", "cards/", "launcher/"], "platform/ sits under everything"),
    ("ui/", ["gpu/", "settings/", "cards/", "launcher/"], "the toolkit knows no pages and no models"),
    ("settings/", ["ui/", "gpu/", "cards/", "launcher/"], "a model never draws nor reads the pages' state"),
    ("cards/", ["ui/", "gpu/", "launcher/"], "a model never draws nor reads the pages' state"),
    ("gpu/", ["cards/", "launcher/"], "the renderer choice knows no launcher"),
    ("launcher/flows/", ["launcher/pages/"] + SHELL_PAGE_STATE,
     "a flow changes the page, focus or popup only through launcher/shell.h"),
    ("launcher/flows/", [LOOP], TOP),
    ("launcher/pages/", [LOOP], TOP),
]
# What the shell may include from the pages.
PAGES_FACE = ("launcher/pages/draw.h", "launcher/pages/frame.h", "launcher/pages/input.h")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def shell_rule(rel, inc):
    """The shell (launcher/ itself) may include from the pages only the drawing, the frame and input."""
    top = rel.count("/") == 1 and rel.startswith("launcher/")
    return top and inc.startswith("launcher/pages/") and inc not in PAGES_FACE


def main(top):
    wrong = []
    for folder in ("platform", "ui", "settings", "cards", "gpu", "launcher"):
        for dirpath, _, names in os.walk(os.path.join(top, folder)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, top).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    incs = INCLUDE.findall(f.read())
                for inc in incs:
                    for where, bad, why in RULES:
                        if rel.startswith(where) and inc.startswith(tuple(bad)):
                            wrong.append("%s includes %s: %s" % (rel, inc, why))
                    if shell_rule(rel, inc):
                        wrong.append("%s includes %s: the shell reaches the pages through draw and route_event"
                                     % (rel, inc))
    for w in wrong:
        print(w)
    if not wrong:
        print("includes point down the layers")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
