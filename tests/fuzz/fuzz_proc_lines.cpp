// The work child's output: the line gatherer and the line rules ("@stage",
// "@pct", "error: ", the Steam tool's and the picture run's lines). The first
// byte picks the kind of child, the second how the bytes arrive in pieces.
// The lines must be the same however the output is cut into reads, each at
// most 1023 bytes, without a line feed.
#include "fuzz_util.h"
#include "launcher/flows/build.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/steam.h"

static size_t line_hash[2], line_count[2];
static int pass;
static void (*rules)(const char *line); // the line rules of the kind picked

static void count_line(const char *line)
{
    // A child's zero byte ends the text the rules see, even at a line's start.
    size_t n = strlen(line);
    FUZZ_CHECK(n <= LINE_MAX_BYTES && !memchr(line, '\n', n));
    size_t h = line_hash[pass] * 1000003u + n;
    for (size_t i = 0; i < n; i++) h = h * 31u + (unsigned char)line[i];
    line_hash[pass] = h;
    line_count[pass]++;
}

static void real_line(const char *line)
{
    count_line(line);
    rules(line);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const child_kind *kinds[] = {nullptr, build_kind(false), build_kind(true), steam_kind(PROC_STEAM_ADD),
                                 steam_kind(PROC_STEAM_CHECK), steam_kind(PROC_ART)};
    if (size < 2) return 0;
    // Each input starts from a fresh state, so that a finding stands on its own.
    procs = proc_state{};
    steam = steam_state{};
    const child_kind *kind = kinds[data[0] % SDL_arraysize(kinds)];
    rules = kind ? kind->on_line : work_line;
    unsigned piece = data[1];
    const char *bytes = (const char *)data + 2;
    size_t n = size - 2;

    static line_gatherer g;
    // All at once, only counting.
    pass = 0;
    line_hash[0] = line_count[0] = 0;
    g.npartial = 0;
    gather_bytes(&g, bytes, n, count_line);
    gather_flush(&g, count_line);

    // In pieces of 1 to 256 bytes, through the real line rules.
    pass = 1;
    line_hash[1] = line_count[1] = 0;
    g.npartial = 0;
    for (size_t at = 0; at < n;) {
        size_t step = SDL_min((size_t)(piece % 256) + 1, n - at);
        gather_bytes(&g, bytes + at, step, real_line);
        at += step;
        piece = (piece * 1103515245u + 12345u) >> 8;
    }
    gather_flush(&g, real_line);
    FUZZ_CHECK(line_count[0] == line_count[1] && line_hash[0] == line_hash[1]);

    const proc_state &p = procs;
    FUZZ_CHECK(memchr(p.stage_text, 0, sizeof p.stage_text) && memchr(p.error_line, 0, sizeof p.error_line));
    FUZZ_CHECK(memchr(p.status_text, 0, sizeof p.status_text));
    return 0;
}
