// The two-PC memory beside the launcher (launcher-two-pc.txt): the last
// address, then the last choice. Any bytes leave an address of address
// characters only, cut to fit, and one of the three choices.
#include "fuzz_util.h"
#include "launcher/flows/play.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    play.two_choice = 0;
    SDL_strlcpy(play.two_last, "stale", sizeof play.two_last);
    // Exactly its size, not zero-ended, as the file's bytes arrive.
    char *text = (char *)malloc(size ? size : 1);
    memcpy(text, data, size);
    two_parse(text, size);
    free(text);
    size_t n = strnlen(play.two_last, sizeof play.two_last);
    FUZZ_CHECK(n < sizeof play.two_last);
    for (size_t i = 0; i < n; i++) FUZZ_CHECK(two_addr_char(play.two_last[i]));
    FUZZ_CHECK(play.two_choice >= 0 && play.two_choice <= 2);
    return 0;
}
