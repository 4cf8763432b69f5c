// The shell's state, the moves between the main pages, and the entry points
// for the flows (see shell.h): each is the page switch or the popup that its
// flow's step ends with.
#include "launcher/shell.h"

#include "launcher/flows/gamefiles.h"
#include "launcher/paths.h"
#include "launcher/popups.h"

#include <SDL3/SDL.h>

shell_state shell;

void go(int to_page)
{
    shell.page = to_page;
    switch (to_page) {
    case PAGE_FILES:
        if (set_chosen_ok()) shell.focus = ACT_CONTINUE;
        else if (!paths.set_path[0] && gamefiles.found_path[0]) shell.focus = ACT_USE_FOUND_SET;
        else shell.focus = ACT_CHOOSE_SET;
        break;
    case PAGE_BUILD: shell.focus = ACT_BUILD; break;
    case PAGE_WORK: shell.focus = ACT_CANCEL_BUILD; break;
    case PAGE_FAIL: shell.focus = ACT_TRY_AGAIN; break;
    case PAGE_PLAY: shell.focus = paths.built ? ACT_PLAY : ACT_BUILD_AGAIN; break;
    default: shell.focus = -1; break;
    }
}

bool update_ready()
{
    return paths.built && paths.builder_ver[0] && SDL_strcmp(paths.builder_ver, paths.built_ver) != 0;
}

void shell_work_page() { go(PAGE_WORK); }
void shell_fail_page() { go(PAGE_FAIL); }
void shell_play_page() { go(PAGE_PLAY); }
void shell_build_page() { go(PAGE_BUILD); }
void shell_set_taken(bool holds_set)
{
    if (shell.page == PAGE_FILES) shell.focus = holds_set ? ACT_CONTINUE : ACT_CHOOSE_SET;
}
void shell_wine_note() { pop_open(POP_WINE); }
void shell_steam_reopen_note() { pop_open(POP_STEAM_REOPEN); }
void shell_steam_close_note() { pop_open(POP_STEAM_CLOSE); }
void shell_steam_added_note() { pop_open(POP_STEAM_ADDED); }

void shell_renderer_lost() { shell.renderer_lost = true; }
