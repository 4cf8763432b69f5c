// The Settings page (its option, binding and Cards tabs) and the card
// editor page, drawn inside the frame.
#pragma once

void draw_settings();
void draw_card_editor();

// Where the lists of the Settings page's tabs and of the card editor stand,
// and their rows' height: the drawing and the input that keeps a list's
// first row in view place them alike.
constexpr float LIST_X = 40, LIST_Y = 164, LIST_W = 540, LIST_H = 336, CARDS_LIST_H = 268, LIST_ROW_H = 42;
// How many rows the list of the tab shown has, and (visible, may be null)
// how many show at once.
int settings_list_rows(int *visible);
// The same for the card editor's list.
int editor_list_rows(int *visible);
