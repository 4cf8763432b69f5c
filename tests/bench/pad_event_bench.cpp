// Prints what the event path's twin check (ui_pad_event_hidden) costs per
// event with 16 of SDL's virtual pads connected: a DualSense behind a Steam
// virtual pad that Steam's list names, and 14 other pads.
//
//   pad_event_bench [events]
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include "ui/pads.h"
#include "../unit/virtual_pad.h"

namespace {

double ns_per(Uint64 t0, long n) { return (double)(SDL_GetTicksNS() - t0) / (double)n; }

} // namespace

int main(int argc, char **argv)
{
    SDL_SetMainReady();
    long n = argc > 1 ? SDL_atoi(argv[1]) : 2000000;
    if (n < 1000) n = 1000;
    const char *list = "pad_event_bench_list.txt";
    const char text[] = "[slot 0]\nVID=0x054c\nPID=0x0ce6\ntype=ps5\nname=DualSense\n";
    if (!SDL_SaveFile(list, text, sizeof text - 1)) return 1;
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "SteamVirtualGamepadInfo", list, true);
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    if (!SDL_Init(SDL_INIT_GAMEPAD)) return 1;
    SDL_JoystickID ids[16];
    ids[0] = virtual_pad(0x054C, 0x0CE6, "bench pad");
    ids[1] = virtual_pad(0x28DE, 0x11FF, "bench pad");
    for (int i = 2; i < 16; i++) ids[i] = virtual_pad(0x045E, (Uint16)(0x0B00 + i), "bench pad");
    for (SDL_JoystickID id : ids)
        if (!id || !SDL_OpenGamepad(id)) return 1;

    SDL_Event e{};
    e.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    e.gbutton.button = SDL_GAMEPAD_BUTTON_SOUTH;
    long dropped = 0;
    ui_pad_event_hidden(&e); // the first look, with the list read

    // Events as they come: the state is looked at again every 250 ms and the
    // pads examined again every second.
    Uint64 t0 = SDL_GetTicksNS();
    for (long i = 0; i < n; i++) {
        e.gbutton.which = ids[i % 16];
        dropped += ui_pad_event_hidden(&e);
    }
    double steady = ns_per(t0, n);
    long steady_dropped = dropped;

    // A pad added or removed before every event: a look at SDL's list each
    // time (the examination itself is skipped while the list is the same).
    SDL_Event removed{};
    removed.type = SDL_EVENT_GAMEPAD_REMOVED;
    long m = n / 20;
    t0 = SDL_GetTicksNS();
    for (long i = 0; i < m; i++) {
        ui_pad_event_hidden(&removed);
        e.gbutton.which = ids[i % 16];
        dropped += ui_pad_event_hidden(&e);
    }
    double looked = ns_per(t0, m);

    // A full examination of the 16 pads (the list file's time checked too).
    SDL_JoystickID back[16];
    for (int i = 0; i < 16; i++) back[i] = ids[15 - i];
    long k = n / 200;
    t0 = SDL_GetTicksNS();
    for (long i = 0; i < k; i++) twin_update(i % 2 ? back : ids, 16);
    double examined = ns_per(t0, k);

    SDL_Log("16 pads, the DualSense hidden: %s", ui_pad_hidden(ids[0]) ? "yes" : "NO");
    SDL_Log("ui_pad_event_hidden per event, events as they come: %.1f ns (%ld events, %ld dropped)", steady, n,
            steady_dropped);
    SDL_Log("ui_pad_event_hidden per event, a pad change before each: %.1f ns", looked);
    SDL_Log("one examination of 16 pads (twin_update): %.1f ns", examined);
    SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
    SDL_RemovePath(list);
    return 0;
}
