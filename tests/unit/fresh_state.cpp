// Every unit test starts from the state a fresh launcher process holds,
// whatever ran before it in the same process: CTest runs each test alone, but
// the binary run whole must not let one test's page, log ring, popup, Wine
// flag or child leak into the next. Each module keeps its run state in one
// record, so a fresh start is one assignment per record (after any child left
// running is ended and the log file closed). The toolkit's textures and the
// window stay: their owners free them.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "cards/card_editor.h"
#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/flows/awake.h"
#include "launcher/flows/build.h"
#include "launcher/flows/chooser.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/outcome.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/steam.h"
#include "launcher/flows/update_apply.h"
#include "launcher/flows/updates.h"
#include "launcher/base/log.h"
#include "launcher/loop.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input.h"
#include "launcher/pages/keyboard.h"
#include "launcher/pages/meanings.h"
#include "launcher/pages/repeat.h"
#include "launcher/base/paths.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/shell.h"
#include "launcher/shot.h"
#include "launcher/base/startup.h"
#include "ui/pads.h"
#include "ui/widgets.h"

namespace {

// Children a test left running end before the next test begins.
void end_children()
{
    slot_drop(&procs.work);
    if (procs.game_proc) {
        SDL_KillProcess(procs.game_proc, true);
        SDL_WaitProcess(procs.game_proc, true, nullptr);
        SDL_DestroyProcess(procs.game_proc);
        procs.game_proc = nullptr;
    }
    if (upd_busy()) upd_kill();
}

// The screenshot run's virtual pad goes with the test that made it.
void end_shot_pad()
{
    if (!shot.pad) return;
    SDL_JoystickID id = SDL_GetGamepadID(shot.pad);
    SDL_CloseGamepad(shot.pad);
    if (id) SDL_DetachVirtualJoystick(id);
}

struct fresh_state : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override
    {
        end_children();
        end_shot_pad();
        log_close();
        // Each module starts from its record's first values.
        shell = shell_state{};
        loop = loop_state{};
        startup = startup_state{};
        frame = frame_state{};
        input = input_state{};
        keyboard = keyboard_state{};
        meanings = meanings_state{};
        held = held_input{};
        logs = log_state{};
        paths = paths_state{};
        procs = proc_state{};
        updates = updates_state{};
        update_apply = update_apply_state{};
        awake = awake_state{};
        play = play_state{};
        settings_page = settings_page_state{};
        gamefiles = gamefiles_state{};
        outcome = flow_outcome{};
        chooser = chooser_state{};
        steam = steam_state{};
        build = build_state{};
        card_list = card_list_state{};
        ed = ced_state{};
        widgets = widgets_state{};
        pads = pads_state{};
        renderer = renderer_state{};
        shot = shot_state{};
    }
};

[[maybe_unused]] const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new fresh_state);
    // Run by hand as CTest runs it: SDL's dummy video and its software
    // renderer unless the caller names others (the X11 tests name theirs),
    // so that a run under an X server does not make every test its client.
    SDL_setenv_unsafe("SDL_VIDEO_DRIVER", "dummy", 0);
    SDL_setenv_unsafe("SDL_RENDER_DRIVER", "software", 0);
    return true;
}();

} // namespace
