// The window's renderer: the fallback chain, its log lines, and the follower
// that makes the renderer again when the Renderer or GPU setting changes.
#include "gpu/renderer.h"

#include <cstdlib>

#include "gpu/vk_window.h"
#include "settings/settings.h"
#include "ui/text.h"

SDL_Renderer *ren;
char ren_gpu[128];
int ren_soft;
int ren_vulkan_first;
renderer_wish ren_for;

static vk_window vkw;          // open only while a Vulkan renderer draws through it
static SDL_Window *ren_window; // the window renderer_make last served
static bool ren_picture;       // that was a screenshot run
static renderer_log_fn log_fn;
static renderer_end_fn end_fn;

void renderer_set_log(renderer_log_fn fn) { log_fn = fn; }
void renderer_set_end(renderer_end_fn fn) { end_fn = fn; }

static void say_ren(SDL_PRINTF_FORMAT_STRING const char *fmt, ...) SDL_PRINTF_VARARG_FUNC(1);
static void say_ren(const char *fmt, ...)
{
    char line[1024];
    va_list ap;
    va_start(ap, fmt);
    SDL_vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    if (log_fn)
        log_fn(line);
    else
        SDL_Log("%s", line);
}

// A Vulkan renderer on GPU i of vkw, logged when it cannot start.
static SDL_Renderer *vulkan_on(SDL_Window *window, int i)
{
    SDL_PropertiesID props = vk_window_props(&vkw, i, window);
    SDL_Renderer *r = SDL_CreateRendererWithProperties(props);
    SDL_DestroyProperties(props);
    if (!r) say_ren("renderer: vulkan cannot start on %s (%s)", vkw.gpu[i].name, SDL_GetError());
    return r;
}

// Steps 4 to 6 of the chain: a GPU through Vulkan, the chosen one first.
static SDL_Renderer *vulkan_chain(SDL_Window *window, const settings *s)
{
    char reason[160];
    if (vk_window_open(window, &vkw, reason, sizeof reason) != 0 || vkw.count == 0) {
        say_ren("renderer: no GPU for this window with Vulkan (%s): SDL's own order", reason);
        vk_window_close(&vkw);
        return nullptr;
    }
    int chosen = -1;
    if (s->gpu[0]) {
        for (int i = 0; i < vkw.count && chosen < 0; i++)
            if (SDL_strcasecmp(vkw.gpu[i].name, s->gpu) == 0) chosen = i;
        if (chosen < 0)
            say_ren("renderer: the GPU chosen (%s) is not here or cannot show this window: the first that works "
                    "instead",
                    s->gpu);
    }
    if (chosen >= 0) {
        if (SDL_Renderer *r = vulkan_on(window, chosen)) {
            SDL_strlcpy(ren_gpu, vkw.gpu[chosen].name, sizeof ren_gpu);
            say_ren("renderer: vulkan on %s%s", ren_gpu, " (the GPU chosen)");
            return r;
        }
    }
    for (int i = 0; i < vkw.count; i++) {
        if (i == chosen) continue;
        if (SDL_Renderer *r = vulkan_on(window, i)) {
            SDL_strlcpy(ren_gpu, vkw.gpu[i].name, sizeof ren_gpu);
            say_ren("renderer: vulkan on %s%s", ren_gpu,
                    chosen >= 0 ? " (the GPU chosen could not draw)" : " (the first that works)");
            return r;
        }
    }
    vk_window_close(&vkw);
    return nullptr;
}

int renderer_make(SDL_Window *window, const settings *s, bool picture)
{
    const char *env = SDL_getenv("SDL_RENDER_DRIVER");
    bool env_set = env && *env;
    ren_gpu[0] = 0;
    ren_soft = 0;
    ren_for.renderer = s->renderer;
    SDL_strlcpy(ren_for.gpu, s->gpu, sizeof ren_for.gpu);
    ren_window = window;
    ren_picture = picture;
    ren = nullptr;

    if (!picture && !env_set) {
        if (s->renderer != 0) {
            ren = SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER);
            if (ren) {
                say_ren("renderer: software (the Renderer setting)");
                return 0;
            }
            say_ren("renderer: software cannot start (%s): SDL's choice instead", SDL_GetError());
        } else {
            ren = vulkan_chain(window, s);
            if (ren) return 0;
        }
    }

    ren = SDL_CreateRenderer(window, nullptr);
    if (!ren) {
        say_ren("renderer: none of SDL's starts (%s)", SDL_GetError());
        ren = SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER);
        if (!ren) return -1;
    }
    const char *name = SDL_GetRendererName(ren);
    if (SDL_strcmp(name, SDL_SOFTWARE_RENDERER) != 0)
        vk_renderer_gpu(ren, ren_gpu, sizeof ren_gpu);
    else if (s->renderer == 0 && !picture && !env_set)
        ren_soft = 1;

    const char *why = picture            ? "SDL's choice for a picture"
                      : env_set          ? "SDL_RENDER_DRIVER"
                      : ren_soft         ? "no GPU can draw this window"
                      : ren_vulkan_first ? "SDL's own order, Vulkan first under Wine"
                                         : "SDL's own order";
    say_ren("renderer: %s%s%s (%s)", name, ren_gpu[0] ? " on " : "", ren_gpu, why);
    return 0;
}

void renderer_follow(const settings *s, const char *reason)
{
    if (!ren || !ren_window || ren_picture) return;
    if (s->renderer == ren_for.renderer && (s->renderer != 0 || SDL_strcasecmp(s->gpu, ren_for.gpu) == 0))
        return;
    say_ren("renderer: Renderer %s, GPU %s (%s): made again", s->renderer != 0 ? "Software" : "GPU",
            s->gpu[0] ? s->gpu : "Auto", reason);
    ui_quit();
    SDL_DestroyRenderer(ren);
    ren = nullptr;
    vk_window_close(&vkw);
    if (renderer_make(ren_window, s, false) == 0 && ui_init(ren) == 0) {
        SDL_SetRenderVSync(ren, 1);
        return;
    }
    say_ren("renderer: none can start (%s): the launcher closes", SDL_GetError());
    if (end_fn) end_fn();
    SDL_Quit();
    exit(1);
}

void renderer_destroy()
{
    if (ren) SDL_DestroyRenderer(ren);
    ren = nullptr;
    vk_window_close(&vkw);
    ren_window = nullptr;
}
