// The folder chooser as the window shows it, in place of the page below the
// header: the places, the current folder's path and subfolders, the set
// line, the buttons and the hints, each row and button a hit box; and what
// keys, pad buttons, clicks and the wheel do in it. The model is
// launcher/flows/chooser.h.
#pragma once
#include <SDL3/SDL.h>

#include "launcher/flows/chooser.h" // CHOOSER_ROWS, the rows in view at once
#include "launcher/pages/frame.h"

void draw_chooser();
// A key, pad button or wheel event while the chooser is open.
void chooser_event(const SDL_Event *e);
// The mouse over one of its hit boxes of the last frame: a motion (press
// false) or a left press with its clicks.
void chooser_hit(const hit_box &b, bool press, int clicks);
// A held direction (MEAN_UP or MEAN_DOWN) moves again.
void chooser_repeat(int what);
