// The text layer of the UI toolkit and the keeper of the UI scale.
// Offers: start and stop of the toolkit on a renderer, the fitting of the
// logical canvas into the window, and single lines of UTF-8 text drawn and
// measured in logical units. Keeps: the four opened faces, the glyph sheets
// (at most 20, first made first evicted) and, in `ui_canvas`, the scale sc with
// the pixel offsets ox, oy. A logical point (x, y) is the pixel (x*sc + ox, y*sc + oy).
// Every text call's y is the middle of the capital letters. Colours are
// 0xAABBGGRR (red in the low byte).
#pragma once
#include <SDL3/SDL.h>

enum { FACE_REGULAR = 0, FACE_MEDIUM = 1, FACE_BOLD = 2, FACE_MONO = 3, UI_FACES = 4 };

// Where the logical canvas lies in the window (set by ui_fit).
struct ui_canvas_state {
    float sc = 1.0f; // pixels per logical unit, never below 0.05
    float ox = 0.0f; // pixel offset of the canvas's left edge
    float oy = 0.0f; // pixel offset of the canvas's top edge
};
extern ui_canvas_state ui_canvas;

// Opens the embedded faces and starts with empty caches on this renderer.
// 0, or -1 with SDL's error set ("the UI font %d is damaged").
int ui_init(SDL_Renderer *r);
// Destroys every texture of the toolkit (sheets, disks, icons); call it
// before the renderer goes.
void ui_quit();

// Scales the lw x lh canvas uniformly into pw x ph pixels, centred.
void ui_fit(float lw, float lh, int pw, int ph);
float ui_get_scale();
void ui_to_logical(float px, float py, float *lx, float *ly);

// Draws one line at (x, y) and answers its advance in logical units.
float ui_text(int face, float size, float x, float y, Uint32 colour, const char *text);
// The advance ui_text would give, drawing nothing.
float ui_text_w(int face, float size, const char *text);

// Reads one code point of UTF-8 and moves the cursor past it; a bad
// sequence moves one byte and gives U+FFFD, never stepping over a zero byte.
Uint32 next_cp(const char **cursor);
