// Input through SDL's own event queue, for the tests of the launcher's input:
// keys, text and mouse events pushed as a keyboard and mouse give them, one
// of SDL's virtual pads with its buttons pressed, and all that is queued
// routed as the main loop routes it.
#pragma once
#include "launcher/pages/input.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "virtual_pad.h"

struct PushedInput : testing::Test {
    SDL_Gamepad *pad = nullptr;
    SDL_JoystickID pad_id = 0;
    std::string typed; // a pushed text event's bytes stay the pusher's until taken

    // In the fixture's SetUp and TearDown.
    void start_input()
    {
        ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) << SDL_GetError();
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    }
    void stop_input()
    {
        if (pad) SDL_CloseGamepad(pad);
        if (pad_id) SDL_DetachVirtualJoystick(pad_id);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD);
    }

    // Everything waiting in SDL's queue goes where the main loop sends it.
    void route_all()
    {
        SDL_UpdateJoysticks();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type != SDL_EVENT_GAMEPAD_ADDED && e.type != SDL_EVENT_JOYSTICK_ADDED) route_event(&e);
    }
    // A key as a keyboard gives it: its key code and scancode, pressed and
    // released (repeat: a repeat of a held key, with no release), with the
    // modifiers held.
    void key(SDL_Keycode k, bool repeat = false, SDL_Keymod mod = SDL_KMOD_NONE)
    {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_EVENT_KEY_DOWN;
        e.key.key = k;
        e.key.scancode = SDL_GetScancodeFromKey(k, nullptr);
        e.key.down = true;
        e.key.repeat = repeat;
        e.key.mod = mod;
        ASSERT_TRUE(SDL_PushEvent(&e));
        if (!repeat) {
            e.type = SDL_EVENT_KEY_UP;
            e.key.down = false;
            ASSERT_TRUE(SDL_PushEvent(&e));
        }
        route_all();
    }
    void keys(std::initializer_list<SDL_Keycode> ks)
    {
        for (SDL_Keycode k : ks) key(k);
    }
    void text(const std::string &t)
    {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_EVENT_TEXT_INPUT;
        typed = t;
        e.text.text = typed.c_str();
        ASSERT_TRUE(SDL_PushEvent(&e));
        route_all();
    }
    void mouse(float x, float y, int button) // button 0: motion only
    {
        SDL_Event e;
        SDL_zero(e);
        if (button) {
            e.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
            e.button.button = (Uint8)button;
            e.button.down = true;
            e.button.x = x;
            e.button.y = y;
        } else {
            e.type = SDL_EVENT_MOUSE_MOTION;
            e.motion.x = x;
            e.motion.y = y;
        }
        ASSERT_TRUE(SDL_PushEvent(&e));
        route_all();
    }
    // One of SDL's virtual gamepads, attached and opened.
    void attach_pad(Uint16 vendor, Uint16 product)
    {
        pad_id = virtual_pad(vendor, product);
        ASSERT_NE(pad_id, 0u) << SDL_GetError();
        pad = SDL_OpenGamepad(pad_id);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        route_all();
    }
    void pad_press(SDL_GamepadButton b)
    {
        SDL_Joystick *j = SDL_GetGamepadJoystick(pad);
        ASSERT_TRUE(SDL_SetJoystickVirtualButton(j, b, true));
        route_all();
        ASSERT_TRUE(SDL_SetJoystickVirtualButton(j, b, false));
        route_all();
    }
};
