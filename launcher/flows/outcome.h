// What a flow's step answers to the shell that called it: the main page to
// show next, a note to open, a set folder taken, or that no renderer could
// be made again. A flow never sets the page, the popup or the focus itself,
// nor calls the shell: it answers here, and the shell applies the answer
// (outcome_apply, actions.h) when the call comes back to it, so that a page
// switch always takes its page's default focus and a note its opening line.
#pragma once
#include "launcher/base/numbers.h"

// The answer waiting for the shell.
struct flow_outcome {
    int page = -1;              // the main page to show next (PAGE_), -1 none
    int note = POP_NONE;        // the note to open (POP_), POP_NONE none
    int set_taken = -1;         // a set folder was chosen: 1 it holds a set, 0 not, -1 none
    bool renderer_lost = false; // no renderer could be made again: the run ends with 1
};
extern flow_outcome outcome;

// A build runs: the work page (the focus on Cancel); it could not start or
// stopped: the failure page (on Try again); it ended well: the Play page (on
// Play); a set was chosen: the Build page (on Build).
void outcome_page(int page);
// A note: plain Wine (Add to Steam, Play anyway, Cancel), or Add to Steam's
// notes to close Steam and open the launcher again, to close Steam (Try
// again), and that the game was added.
void outcome_note(int kind);
// A set folder was chosen: on the Game files page the focus goes to Continue
// when it holds a set, else to Choose folder (other pages keep theirs).
void outcome_set_taken(bool holds_set);
// renderer_follow failed: the loop ends the run with exit code 1 before it draws.
void outcome_renderer_lost();
