// The game's settings file: any bytes are read without harm, every complaint
// is one bounded line, and what was read survives saves: every number read
// comes back from the saved file, and a file the launcher saved reads back
// as exactly what was saved, but for inputs the file cannot carry. (Texts may
// change at their first save: a name cut to fit can lose the blanks at its
// end, a GPU named "auto" means auto.)
#include "fuzz_util.h"
#include "settings/settings.h"

static void check_line(const char *line)
{
    FUZZ_CHECK(strlen(line) < 300);
}

static void check_binding(const binding &b)
{
    for (int k = 0; k < BINDING_SLOTS; k++) FUZZ_CHECK(memchr(b.slot[k], 0, BINDING_NAME));
}

static bool same_numbers(const settings &a, const settings &b)
{
    const int ia[] = {a.coins, a.fullscreen, a.window, a.picture, a.filter, a.renderer, a.scale,
                      a.sound, a.volume, a.cards, a.network, a.region, a.latency};
    const int ib[] = {b.coins, b.fullscreen, b.window, b.picture, b.filter, b.renderer, b.scale,
                      b.sound, b.volume, b.cards, b.network, b.region, b.latency};
    return memcmp(ia, ib, sizeof ia) == 0;
}

// Whether the file can carry a binding: each name without a comma or a "#"
// (they split the value or start a comment) and without blanks at its ends,
// and not the single name "-" (which the file reads as none). SDL's names of
// the comma, "#" and minus keys are such names.
static bool carried(const binding &b)
{
    if (!strcmp(b.slot[0], "-") && !b.slot[1][0]) return false;
    for (int j = 0; j < BINDING_SLOTS; j++) {
        const char *n = b.slot[j];
        size_t len = strlen(n);
        if (strpbrk(n, ",#\r\n")) return false;
        if (len && (n[0] == ' ' || n[0] == '\t' || n[len - 1] == ' ' || n[len - 1] == '\t')) return false;
    }
    return true;
}

// Field by field: bytes after a text's end are not part of the record.
static bool same(const settings &a, const settings &b)
{
    if (!same_numbers(a, b)) return false;
    if (strcmp(a.gpu, b.gpu) || strcmp(a.display, b.display) || strcmp(a.card1, b.card1) ||
        strcmp(a.card2, b.card2))
        return false;
    const binding *la[3] = {a.key1, a.key2, a.pad}, *lb[3] = {b.key1, b.key2, b.pad};
    for (int k = 0; k < 3; k++)
        for (int i = 0; i < SETTINGS_ACTIONS; i++)
            for (int j = 0; j < BINDING_SLOTS && carried(la[k][i]); j++)
                if (strcmp(la[k][i].slot[j], lb[k][i].slot[j])) return false;
    return true;
}

// Saves s and reads the saved text into out.
static void save_and_read(const settings &s, settings *out)
{
    size_t len = 0;
    const char *saved = settings_text(&s, &len);
    FUZZ_CHECK(saved);
    char *copy = fuzz_text((const uint8_t *)saved, len);
    settings_defaults(out);
    settings_parse(out, copy, len, "fuzz/saved.txt", check_line);
    free(copy);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static settings first, saved, again;
    char *text = fuzz_text(data, size);
    settings_defaults(&first);
    settings_parse(&first, text, size, "fuzz/settings.txt", check_line);
    free(text);

    FUZZ_CHECK(memchr(first.gpu, 0, sizeof first.gpu) && memchr(first.display, 0, sizeof first.display));
    FUZZ_CHECK(memchr(first.card1, 0, sizeof first.card1) && memchr(first.card2, 0, sizeof first.card2));
    for (int a = 0; a < SETTINGS_ACTIONS; a++) {
        check_binding(first.key1[a]);
        check_binding(first.key2[a]);
        check_binding(first.pad[a]);
    }

    save_and_read(first, &saved);
    FUZZ_CHECK(same_numbers(first, saved));
    save_and_read(saved, &again);
    FUZZ_CHECK(same(saved, again));
    return 0;
}
