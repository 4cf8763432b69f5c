// Simple case folding over the runs of settings/case_fold_table.h.
#include "settings/case_fold.h"

// Code points first, first + stride, ... last fold by adding step.
struct fold_run {
    Uint32 first, last;
    Sint32 step;
    Uint32 stride;
};

#include "settings/case_fold_table.h"

Uint32 case_fold(Uint32 c)
{
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    // The first run that ends at or after c.
    size_t lo = 0, hi = SDL_arraysize(FOLD_RUNS);
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (FOLD_RUNS[mid].last < c) lo = mid + 1;
        else hi = mid;
    }
    if (lo == SDL_arraysize(FOLD_RUNS)) return c;
    const fold_run &r = FOLD_RUNS[lo];
    if (c < r.first || (c - r.first) % r.stride != 0) return c;
    return (Uint32)((Sint64)c + r.step);
}
