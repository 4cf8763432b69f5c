// Start-up: the command line of the run, the window and the first decisions.
// The window is start-up's, and so is following the game's Fullscreen setting.
#pragma once
#include "launcher/base/cmdline.h"

#include <SDL3/SDL.h>

// The window's title (also how a second start finds the window).
constexpr char STARTUP_WINDOW_TITLE[] = "Corvane builder";
// The mark of a launcher that another one started to take over from it (the
// restart after an update, the finisher, the launcher the finisher starts):
// it waits for the folder's lock that the one before still holds. Start-up
// reads it; the flows that start such a launcher set it.
constexpr char HANDOVER_ENV_NAME[] = "CORVA_HANDOVER";

// What start-up made and found, kept for the whole run.
struct startup_state {
    cmdline cmd = {};              // the command line
    SDL_Window *win = nullptr;     // the window, none before it is made
    float win_scale = 1.0f;        // the display scale used at start
    Uint32 wake_event = 0;         // pushed to wake the main loop
    bool shot_run = false;         // a screenshot run (--shot)
    int fullscreen_now = -1;       // the window is fullscreen (1) or not (0), -1 not set yet
    long long lock = -1;           // the folder's lock (launcher.lock), held for the run; -1 none
    char lock_failed[300] = {};    // why the lock could not be taken, empty when it was (or another holds it)
};
// One launcher works in a folder at a time: takes the lock of the folder
// base, waiting for it as long as the launcher before may still be ending
// (one that hands over to this one, or the one the game ran); answers false
// when another launcher holds it. A lock that cannot be made is no reason
// to stop: lock_failed says why, and the log is then added to, never
// started anew, since another launcher may be writing it.
bool startup_take_lock(const char *base);
// Lets go of the lock, after the log has closed: the next launcher may start.
void startup_release_lock();
extern startup_state startup;

// Makes the window fullscreen or windowed as the game's Fullscreen setting says.
void follow_fullscreen(const char *reason);

struct start_size {
    int w, h, min_w, min_h;
    float scale;
    SDL_Rect usable; // width and height zero when not usable
};
// The scale a display's content scale stands for: itself from 0.5 to 8,
// else 1 (a display that reports nonsense is drawn at its pixels).
float display_scale(float content_scale);
// The window's size at start from the primary display's content scale and
// usable area; a pure function so it can be checked against a table.
start_size window_start_size(bool have_display, float content_scale, bool usable_ok, SDL_Rect usable);
