// The held inputs' repeat engine (see repeat.h).
#include "launcher/pages/repeat.h"

Uint64 repeat_first(const repeat_rate &r, Uint64 now) { return now + r.first_ns; }

bool repeat_due(const repeat_rate &r, Uint64 *at, Uint64 now)
{
    if (now < *at) return false;
    *at += r.every_ns;
    if (*at <= now) *at = now + r.every_ns;
    return true;
}
