// The keys, pad buttons and clicks of the Settings page, its Cards tab and
// the card editor, and the capture of a binding.
#pragma once
#include <SDL3/SDL.h>

// A key, pad or text event on PAGE_SETTINGS or PAGE_CARD with no popup open.
void settings_event(const SDL_Event *e);
// A mouse press on those pages before the hit boxes: true when the tab
// strip or a row took it. lx, ly: the logical point.
bool settings_mouse(const SDL_Event *e, float lx, float ly);
