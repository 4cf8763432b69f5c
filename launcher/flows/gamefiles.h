// The user's set and the install folder: what counts as a set, the search for
// one in the usual places, the choice of the install folder (never a folder
// full of the user's other files), and the folder dialogs for both.
// Keeps found_path, the install folder's note and the dialogs' results.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>

#include "platform/platform.h"

// The search's find, the install folder's note and the folder dialogs'
// results. The dialogs' callbacks (which may run on another thread) copy the
// path, then set its flag atomically; the main loop takes it from there.
struct gamefiles_state {
    char found_path[PATH_MAX_LEN];       // a set folder the search found, or empty
    char game_note[400];                 // the note on the last install folder choice, shown on the Build page
    bool game_note_bad;                  // that note is a refusal
    SDL_AtomicInt picked;                // the set dialog's path waits in picked_path
    SDL_AtomicInt picked_game;           // the install folder dialog's path waits in picked_game_path
    char picked_path[PATH_MAX_LEN];      // the set folder the dialog gave
    char picked_game_path[PATH_MAX_LEN]; // the install folder the dialog gave
    SDL_AtomicInt dialog_open;           // 1 from a folder dialog's opening to its answer
    // The folders the two dialogs open at: a dialog may read its own after
    // the call that opened it.
    char set_dialog_start[PATH_MAX_LEN];
    char game_dialog_start[PATH_MAX_LEN];
    // Whether the chosen set folder holds a set, as last looked at: when it
    // was chosen, and at most once a second while a page shows it.
    char set_looked[PATH_MAX_LEN];       // the folder looked at
    bool set_holds;                      // it held a set then
    Uint64 set_looked_at;                // when (ms ticks)
};
extern gamefiles_state gamefiles;

// A set: corvaset.zip in the folder, corvadisc.chd beside it or in corvaset/.
bool is_set(const char *folder);
// What folder lacks of a set: nothing (it holds one), corvaset.zip, or the
// disc beside it or in corvaset/. The one rule is_set follows.
enum { SET_HELD = 0, SET_NO_ZIP = 1, SET_NO_DISC = 2 };
int set_missing(const char *folder);
// Whether the Game files page offers the set the search found: none is
// chosen, and the search found one.
bool found_set_offered();
// Whether the chosen set folder (set_path) holds a set, as last looked at
// (looked at now when it is another folder than the last one looked at).
bool set_chosen_ok();
// Looks at the chosen set folder again when a second has passed since the
// last look (now in ms ticks): a card pulled out shows within a second.
void set_look_due(Uint64 now);
// Whether a look at the disk last taken at looked_at is due again at now
// (ms ticks): a second has passed, or the clock went back.
bool look_due(Uint64 looked_at, Uint64 now);
// When folder holds a set: found_path = it, normalised, logged; true.
bool found_set(const char *folder);
// Searches the usual places for a set (start-up, when none is chosen), with
// the system's home and media roots and USERPROFILE.
void search_set();
// The same search over given roots (either may be null or missing) and a
// user profile folder (null when unset): the launcher's folder and its "set",
// the home folders' usual places, removable media, then the user profile.
void search_set_in(const char *home_root, const char *media_root, const char *userprofile);

// A folder count: how many entries, how many are not the builder's or the
// game's own, and the first of those.
struct folder_count {
    int entries;
    int others;
    char first_other[128];
};
// Whether an entry name belongs to an install folder (without regard to case).
bool known_entry(const char *name);
// The walk callback that makes a folder count (userdata is a folder_count).
SDL_EnumerationResult SDLCALL look_one(void *count, const char *folder, const char *entry);
// Counts a folder; false when it cannot be read (SDL's error says why).
bool count_folder(const char *folder, folder_count *c);

// Makes folder (or its subfolder "Corvane") the install folder.
void choose_game_dir(const char *folder);

// The nearest existing folder on the way up from path (cut at the last "/"
// or backslash until a folder exists); empty when none does.
void nearest_folder(const char *path, char *out, size_t size);

// The folder dialogs (ACT_CHOOSE_SET, ACT_CHANGE_INSTALL) and their callbacks,
// which only hand the answer to the main loop.
void open_set_dialog();
void open_install_dialog();
void SDLCALL on_folder(void *userdata, const char *const *filelist, int filter);
void SDLCALL on_game_folder(void *userdata, const char *const *filelist, int filter);
// A set folder the player chose (the dialog's answer, or the folder
// chooser's): normalised into set_path, saved, logged, the Game files page's
// focus set by whether it holds a set.
void take_set_folder(const char *folder);
// ACT_USE_FOUND_SET: takes the set the search found.
void use_found_set();
