// Pad styles, button faces, key caps and the hint bar. Offers: the style of
// a pad (Xbox, PlayStation, Switch, ...), which face button confirms and
// which goes back from the labels SDL reports, how an input's cap looks on
// the keyboard or on a pad, and the hint bar at the bottom of the pages.
// Keeps nothing but constant tables.
#pragma once
#include <SDL3/SDL.h>

#include "ui/pads.h"


// Inputs of hints and key handling.
enum {
    IN_UPDOWN = 0, IN_LEFTRIGHT = 1, IN_CONFIRM = 2, IN_BACK = 3, IN_PREV = 4, IN_NEXT = 5,
    IN_X = 6, IN_Y = 7, IN_NONE = 8,
};

// One hint: a label and up to two inputs (IN_NONE for none).
struct ui_hint {
    const char *label;
    int in1;
    int in2;
};

// How one cap is drawn.
struct ui_look {
    const char *text; // none when the icon stands alone
    int icon;         // -1 for none
    int round;
    Uint32 colour;
};

// The style to show for pads.
int ui_pad_style();
// The four face buttons' jobs from their labels, with the fallback.
void face_jobs(const int labels[4], int jobs[4]);
// The input number (2, 3, 6, 7, or 8) of a pad's button.
int ui_pad_face(SDL_JoystickID id, int button);
// SDL's name of the last pad's face button that has this input, or none.
const char *ui_pad_face_name(int input);
// How an input's cap looks, for a keyboard name (pad 0) or a pad input name.
// The text may point into a static table.
ui_look input_look(const char *name, int pad);
// Draws (draw 1) or measures one cap; answers its width.
float cap_box(float x, float y, float s, const char *text, int icon, int round, Uint32 colour, int draw);
// The width of an input's cap at height s.
float ui_cap_input_w(float s, const char *name, int pad);
// One hint's width, drawn when asked.
float hint_w(float s, const ui_hint *hint, int pad, int draw, float x, float y);
// A hint whose caps are named as input_look names them (a pad's "start",
// "leftshoulder", a key's "Tab"), for inputs beyond the IN_ numbers.
struct ui_named_hint {
    const char *label;
    const char *caps[4]; // in order; null entries are skipped
};
// One named hint's width, drawn when asked.
float ui_named_hint_w(float s, const ui_named_hint &hint, int pad, int draw, float x, float y);
// Draws named hints from x, 1.1 s apart, the gaps narrowed (to 0.4 s at the
// least) where the bar would pass right: a pad's wide caps (PlayStation's
// Options) must not run into the buttons beside it.
void ui_named_hints(float x, float y, float s, const ui_named_hint *hints, int count, int pad, float right);
// Draws a hint bar; align 2 means x is its right end. Answers its width.
float ui_hints(float x, float y, float s, const ui_hint *hints, int count, int align);
