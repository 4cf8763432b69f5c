// Keeping the release up to date: the update state, the updater's slot, the
// check and the download, and the game's update request.
#pragma once
#include <SDL3/SDL.h>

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

extern int upd;
extern char upd_version[64];
extern Sint64 upd_size;
extern int upd_when;
extern char upd_error[300];
extern bool upd_auto;
extern bool upd_manual;

bool upd_busy();       // the updater runs
bool upd_input_open(); // the updater's input is still open (not cancelled)

// Takes the game's update request (update/at-game-quit), if any; true when
// there was one.
bool take_game_request();
// kind 1 checks, kind 2 downloads upd_version.
void upd_start(int kind);
// Reads the updater's output and notices its end; every turn of the loop.
void upd_pump();
// Cancels a running updater (its input closes).
void upd_cancel();
// Ends the updater forcibly, waits for it and releases it.
void upd_kill();
