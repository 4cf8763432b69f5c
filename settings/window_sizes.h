// Window sizes of the game: the heights a window may have, the width that a
// picture shape gives each, the window a setting means on a given screen, and
// the stepping between the sizes a screen can offer (Auto among them). Pure
// rules over the settings record and a screen record; keeps nothing.
#pragma once
#include "settings/settings.h"

enum { SETTINGS_WINDOW_HEIGHTS = 16 };

// The listed window heights, smallest first.
extern const int settings_window_heights[SETTINGS_WINDOW_HEIGHTS];

// The usable screen in pixels and the display's scale (pixels per layout
// unit: the smallest window is 640 x 400 units). A width below 1 or a height
// of 0 or less means the screen has no size (none was measured).
struct settings_screen {
    int width;
    int height;
    float density;
};

int settings_window_width(int shape, int height);
int settings_picture_width(int shape);  // at the game's 480 lines
int settings_window_fits(int shape, int height, const settings_screen *scr);
void settings_window_size(const settings *s, const settings_screen *scr, int *width, int *height);
// The value of `window` one offered size up (dir > 0) or down from the
// current one; the current value at either end.
int window_step(const settings *s, const settings_screen *scr, int dir);
