// The folder chooser as the window shows it, in place of the page below the
// header: the places, the current folder's path and subfolders, the set
// line, the buttons and the hints; and its keys, pad buttons, clicks and
// wheel. The model is launcher/flows/chooser.h.
#pragma once
#include <SDL3/SDL.h>

#include "launcher/flows/chooser.h" // CHOOSER_ROWS, the rows in view at once

void draw_chooser();
// Every event while the chooser is open (the mouse's too).
void chooser_event(const SDL_Event *e);
// A held direction moves again when its time comes (the loop's turn, time
// in ns); the drawing asks for the frame that shows it.
void chooser_repeat(Uint64 now);
