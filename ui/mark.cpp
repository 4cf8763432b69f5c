// The mark on a 16-unit grid, so that at 16, 32, 48, 64 and 256 pixels every
// edge falls on a whole pixel; and its rendering into a surface of its own.
#include "ui/mark.h"

#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/canvas.h"

const int ui_mark_sizes[UI_MARK_SIZES] = {16, 20, 24, 32, 40, 48, 64, 256};

// The plate's grey is the mark's own (the icon file is drawn from it), not
// the secondary text's, which grew lighter to be read.
static const Uint32 plate = 0xFFB2A19Au;

void ui_mark(float x, float y, float size)
{
    float k = size / 16;
    // the panel, with a rim that keeps it apart from a dark taskbar
    ui_round_line(x, y, 16 * k, 16 * k, 3.5f * k, 0.25f * k, COL_LINE, COL_PANEL);
    // the plate, the stick with its ball on the left, two buttons on the right
    ui_round(x + 2 * k, y + 11 * k, 12 * k, 3 * k, 1.5f * k, plate);
    ui_fill(x + 5 * k, y + 6 * k, 2 * k, 6 * k, plate);
    ui_round(x + 2 * k, y + 2 * k, 8 * k, 8 * k, 4 * k, COL_ACCENT);
    ui_round(x + 11 * k, y + 7 * k, 3 * k, 3 * k, 1.5f * k, COL_ACCENT);
}

SDL_Surface *ui_mark_surface(int px)
{
    if (px < 1 || px > 1024) {
        SDL_SetError("mark: no size %d", px);
        return nullptr;
    }
    // Borrowing the toolkit now would leave the window's renderer without it.
    if (ui_canvas.ren) {
        SDL_SetError("mark: the toolkit is in use");
        return nullptr;
    }
    SDL_Surface *s = SDL_CreateSurface(px, px, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    // Clear in the rim's colour: blending keeps the colour of the fading edge
    // pixels (only their coverage goes into alpha), as icons want it, instead
    // of the colour darkened toward black.
    const Uint32 rim = COL_LINE;
    SDL_ClearSurface(s, (float)(rim & 0xFF) / 255, (float)(rim >> 8 & 0xFF) / 255, (float)(rim >> 16 & 0xFF) / 255, 0);
    SDL_Renderer *r = SDL_CreateSoftwareRenderer(s);
    if (!r || ui_init(r) != 0) {
        if (r) SDL_DestroyRenderer(r);
        SDL_DestroySurface(s);
        return nullptr;
    }
    ui_fit(16, 16, px, px);
    ui_mark(0, 0, 16);
    SDL_RenderPresent(r);
    ui_quit();
    SDL_DestroyRenderer(r);
    return s;
}
