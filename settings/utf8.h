// Well-formed UTF-8, the one rule for every typed text and every name that
// becomes a file's: a character is the shortest form of a code point up to
// U+10FFFF that is no surrogate, as SDL's own text events are. Keeps nothing.
#pragma once
#include <cstddef>

// The character at s: answers its length in bytes (1 to 4) when it is
// well-formed, else 0 (also for the zero byte). *span (may be null): the
// bytes it covers by the form of its first byte (110xxxxx two, 1110xxxx
// three, 11110xxx four, any other byte one), never past a zero byte; 0 at
// the zero byte.
int utf8_char(const char *s, size_t *span);

// Whether the whole text is well-formed.
bool utf8_text(const char *text);
