// The user's set and the install folder: what counts as a set, the search for
// one, and the choice of the install folder.
#pragma once

#include <SDL3/SDL.h>

extern char found_path[1024]; // a set folder the search found, or empty

// Folder dialog results waiting for the main loop: the callbacks (which may run
// on another thread) copy the path, then set the flag atomically.
extern SDL_AtomicInt picked, picked_game;
extern char picked_path[1024], picked_game_path[1024];

// A set: corvaset.zip in the folder, corvadisc.chd beside it or in corvaset/.
bool is_set(const char *folder);
// Searches the usual places for a set (start-up, when none is chosen).
void search_set();
// Makes folder (or its subfolder "Corvane") the install folder.
void choose_game_dir(const char *folder);

// The folder dialogs (ACT_CHOOSE_SET, ACT_CHANGE_INSTALL) and their callbacks,
// which only hand the answer to the main loop.
void open_set_dialog();
void open_install_dialog();
void SDLCALL on_folder(void *userdata, const char *const *filelist, int filter);
void SDLCALL on_game_folder(void *userdata, const char *const *filelist, int filter);
// ACT_USE_FOUND_SET: takes the set the search found.
void use_found_set();
