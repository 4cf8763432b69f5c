// Typed or pasted bytes into the popups' text fields: whatever arrives, each
// field keeps well-formed UTF-8 within its size and its kind's rule (digits
// only and six at most in the join code, printable ASCII in the address and
// the ring name, 31 bytes at most in a card's name), and what was there
// before stays its start. The first byte picks the field; the rest is typed
// in pieces split at zero bytes, one text event each.
#include "fuzz_util.h"
#include "launcher/base/numbers.h"
#include "launcher/shell/popups.h"
#include "settings/utf8.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int kinds[] = {POP_RENAME, POP_RING_NAME, POP_JOIN_ADDR, POP_JOIN_CODE};
    static const size_t caps[] = {32, 32, 64, 7};
    if (size < 1) return 0;
    int k = data[0] & 3;
    char *t = fuzz_text(data + 1, size - 1);
    const char *pieces[8];
    int n = fuzz_pieces(t, size - 1, pieces, 8);
    char buf[64] = "";
    for (int i = 0; i < n; i++) {
        char before[64];
        memcpy(before, buf, sizeof buf);
        text_append(kinds[k], buf, caps[k], pieces[i]);
        size_t len = strlen(buf);
        FUZZ_CHECK(len < caps[k]);
        FUZZ_CHECK(strncmp(buf, before, strlen(before)) == 0);
        FUZZ_CHECK(utf8_text(buf));
        for (size_t j = 0; j < len; j++) {
            unsigned char c = (unsigned char)buf[j];
            FUZZ_CHECK(c >= 32 && c != 127);
            if (kinds[k] == POP_JOIN_CODE) FUZZ_CHECK(c >= '0' && c <= '9');
            if (kinds[k] != POP_RENAME) FUZZ_CHECK(c < 127);
        }
        if (kinds[k] == POP_RENAME) FUZZ_CHECK(len <= 31);
        if (kinds[k] == POP_RING_NAME) FUZZ_CHECK(len <= 20);
    }
    free(t);
    return 0;
}
