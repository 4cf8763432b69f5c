// Putting a downloaded release (update/new beside the launcher) in place, with
// a way back, and starting the new launcher. The old entries go into a dated
// update/old-N folder; a failure half-way moves everything back.
// Keeps nothing between calls but the two replaceable steps under move_path.
#pragma once
#include <SDL3/SDL.h>

enum { APPLY_MAX_ENTRIES = 16, APPLY_NAME_LEN = 128, MOVE_TRIES = 10, MOVE_PAUSE_MS = 100 };

// The top-level entries of update/new, in the order the folder walk gives them.
struct apply_list {
    char names[APPLY_MAX_ENTRIES][APPLY_NAME_LEN];
    int n;
};

// Moves update/new's entries into the launcher's folder, the old ones aside;
// 0 done (update/applied.json written), -1 failed with the reason in upd_error
// and the log (everything moved back when it could be).
int apply_update();
// Renames, trying ten times 100 ms apart: 1 moved, 0 not.
int move_path(const char *from, const char *to);
// The folder walk's callback that fills an apply_list: a 17th entry, or a
// name that could reach outside the launcher's folder, fails the walk.
SDL_EnumerationResult SDLCALL entry_one(void *list, const char *folder, const char *entry);
// Starts the new launcher (base + its fixed name) in the background with
// "--game" when game_arg is given, "--exit" when exit_after, and "--after-game"
// when this run had it.
void restart_launcher(const char *game_arg, bool exit_after);

// The rename under move_path and the pause between its tries (SDL_RenamePath
// and SDL_Delay); tests put in their own to make chosen moves fail.
extern bool (*move_rename)(const char *from, const char *to);
extern void (*move_pause)(Uint32 ms);
