// The canvas every drawing call of the toolkit reads: where the logical
// canvas lies in the window (the scale sc with the pixel offsets ox, oy: a
// logical point (x, y) is the pixel (x*sc + ox, y*sc + oy)) and the renderer
// the toolkit draws with. Also what text, shapes and icons share below that:
// logical edges to pixels, and the white coverage textures they draw from.
// Colours are 0xAABBGGRR (red in the low byte).
#pragma once
#include <SDL3/SDL.h>

#include <cstddef>

// Where the logical canvas lies in the window (set by ui_fit), and what draws it.
struct ui_canvas_state {
    float sc = 1.0f;           // pixels per logical unit, never below 0.05
    float ox = 0.0f;           // pixel offset of the canvas's left edge
    float oy = 0.0f;           // pixel offset of the canvas's top edge
    SDL_Renderer *ren = nullptr; // the toolkit's renderer, none before ui_init
};
extern ui_canvas_state ui_canvas;

// Scales the lw x lh canvas uniformly into pw x ph pixels, centred.
void ui_fit(float lw, float lh, int pw, int ph);
float ui_get_scale();
void ui_to_logical(float px, float py, float *lx, float *ly);

// For the toolkit's own files:
// Whole-pixel pen x of a logical x.
float ui_pen_x(float x);
// Logical edges to pixel edges, each rounded on its own.
void ui_px_box(float x, float y, float w, float h, int *x0, int *y0, int *x1, int *y1);
// The textures of sheets, disks and icons: white ABGR8888 pixels whose alpha
// is the coverage, blended, scaled by nearest. ui_surface_texture makes the
// texture on the canvas's renderer and frees the surface in every case; none
// on failure.
SDL_Surface *ui_white_surface(int w, int h);
inline void ui_put_alpha(SDL_Surface *s, int x, int y, Uint8 a)
{
    Uint32 *row = (Uint32 *)((Uint8 *)s->pixels + (size_t)y * (size_t)s->pitch);
    row[x] = ((Uint32)a << 24) | 0x00FFFFFFu;
}
SDL_Texture *ui_surface_texture(SDL_Surface *s);
// Colour and alpha modulation of a texture from 0xAABBGGRR.
void ui_tint(SDL_Texture *t, Uint32 colour);
