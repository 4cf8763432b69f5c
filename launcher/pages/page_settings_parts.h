// What the Settings page's files share: the Cards tab drawn inside the
// page's frame, and the hint bar, Done button and "Save" hint under every tab.
#pragma once
#include "ui/pad_faces.h"

// The Cards tab, below the tab strip.
void draw_cards();
// The line at the bottom, the tab's hints on the left, Done on the right.
void settings_footer(const ui_hint *hints, int n);
