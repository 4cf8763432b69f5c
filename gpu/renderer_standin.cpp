// Stand-in until the renderer choice is built: SDL's own choice.
#include "gpu/renderer.h"

SDL_Renderer *ren;
char ren_gpu[128];
int ren_soft;
int ren_vulkan_first;

int renderer_make(SDL_Window *window, const settings *, bool)
{
    ren = SDL_CreateRenderer(window, nullptr);
    return ren ? 0 : -1;
}

void renderer_follow(const settings *, const char *) {}
