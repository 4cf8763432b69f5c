// The Settings page's operations over the launcher's state (opening and
// closing the page, switching tabs, stepping an option, pressing a row,
// capturing a binding) and the actions of the Settings page, the Cards tab,
// the card editor and the card popups (ACT_SETTINGS, ACT_DONE,
// ACT_POP_CONFIRM, ACT_CARD_P1 to ACT_CARD_DELETE, ACT_EDIT_SAVE,
// ACT_EDIT_CANCEL), which press hands on here. The model halves are
// settings/options.h and cards/card_list.h.
#pragma once

// Carries out one of those actions; press has checked that it is available.
void settings_action(int action);

// Reads the settings file into st and resets the tab, the row and the capture;
// a file there that cannot be read sets st_unread (logged).
void settings_open();
// Writes st and goes back to settings_from; with st_unread it leaves without
// writing, and so it does when no value changed and the file was there. A
// file that changed since the page read it is kept: the page stays with
// st_error saying so, as it does when the file cannot be written; closing
// again while such a warning shows leaves without saving.
void settings_close();
// The tab s steps away (+1, -1), wrapping; the Cards tab refreshes its list.
void settings_tab(int s);
// Sets the tab (a click on it), as a tab change.
void settings_tab_to(int tab);
// Steps option o of st by d; the window follows Renderer and GPU at once.
void st_change(int o, int d);
// Presses a row: an option steps forward, a binding row starts the capture.
void settings_press(int row);
// The captured input's name becomes the selected row's only input.
void settings_capture(const char *name);
// Keeps the Cards tab's focus on an available button of its row.
void cards_focus_fix();
