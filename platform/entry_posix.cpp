// The Linux entry: the same path through SDL as on Windows.
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

int main(int argc, char **argv)
{
    return SDL_RunApp(argc, argv, SDL_main, nullptr);
}
