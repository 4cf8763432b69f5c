// Stand-in until the settings file is read for real: defaults only.
#include "settings/settings.h"

#include <SDL3/SDL.h>

void settings_defaults(settings *s)
{
    SDL_zerop(s);
    s->fullscreen = -1;
    s->scale = 2;
    s->sound = 1;
    s->volume = 100;
    s->cards = 1;
}

int settings_defaults_here(settings *s)
{
    settings_defaults(s);
    return DECK_NONE;
}

int settings_load(settings *, const char *, settings_message_fn) { return 0; }

int settings_fullscreen_wanted(const settings *s) { return s->fullscreen == 1; }
