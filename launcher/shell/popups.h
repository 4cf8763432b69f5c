// The popups: one table row per kind (its log line, title, body, text field,
// buttons, primary, default focus and where Back leads), read by opening and
// closing here, by the drawing, the focus ring and the text fields of the
// pages, so that a new popup is one row. Also opening and closing them.
#pragma once
#include <stddef.h>

enum {
    POP_BUTTONS_MAX = 4,
    // A primary that follows the last two-PC choice (two_choice): the
    // button of Host as player 1, Host as player 2 or Join….
    PRIMARY_LAST_CHOICE = -2,
    // A popup that opens with the focus on its primary.
    FOCUS_PRIMARY = -2,
};

struct pop_button {
    int action;
    const char *label;
};

// The keyboard a pad player types a field with: which keys it offers.
enum { KEYS_NONE = 0, KEYS_NAME = 1, KEYS_RING = 2, KEYS_ADDRESS = 3, KEYS_CODE = 4 };

// A popup's one-line text field: the buffer it edits, and what may be typed.
struct pop_field {
    char *text;  // the buffer; nullptr: the popup has no field
    size_t size; // its size in bytes
    // Whether a character of n bytes, starting with byte first, may follow a
    // text now len bytes long.
    bool (*takes)(unsigned char first, size_t n, size_t len);
    int keys = KEYS_NONE; // the keys drawn for a pad (KEYS_), only what takes accepts
    // Said on the field's line once it is full (a character was refused for
    // want of room, or not even a digit fits); nullptr: nothing is said.
    const char *full = nullptr;
};

// One popup kind.
struct pop_kind {
    const char *line;   // the log line it opens with
    const char *title;  // its title; a "%s" stands for the selected card's name
    const char *body;   // its body; nullptr: made from the state as it is drawn
    float width;        // the box's width on the 960-unit canvas
    pop_field field;    // its text field, if any
    pop_button buttons[POP_BUTTONS_MAX]; // in the order the focus walks them: left to right
    int primary;        // the primary button's action, PRIMARY_LAST_CHOICE, or -1 for none
    int back;           // the popup that Back (ACT_POP_CLOSE) reopens, POP_NONE to close
    int back_focus;     // the focus after Back
    bool type_to_primary = false;  // typing moves the focus to the primary
    int focus = FOCUS_PRIMARY;     // the focus at opening, where it is not the primary
    // What ACT_POP_CONFIRM does: 0 closes the popup; -1 keeps it open, its
    // error line saying why. nullptr: the row has no Confirm.
    int (*confirm)() = nullptr;
    // Whether Confirm may go on with the field's text; on false, why says
    // what is wrong (shown under the field). Runs when the text changes.
    bool (*check)(const char *text, char *why, size_t why_size) = nullptr;
    // The body made from the state as it is drawn, where body is nullptr.
    const char *(*make_body)(char *out, size_t size) = nullptr;
};

// The row of popup kind, nullptr for none or an unknown kind.
const pop_kind *pop_row(int kind);
// The number of buttons of a row.
int pop_buttons(const pop_kind &k);
// The action of kind's primary button now, -1 for none.
int pop_primary(int kind);
// Whether popup kind holds a text field (rename, ring name, address, code).
bool pop_has_text(int kind);
// Opens popup kind: logs its line, sets pop and its default focus, empties
// the error line, and for a text popup marks the text fresh and starts text
// input. The field keeps what it held (the opener fills it first).
void pop_open(int kind);
// pop_open without the log line, for an opener that has logged it.
void pop_show(int kind);
// ACT_POP_CLOSE: closes the open popup, or goes back one popup.
void pop_close();
// Closes the open popup for an action that goes on elsewhere, with the focus
// on focus.
void pop_dismiss(int focus);
// ACT_POP_CONFIRM: the open row's Confirm; closes the popup when it is done.
void pop_confirm();
// The field's text changed (typed, erased, filled): runs the row's check.
void pop_text_changed();

// The open popup's field, which keys, typed text and the pad's keyboard all
// edit through these.
// Typed text into the open popup's field: the selected text goes first, each
// character goes in when the field takes it, and the focus may move to the
// primary.
void text_type(const char *text);
// Erases one character of the open popup's field (all of it while selected).
void text_erase();
// Appends typed UTF-8 text to a field's buffer under the open popup's rules:
// each character whole or not at all. Marks the field full (shell's
// field_full) when a character is refused for want of room or none fits.
void text_append(int kind, char *buf, size_t cap, const char *text);
