// Stand-in until the toolkit's text layer is built.
#include "ui/text.h"

int ui_init(SDL_Renderer *) { return 0; }
void ui_quit() {}
