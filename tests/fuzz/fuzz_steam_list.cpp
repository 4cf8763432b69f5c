// Steam's pad list: any text fills the 8 slots without harm; a slot the text
// never opened stays empty, and every name stays whole.
#include "fuzz_util.h"
#include "ui/pads.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    steam_slot slots[STEAM_SLOTS];
    memset(slots, 0x5A, sizeof slots); // cleared by the parse, whatever was there
    // Exactly its size, not zero-ended, as the file's bytes arrive.
    char *text = (char *)malloc(size ? size : 1);
    memcpy(text, data, size);
    steam_list_parse(text, size, slots);
    free(text);
    bool opened = memmem(data, size, "[slot ", 6) != nullptr;
    for (int k = 0; k < STEAM_SLOTS; k++) {
        const steam_slot &s = slots[k];
        FUZZ_CHECK(s.present == 0 || s.present == 1);
        FUZZ_CHECK(memchr(s.name, 0, sizeof s.name));
        if (!s.present) FUZZ_CHECK(s.vendor == 0 && s.product == 0 && s.type == 0 && s.name[0] == 0);
        if (!opened) FUZZ_CHECK(!s.present);
    }
    return 0;
}
