#include "launcher/pages/input_settings.h"

// Stand-ins until the Settings page's input is built.
void settings_event(const SDL_Event *) {}
bool settings_mouse(const SDL_Event *, float, float) { return false; }
