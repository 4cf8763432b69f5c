// The keys, pad buttons and clicks of the Settings page, its Cards tab and
// the card editor, the capture of a binding, and the tab changes with the
// focus each brings.
#pragma once
#include <SDL3/SDL.h>

// A key, pad or text event on PAGE_SETTINGS or PAGE_CARD with no popup open.
void settings_event(const SDL_Event *e);
// A mouse press on those pages before the hit boxes: true when the tab
// strip or a row took it. lx, ly: the logical point.
bool settings_mouse(const SDL_Event *e, float lx, float ly);

// The tab s steps away (+1, -1), wrapping; the Cards tab refreshes its list
// and focuses its first available button.
void settings_tab(int s);
// Sets the tab (a click on it), as a tab change.
void settings_tab_to(int tab);
// Keeps the Cards tab's focus on an available button of its row.
void cards_focus_fix();
// The first row in view of the list shown (a Settings tab's or the card
// editor's) follows its focus, as the drawing shows it: after every input.
void settings_rows_follow();
