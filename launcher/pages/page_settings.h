// The Settings page (its option, binding and Cards tabs) and the card
// editor page, drawn inside the frame.
#pragma once

void draw_settings();
void draw_card_editor();
// Forgets the GPU list so that the next frame of the Picture tab makes it
// again, as at start; for tests.
void settings_devices_reset();
