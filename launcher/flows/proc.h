// Child processes: the work slot (the builder, the Steam tool, the game making
// pictures; its output is read line by line) and the game slot (the game being
// played; its output is not read). Errors and the status line. The builder's
// progress lines are read in build.cpp, the Steam tool's in steam.cpp: each
// kind of work child is a row there (slot.h).
#pragma once
#include <SDL3/SDL.h>

#include "launcher/flows/outside.h"
#include "launcher/flows/slot.h"

enum {
    PROC_NONE = 0,
    PROC_BUILD = 1,
    PROC_UPDATE = 2,
    PROC_STEAM_ADD = 3,
    PROC_STEAM_CHECK = 5,
    PROC_ART = 6,
};
enum { STATUS_NONE = 0, STATUS_WORKING = 1, STATUS_DONE = 2, STATUS_ERROR = 3 };

// The two slots, the work child's progress and the status line.
struct proc_state {
    child_slot work;            // the work slot: its child, streams, kind, start and cancel times
    int last_kind;              // what it ran last, kept after its end for the pages
    char error_line[300];       // the work child's last error line, empty when none
    int stage_n;                // the builder's step being run, 1-based
    int stage_of;               // how many steps it has
    int stage_pct = -1;         // the percentage within the step, -1 none
    char stage_text[96];        // what the step does, as the builder says it
    bool cancelled;             // the last work ended because Cancel was asked
    int status_kind;            // STATUS_NONE ... STATUS_ERROR
    char status_text[300];      // the status line under the pages
    SDL_Process *game_proc;     // the game slot's child, none when empty
};
extern proc_state procs;

// The work slot's kinds: a plain line ends here (an "error: " line's text is
// kept in error_line; the line is logged), and a cancel's log line.
void work_line(const char *line);
constexpr char WORK_CANCEL_SAID[] = "cancelling (the builder stops its work and keeps the game as it was)";

// Starts a child of the given kind piped into the work slot. 0 started, -1
// not (the slot busy, or it could not start: the reason in error_line).
int start(const child_kind *kind, const arglist &args);
// Starts the game in the game slot and hides the window; -1 while the work
// slot is busy or when it could not start.
int start_game(const arglist &args);
// Reads the work child's output and notices its end: -1 while the slot is
// empty or its child runs, else the child's exit code, once.
int pump_process();
// Asks the work child to stop (its input closes); once per child.
void cancel();
// Ends the work child forcibly (the end of the run gave up waiting).
void proc_kill();

bool work_busy();    // the work slot holds a child
bool game_running(); // the game slot holds a child
void set_status(int kind, SDL_PRINTF_FORMAT_STRING const char *fmt, ...) SDL_PRINTF_VARARG_FUNC(2);
