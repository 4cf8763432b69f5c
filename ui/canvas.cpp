// The canvas every drawing call reads: where the 960 x 600 layout lies in
// the window and the renderer the toolkit draws with, logical units to
// pixels, and the white coverage textures that text, shapes and icons are
// drawn from.
#include "ui/canvas.h"

ui_canvas_state ui_canvas;

void ui_fit(float lw, float lh, int pw, int ph)
{
    float s = SDL_min((float)pw / lw, (float)ph / lh);
    ui_canvas.ox = SDL_floorf(((float)pw - lw * s) / 2);
    ui_canvas.oy = SDL_floorf(((float)ph - lh * s) / 2);
    ui_canvas.sc = s >= 0.05f ? s : 0.05f;
}

float ui_get_scale() { return ui_canvas.sc; }

void ui_to_logical(float px, float py, float *lx, float *ly)
{
    *lx = (px - ui_canvas.ox) / ui_canvas.sc;
    *ly = (py - ui_canvas.oy) / ui_canvas.sc;
}

float ui_pen_x(float x) { return SDL_roundf(x * ui_canvas.sc + ui_canvas.ox); }

void ui_px_box(float x, float y, float w, float h, int *x0, int *y0, int *x1, int *y1)
{
    *x0 = (int)SDL_roundf(x * ui_canvas.sc + ui_canvas.ox);
    *y0 = (int)SDL_roundf(y * ui_canvas.sc + ui_canvas.oy);
    *x1 = (int)SDL_roundf((x + w) * ui_canvas.sc + ui_canvas.ox);
    *y1 = (int)SDL_roundf((y + h) * ui_canvas.sc + ui_canvas.oy);
}

SDL_Surface *ui_white_surface(int w, int h)
{
    return SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ABGR8888);
}

SDL_Texture *ui_surface_texture(SDL_Surface *s)
{
    if (!s) return nullptr;
    SDL_Texture *t = ui_canvas.ren ? SDL_CreateTextureFromSurface(ui_canvas.ren, s) : nullptr;
    SDL_DestroySurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_SCALEMODE_NEAREST);
    }
    return t;
}

void ui_tint(SDL_Texture *t, Uint32 colour)
{
    SDL_SetTextureColorMod(t, (Uint8)colour, (Uint8)(colour >> 8), (Uint8)(colour >> 16));
    SDL_SetTextureAlphaMod(t, (Uint8)(colour >> 24));
}
