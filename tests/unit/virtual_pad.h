// SDL's virtual gamepads for the tests, the benchmarks and the driven builds:
// one with every standard button and axis, known to SDL's database by its
// vendor and product ids. Needs only SDL, so programs without GoogleTest use it too.
#pragma once
#include <SDL3/SDL.h>

// The description, for callers that add their own update hook before attaching.
inline SDL_VirtualJoystickDesc virtual_pad_desc(Uint16 vendor, Uint16 product, const char *name = "test pad")
{
    SDL_VirtualJoystickDesc d;
    SDL_INIT_INTERFACE(&d);
    d.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    d.naxes = SDL_GAMEPAD_AXIS_COUNT;
    d.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    d.vendor_id = vendor;
    d.product_id = product;
    d.name = name;
    return d;
}

// The pad attached (not opened); 0 when SDL refuses, with SDL_GetError saying why.
inline SDL_JoystickID virtual_pad(Uint16 vendor, Uint16 product, const char *name = "test pad")
{
    SDL_VirtualJoystickDesc d = virtual_pad_desc(vendor, product, name);
    return SDL_AttachVirtualJoystick(&d);
}

// Detaches every virtual joystick SDL has, closing any gamepad opened on it.
inline void virtual_pads_detach_all()
{
    int n = 0;
    SDL_JoystickID *ids = SDL_GetJoysticks(&n);
    for (int i = 0; ids && i < n; i++) {
        if (!SDL_IsJoystickVirtual(ids[i])) continue;
        if (SDL_Gamepad *g = SDL_GetGamepadFromID(ids[i])) SDL_CloseGamepad(g);
        SDL_DetachVirtualJoystick(ids[i]);
    }
    SDL_free(ids);
}
