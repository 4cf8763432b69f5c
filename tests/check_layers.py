"""Checks that includes only point down the program's layers (the README's
layout): the models and the toolkit never reach up into the launcher; within
the launcher every file stands on a layer, and includes only files of the
layers below it (files of one layer include each other only inside flows/
and pages/, the rooms of one concern on one floor); the start and the loop,
above the pages, reach them only through the drawing (draw), the frame (its
timing) and input (route_event, quitting).
Usage: check_layers.py SOURCE_FOLDER; prints each wrong include, exits 1 if any."""
import os
import re
import sys

# (folder, includes that start with one of these are wrong there, why)
RULES = [
    ("platform/", ["ui/", "gpu/", "settings/", "cards/", "launcher/"], "platform/ sits under everything"),
    ("ui/", ["gpu/", "settings/", "cards/", "launcher/"], "the toolkit knows no pages and no models"),
    ("settings/", ["ui/", "gpu/", "cards/", "launcher/"], "a model never draws nor reads the pages' state"),
    ("cards/", ["ui/", "gpu/", "launcher/"], "a model never draws nor reads the pages' state"),
    ("gpu/", ["cards/", "launcher/"], "the renderer choice knows no launcher"),
]

# The launcher's layers from the ground up: what every room stands on (the
# numbers, the command line, the log, the paths, then start-up's window and
# lock); the flows; the shell (its state, the popups and the Settings page's
# operations, the actions' table); the pages; the loop; the screenshot run;
# the start. A file is named without its folder and extension, or (the
# flows, the pages) by its folder, so that the table holds wherever the
# files stand.
LAYERS = [
    ({"numbers", "cmdline", "log", "paths"}, "what every room stands on"),
    ({"startup"}, "start-up's window and lock"),
    ({"flows/"}, "the flows"),
    ({"settings_page", "shell"}, "the shell's state"),
    ({"popups", "settings_press"}, "the popups and the Settings page's operations"),
    ({"actions"}, "the actions' table"),
    ({"pages/"}, "the pages"),
    ({"loop"}, "the main loop"),
    ({"shot"}, "the screenshot run, whose script the loop's step takes"),
    ({"main"}, "the start"),
]
PEERS = ("flows/", "pages/")
PAGES = LAYERS.index(next(l for l in LAYERS if "pages/" in l[0]))
# What the layers above the pages may include from them.
PAGES_FACE = ("draw", "frame", "input")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_name(rel):
    """The layer table's name of a launcher file: its folder for the flows and the pages, else its stem."""
    parts = rel.split("/")
    for peer in PEERS:
        if peer[:-1] in parts[1:-1]:
            return peer
    return os.path.splitext(parts[-1])[0]


def layer_of(rel):
    name = layer_name(rel)
    for i, (names, _) in enumerate(LAYERS):
        if name in names:
            return i
    return -1


def launcher_rule(rel, inc):
    """Why including inc from rel (both in launcher/) breaks the layers, or None."""
    mine, theirs = layer_of(rel), layer_of(inc)
    if mine < 0:
        return "%s stands on no layer: give it one in tests/check_layers.py" % rel
    if theirs < 0:
        return None  # reported at its own file
    if theirs > mine:
        return "%s (%s) lies above %s (%s)" % (inc, LAYERS[theirs][1], rel, LAYERS[mine][1])
    if theirs == mine:
        own = os.path.splitext(os.path.basename(inc))[0] == os.path.splitext(os.path.basename(rel))[0]
        if not own and layer_name(rel) not in PEERS:
            return "%s and %s stand on one layer (%s): neither includes the other" % (rel, inc, LAYERS[mine][1])
    if mine > PAGES and theirs == PAGES and os.path.splitext(os.path.basename(inc))[0] not in PAGES_FACE:
        return "the loop and the start reach the pages only through draw, frame and input"
    return None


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
                if rel.startswith("launcher/") and layer_of(rel) < 0:
                    wrong.append("%s stands on no layer: give it one in tests/check_layers.py" % rel)
                for inc in incs:
                    for where, bad, why in RULES:
                        if rel.startswith(where) and inc.startswith(tuple(bad)):
                            wrong.append("%s includes %s: %s" % (rel, inc, why))
                    if rel.startswith("launcher/") and inc.startswith("launcher/"):
                        why = launcher_rule(rel, inc)
                        if why and layer_of(rel) >= 0:
                            wrong.append("%s includes %s: %s" % (rel, inc, why))
    for w in wrong:
        print(w)
    if not wrong:
        print("includes point down the layers")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
