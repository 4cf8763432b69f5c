// The small JSON reader and the release order. The input is cut at zero bytes
// into a JSON text, a key and three versions. The reader never writes past
// max characters and gives nothing when it finds nothing; the order is a
// strict order: never a version newer than itself, never both ways, and
// newer than newer is newer.
#include "fuzz_util.h"
#include "launcher/base/paths.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    size_t max = data[0] % 80;
    char *t = fuzz_text(data + 1, size - 1);
    const char *p[5];
    fuzz_pieces(t, size - 1, p, 5);

    // Exactly max + 1 bytes, so that one byte too many is caught.
    char *out = (char *)malloc(max + 1);
    bool found = json_string_value(p[0], p[1], out, max);
    FUZZ_CHECK(strlen(out) <= max);
    if (!found) FUZZ_CHECK(out[0] == 0);
    else FUZZ_CHECK(!strchr(out, '"'));
    free(out);

    const char *a = p[2], *b = p[3], *c = p[4];
    FUZZ_CHECK(!version_newer(a, a));
    FUZZ_CHECK(!(version_newer(a, b) && version_newer(b, a)));
    if (version_newer(a, b) && version_newer(b, c)) FUZZ_CHECK(version_newer(a, c));
    // Equal ranks stay equal to a third: the order has no ties that break it.
    if (!version_newer(a, b) && !version_newer(b, a))
        FUZZ_CHECK(version_newer(a, c) == version_newer(b, c) && version_newer(c, a) == version_newer(c, b));
    free(t);
    return 0;
}
