// The Settings page's operations over the launcher's state (opening and
// closing the page, stepping an option, pressing a row, capturing a binding)
// and the warning it shows when a save or a card operation failed. The
// model halves are settings/options.h and cards/card_list.h; the actions of
// the page are rows of the actions' table (actions.h).
#pragma once

// The Settings page's warning (settings_page.st_error) says text now.
void settings_warn(const char *text);
// Whether the warning says text.
bool settings_warned(const char *text);

// Reads the settings file into st and resets the tab, the row and the capture;
// a file there that cannot be read sets st_unread (logged).
void settings_open();
// Writes st and goes back to settings_from; with st_unread it leaves without
// writing, and so it does when no value changed and the file was there. A
// file that changed since the page read it is kept: the page stays with
// st_error saying so, as it does when the file cannot be written; closing
// again while such a warning shows leaves without saving.
void settings_close();
// Steps option o of st by d; the window follows Renderer and GPU at once.
void st_change(int o, int d);
// Presses a row: an option steps forward, a binding row starts the capture.
void settings_press(int row);
// The captured input's name becomes the selected row's only input.
void settings_capture(const char *name);
