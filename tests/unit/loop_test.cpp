// How long the main loop sleeps: the wake-up promises for idle, a running
// child, the game, animations and pads.
#include "launcher/loop.h"

#include <gtest/gtest.h>

TEST(LoopTimeout, WakeUpsByWhatRuns)
{
    const Uint64 now = 5000000000ull, ms = 1000000ull;
    struct { loop_wait w; Uint32 want; } cases[] = {
        {{false, false, false, false, false, 0, 0}, 1000},          // idle: once a second
        {{true, false, false, false, false, 0, 0}, 50},             // a child runs
        {{false, true, true, false, false, 0, 0}, 100},             // the game runs, window hidden
        {{true, true, true, false, false, 0, 0}, 50},
        {{false, false, false, false, false, now + 20 * ms, 0}, 20}, // an animation is due
        {{false, false, false, false, false, now + 1500000, 0}, 2},  // rounded up to whole ms
        {{false, false, false, false, false, now - ms, 0}, 0},       // already due
        {{false, false, true, false, false, now + 20 * ms, 0}, 1000}, // hidden: no animation
        {{false, false, false, true, true, 0, 0}, 1000},            // a pad does not make more turns
    };
    for (auto &c : cases) EXPECT_EQ(loop_timeout_ms(c.w, now), c.want);
}

TEST(LoopTimeout, PadsAreReadAtAFramesPaceWhileUsedAndSlowerWhenLeftAlone)
{
    const Uint64 s = 1000000000ull, ms = 1000000ull, used = 10 * s;
    struct { loop_wait w; Uint64 now; Uint32 want; } cases[] = {
        {{false, false, false, true, true, 0, used}, used, 16},                // just used
        {{false, false, false, true, true, 0, used}, used + 1999 * ms, 16},
        {{false, false, false, true, true, 0, used}, used + 2 * s, 50},        // 2 s left alone
        {{false, false, false, true, true, 0, used}, used + 3600 * s, 50},
        {{false, false, false, true, true, 0, 0}, used, 50},                   // never used
        {{false, false, false, true, true, 0, used}, used - ms, 16},           // an event stamped after the turn began
        {{true, false, false, true, true, 0, used}, used + 5 * s, 50},         // a child runs: the same
        {{false, false, false, true, false, 0, used}, used, 0},                // no focus: at the turns
        {{false, false, true, true, true, 0, used}, used, 0},                  // hidden
        {{false, true, true, true, true, 0, used}, used, 0},                   // the game runs
        {{false, false, false, false, true, 0, used}, used, 0},                // no pad
    };
    for (auto &c : cases) EXPECT_EQ(loop_pad_pace_ms(c.w, c.now), c.want) << (c.now - used) / ms;
}
