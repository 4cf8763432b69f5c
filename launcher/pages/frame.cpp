#include "launcher/pages/frame.h"

#include "gpu/renderer.h"
#include "launcher/loop.h"

hit_box hits[HITS_MAX];
int nhits;

// Stand-in until the pages are drawn: clears and presents.
void draw()
{
    draw_t0 = SDL_GetTicksNS();
    wake_due = 0;
    nhits = 0;
    if (!ren) return;
    SDL_SetRenderDrawColor(ren, 0x14, 0x16, 0x1c, 0xff);
    SDL_RenderClear(ren);
    SDL_RenderPresent(ren);
}

float button(int, float, float, float w, float, const char *, int, int)
{
    return w;
}
