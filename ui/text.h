// The text layer of the UI toolkit, and its entry. Offers: start and stop of
// the toolkit on a renderer (entry.cpp), single lines of UTF-8 text drawn
// and measured in logical units, and (through canvas.h) the fitting of the
// logical canvas into the window. Keeps: the four opened faces and the glyph
// sheets (at most 20, first made first evicted). Every text call's y is the
// middle of the capital letters. Colours are 0xAABBGGRR (red in the low byte).
#pragma once
#include <SDL3/SDL.h>

#include "ui/canvas.h"

enum { FACE_REGULAR = 0, FACE_MEDIUM = 1, FACE_BOLD = 2, FACE_MONO = 3, UI_FACES = 4 };

// Opens the embedded faces and starts with empty caches on this renderer.
// 0, or -1 with SDL's error set ("the UI font %d is damaged").
int ui_init(SDL_Renderer *r);
// Destroys every texture of the toolkit (sheets, disks, icons); call it
// before the renderer goes.
void ui_quit();

// Draws one line at (x, y) and answers its advance in logical units.
float ui_text(int face, float size, float x, float y, Uint32 colour, const char *text);
// The advance ui_text would give, drawing nothing.
float ui_text_w(int face, float size, const char *text);

// Reads one code point of UTF-8 and moves the cursor past it; a bad
// sequence moves one byte and gives U+FFFD, never stepping over a zero byte.
Uint32 next_cp(const char **cursor);
