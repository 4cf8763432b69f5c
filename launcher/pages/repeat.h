// One engine for every held input that repeats (a direction or erase held on
// the pad, on the pad's keyboard and in the folder chooser): what is held,
// a first wait, then a steady pace, at the rates named here.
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

// The input held now, one at a time.
struct held_input {
    int what = 0;           // the meaning it repeats (MEAN_ of meanings.h), 0 none
    int by = -1;            // the pad button holding it, or HELD_BY_STICK_X / _Y
    SDL_JoystickID pad = 0; // the pad holding it
    Uint64 at = 0;          // when it repeats next (ns)
};
extern held_input held;

// A meaning held from now by a pad button or the stick (the press itself
// has acted), repeating at REPEAT_HELD.
void hold_start(int what, int by, SDL_JoystickID pad, Uint64 now);
// The button or stick axis by let go: its hold ends.
void hold_release(int by);
void hold_stop();
// The meaning that repeats at now, else 0: when due and still held (a
// button is asked of its pad, so that a release lost with the pad ends it).
int hold_due(Uint64 now);
