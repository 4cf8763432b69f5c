// The shell's state: the page shown, the open popup and the focus (their
// numbers are in numbers.h), with what the open popup's field holds, and how
// the launcher moves between its main pages. Also what a flow may ask of the
// shell when it starts or ends something: the main page to show next, or a
// note to open. A flow calls one of those instead of setting page, focus or
// pop, so that a page switch always takes its page's default focus and a
// note its opening line.
#pragma once
#include "launcher/numbers.h"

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

// No renderer could be made again (renderer_follow failed): the loop ends
// the run with exit code 1 before it draws.
void shell_renderer_lost();
// A build runs: the work page, the focus on Cancel.
void shell_work_page();
// A build could not start or stopped: the failure page, the focus on Try again.
void shell_fail_page();
// A build ended well: the Play page, the focus on Play (Build again when
// nothing is built).
void shell_play_page();
// A set was chosen: the Build page, the focus on Build.
void shell_build_page();
// A set folder was chosen on the Game files page: the focus on Continue when
// it holds a set, else on Choose folder (other pages keep theirs).
void shell_set_taken(bool holds_set);
// Play under plain Wine: the note offering Add to Steam, Play anyway, Cancel.
void shell_wine_note();
// Add to Steam: the notes to close Steam and open the launcher again, to
// close Steam (with Try again), and that the game was added.
void shell_steam_reopen_note();
void shell_steam_close_note();
void shell_steam_added_note();
