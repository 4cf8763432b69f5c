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
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include "launcher/log.h"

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

// Called by SDL when it reads the pads, on the loop's thread.
void SDLCALL update(void *userdata)
{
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
