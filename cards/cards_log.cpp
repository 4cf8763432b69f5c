// Formats one line and hands it to the launcher's writer.
#include "cards/cards_log.h"

#include <SDL3/SDL.h>

static cards_log_fn log_fn = nullptr;

void cards_set_log(cards_log_fn fn) { log_fn = fn; }

void cards_say(const char *fmt, ...)
{
    if (!log_fn) return;
    char line[1024];
    va_list ap;
    va_start(ap, fmt);
    SDL_vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    log_fn(line);
}
