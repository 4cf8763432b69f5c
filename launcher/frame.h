// The window frame: draws the whole window from state every frame.
#pragma once
#include <SDL3/SDL.h>

// Draws one frame: clears, fits the canvas, the page, the popup; presents.
void draw();
// The common page handling of one input event.
void page_event(const SDL_Event *e);
