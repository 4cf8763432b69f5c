// The mark on a 16-unit grid, so that at 16, 32, 48, 64 and 256 pixels every
// edge falls on a whole pixel; and its rendering into a surface of its own.
#include "ui/mark.h"

#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"

const int ui_mark_sizes[UI_MARK_SIZES] = {16, 20, 24, 32, 40, 48, 64, 256};

void ui_mark(float x, float y, float size)
{
    float k = size / 16;
    // the panel, with a rim that keeps it apart from a dark taskbar
    ui_round_line(x, y, 16 * k, 16 * k, 3.5f * k, 0.25f * k, COL_LINE, COL_PANEL);
    // the plate, the stick with its ball on the left, two buttons on the right
    ui_round(x + 2 * k, y + 11 * k, 12 * k, 3 * k, 1.5f * k, COL_TEXT2);
    ui_fill(x + 5 * k, y + 6 * k, 2 * k, 6 * k, COL_TEXT2);
    ui_round(x + 2 * k, y + 2 * k, 8 * k, 8 * k, 4 * k, COL_ACCENT);
    ui_round(x + 11 * k, y + 7 * k, 3 * k, 3 * k, 1.5f * k, COL_ACCENT);
}

// A first shape blended onto transparent pixels leaves its colour multiplied
// by its coverage; icons want the colour itself beside the coverage.
static void straighten(SDL_Surface *s)
{
    for (int y = 0; y < s->h; y++) {
        Uint8 *p = (Uint8 *)s->pixels + (size_t)y * (size_t)s->pitch;
        for (int x = 0; x < s->w; x++, p += 4) {
            int a = p[3];
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; c++) p[c] = (Uint8)SDL_min(255, (p[c] * 255 + a / 2) / a);
        }
    }
}

SDL_Surface *ui_mark_surface(int px)
{
    if (px < 1 || px > 1024) {
        SDL_SetError("mark: no size %d", px);
        return nullptr;
    }
    SDL_Surface *s = SDL_CreateSurface(px, px, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    SDL_ClearSurface(s, 0, 0, 0, 0);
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
    straighten(s);
    return s;
}
