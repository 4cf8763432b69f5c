// One engine for every held input that repeats (a direction or erase held on
// the pad, on the pad's keyboard and in the folder chooser): a first wait,
// then a steady pace, at the rates named here.
#pragma once
#include <SDL3/SDL.h>

// How a held input repeats: after first_ns, then every every_ns.
struct repeat_rate {
    Uint64 first_ns;
    Uint64 every_ns;
};
// A direction or erase held on a pad. 400 ms first, so that a tap (a pad's
// press lasts 100 to 250 ms) never moves twice; then 70 ms, about 14 moves a
// second, which the eye follows over the keys and the list's rows: at 25 a
// second the focus runs past the key or row wanted before the thumb lets go.
constexpr repeat_rate REPEAT_HELD = {400000000ull, 70000000ull};

// When an input held down at now first repeats.
Uint64 repeat_first(const repeat_rate &r, Uint64 now);
// Whether the held input repeats at now, its next repeat due at *at; when it
// does, *at becomes the next one. One repeat a turn at most, keeping the
// pace: after a stalled turn it does not run on by itself.
bool repeat_due(const repeat_rate &r, Uint64 *at, Uint64 now);
