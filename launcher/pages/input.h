// Keys, pad buttons, the mouse and typed text on the main pages and in the
// popups: where each event goes, how the focus moves around a page's ring,
// and the popups' text fields.
#pragma once
#include <SDL3/SDL.h>

// The common handling of a key or pad button on pages 0 to 4 and in the
// popups without a text field.
void page_event(const SDL_Event *e);
// Moves the focus to the next (+1) or previous (-1) enabled action of the
// ring of the open popup, or of the page.
void move_focus(int dir);
// A mouse motion or button press: the hit boxes of the last frame.
void mouse_event(const SDL_Event *e);
