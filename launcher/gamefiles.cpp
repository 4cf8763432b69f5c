/*
 * Decides which folder counts as a set and holds the found and picked folder paths that the main
 * loop reads. Each picked path pairs with its atomic flag (picked, picked_game).
 */
#include "launcher/gamefiles.h"

#include "launcher/paths.h"

#include <SDL3/SDL.h>

char found_path[1024];
SDL_AtomicInt picked, picked_game;
char picked_path[1024], picked_game_path[1024];

bool is_set(const char *folder)
{
    // The extra 32 bytes leave room for the longest suffix added below. For example, "D:/g" with
    // corvaset.zip and corvaset/corvadisc.chd fails the first disc test and passes the second.
    char p[PATH_MAX_LEN + 32];
    SDL_snprintf(p, sizeof p, "%s/corvaset.zip", folder);
    // Without the zip, the folder is no set, even when a disc image is there.
    if (!path_exists(p)) return false;
    SDL_snprintf(p, sizeof p, "%s/corvadisc.chd", folder);
    if (path_exists(p)) return true;
    SDL_snprintf(p, sizeof p, "%s/corvaset/corvadisc.chd", folder);
    return path_exists(p);
}

// Stand-in until the search is built: nothing is searched.
void search_set() {}
void choose_game_dir(const char *) {}
void open_set_dialog() {}
void open_install_dialog() {}
void SDLCALL on_folder(void *, const char *const *, int) {}
void SDLCALL on_game_folder(void *, const char *const *, int) {}
void use_found_set() {}
