// The actions: one row per action number (numbers.h) with its name, when it
// is available and what a press does, in one table indexed by the action,
// read by every button, focus ring, key, pad button, --do and the direct
// start. Also the run's request from --do, which presses an action or asks
// the loop for an update.
#pragma once
#include "launcher/base/numbers.h"

// One action.
struct act_row {
    int action;          // its number: the row's own place in the table
    const char *name;    // its name, as the code names it
    bool (*enabled)();   // whether it may be pressed now
    void (*press)();     // what a press does; nullptr: nothing
    // A press takes away the Settings page's warning (a save or a card
    // operation that failed): the Settings and card actions but Done.
    bool settles_warning;
};

// The row of an action, nullptr for a number that is none.
const act_row *action_of(int action);
// Whether an action can be pressed now (a number that is no action: when
// the work slot is empty).
bool enabled(int action);
// Carries out the action when it is available now (numbers that are no
// action and actions not available do nothing at all).
void press(int action);

// Applies what the flows answered (flows/outcome.h): the page, the note, the
// focus of a set folder taken, a renderer lost; then the answer is spent.
// press applies it after every action; the input, the loop and the start
// apply it after they called a flow themselves.
void outcome_apply();

// --do NAME, once after start-up: presses the action or sets the updates'
// do_request (updates.h);
// answers the exit code it leaves the run (1 when it started nothing).
int do_run(const char *name);
