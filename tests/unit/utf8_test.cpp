// The one rule of well-formed UTF-8 that the text fields and the rename
// check share: each form's length and how far a broken one reaches (never
// over a byte that may start a good character), by a table of sequences at
// the edges of what is a character.
#include <gtest/gtest.h>

#include "settings/utf8.h"

namespace {

TEST(Utf8, CharactersAndWhatTheyCover)
{
    struct row { const char *what, *bytes; int len; size_t span; } rows[] = {
        {"ASCII", "a", 1, 1},
        {"the zero byte", "", 0, 0},
        {"U+0080, the first of two bytes", "\xC2\x80", 2, 2},
        {"U+07FF", "\xDF\xBF", 2, 2},
        {"U+0800, the first of three bytes", "\xE0\xA0\x80", 3, 3},
        {"U+D7FF, below the surrogates", "\xED\x9F\xBF", 3, 3},
        {"U+E000, above them", "\xEE\x80\x80", 3, 3},
        {"U+FFFF", "\xEF\xBF\xBF", 3, 3},
        {"U+10000, the first of four bytes", "\xF0\x90\x80\x80", 4, 4},
        {"U+10FFFF, the last", "\xF4\x8F\xBF\xBF", 4, 4},
        {"overlong '/' in two bytes", "\xC0\xAF", 0, 1},
        {"overlong in two bytes with C1", "\xC1\xBF", 0, 1},
        {"overlong '/' in three bytes", "\xE0\x80\xAF", 0, 1},
        {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", 0, 1},
        {"overlong '/' in four bytes", "\xF0\x80\x80\xAF", 0, 1},
        {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", 0, 1},
        {"a high surrogate", "\xED\xA0\x80", 0, 1},
        {"a low surrogate", "\xED\xBF\xBF", 0, 1},
        {"U+110000", "\xF4\x90\x80\x80", 0, 1},
        {"F5, past U+10FFFF whatever follows", "\xF5\x80\x80\x80", 0, 1},
        {"F7", "\xF7\xBF\xBF\xBF", 0, 1},
        {"a five-byte form's lead", "\xF8\x88\x80\x80\x80", 0, 1},
        {"a six-byte form's lead", "\xFC\x84\x80\x80\x80\x80", 0, 1},
        {"FE and FF", "\xFE\xFF", 0, 1},
        {"a stray continuation byte", "\x80" "a", 0, 1},
        {"a broken continuation stops before the byte that broke it", "\xE6\x97(", 0, 2},
        {"cut by the zero byte", "\xF0\x9F\x98", 0, 3},
        {"a lead byte alone", "\xC3", 0, 1},
        // The byte that breaks a character may start the next one: it is
        // never covered by the broken one.
        {"a lead byte before a letter", "\xC3" "B", 0, 1},
        {"half a four-byte form before a letter", "\xF0\x9F" "B", 0, 2},
        {"a lead byte before a whole two-byte form", "\xC3\xC3\xA9", 0, 1},
        {"half a three-byte form before a whole one", "\xE6\x97\xE6\x97\xA5", 0, 2},
        {"a second byte out of its lead's range", "\xF4\x90" "B", 0, 1},
    };
    for (auto &r : rows) {
        size_t span = 99;
        EXPECT_EQ(utf8_char(r.bytes, &span), r.len) << r.what;
        EXPECT_EQ(span, r.span) << r.what;
        EXPECT_EQ(utf8_char(r.bytes, nullptr), r.len) << r.what;
        EXPECT_EQ(utf8_text(r.bytes), r.len > 0 || !r.bytes[0]) << r.what;
    }
}

TEST(Utf8, WholeTexts)
{
    EXPECT_TRUE(utf8_text("Akira \xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x98\x80"));
    EXPECT_FALSE(utf8_text("Akira\xC0\xAF"));
    EXPECT_FALSE(utf8_text("\xED\xA0\x80" "Akira"));
    EXPECT_FALSE(utf8_text("Aki\xF8ra"));
}

} // namespace
