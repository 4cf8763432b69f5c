// The bare minimum of a picture with SDL alone, to weigh the launcher's
// screenshot run against: start SDL, a 960 x 600 window (times SCALE, as
// --shot-scale makes the launcher's) and its renderer, two frames, read the
// pixels, save a BMP.
//
//   bare_shot FILE [SCALE]
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

int main(int argc, char **argv)
{
    if (argc < 2 || !SDL_Init(SDL_INIT_VIDEO)) return 1;
    int scale = argc > 2 ? SDL_atoi(argv[2]) : 1;
    if (scale < 1) scale = 1;
    SDL_Window *w = SDL_CreateWindow("bare", 960 * scale, 600 * scale, 0);
    SDL_Renderer *r = w ? SDL_CreateRenderer(w, nullptr) : nullptr;
    if (!r) return 1;
    SDL_SetRenderVSync(r, 1);
    for (int i = 0; i < 2; i++) {
        SDL_SetRenderDrawColor(r, 0x14, 0x16, 0x1c, 0xff);
        SDL_RenderClear(r);
        if (i == 0) SDL_RenderPresent(r);
    }
    SDL_Surface *s = SDL_RenderReadPixels(r, nullptr);
    bool ok = s && SDL_SaveBMP(s, argv[1]);
    SDL_DestroySurface(s);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return ok ? 0 : 1;
}
