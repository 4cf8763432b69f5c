// The cards module's log lines ("cards: ...", "card editor: ..."). The
// launcher hands in its line writer; without one the lines go nowhere.
#pragma once
#include <SDL3/SDL_stdinc.h>

typedef void (*cards_log_fn)(const char *line);

void cards_set_log(cards_log_fn fn);
void cards_say(SDL_PRINTF_FORMAT_STRING const char *fmt, ...) SDL_PRINTF_VARARG_FUNC(1);
