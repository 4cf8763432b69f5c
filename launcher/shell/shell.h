// The shell's state: the page shown, the open popup and the focus (their
// numbers are in numbers.h), with what the open popup's field holds, and how
// the launcher moves between its main pages. The flows never touch it: they
// answer an outcome (flows/outcome.h) that the shell applies.
#pragma once
#include "launcher/base/numbers.h"

// What the window is at, and what the run was asked on its command line.
struct shell_state {
    int page = PAGE_FILES; // the page shown
    int pop = POP_NONE;    // the open popup, POP_NONE when none
    int focus = -1;        // the focused action, -1 for none
    int cp_fresh = 0;      // the popup field's text shows as selected: the first key replaces it
    int field_full = 0;    // the popup field has no room for what was typed: its line says so
    // The open popup's field and what its row's check made of it.
    char cp_text[32] = {};   // the Rename and ring-name popups' field (a card name's size)
    char cp_error[200] = {}; // the open popup's error line, empty when none
    bool pop_ok = true;      // the row's check passes: its Confirm may go on
    // A rename that failed, and the name it was for: its reason stays under
    // the field until the name is edited.
    char rename_failure[200] = {};
    char rename_failed_to[32] = {};
    bool renderer_lost = false; // no renderer could be made again: the run ends with 1
};
extern shell_state shell;

// Sets the page and its default focus.
void go(int to_page);
// A new builder is here: the game is built by another builder version.
bool update_ready();
