// The program's own mark: an amber arcade stick on the dark panel, drawn with
// the toolkit's shapes. The same drawing makes the window's icon at start and
// the Windows icon file (ui/icon/corvane.ico, made by scripts/make-icon).
#pragma once
#include <SDL3/SDL.h>

// The sizes the icon file holds, smallest first.
enum { UI_MARK_SIZES = 8 };
extern const int ui_mark_sizes[UI_MARK_SIZES]; // 16, 20, 24, 32, 40, 48, 64, 256

// Draws the mark with its top-left corner at (x, y), size units square, on
// the toolkit's renderer.
void ui_mark(float x, float y, float size);

// The mark alone at px x px pixels on a transparent ABGR8888 surface, with
// straight (not premultiplied) alpha, drawn by a software renderer. Uses the
// toolkit, so it runs only while the toolkit is not started on a window
// (before ui_init or after ui_quit). None, with SDL's error set, on failure.
SDL_Surface *ui_mark_surface(int px);
