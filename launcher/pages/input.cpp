#include "launcher/pages/input.h"

#include "launcher/loop.h"

// Stand-ins until the input handling is built.
void route_event(const SDL_Event *e)
{
    page_event(e);
}

void page_event(const SDL_Event *) {}
void move_focus(int) {}
void mouse_event(const SDL_Event *) {}
