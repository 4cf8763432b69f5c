// The well-formed UTF-8 rule of settings/utf8.h.
#include "settings/utf8.h"

int utf8_char(const char *s, size_t *span)
{
    const unsigned char *p = (const unsigned char *)s;
    unsigned char b = p[0];
    size_t n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    size_t got = 0;
    while (got < n && p[got]) got++;
    if (span) *span = got;
    if (b == 0 || got < n) return 0;
    if (n == 1) return b < 0x80 ? 1 : 0; // a stray continuation, or 0xF8 to 0xFF
    for (size_t i = 1; i < n; i++)
        if ((p[i] & 0xC0) != 0x80) return 0;
    // The second byte's range rules out the overlong forms (C0, C1, E0 80-9F,
    // F0 80-8F), the surrogates (ED A0-BF) and what lies past U+10FFFF (F4
    // 90-BF, F5 to F7).
    unsigned char c = p[1];
    if (b < 0xC2 || (b == 0xE0 && c < 0xA0) || (b == 0xED && c >= 0xA0) || (b == 0xF0 && c < 0x90) ||
        (b == 0xF4 && c >= 0x90) || b > 0xF4)
        return 0;
    return (int)n;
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
