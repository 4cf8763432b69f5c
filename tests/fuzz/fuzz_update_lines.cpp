// The updater's output: its lines gathered (511 bytes at most) and read
// ("@update", "@stage", "@pct", "@ready", "error: "). The update state only
// ever takes the states those lines lead to, and its texts stay whole.
#include "fuzz_util.h"
#include "launcher/flows/updates.h"
#include "launcher/base/paths.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    SDL_strlcpy(paths.rel_version, "0.5.0", sizeof paths.rel_version);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each input starts from a fresh state, so that a finding stands on its own.
    updates = updates_state{};
    updates_state &u = updates;
    u.upd = UPD_CHECKING;
    static line_gatherer g;
    g.npartial = 0;
    g.longest = UPD_LINE_MAX;
    gather_bytes(&g, (const char *)data, size, upd_line);
    gather_bytes(&g, "\n", 1, upd_line); // the last line
    FUZZ_CHECK(u.upd == UPD_CHECKING || u.upd == UPD_NEWEST || u.upd == UPD_OUT || u.upd == UPD_READY);
    FUZZ_CHECK(memchr(u.upd_version, 0, sizeof u.upd_version) && memchr(u.upd_error, 0, sizeof u.upd_error));
    if (u.upd == UPD_OUT || u.upd == UPD_READY) FUZZ_CHECK(u.upd_version[0] && !strchr(u.upd_version, ' '));
    return 0;
}
