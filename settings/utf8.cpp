// The well-formed UTF-8 rule of settings/utf8.h.
#include "settings/utf8.h"

// The range the byte after a lead byte must lie in: it rules out the
// overlong forms (E0 80-9F, F0 80-8F), the surrogates (ED A0-BF) and what
// lies past U+10FFFF (F4 90-BF); the later bytes are any of 80-BF.
static bool second_ok(unsigned char lead, unsigned char c)
{
    if (lead == 0xE0) return c >= 0xA0 && c <= 0xBF;
    if (lead == 0xED) return c >= 0x80 && c <= 0x9F;
    if (lead == 0xF0) return c >= 0x90 && c <= 0xBF;
    if (lead == 0xF4) return c >= 0x80 && c <= 0x8F;
    return (c & 0xC0) == 0x80;
}

int utf8_char(const char *s, size_t *span)
{
    const unsigned char *p = (const unsigned char *)s;
    unsigned char b = p[0];
    if (b == 0) {
        if (span) *span = 0;
        return 0;
    }
    // C0, C1 and F5 to FF never start a character; neither does a
    // continuation byte. Each goes alone.
    size_t n = b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
    if (n <= 1) {
        if (span) *span = 1;
        return (int)n;
    }
    // A broken character covers its lead byte and the bytes that still went
    // on with it, and no more: the byte that broke it may start the next one.
    size_t got = 1;
    while (got < n && (got == 1 ? second_ok(b, p[1]) : (p[got] & 0xC0) == 0x80)) got++;
    if (span) *span = got;
    return got == n ? (int)n : 0;
}

bool utf8_text(const char *text)
{
    const char *p = text;
    while (*p) {
        int n = utf8_char(p, nullptr);
        if (!n) return false;
        p += n;
    }
    return true;
}
