// The updater's output: its lines gathered (511 bytes at most) and read
// ("@update", "@stage", "@pct", "@ready", "error: "). The update state only
// ever takes the states those lines lead to, and its texts stay whole.
#include "fuzz_util.h"
#include "launcher/flows/updates.h"
#include "launcher/paths.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    SDL_strlcpy(rel_version, "0.5.0", sizeof rel_version);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    upd = UPD_CHECKING;
    upd_version[0] = 0;
    upd_error[0] = 0;
    upd_bytes((const char *)data, size);
    upd_bytes("\n", 1); // the last line, and nothing left for the next input
    FUZZ_CHECK(upd == UPD_CHECKING || upd == UPD_NEWEST || upd == UPD_OUT || upd == UPD_READY);
    FUZZ_CHECK(memchr(upd_version, 0, sizeof upd_version) && memchr(upd_error, 0, sizeof upd_error));
    if (upd == UPD_OUT || upd == UPD_READY) FUZZ_CHECK(upd_version[0] && !strchr(upd_version, ' '));
    return 0;
}
