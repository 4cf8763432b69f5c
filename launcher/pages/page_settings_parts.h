// What the Settings page's files share: the Cards tab drawn inside the
// page's frame (its footer is the frame's, frame.h).
#pragma once

// The Cards tab, below the tab strip.
void draw_cards();
