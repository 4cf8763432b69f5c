// The folder chooser's order of names, which its sort leans on: for any three
// names (the input split at zero bytes), never a before b, b before c and c
// before a; never a before b and b before a; a name equal only to itself.
// And the three sorted, in every order they may come in, come out the same.
#include "fuzz_util.h"
#include "launcher/flows/chooser.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    return 0;
}

static const char *names[3];

static int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }
static int by_name(int a, int b) { return natural_cmp(names[a], names[b]); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    char *t = fuzz_text(data, size);
    fuzz_pieces(t, size, names, 3);
    for (int i = 0; i < 3; i++) {
        FUZZ_CHECK(natural_cmp(names[i], names[i]) == 0);
        for (int j = 0; j < 3; j++) {
            int ab = sign(natural_cmp(names[i], names[j]));
            FUZZ_CHECK(ab == -sign(natural_cmp(names[j], names[i])));
            FUZZ_CHECK((ab == 0) == (strcmp(names[i], names[j]) == 0));
            for (int k = 0; k < 3; k++)
                if (ab < 0 && natural_cmp(names[j], names[k]) < 0) FUZZ_CHECK(natural_cmp(names[i], names[k]) < 0);
        }
    }
    static const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const char *first[3] = {};
    for (const auto &o : orders) {
        int items[3] = {o[0], o[1], o[2]}, scratch[3];
        chooser_sort(items, 3, scratch, by_name);
        for (int i = 0; i < 3; i++) {
            if (!first[i]) first[i] = names[items[i]];
            FUZZ_CHECK(strcmp(first[i], names[items[i]]) == 0);
        }
    }
    free(t);
    return 0;
}
