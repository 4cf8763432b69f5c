// What the fuzz targets share: SDL kept quiet (a reader's log lines would
// drown libFuzzer's own), the input as a zero-ended copy of exactly its size
// (so that a read past it is caught), and a check that stops the run.
#pragma once
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static void fuzz_no_log(void *, int, SDL_LogPriority, const char *) {}

static inline void fuzz_quiet()
{
    SDL_SetLogOutputFunction(fuzz_no_log, nullptr);
}

// A zero-ended heap copy of the input, freed by the caller with free().
static inline char *fuzz_text(const uint8_t *data, size_t size)
{
    char *t = (char *)malloc(size + 1);
    if (size) memcpy(t, data, size);
    t[size] = 0;
    return t;
}

// A broken rule is a finding: say which and stop, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                           \
    do {                                                                           \
        if (!(cond)) {                                                             \
            fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            abort();                                                               \
        }                                                                          \
    } while (0)

// Splits the input at zero bytes into up to n zero-ended pieces (missing ones
// are empty); the pieces point into t, a zero-ended copy.
static inline int fuzz_pieces(char *t, size_t size, const char **pieces, int n)
{
    int k = 0;
    const char *p = t, *end = t + size;
    for (; k < n; k++) {
        pieces[k] = p;
        if (p < end) p += strlen(p) + 1;
        if (p > end) p = end;
    }
    return k;
}
