// The awake clock: the time limits on children (a cancelled builder's 15
// seconds, the waits at the end of the run) count the time the launcher was
// awake, not the time a sleeping machine or a stopped launcher lost. SDL's
// tick clock runs on through a stop (and on some systems through a sleep),
// so a limit counted in it is long past at the first turn after the wake-up,
// and a child that was stopping as asked would be ended at once. The clock
// advances by the gaps between its readings, each counted as at most
// AWAKE_GAP_MAX_MS: the loop reads it every turn while a limit runs, and a
// turn never waits longer than that.
#pragma once
#include <SDL3/SDL.h>

enum { AWAKE_GAP_MAX_MS = 1000 };

struct awake_state {
    Uint64 last_ticks; // SDL's tick count at the last reading, 0 before the first
    Uint64 now_ms;     // the clock's time at the last reading, in milliseconds (1 or more once read)
};
extern awake_state awake;

// The clock's time now, advanced from the last reading by the gap since then.
Uint64 awake_now();
// The same for a clock c at SDL's tick count ticks.
Uint64 awake_at(awake_state *c, Uint64 ticks);

// Waits up to limit_ms of awake time for a child to end, reading its output
// every 20 ms; answers whether it ended.
bool awake_wait(bool (*busy)(), void (*pump)(), Uint64 limit_ms);
