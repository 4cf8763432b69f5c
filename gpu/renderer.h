// The window's renderer, made from the game's Renderer and GPU settings with
// a chain of fallbacks, and made again when those settings change.
#pragma once
#include <SDL3/SDL.h>

struct settings;

extern SDL_Renderer *ren;   // the launcher's renderer; none while being remade
extern char ren_gpu[128];   // the GPU it draws on, empty when unknown or software
extern int ren_soft;        // software although a GPU was asked for
extern int ren_vulkan_first; // start-up put Vulkan first in SDL's order (Wine)

// Makes the renderer for the window; picture: a screenshot run. 0, or -1 when
// no renderer at all could be made (SDL's error set).
int renderer_make(SDL_Window *window, const settings *s, bool picture);
// Makes the renderer again when the Renderer or GPU setting changed.
void renderer_follow(const settings *s, const char *reason);
