// The Settings page's shared state (see settings_page.h), and the device
// lists it gathers for the Picture tab's rows.
#include "launcher/shell/settings_page.h"

#include "launcher/base/log.h"
#include "launcher/base/numbers.h"
#include "launcher/base/startup.h"

enum { GPU_ERROR = 120 };

settings_page_state settings_page;
const int cp_bar[8] = {ACT_CARD_P1, ACT_CARD_P2, ACT_CARD_EDIT, ACT_CARD_NEW, ACT_CARD_COPY,
                       ACT_CARD_RENAME, ACT_CARD_DELETE, ACT_DONE};

static const char *gpu_kind(int type) { return type == 1 ? "integrated" : type == 2 ? "discrete" : "virtual"; }

// Vulkan is asked once a run, when the Picture tab first opens.
static void gather_gpus(settings_devices *d)
{
    if (d->gpu_n >= 0 || settings_page.st_tab != TAB_PICTURE) return;
    char err[GPU_ERROR] = "";
    d->gpu_n = gpus_list(d->gpus, SETTINGS_GPUS_MAX, err, sizeof err);
    if (d->gpu_n < 0) d->gpu_n = 0;
    for (int i = 0; i < d->gpu_n; i++) {
        d->gpu_names[i] = d->gpus[i].name;
        say("GPU %d: %s (%s)", i + 1, d->gpus[i].name, gpu_kind(d->gpus[i].type));
    }
    if (!d->gpu_n) say("GPUs: none listed (%s)", err);
}

// The usable area of the chosen display (else the window's) in pixels.
static settings_screen usable_screen()
{
    settings_screen scr = {0, 0, 1};
    SDL_DisplayID d = displays_find(settings_page.st.display);
    if (!d && startup.win) d = SDL_GetDisplayForWindow(startup.win);
    // The usable area is in screen units: the window's pixel density makes
    // them pixels. The smallest window scales as the launcher's own did at
    // start, by the display's content scale: a DPI-aware Windows window has a
    // pixel density of 1 at any display scaling.
    float density = startup.win ? SDL_GetWindowPixelDensity(startup.win) : 0;
    if (density <= 0) density = 1;
    scr.density = d ? display_scale(SDL_GetDisplayContentScale(d)) : startup.win_scale;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!startup.win || !SDL_GetWindowBordersSize(startup.win, &top, &left, &bottom, &right)) top = left = bottom = right = 0;
    SDL_Rect usable;
    if (d && SDL_GetDisplayUsableBounds(d, &usable)) {
        scr.width = (int)((float)(usable.w - left - right) * density + 0.5f);
        scr.height = (int)((float)(usable.h - top - bottom) * density + 0.5f);
    }
    return scr;
}

void settings_devices_gather()
{
    settings_devices *d = &settings_page.devices;
    gather_gpus(d);
    d->lists.gpu_names = d->gpu_n > 0 ? d->gpu_names : nullptr;
    d->lists.gpu_n = d->gpu_n > 0 ? d->gpu_n : 0;
    int nd = displays_list(d->displays, nullptr, DISPLAYS_MAX);
    for (int i = 0; i < nd; i++) d->display_names[i] = d->displays[i];
    d->lists.display_names = nd > 0 ? d->display_names : nullptr;
    d->lists.display_n = nd > 0 ? nd : 0;
    d->lists.screen = usable_screen();
}
