"""The pad's keyboard of the text popups as a player with a pad alone uses it,
and the --shot-keys pad words (pad:NAME) that walk the focus to each
character of a text and type it, turning pages and pressing shift on the way.
The keys, and where each pad move takes the focus, are the launcher's own:
its driven test build prints them (--keyboard-layouts), so that this model
cannot disagree with the keyboard it drives."""
import functools
import json
import os
import subprocess
from collections import deque

# The text fields, by the names of the printed layouts.
NAME, RING, HOST, CODE = "name", "ring", "host", "code"

# The pad words of the focus moves.
MOVES = (("up", "pad:dpup"), ("down", "pad:dpdown"), ("left", "pad:dpleft"), ("right", "pad:dpright"))


@functools.lru_cache(maxsize=None)
def layouts():
    """Each field's pages: rows of keys, each key a dict with its kind
    ("char", "shift", "page", "space", "erase"), its small and capital text,
    and the [page, row, place] each move and the next page lead to."""
    driven = os.environ.get("CORVA_TEST_DRIVEN", "")
    if not driven or not os.path.exists(driven):
        raise RuntimeError("the driven launcher, which prints the keyboard's layouts, is missing: %r" % driven)
    out = subprocess.run([driven, "--keyboard-layouts"], stdout=subprocess.PIPE, check=True, timeout=60).stdout
    return json.loads(out.decode("utf-8"))


class Keyboard:
    """Where the focus is on a field's keyboard (it starts on the first key of
    the first page), and the words that type a text from there."""

    def __init__(self, field):
        self.pages = layouts()[field]
        self.page, self.row, self.at = 0, 0, 0

    def key(self, page, row, at):
        return self.pages[page][row][at]

    def find(self, ch):
        """The page, row and place of the key that types ch, and whether it
        needs shift; the page shown first, then the others in turn."""
        n = len(self.pages)
        for p in [(self.page + k) % n for k in range(n)]:
            for r, keys in enumerate(self.pages[p]):
                for i, k in enumerate(keys):
                    if k["kind"] == "char" and k["small"] == ch:
                        return p, r, i, False
            for r, keys in enumerate(self.pages[p]):
                for i, k in enumerate(keys):
                    if k["kind"] == "char" and k["capital"] == ch:
                        return p, r, i, True
        raise KeyError(ch)

    def walk(self, row, at):
        """The fewest moves from the focus to (row, at) on the page shown, by
        the launcher's own moves."""
        start = (self.row, self.at)
        seen = {start: []}
        todo = deque([start])
        while todo:
            here = todo.popleft()
            if here == (row, at):
                break
            key = self.key(self.page, *here)
            for move, word in MOVES:
                _, r, i = key[move]
                if (r, i) not in seen:
                    seen[(r, i)] = seen[here] + [word]
                    todo.append((r, i))
        if (row, at) not in seen:
            raise KeyError("no way to key %d, %d" % (row, at))
        self.row, self.at = row, at
        return seen[(row, at)]

    def type(self, text):
        """The words that type text: a space with the pad's north button, a
        capital with shift (the left shoulder) first, another page with the
        right shoulder (the focus goes where the launcher puts it)."""
        words = []
        for ch in text:
            if ch == " ":
                words.append("pad:north")
                continue
            page, row, at, shift = self.find(ch)
            while self.page != page:
                self.page, self.row, self.at = self.key(self.page, self.row, self.at)["next_page"]
                words.append("pad:rightshoulder")
            if shift:
                words.append("pad:leftshoulder")
            words += self.walk(row, at)
            words.append("pad:south")
        return words
