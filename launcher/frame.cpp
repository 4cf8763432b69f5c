#include "launcher/frame.h"

#include "gpu/renderer.h"
#include "launcher/loop.h"

// Stand-in until the pages are drawn: clears and presents.
void draw()
{
    draw_t0 = SDL_GetTicksNS();
    wake_due = 0;
    if (!ren) return;
    SDL_SetRenderDrawColor(ren, 0x14, 0x16, 0x1c, 0xff);
    SDL_RenderClear(ren);
    SDL_RenderPresent(ren);
}

void page_event(const SDL_Event *) {}
