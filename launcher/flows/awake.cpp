// The awake clock: SDL's ticks with long gaps between readings cut short.
#include "launcher/flows/awake.h"

awake_state awake;

Uint64 awake_at(awake_state *c, Uint64 ticks)
{
    // The first reading starts the clock at the ticks, or at 1 when they are 0, so zero keeps
    // meaning "not read yet". Each later gap counts as at most AWAKE_GAP_MAX_MS: a 5000 ms sleep
    // adds 1000.
    if (c->now_ms == 0) c->now_ms = ticks > 0 ? ticks : 1;
    else if (ticks > c->last_ticks) c->now_ms += SDL_min(ticks - c->last_ticks, (Uint64)AWAKE_GAP_MAX_MS);
    c->last_ticks = ticks;
    return c->now_ms;
}

Uint64 awake_now() { return awake_at(&awake, SDL_GetTicks()); }

bool awake_wait(bool (*busy)(), void (*pump)(), Uint64 limit_ms)
{
    Uint64 t0 = awake_now();
    while (busy()) {
        pump();
        // Asked again after pumping, so a child that ended while its output was read is not taken
        // for one that ran past the limit.
        if (!busy()) break;
        if (awake_now() - t0 > limit_ms) return false;
        SDL_Delay(20);
    }
    return true;
}
