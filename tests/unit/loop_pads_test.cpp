// The main loop's event step with real SDL virtual pads: a pad Steam Input
// stands in for has its events dropped before anything notes them, every
// other event names the last device, and an added pad is opened.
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
    ui_pads_reset();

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
    EXPECT_EQ(dev, 0); // dropped before it could name the device
    e = trigger(steam);
    EXPECT_TRUE(loop_take_event(e, sizes));
    EXPECT_EQ(dev, STYLE_PS5);
    e = trigger(xbox);
    EXPECT_TRUE(loop_take_event(e, sizes));
    EXPECT_EQ(dev, STYLE_XBOX);
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    key.key.key = SDLK_LSHIFT;
    EXPECT_TRUE(loop_take_event(key, sizes));
    EXPECT_EQ(dev, 0);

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
