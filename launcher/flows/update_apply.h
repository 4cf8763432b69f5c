// Putting a downloaded release (update/new beside the launcher) in place, with
// a way back, and starting the new launcher. The old entries go into a dated
// update/old-N folder (the launcher as a copy: the folder never lacks one);
// a failure half-way moves everything back. A record written before the first
// move (update/applying.json) lets the next start finish or undo an update
// that a crash or a power cut interrupted.
// Keeps the record of the update in hand (for start_finisher) and the
// replaceable steps under move_path.
#pragma once
#include <SDL3/SDL.h>

#include "launcher/base/paths.h"
#include "platform/platform.h"

enum { APPLY_MAX_ENTRIES = 16, APPLY_NAME_LEN = 128, MOVE_TRIES = 10, MOVE_PAUSE_MS = 100 };

// The top-level entries of update/new, in the order the folder walk gives them.
struct apply_list {
    char names[APPLY_MAX_ENTRIES][APPLY_NAME_LEN];
    int n;
};

// The record of an update being put in place, written before the first move
// and removed after the last step. "moving" until every entry but the
// launcher is in (an interruption is undone), "swap" from then on (it is
// finished: only the launcher's single rename and the tidying remain).
struct apply_record {
    char from[VERSION_LEN], to[VERSION_LEN], old_name[40];
    bool swap;
    apply_list list;
    // Which entries had an old one here to move aside, so that an undo knows
    // an old entry that is missing from one there never was; unknown in a
    // record an earlier launcher wrote (the old folder tells then).
    bool aside[APPLY_MAX_ENTRIES];
    bool aside_known;
};

// What putting an update in place keeps, and the switches tests turn.
struct update_apply_state {
    apply_record rec; // the update in hand, for start_finisher
    // Whether this process may replace the launcher at the top while running;
    // tests turn it off for the Windows way.
    bool apply_self_swap = plat_running_program_replaceable;
    // The rename under move_path and the pause between its tries, none for
    // SDL_RenamePath and SDL_Delay; tests put in their own to make chosen
    // moves fail.
    bool (*move_rename)(const char *from, const char *to);
    void (*move_pause)(Uint32 ms);
    // The record of an update stands after this run's own try to finish or
    // undo it: until a later start has done so, nothing may check for,
    // download or put in an update, since each of those changes the files
    // the record's way back depends on.
    bool held;
};
extern update_apply_state update_apply;

enum { APPLY_DONE = 0, APPLY_FAILED = -1, APPLY_PENDING = 1 };
// Moves update/new's entries into the launcher's folder, the old ones aside,
// the new launcher last by a single rename; APPLY_DONE (update/applied.json
// written), APPLY_FAILED with the reason in upd_error and the log (everything
// moved back when it could be), or APPLY_PENDING where the running launcher
// cannot be replaced: all else is in, and start_finisher must put the new
// launcher in once this one has ended.
int apply_update();
// Starts the way-back copy of this launcher (update/old-N), which waits for
// this one to end, puts the new launcher in place and, when start_after, starts
// it with the arguments restart_launcher would give.
void start_finisher(const char *game_arg, bool exit_after, bool start_after);
// At start: an update that was interrupted (its record is there) is finished
// when every entry but the launcher was in, else undone. args are this run's
// arguments (after the program), handed to the launcher that takes over when
// this one must end. finisher: this process is not the launcher at the top
// (--finish-update), so it may replace it, waiting for it to end. Answers true
// when this run must end now because another launcher takes over.
bool apply_resume(bool finisher, const char *const *args, int nargs);
// Whether update/applying.json is there (an update neither finished nor undone).
bool apply_record_stands();
// How many tries of 100 ms the finisher waits for the old launcher to end.
enum { FINISH_TRIES = 600 };
// Renames, trying ten times 100 ms apart: 1 moved, 0 not.
int move_path(const char *from, const char *to);
// The folder walk's callback that fills an apply_list: a 17th entry, or a
// name that could reach outside the launcher's folder, fails the walk.
SDL_EnumerationResult SDLCALL entry_one(void *list, const char *folder, const char *entry);
// Starts the launcher at the top (base + its fixed name) in the background
// with args, and logs whether it started.
void start_new_launcher(const char *const *args, int nargs);
// Starts the new launcher (base + its fixed name) in the background with
// "--game" when game_arg is given, "--exit" when exit_after, and "--after-game"
// when this run had it.
void restart_launcher(const char *game_arg, bool exit_after);
