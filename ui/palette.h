// The named colours of the window, 0xAABBGGRR (red in the low byte), shared
// by the toolkit's widgets and caps and by the pages. Every text a player
// reads stands at least 4.5:1 (WCAG's contrast for small text) against each
// ground it is drawn on: the dim text against buttons too, since a focused
// settings row is one, and the red of errors against buttons.
#pragma once
#include <SDL3/SDL.h>

enum : Uint32 {
    COL_TEXT = 0xFFF3EEECu,      // main text
    COL_TEXT2 = 0xFFC4B7B1u,     // secondary text, lead paragraphs
    COL_DIM = 0xFFA4938Du,       // dim text, labels of disabled buttons
    COL_LINE = 0xFF4A3832u,      // separator lines, box borders
    COL_PANEL = 0xFF2B201Cu,     // panels
    COL_WELL = 0xFF16100Eu,      // the window background; sunken boxes
    COL_BUTTON = 0xFF392B26u,    // buttons; steps ahead
    COL_FOCUS = 0xFF473630u,     // fill of the focused button; key caps
    COL_ACCENT = 0xFF3DB3F2u,    // amber: primary buttons, the current step
    COL_ON_ACCENT = 0xFF06161Eu, // text and icons on the accent or on green
    COL_OK = 0xFF8AC34Cu,        // green: done, success
    COL_BAD = 0xFF6669F1u,       // red: errors
};
