// The held inputs' repeat engine (see repeat.h).
#include "launcher/pages/repeat.h"

#include "launcher/pages/meanings.h"

held_input held;

// With REPEAT_HELD, the first repeat comes 400 ms after the press.
Uint64 repeat_first(const repeat_rate &r, Uint64 now) { return now + r.first_ns; }

bool repeat_due(const repeat_rate &r, Uint64 *at, Uint64 now)
{
    if (now < *at) return false;
    *at += r.every_ns;
    // After a stall, the pace restarts from now instead of firing one repeat per turn. For
    // example, with at 1000 ms, now 1300 ms and a 70 ms step, at becomes 1070, which is still ≤
    // 1300, so it is set to 1370.
    if (*at <= now) *at = now + r.every_ns;
    return true;
}

void hold_start(int what, int by, SDL_JoystickID pad, Uint64 now)
{
    held.what = what;
    held.by = by;
    held.pad = pad;
    held.at = repeat_first(REPEAT_HELD, now);
}

void hold_release(int by)
{
    if (held.what && held.by == by) hold_stop();
}

void hold_stop() { held = held_input{}; }

int hold_due(Uint64 now)
{
    if (!held.what) return 0;
    // Stick holds are not checked against a pad button; they end only through hold_release or
    // hold_stop.
    if (held.by != HELD_BY_STICK_X && held.by != HELD_BY_STICK_Y) {
        SDL_Gamepad *g = SDL_GetGamepadFromID(held.pad);
        if (!g || !SDL_GetGamepadButton(g, (SDL_GamepadButton)held.by)) {
            hold_stop(); // let go, or the pad is gone
            return 0;
        }
    }
    return repeat_due(REPEAT_HELD, &held.at, now) ? held.what : 0;
}
