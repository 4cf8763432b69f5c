// The text layer of the UI toolkit and the keeper of the UI scale.
#pragma once
#include <SDL3/SDL.h>

int ui_init(SDL_Renderer *r);  // 0, or -1 with SDL's error set
void ui_quit();
