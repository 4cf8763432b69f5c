// A fresh launcher for the tests of its pages and actions: a temporary
// release folder made its own with the game folder in it, on the Play page
// with nothing open and an empty log; and a game there built for Windows.
#pragma once
#include "launcher/flows/gamefiles.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/shell.h"

#include <string>

#include "flow_test_util.h"

// The release folder made (remove it with remove_tree); py runs the tools.
inline std::string fresh_launcher(const char *prefix, const char *py)
{
    std::string dir = test_temp_dir(prefix);
    use_release_folder(dir, py);
    SDL_snprintf(paths.game, sizeof paths.game, "%s/game", dir.c_str());
    shell.page = PAGE_PLAY;
    shell.focus = ACT_PLAY;
    return dir;
}

// The game built for Windows by builder 1.4.0, as its install file says.
inline void built_for_windows()
{
    put_file(std::string(paths.game) + "/build.json", "{\n  \"builder\": \"1.4.0\",\n  \"target\": \"windows\"\n}\n");
    load_install();
}
