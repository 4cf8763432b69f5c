"""The pad's keyboard of the text popups as a player with a pad alone uses it:
the keys of each field as the launcher lays them out (rows of letters
centred in the grid's columns, then the row of shift, pages, space and
erase), and the --shot-keys pad words (pad:NAME) that walk the focus to each
character of a text and type it, turning pages and pressing shift on the way."""

# Small letters of each page, rows one space apart, as the launcher draws them.
LATIN = ["1 2 3 4 5 6 7 8 9 0 -", "q w e r t y u i o p '", "a s d f g h j k l . ,", "z x c v b n m ! & _ +"]
ACCENTED = ["à á â ä ã å æ ç è é ê", "ë ì í î ï ñ ò ó ô ö õ", "ø œ ù ú û ü ý ÿ ð þ ß", "ł ś ź ż ą ę č ř š ž ğ"]
GREEK = ["α β γ δ ε ζ η θ ι κ λ", "μ ν ξ ο π ρ σ ς τ υ φ", "χ ψ ω ά έ ή ί ό ύ ώ", "ϊ ϋ ΐ ΰ"]
CYRILLIC = ["а б в г д е ё ж з и й", "к л м н о п р с т у ф", "х ц ч ш щ ъ ы ь э ю я", "і ї є ґ ў ј љ њ ћ ђ џ"]
ADDRESS = ["1 2 3 4 5 6 7 8 9 0 .", "q w e r t y u i o p :", "a s d f g h j k l [ ]", "z x c v b n m - _ %"]
DIGITS = ["1 2 3", "4 5 6", "7 8 9"]

# (columns, pages, last row as (what, columns wide)); "0" on the digit pad is a key of the last row.
NAME = (11, [LATIN, ACCENTED, GREEK, CYRILLIC, None], [("shift", 2), ("page", 2), ("space", 4), ("erase", 3)])
RING = (11, [LATIN, None], [("shift", 2), ("page", 2), ("space", 4), ("erase", 3)])
HOST = (11, [ADDRESS], [("shift", 3), ("erase", 3)])
CODE = (3, [DIGITS], [("0", 2), ("erase", 1)])


class Keyboard:
    """Where the focus is on a field's keyboard (it starts on the first key of
    the first page), and the words that type a text from there."""

    def __init__(self, layout):
        self.cols, self.pages, self.last = layout
        self.page, self.row, self.at = 0, 0, 0

    def rows(self):
        """Each row's keys as (text, left column, width); the marks' pages are
        never used here, so stand as one row."""
        letters = self.pages[self.page] or ["x"]
        rows = []
        for line in letters:
            keys = line.split(" ")
            start = (self.cols - len(keys)) / 2
            rows.append([(k, start + i, 1) for i, k in enumerate(keys)])
        left = (self.cols - sum(w for _, w in self.last)) / 2
        last = []
        for what, w in self.last:
            last.append((what, left, w))
            left += w
        rows.append(last)
        return rows

    def move_vertical(self, dy):
        rows = self.rows()
        text, col, span = rows[self.row][self.at]
        centre = col + span / 2
        to = (self.row + dy) % len(rows)
        best, best_d = 0, 1e9
        for i, (_, c, s) in enumerate(rows[to]):
            d = abs(c + s / 2 - centre)
            if d < best_d - 0.01:
                best, best_d = i, d
        self.row, self.at = to, best

    def walk(self, row, at):
        """The words that move the focus to (row, at), down or up, then along."""
        words = []
        n = len(self.rows())
        down = (row - self.row) % n
        step, word = (1, "pad:dpdown") if down <= n - down else (-1, "pad:dpup")
        while self.row != row:
            self.move_vertical(step)
            words.append(word)
        keys = len(self.rows()[row])
        right = (at - self.at) % keys
        if right <= keys - right:
            words += ["pad:dpright"] * right
        else:
            words += ["pad:dpleft"] * (keys - right)
        self.at = at
        return words

    def find(self, ch):
        """The page, row and place of a character's key (its small letter)."""
        for p, letters in enumerate(self.pages):
            for r, line in enumerate(letters or []):
                keys = line.split(" ")
                if ch in keys:
                    return p, r, keys.index(ch)
        for i, (what, _) in enumerate(self.last):
            if what == ch:
                return self.page, len(self.rows()) - 1, i
        raise KeyError(ch)

    def type(self, text):
        """The words that type text: a space with the pad's north button, a
        capital with shift (the left shoulder) first, another page with the
        right shoulder (the focus keeps its row and place, or the last row)."""
        words = []
        for ch in text:
            if ch == " ":
                words.append("pad:north")
                continue
            small = ch.lower() if ch.lower() != ch else ch
            page, row, at = self.find(small)
            while self.page != page:
                last = self.row == len(self.rows()) - 1
                self.page = (self.page + 1) % len(self.pages)
                if last or self.row >= len(self.rows()):
                    self.row = len(self.rows()) - 1
                self.at = min(self.at, len(self.rows()[self.row]) - 1)
                words.append("pad:rightshoulder")
            if small != ch:
                words.append("pad:leftshoulder")
            words += self.walk(row, at)
            words.append("pad:south")
        return words
