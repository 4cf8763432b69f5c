#include "launcher/play.h"

bool wine_warned;
bool direct_run;
bool game_close;
char two_addr[64];
char two_code[7];

#include "launcher/proc.h"

#include <SDL3/SDL.h>

// Stand-in until playing is built: release the game, close on a normal end.
void game_ended(int code)
{
    SDL_DestroyProcess(game_proc);
    game_proc = nullptr;
    if (code == 0) game_close = true;
}
