// The main loop's event step with real SDL virtual pads: a pad Steam Input
// stands in for has its events dropped before anything notes them, every
// other event names the last device, an added pad is opened, and the pads'
// reading pace follows when a pad was last used.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>

#include <string>

#include "launcher/loop.h"
#include "test_files.h"
#include "test_temp.h"
#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "virtual_pad.h"

namespace {

// A trigger pulled all the way: a device choice that no page acts on.
SDL_Event trigger(SDL_JoystickID id)
{
    SDL_Event e{};
    e.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
    e.gaxis.which = id;
    e.gaxis.axis = SDL_GAMEPAD_AXIS_LEFT_TRIGGER;
    e.gaxis.value = 32767;
    return e;
}

} // namespace

TEST(LoopPads, HiddenPadsDroppedOthersNotedAddedOpened)
{
    std::string dir = test_temp_dir("loop-pads");
    std::string list = dir + "/pads.txt";
    ASSERT_TRUE(test_write_file(list, "[slot 0]\nVID=0x054c\nPID=0x0ce6\ntype=ps5\n"));
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "SteamVirtualGamepadInfo", list.c_str(), true);
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD));

    SDL_JoystickID ds = virtual_pad(0x054C, 0x0CE6), steam = virtual_pad(0x28DE, 0x11FF), xbox = virtual_pad(0x045E, 0x0B12);
    int sizes = 0;
    for (SDL_JoystickID id : {ds, steam, xbox}) {
        EXPECT_EQ(SDL_GetGamepadFromID(id), nullptr);
        SDL_Event added{};
        added.type = SDL_EVENT_GAMEPAD_ADDED;
        added.gdevice.which = id;
        EXPECT_TRUE(loop_take_event(added, sizes));
        EXPECT_NE(SDL_GetGamepadFromID(id), nullptr); // even the pad about to be left out
    }

    SDL_Event e = trigger(ds);
    EXPECT_TRUE(loop_take_event(e, sizes));
    EXPECT_TRUE(ui_pad_hidden(ds));
    EXPECT_EQ(pads.dev, 0); // dropped before it could name the device
    e = trigger(steam);
    EXPECT_TRUE(loop_take_event(e, sizes));
    EXPECT_EQ(pads.dev, STYLE_PS5);
    e = trigger(xbox);
    EXPECT_TRUE(loop_take_event(e, sizes));
    EXPECT_EQ(pads.dev, STYLE_XBOX);
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    key.key.key = SDLK_LSHIFT;
    EXPECT_TRUE(loop_take_event(key, sizes));
    EXPECT_EQ(pads.dev, 0);

    SDL_Event quit{};
    quit.type = SDL_EVENT_QUIT;
    EXPECT_FALSE(loop_take_event(quit, sizes));

    for (SDL_JoystickID id : {ds, steam, xbox}) {
        SDL_CloseGamepad(SDL_GetGamepadFromID(id));
        SDL_DetachVirtualJoystick(id);
    }
    SDL_UnsetEnvironmentVariable(SDL_GetEnvironment(), "SteamVirtualGamepadInfo");
    SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
    SDL_RemovePath(list.c_str());
    SDL_RemovePath(dir.c_str());
}

namespace {

// The events a change of the virtual pad gives once SDL reads it; each is
// passed through the loop's event step.
int read_pad(int &sizes)
{
    SDL_UpdateJoysticks();
    SDL_Event e;
    int n = 0;
    while (SDL_PollEvent(&e))
        if (e.type >= SDL_EVENT_GAMEPAD_AXIS_MOTION && e.type <= SDL_EVENT_GAMEPAD_SENSOR_UPDATE) {
            loop_take_event(e, sizes);
            n++;
        }
    return n;
}

} // namespace

TEST(LoopPads, APadLeftAloneIsReadSlowlyAndUsingItSpeedsTheReadingUpAtOnce)
{
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD));
    SDL_JoystickID id = virtual_pad(0x045E, 0x0B12);
    SDL_Joystick *j = SDL_OpenJoystick(id); // the side that moves the virtual pad
    ASSERT_NE(j, nullptr);
    int sizes = 0;
    SDL_Event added{};
    added.type = SDL_EVENT_GAMEPAD_ADDED;
    added.gdevice.which = id;
    added.common.timestamp = SDL_GetTicksNS();
    ASSERT_TRUE(loop_take_event(added, sizes)); // opened, and counted as use
    EXPECT_EQ(loop.pad_used_at, added.common.timestamp);
    read_pad(sizes); // the pad's first state
    const Uint64 s = 1000000000ull, ms = 1000000ull;
    auto pace = [](Uint64 now) {
        loop_wait w = {false, false, false, true, true, 0, loop.pad_used_at};
        return loop_pad_pace_ms(w, now);
    };

    struct step {
        const char *what;
        void (*move)(SDL_Joystick *);
        bool used; // counts as using the pad
    } steps[] = {
        {"button down", [](SDL_Joystick *p) { SDL_SetJoystickVirtualButton(p, SDL_GAMEPAD_BUTTON_SOUTH, true); }, true},
        {"button up", [](SDL_Joystick *p) { SDL_SetJoystickVirtualButton(p, SDL_GAMEPAD_BUTTON_SOUTH, false); }, true},
        {"stick wobble", [](SDL_Joystick *p) { SDL_SetJoystickVirtualAxis(p, SDL_GAMEPAD_AXIS_LEFTX, 3000); }, false},
        {"stick pushed", [](SDL_Joystick *p) { SDL_SetJoystickVirtualAxis(p, SDL_GAMEPAD_AXIS_LEFTX, -30000); }, true},
        {"trigger pulled", [](SDL_Joystick *p) { SDL_SetJoystickVirtualAxis(p, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 32767); }, true},
        {"d-pad", [](SDL_Joystick *p) { SDL_SetJoystickVirtualButton(p, SDL_GAMEPAD_BUTTON_DPAD_DOWN, true); }, true},
    };
    for (const step &st : steps) {
        Uint64 before = loop.pad_used_at;
        st.move(j);
        ASSERT_GT(read_pad(sizes), 0) << st.what; // a real event of the pad
        if (!st.used) {
            EXPECT_EQ(loop.pad_used_at, before) << st.what;
            continue;
        }
        ASSERT_GT(loop.pad_used_at, before) << st.what;
        EXPECT_EQ(pace(loop.pad_used_at), 16u) << st.what;
        EXPECT_EQ(pace(loop.pad_used_at + 1999 * ms), 16u) << st.what;
        EXPECT_EQ(pace(loop.pad_used_at + 2 * s), 50u) << st.what; // left alone
        EXPECT_EQ(pace(loop.pad_used_at + 60 * s), 50u) << st.what;
    }
    // Without the focus the pads wait for the loop's turns.
    loop_wait away = {false, false, false, true, false, 0, loop.pad_used_at};
    EXPECT_EQ(loop_pad_pace_ms(away, loop.pad_used_at), 0u);

    SDL_CloseJoystick(j);
    virtual_pads_detach_all();
    SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
    SDL_ResetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS);
}
