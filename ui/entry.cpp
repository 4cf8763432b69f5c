// The toolkit's entry: starting it on a renderer (the faces opened, every
// cache empty) and stopping it, which releases every texture it made.
#include "ui/canvas.h"
#include "ui/icons.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/toolkit.h"

static void release_all()
{
    ui_sheets_release();
    ui_shapes_release();
    ui_icons_release();
}

int ui_init(SDL_Renderer *r)
{
    release_all(); // the caches start empty on every renderer
    ui_canvas.ren = r;
    if (ui_faces_open() != 0) return -1;
    if (r) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return 0;
}

void ui_quit()
{
    release_all();
    ui_canvas.ren = nullptr;
}
