// Keeping the release up to date: the update state, the updater's slot (beside
// the work slot, on the same slot code), the check and the download, what the
// update's buttons may do and do, --do's update request, and the game's
// update request. The update's turn in the loop is update_turn.h's.
#pragma once
#include <SDL3/SDL.h>

#include "launcher/flows/slot.h"

enum {
    UPD_NONE = 0,
    UPD_IDLE = 1,
    UPD_CHECKING = 2,
    UPD_NEWEST = 3,
    UPD_CHECK_FAILED = 4,
    UPD_OUT = 5,
    UPD_FETCHING = 6,
    UPD_READY = 7,
    UPD_FAILED = 8,
};
enum { UPD_NOW = 0, UPD_AT_CLOSE = 1 };
enum { UPD_CHECK = 1, UPD_FETCH = 2 };           // the updater's kinds
enum { UPD_LINE_MAX = 511, UPD_CANCELLED = 3 };  // its line cut; its exit code when cancelled
// What --do asked of the updates.
enum { DO_NONE = 0, DO_UPGRADE = 1, DO_UPGRADE_AT_CLOSE = 2, DO_CHECK = 3 };

// The update state and the updater's slot.
struct updates_state {
    int upd = UPD_NONE;              // the update state
    char upd_version[64];            // the newer release's version
    Sint64 upd_size;                 // the download's size in bytes, 0 when not told
    int upd_when = UPD_NOW;          // UPD_NOW (then restart) or UPD_AT_CLOSE
    int upd_stage;                   // the updater's step: 2 unpacking, else downloading
    int upd_pct = -1;                // the percentage within the step, -1 none
    char upd_error[300];             // the last error of the updater or of putting it in place
    bool upd_auto;                   // the game asked for an update: carry it through
    bool upd_manual;                 // the running check was asked for: a failure shows in the status
    int do_request = DO_NONE;        // what --do asked of the updates (DO_)
    child_slot slot;                 // the updater's slot: its kind (UPD_CHECK, UPD_FETCH), start, streams
};
extern updates_state updates;

bool upd_busy();       // the updater runs
bool upd_input_open(); // the updater's input is still open (not cancelled)

// When the update's buttons may be pressed: Update now (also Try again after
// a failure), When I close, Cancel (the download), Check for updates.
bool upd_can_now();
bool upd_can_at_close();
bool upd_can_cancel();
bool upd_can_check();
// What they do: the update goes in now (the download starts when none is
// there yet); it goes in at the close (the download starts); a check the
// player asked for (an old "Could not check" status goes).
void upd_now();
void upd_at_close();
void upd_check_asked();

// Takes the game's update request (update/at-game-quit beside the launcher),
// if any, deleting the file; true when there was one.
bool take_game_request();
// kind UPD_CHECK checks, UPD_FETCH downloads upd_version. Nothing while the
// updater runs or in UPD_NONE.
void upd_start(int kind);
// Reads the updater's output and notices its end; every turn of the loop.
void upd_pump();
// Handles one complete line of the updater (its lines are cut at UPD_LINE_MAX).
void upd_line(const char *line);
// Cancels a running updater: its input closes (it ends with code 3).
void upd_cancel();
// Ends the updater forcibly, waits for it and releases it.
void upd_kill();
