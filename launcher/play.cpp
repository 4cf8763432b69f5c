/*
 * Keeps the play flags and two-PC fields; when the game's process ends, it destroys the process,
 * clears game_proc, and sets game_close on exit code 0.
 */
#include "launcher/play.h"

#include "launcher/proc.h"

#include <SDL3/SDL.h>

bool wine_warned;
bool direct_run;
bool game_close;
int two_choice;
const char *const two_choice_word[3] = {"host", "host 2", "join"};
char two_addr[64];
char two_code[7];
char two_last[64];
char two_req[80];
char two_written[1100];

// Stand-ins until playing is built.
void play_game() {}
void direct_switch() {}
void two_load() {}
void two_save() {}
int two_write() { return -1; }
void two_unwrite() {}

void game_ended(int code)
{
    SDL_DestroyProcess(game_proc);
    game_proc = nullptr;
    if (code == 0) game_close = true;
}
