// Drawing the popups: the common box over the veil, the body paragraphs
// (bullets included), the one-line text field with its selection mark and
// blinking caret, and each kind's title, body and buttons.
#pragma once

#include "launcher/pages/keyboard.h"

// Draws the open popup (pop) and registers its buttons' hit boxes.
void draw_pop();
// Draws (draw 1) or only measures (0) a popup body at (x, y), y the middle
// of the first line's capitals; answers its height.
float pop_text(float x, float y, float width, const char *text, int draw);
