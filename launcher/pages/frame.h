// The window frame: draws the whole window from state every frame (header,
// step bar, the page, the popup over its veil) and keeps the hit boxes of
// the buttons drawn, for the mouse.
#pragma once
#include <SDL3/SDL.h>

enum { HITS_MAX = 24 };

// A clickable box: an action over a logical rectangle.
struct hit_box {
    int action;
    float x, y, w, h;
};
extern hit_box hits[HITS_MAX]; // drawing order; only the popup's while one is open
extern int nhits;

// Draws one frame for the current state and presents it.
void draw();
// Draws one button (x, y its top-left; w <= 0 for automatic width; icon -1
// for none) and registers its hit box; answers its width.
float button(int action, float x, float y, float w, float h, const char *label, int primary, int icon);
