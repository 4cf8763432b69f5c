// Well-formed UTF-8, the one rule for every typed text and every name that
// becomes a file's: a character is the shortest form of a code point up to
// U+10FFFF that is no surrogate, as SDL's own text events are. Keeps nothing.
#pragma once
#include <cstddef>

// The character at s: answers its length in bytes (1 to 4) when it is
// well-formed, else 0 (also for the zero byte). *span (may be null): the
// bytes to step over, 0 at the zero byte. For a broken character that is
// its lead byte and the bytes that still went on with it (the longest start
// of a well-formed character, at least one byte), so the byte that broke it,
// which may begin a good character, is looked at again.
int utf8_char(const char *s, size_t *span);

// Whether the whole text is well-formed.
bool utf8_text(const char *text);
