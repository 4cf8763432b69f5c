// What an event means, decided in one place for every page: a key or a pad
// button becomes one meaning by where the focus is (a page's ring, a text
// field, the Settings rows, the folder chooser, the pad's keyboard), the left
// stick becomes held directions, and a mouse event becomes a point of the
// canvas.
#pragma once
#include <SDL3/SDL.h>

// Where an input lands, which decides what it means.
enum {
    CTX_RING = 0,  // a main page or a popup without a text field: the focus ring
    CTX_TEXT = 1,  // a popup with a text field, typed on with keys
    CTX_ROWS = 2,  // the Settings page, its Cards tab and the card editor
    CTX_CHOOSER = 3,
    CTX_KEYS = 4,  // the pad's keyboard
    CTX_COUNT
};

// What an input asks for.
enum {
    MEAN_NONE = 0,
    MEAN_UP, MEAN_DOWN, MEAN_LEFT, MEAN_RIGHT, // a direction
    MEAN_NEXT, MEAN_PREV,                      // the focus ring's next or previous entry
    MEAN_CONFIRM, MEAN_BACK,
    MEAN_CANCEL,                               // leave at once (Esc in the chooser)
    MEAN_TAB_BACK, MEAN_TAB_ON,                // the Settings tabs
    MEAN_PAGE_UP, MEAN_PAGE_DOWN, MEAN_HOME, MEAN_END,
    MEAN_CLEAR, MEAN_DEFAULT,                  // a binding row cleared, or set back
    MEAN_ERASE, MEAN_SPACE, MEAN_SHIFT, MEAN_KEYS_PAGE, // typing
    MEAN_DONE,                                 // the popup's or the chooser's main button (Start)
    MEAN_PARENT,                               // the folder above
};

// One key or pad button press as a meaning.
struct meaning {
    int what = MEAN_NONE;
    bool from_key = false;  // the keyboard, not a pad (only Esc closes the launcher)
    bool fresh = true;      // not a key's own repeat
    int button = -1;        // the pad button pressed (SDL_GamepadButton), for a hold
    SDL_JoystickID pad = 0; // its pad
};

// A key press (repeats included) or a pad button press in a context; what
// is MEAN_NONE for anything else.
meaning event_meaning(const SDL_Event *e, int ctx);

// What holds a direction when the stick does: its x or y axis.
enum { HELD_BY_STICK_X = 1000, HELD_BY_STICK_Y = 1001 };
// What the meanings keep between events.
struct meanings_state {
    int stick[2] = {}; // the left stick's direction on x and y: -1, 0 or +1
};
extern meanings_state meanings;

// The left stick as directions: past the press line a direction, back within
// the release line none (a stick wobbles at the edge). True for a left stick
// motion; *turned then tells whether its direction on that axis changed, to
// *dir (MEAN_UP, _DOWN, _LEFT, _RIGHT or MEAN_NONE, let go) held by *by
// (HELD_BY_STICK_X or _Y).
bool stick_meaning(const SDL_GamepadAxisEvent &a, bool *turned, int *dir, int *by);
// Forgets the stick's directions (a new keyboard starts at rest).
void stick_rest();

// A mouse motion or button event's point in the canvas's logical units.
void event_point(const SDL_Event *e, float *lx, float *ly);
