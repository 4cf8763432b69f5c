// Keys, pad buttons, the mouse and typed text on the main pages and in the
// popups: where each event goes, how the focus moves around a page's ring,
// and the popups' text fields.
#pragma once
#include <SDL3/SDL.h>

enum { RING_MAX = 16 };

// What input keeps between events.
struct input_state {
    // The pages asked the launcher to close (Esc on a main page); the loop
    // ends the run at its turn.
    bool quit_asked = false;
};
extern input_state input;
// Passes one event to the pages: the way the loop and the screenshot run
// reach them.
void route_event(const SDL_Event *e);

// The common handling of a key or pad button on pages 0 to 4 and in the
// popups without a text field.
void page_event(const SDL_Event *e);
// Moves the focus to the next (+1) or previous (-1) enabled action of the
// ring of the open popup, or of the page.
void move_focus(int dir);
// The ring move_focus walks now (the open popup's, else the page's); answers
// its length.
int focus_ring(int ring[RING_MAX]);
// A mouse motion or button press: the hit boxes of the last frame.
void mouse_event(const SDL_Event *e);
// A key, pad button or typed text while a popup with a text field is open.
void text_event(const SDL_Event *e);
// Repeats what a held pad input does, when due (the loop's turn, at now ns).
void input_tick(Uint64 now);
// A frame was drawn and shown: input acts on what the player saw (a pad
// press types on the pad's keyboard only once a frame showed it).
void input_frame_shown();
// Whether a mouse press lands on the pad's keyboard, which it then uses
// without the pad ceasing to be the last device.
bool input_keeps_device(const SDL_Event *e);
