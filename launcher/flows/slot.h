// A child-process slot: one piped child at a time, its output read in big
// chunks and gathered into lines, cancelling by closing its input, time
// limits, and its end. What a kind of child is (how it is started, how long
// its lines may be, what a line and its end do) is one row of a small table
// that the slot's owner keeps: the work slot (proc.cpp) and the updater's
// slot (updates.cpp) run on this same code.
#pragma once
#include <SDL3/SDL.h>

#include "launcher/flows/outside.h"

enum { LINE_MAX_BYTES = 1023 };

// Gathers bytes into lines: a line feed ends one, and so do `longest` bytes
// without one; a final carriage return is dropped and empty lines are not
// handed on. Kept apart from the process so that the rules can be tested on
// their own.
struct line_gatherer {
    char partial[LINE_MAX_BYTES + 1]; // the line being gathered
    int npartial;                     // its length so far
    int longest = LINE_MAX_BYTES;     // where a line without a line feed is cut (at most LINE_MAX_BYTES)
};

// Hands each complete line of bytes to on_line; keeps the rest in g.
void gather_bytes(line_gatherer *g, const char *bytes, size_t n, void (*on_line)(const char *line));
// Hands over what is left as the last line.
void gather_flush(line_gatherer *g, void (*on_line)(const char *line));

// Whether s begins with prefix: how the children's lines are told apart.
bool line_starts(const char *s, const char *prefix);

// One kind of child, as its slot runs it.
struct child_kind {
    int kind;                           // the slot's number for it (PROC_BUILD ..., UPD_CHECK ...)
    int how;                            // SPAWN_READ, or SPAWN_READ_WRITE when closing its input cancels it
    int longest;                        // its longest output line
    Uint64 run_limit_ms;                // ended when it runs longer than this, 0 never
    const char *run_limit_said;         // the log line then
    bool cancel_limit;                  // ended when it has not stopped CHILD_CANCEL_LIMIT_MS after a cancel
    const char *cancel_said;            // the log line when a cancel is asked
    void (*on_line)(const char *line);  // what one complete output line does
    void (*on_end)(int kind, int code); // what its end does, with its exit code
};

// A child that ignores a cancel is ended this long after it was asked, and
// again as long after that while it still runs.
enum { CHILD_CANCEL_LIMIT_MS = 15000 };

// A slot and the child it holds.
struct child_slot {
    SDL_Process *proc;       // the child, none when the slot is empty
    SDL_IOStream *proc_out;  // its output (standard error joined to it)
    SDL_IOStream *proc_in;   // its input when its kind has one; closed to ask it to stop
    line_gatherer gather;    // its output line being gathered
    const child_kind *rules; // what its kind is, none when empty
    int proc_kind;           // its kind's number, 0 when empty
    Uint64 proc_t0;          // when it started (ms ticks)
    Uint64 awake_t0;         // when it started (awake clock, ms): its kind's time limit counts from here
    Uint64 cancel_at;        // when a cancel was asked (awake clock, ms), 0 not asked
    bool ran_over;           // it ran over its kind's time limit and was ended
};

// Starts the list's program in the empty slot as `rules` says. 0 started;
// -1 not, with the reason in why (nothing is logged here).
int slot_start(child_slot *s, const child_kind *rules, const arglist &args, char *why, size_t why_size);
// Reads what the child wrote (a bounded amount while it runs) into its
// kind's lines and applies the time limits. When the child has ended: reads
// the rest, hands over the last line, releases the child and answers true
// with its exit code; its end step is left to slot_end.
bool slot_pump(child_slot *s, int *code);
// Runs the kind's end step for the child slot_pump saw end, then empties the
// slot unless the end step started the next child in it.
void slot_end(child_slot *s, int code);
// Asks the child to stop (its input closes, its kind's line is logged); once
// per child. False when the slot is empty or the cancel was asked already.
bool slot_cancel(child_slot *s);
// Ends the child forcibly; it is still reaped by slot_pump.
void slot_kill(child_slot *s);
// Ends the child forcibly, waits for it, and empties the slot without its end step.
void slot_drop(child_slot *s);
