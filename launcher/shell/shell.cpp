// The shell's state and the moves between the main pages.
#include "launcher/shell/shell.h"

#include "launcher/flows/gamefiles.h"
#include "launcher/base/paths.h"

#include <SDL3/SDL.h>

shell_state shell;

// The page is set first, then its default focus; a page without a case here, such as the Settings
// page, gets focus -1 and its caller sets the focus itself.
void go(int to_page)
{
    shell.page = to_page;
    switch (to_page) {
    case PAGE_FILES:
        // A chosen set's Continue comes first, then the offer of a found set, and only then Choose
        // set.
        if (set_chosen_ok()) shell.focus = ACT_CONTINUE;
        else if (found_set_offered()) shell.focus = ACT_USE_FOUND_SET;
        else shell.focus = ACT_CHOOSE_SET;
        break;
    case PAGE_BUILD: shell.focus = ACT_BUILD; break;
    case PAGE_WORK: shell.focus = ACT_CANCEL_BUILD; break;
    case PAGE_FAIL: shell.focus = ACT_TRY_AGAIN; break;
    // Without a build, Play has nothing to start, so the focus goes to Build again.
    case PAGE_PLAY: shell.focus = paths.built ? ACT_PLAY : ACT_BUILD_AGAIN; break;
    default: shell.focus = -1; break;
    }
}

bool update_ready()
{
    // True only for a built game whose builder version is known and differs; for example builder
    // "0.6.0" with built "0.5.1" answers true, and an empty builder version answers false.
    return paths.built && paths.builder_ver[0] && SDL_strcmp(paths.builder_ver, paths.built_ver) != 0;
}
