// Every unit test starts from the state a fresh launcher process holds,
// whatever ran before it in the same process: CTest runs each test alone, but
// the binary run whole must not let one test's page, log ring, popup, Wine
// flag or child leak into the next. The launcher's run state is copied once,
// before any test, and put back (and any child left running is ended) before
// each test. The toolkit's textures and the window stay: their owners free them.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "cards/card_editor.h"
#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/actions.h"
#include "launcher/flows/build.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/steam.h"
#include "launcher/flows/update_apply.h"
#include "launcher/flows/updates.h"
#include "launcher/log.h"
#include "launcher/loop.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input.h"
#include "launcher/pages/page_settings.h"
#include "launcher/paths.h"
#include "launcher/popups.h"
#include "launcher/press.h"
#include "launcher/settings_page.h"
#include "launcher/shot.h"
#include "launcher/startup.h"
#include "ui/pads.h"
#include "ui/widgets.h"

namespace {

struct kept {
    void *at;
    std::vector<unsigned char> bytes;
};

std::vector<kept> &all()
{
    static std::vector<kept> v;
    return v;
}

template <typename T> void keep(T &var)
{
    const unsigned char *p = (const unsigned char *)&var;
    all().push_back(kept{(void *)&var, std::vector<unsigned char>(p, p + sizeof var)});
}

void keep_fresh_state()
{
    // the shell
    keep(shell.page), keep(shell.pop), keep(shell.focus), keep(shell.do_request), keep(loop.exit_code), keep(frame.wake_due), keep(input.quit_asked);
    keep(frame.draw_t0), keep(shell.cp_fresh), keep(build.shot_working), keep(frame.shot_elapsed), keep(startup.cmd), keep(startup.shot_run);
    // the Cards tab and the card editor
    keep(card_list.cp_names), keep(card_list.cp_has), keep(card_list.cp_bad), keep(card_list.cp_view), keep(card_list.cp_n);
    keep(card_list.cp_text), keep(card_list.cp_error), keep(card_list.ed_name), keep(card_list.ed_card), keep(ed);
    // what the pages and the renderer choice remember between frames
    keep(frame.nhits), keep(last_tabs), keep(last_rows), keep(dev), keep(ren_gpu), keep(ren_soft);
    keep(ren_vulkan_first), keep(ren_for);
}

// Children a test left running end before the next test begins.
void end_children()
{
    if (procs.proc) {
        SDL_KillProcess(procs.proc, true);
        SDL_WaitProcess(procs.proc, true, nullptr);
        SDL_DestroyProcess(procs.proc);
        procs.proc = nullptr;
    }
    if (procs.game_proc) {
        SDL_KillProcess(procs.game_proc, true);
        SDL_WaitProcess(procs.game_proc, true, nullptr);
        SDL_DestroyProcess(procs.game_proc);
        procs.game_proc = nullptr;
    }
    if (upd_busy()) upd_kill();
}

struct fresh_state : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override
    {
        end_children();
        for (auto &k : all()) SDL_memcpy(k.at, k.bytes.data(), k.bytes.size());
        // the modules kept in one record each start from their record's first values
        paths = paths_state{};
        procs = proc_state{};
        updates = updates_state{};
        update_apply = update_apply_state{};
        play = play_state{};
        settings_page = settings_page_state{};
        gamefiles = gamefiles_state{};
        steam = steam_state{};
        build = build_state{};
        log_close();
        log_ring_clear();
        settings_devices_reset();
    }
};

// Before main: the globals hold their first values then (all of them are
// constant-initialised, so no other file's start-up can have run first).
[[maybe_unused]] const bool registered = [] {
    keep_fresh_state();
    testing::UnitTest::GetInstance()->listeners().Append(new fresh_state);
    return true;
}();

} // namespace
