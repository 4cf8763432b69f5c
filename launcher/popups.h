// Opening and closing the popups: the log line each one opens with, its
// default focus, and the text input of the popups that hold a text field.
// Keeps cp_fresh, the text field's "shown as selected" mark.
#pragma once

extern int cp_fresh; // the field's text shows as selected: the first key replaces it

// Whether popup kind holds a text field (rename, ring name, address, code).
bool pop_has_text(int kind);
// Opens popup kind: logs its line, sets pop and its default focus, and for a
// text popup empties the error line, marks the text fresh and starts text
// input. The field keeps what it held (the opener fills it first).
void pop_open(int kind);
// ACT_POP_CLOSE: closes the open popup, or goes back one popup.
void pop_close();
