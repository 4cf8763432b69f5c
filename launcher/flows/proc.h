// Child processes: the work slot (the builder, the Steam tool, the game making
// pictures; its output is read line by line) and the game slot (the game being
// played; its output is not read). Progress, errors and the status line.
#pragma once
#include <SDL3/SDL.h>

#include "launcher/flows/outside.h"

enum {
    PROC_NONE = 0,
    PROC_BUILD = 1,
    PROC_UPDATE = 2,
    PROC_STEAM_ADD = 3,
    PROC_STEAM_CHECK = 5,
    PROC_ART = 6,
};
enum { STATUS_NONE = 0, STATUS_WORKING = 1, STATUS_DONE = 2, STATUS_ERROR = 3 };
enum { LINE_MAX_BYTES = 1023 };

// Gathers bytes into lines: a line feed ends one, and so do 1023 bytes without
// one; a final carriage return is dropped and empty lines are not handed on.
// Kept apart from the process so that the rules can be tested on their own.
struct line_gatherer {
    char partial[LINE_MAX_BYTES + 1];
    int npartial;
};

// The two slots, the work child's progress and the status line.
struct proc_state {
    SDL_Process *proc;          // the work slot's child, none when empty
    SDL_IOStream *proc_out;     // its output (the builder's lines)
    SDL_IOStream *proc_in;      // its input; closed to ask it to stop
    line_gatherer gather;       // its output line being gathered
    int proc_kind;              // what the work slot runs: PROC_BUILD ..., PROC_NONE
    int last_kind;              // what it ran last, kept after its end for the pages
    Uint64 proc_t0;             // when the work child started (ms ticks)
    Uint64 cancel_at;           // when Cancel was asked (awake clock, ms), 0 not asked
    bool art_killed;            // the picture making ran over its time and was ended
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

// Starts a child: piped into the work slot, or (piped false) the game into the
// game slot. 0 started, -1 not (the work slot busy, or it could not start).
int start(int kind, const arglist &args, bool piped);
// Reads the work child's output and notices its end: -1 while the slot is
// empty or its child runs, else the child's exit code, once.
int pump_process();
// Handles one complete output line of the work child.
void take_line(const char *line);
// Asks the work child to stop (its input closes); once per child.
void cancel();
// Ends the work child forcibly (the end of the run gave up waiting).
void proc_kill();

bool work_busy();    // the work slot holds a child
bool game_running(); // the game slot holds a child
void set_status(int kind, SDL_PRINTF_FORMAT_STRING const char *fmt, ...) SDL_PRINTF_VARARG_FUNC(2);

// Hands each complete line of bytes to on_line; keeps the rest in g.
void gather_bytes(line_gatherer *g, const char *bytes, size_t n, void (*on_line)(const char *line));
// Hands over what is left as the last line.
void gather_flush(line_gatherer *g, void (*on_line)(const char *line));
