// The Windows entry: a GUI program hands its command line to SDL, which
// splits it and calls SDL_main.
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return SDL_RunApp(0, nullptr, SDL_main, nullptr);
}
