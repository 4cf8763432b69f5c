// The Settings page (its option, binding and Cards tabs) and the card
// editor page, drawn inside the frame.
#pragma once

void draw_settings();
void draw_card_editor();
