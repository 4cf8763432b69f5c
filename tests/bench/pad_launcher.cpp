// A benchmark and test build of the launcher with SDL virtual gamepads
// attached at start, to measure the idle wake-ups with pads connected and to
// watch the Steam Input twins in the real loop. The shipped program has no
// such option.
//
//   CORVA_BENCH_PADS   the pads, "vvvv:pppp" each, comma-separated (default
//                      054c:05c4, one PS4 pad as SDL's database knows it)
//   CORVA_BENCH_PULL_MS  when set, every pad pulls its left trigger all the
//                      way that many ms after start (and holds it); the log
//                      says "bench pads: the triggers are pulled" then, so a
//                      test can close the launcher after their events
//   CORVA_BENCH_PRESSES  "COUNT,QUIET_MS": the first pad presses the d-pad
//                      (down, then up, in turn) COUNT times, each after
//                      QUIET_MS without input, and writes to the file
//                      CORVA_BENCH_PRESS_LOG one line a press: "press N read
//                      R focus F", R the ms from the press to the loop
//                      reading it, F the ms to the first reading of the pads
//                      after the focus moved (the frame that shows it drawn)
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include "launcher/base/log.h"
#include "launcher/shell/shell.h"

#include "../unit/virtual_pad.h"

namespace {

enum { MAX_PADS = 16 };

struct bench_pad {
    SDL_JoystickID id;
};
bench_pad pads[MAX_PADS];
int npads;
Uint64 pull_at; // 0: never
bool pulled_said;

// The presses: all times in ns of SDL's clock.
struct press_plan {
    int count, quiet_ms, done;
    Uint64 due;      // when the next press happens, 0 while one is held
    Uint64 pressed;  // when the held one happened
    int focus_was;
    SDL_GamepadButton button;
    double read_ms;
    SDL_IOStream *log;
} presses;

// The virtual pad's hardware: the button goes down at its time, whether or
// not anyone reads the pad then; the loop sees it at its next reading.
void press_step(SDL_Joystick *j)
{
    press_plan &p = presses;
    Uint64 now = SDL_GetTicksNS();
    if (p.due && now >= p.due) {
        p.pressed = p.due;
        p.due = 0;
        p.read_ms = (double)(now - p.pressed) / 1e6;
        p.focus_was = shell.focus;
        SDL_SetJoystickVirtualButton(j, p.button, true);
    } else if (!p.due && p.pressed && shell.focus != p.focus_was) {
        double focus_ms = (double)(now - p.pressed) / 1e6;
        SDL_SetJoystickVirtualButton(j, p.button, false);
        SDL_IOprintf(p.log, "press %d read %.2f focus %.2f\n", p.done + 1, p.read_ms, focus_ms);
        SDL_FlushIO(p.log);
        p.pressed = 0;
        p.button = p.button == SDL_GAMEPAD_BUTTON_DPAD_DOWN ? SDL_GAMEPAD_BUTTON_DPAD_UP : SDL_GAMEPAD_BUTTON_DPAD_DOWN;
        if (++p.done < p.count) p.due = now + (Uint64)p.quiet_ms * 1000000ull;
    }
}

// Called by SDL when it reads the pads, on the loop's thread.
void SDLCALL update(void *userdata)
{
    bench_pad *me = (bench_pad *)userdata;
    if (presses.log && me == &pads[0]) press_step(SDL_GetJoystickFromID(me->id));
    if (!pull_at) return;
    bench_pad *p = (bench_pad *)userdata;
    SDL_Joystick *j = SDL_GetJoystickFromID(p->id);
    Uint64 now = SDL_GetTicks();
    Sint16 v = now >= pull_at ? 32767 : -32768; // a trigger at rest is -32768 raw
    if (j) SDL_SetJoystickVirtualAxis(j, SDL_GAMEPAD_AXIS_LEFT_TRIGGER, v);
    // The pads' events of this read come before any quit asked after the line.
    if (now >= pull_at && p == &pads[npads - 1] && !pulled_said) {
        pulled_said = true;
        say("bench pads: the triggers are pulled");
    }
}

bool attach(Uint16 vendor, Uint16 product)
{
    if (npads == MAX_PADS) return false;
    bench_pad *p = &pads[npads];
    SDL_VirtualJoystickDesc desc = virtual_pad_desc(vendor, product, "bench pad");
    desc.userdata = p;
    desc.Update = update;
    p->id = SDL_AttachVirtualJoystick(&desc);
    if (!p->id) return false;
    npads++;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    SDL_SetMainReady();
    if (!SDL_Init(SDL_INIT_GAMEPAD)) return 1;
    const char *list = SDL_getenv("CORVA_BENCH_PADS");
    const char *pull = SDL_getenv("CORVA_BENCH_PULL_MS");
    if (pull && pull[0]) pull_at = SDL_GetTicks() + (Uint64)SDL_strtoull(pull, nullptr, 10);
    if (!list || !list[0]) list = "054c:05c4";
    const char *plan = SDL_getenv("CORVA_BENCH_PRESSES"), *log = SDL_getenv("CORVA_BENCH_PRESS_LOG");
    if (plan && log && SDL_sscanf(plan, "%d,%d", &presses.count, &presses.quiet_ms) == 2 && presses.count > 0) {
        presses.log = SDL_IOFromFile(log, "w");
        if (!presses.log) return 1;
        presses.button = SDL_GAMEPAD_BUTTON_DPAD_DOWN;
        presses.due = SDL_GetTicksNS() + (Uint64)presses.quiet_ms * 1000000ull;
    }
    for (const char *p = list; *p;) {
        char *end = nullptr;
        unsigned long vid = SDL_strtoul(p, &end, 16);
        if (!end || *end != ':') return 1;
        unsigned long pid = SDL_strtoul(end + 1, &end, 16);
        if (!attach((Uint16)vid, (Uint16)pid)) return 1;
        p = *end == ',' ? end + 1 : end;
    }
    return SDL_main(argc, argv);
}
