// The page state, when each action is available, and the moves between
// the main pages.
#include "launcher/actions.h"

#include "cards/card_list.h"
#include "launcher/flows/build.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/updates.h"
#include "launcher/log.h"
#include "launcher/paths.h"
#include "launcher/settings_page.h"
#include "launcher/startup.h"

#include <SDL3/SDL.h>

// The one shell state for the run: go writes its page and focus, and enabled reads it.
shell_state shell;

void go(int to_page)
{
    // The page is set before the focus, and the focus is chosen from the current paths and
    // game-files state, so calling go again after those change picks a fresh default.
    shell.page = to_page;
    switch (to_page) {
    case PAGE_FILES:
        // A chosen set that still passes is_set focuses Continue. With no set chosen but one
        // found, Use found set is focused. Otherwise, including a chosen set that no longer
        // passes, Choose set is focused.
        if (paths.set_path[0] && is_set(paths.set_path)) shell.focus = ACT_CONTINUE;
        else if (!paths.set_path[0] && gamefiles.found_path[0]) shell.focus = ACT_USE_FOUND_SET;
        else shell.focus = ACT_CHOOSE_SET;
        break;
    case PAGE_BUILD: shell.focus = ACT_BUILD; break;
    case PAGE_WORK: shell.focus = ACT_CANCEL_BUILD; break;
    case PAGE_FAIL: shell.focus = ACT_TRY_AGAIN; break;
    case PAGE_PLAY: shell.focus = paths.built ? ACT_PLAY : ACT_BUILD_AGAIN; break;
    // The settings and card pages, and any other number, start with nothing focused.
    default: shell.focus = -1; break;
    }
}

bool update_ready()
{
    // True only when the game has been built, the builder's version is known, and the two texts
    // differ. Builder "1.4.0" against built "1.3.2" gives true; equal texts give false. Since the
    // test is inequality, an older builder also counts.
    return paths.built && paths.builder_ver[0] && SDL_strcmp(paths.builder_ver, paths.built_ver) != 0;
}

// The Cards tab's rules, on the selected card.
static bool card_rule(int a)
{
    switch (a) {
    // Each card rule is decided by the card page's own checks on the selected settings row.
    case ACT_CARD_EDIT: return cp_can_edit(settings_page.st_row);
    case ACT_CARD_NEW: return cp_can_new();
    case ACT_CARD_COPY: return cp_can_copy(settings_page.st_row);
    default: return cp_selected(settings_page.st_row); // Player 1, Player 2, Rename, Delete
    }
}

static bool digits6(const char *s)
{
    // True only for exactly six ASCII digits. "012345" is true, "12345" is false, and "12a456" is
    // false as soon as the 'a' is met.
    int n = 0;
    for (; s[n]; n++)
        if (s[n] < '0' || s[n] > '9') return false;
    return n == 6;
}

bool enabled(int a)
{
    // Worked out once: most actions need no background work running.
    bool idle = !work_busy();
    // Shared by Play and the two-PC actions: a built game, no work running and no game already
    // running.
    bool can_play = paths.built && idle && !game_running();
    switch (a) {
    case ACT_CHOOSE_SET: return idle;
    case ACT_CONTINUE: return paths.set_path[0] && is_set(paths.set_path);
    case ACT_BACK: return idle;
    case 3: return false;
    case ACT_BUILD: return paths.set_path[0] && is_set(paths.set_path) && paths.root[0] && idle;
    // Available while a build or a screenshot build runs, and only until a cancel has been asked,
    // which sets cancel_at.
    case ACT_CANCEL_BUILD: return (work_busy() || build.shot_working) && !procs.work.cancel_at;
    case ACT_TRY_AGAIN: return idle;
    case ACT_PLAY: return can_play;
    case ACT_SETTINGS: return idle;
    case ACT_ADD_TO_STEAM: return paths.built && !paths.built_linux && paths.root[0] && idle;
    case ACT_BUILD_AGAIN: return paths.root[0] && idle;
    case ACT_GAME_FILES: return idle;
    case ACT_NEW_BUILDER: return paths.built && paths.root[0] && idle;
    case ACT_DONE: return idle;
    case ACT_UPDATE_NOW:
        // Either an update that is out, or one that failed, can start when no update work is busy;
        // or one fetching or ready for close can be brought forward to now.
        return ((updates.upd == UPD_OUT || updates.upd == UPD_FAILED) && !upd_busy())
            || ((updates.upd == UPD_FETCHING || updates.upd == UPD_READY) && updates.upd_when == UPD_AT_CLOSE);
    case ACT_UPDATE_AT_CLOSE: return updates.upd == UPD_OUT && !upd_busy();
    case ACT_CANCEL_DOWNLOAD: return updates.upd == UPD_FETCHING && upd_input_open();
    case ACT_CHECK_UPDATES:
        return updates.upd == UPD_IDLE || updates.upd == UPD_NEWEST || updates.upd == UPD_CHECK_FAILED;
    case ACT_USE_FOUND_SET: return !paths.set_path[0] && gamefiles.found_path[0] && idle;
    case ACT_CHANGE_INSTALL: return idle;
    case ACT_DIRECT_SWITCH: return paths.built && idle;
    case ACT_POP_CLOSE:
    case ACT_POP_TRY_AGAIN:
    case ACT_PLAY_ANYWAY:
    case ACT_POP_ADD_TO_STEAM: return idle;
    case ACT_POP_CONFIRM: return shell.pop_ok;
    case ACT_CARD_P1:
    case ACT_CARD_P2:
    case ACT_CARD_EDIT:
    case ACT_CARD_NEW:
    case ACT_CARD_COPY:
    case ACT_CARD_RENAME:
    case ACT_CARD_DELETE: return card_rule(a);
    case ACT_EDIT_SAVE:
    case ACT_EDIT_CANCEL: return true;
    case ACT_TWO_PCS:
    case ACT_HOST_P1:
    case ACT_HOST_P2:
    case ACT_JOIN_ASK: return can_play;
    // Join next needs an address typed; Join needs the code to be exactly six digits.
    case ACT_JOIN_NEXT: return can_play && play.two_addr[0];
    case ACT_JOIN: return can_play && digits6(play.two_code);
    // Every listed action has its own case, so only numbers outside them, such as a focus of -1,
    // land here.
    default: return idle;
    }
}
