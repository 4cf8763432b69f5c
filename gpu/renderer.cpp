// The window's renderer: the fallback chain, its log lines, and the follower
// that makes the renderer again when the Renderer or GPU setting changes.
#include "gpu/renderer.h"

#include <cstdlib>

#include "gpu/vk_window.h"
#include "settings/settings.h"
#include "ui/text.h"

renderer_state renderer;

// The window's Vulkan set-up, open only while a Vulkan renderer draws
// through it; kept beside the record as its handles are the loader's.
static vk_window vkw;
static renderer_log_fn log_fn;

void renderer_set_log(renderer_log_fn fn) { log_fn = fn; }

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

// SDL's render-driver order: the hint's list (start-up's under Wine), else
// SDL's built-in one.
static void sdl_order(char *out, size_t size)
{
    const char *hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (hint && *hint) {
        SDL_strlcpy(out, hint, size);
        return;
    }
    out[0] = 0;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); i++) {
        size_t len = SDL_strlen(out);
        SDL_snprintf(out + len, size - len, "%s%s", len ? "," : "", SDL_GetRenderDriver(i));
    }
}

// The length of the name at p in a comma-separated list.
static size_t name_len(const char *p)
{
    const char *comma = SDL_strchr(p, ',');
    return comma ? (size_t)(comma - p) : SDL_strlen(p);
}

static bool is_vulkan(const char *name, size_t len)
{
    return len == 6 && SDL_strncasecmp(name, "vulkan", 6) == 0;
}

// Whether SDL was built with the render driver named by len bytes at name.
static bool sdl_has_driver(const char *name, size_t len)
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); i++) {
        const char *d = SDL_GetRenderDriver(i);
        if (SDL_strlen(d) == len && SDL_strncasecmp(d, name, len) == 0) return true;
    }
    return false;
}

// Whether SDL's own choice would try Vulkan first: the first name in the
// order that SDL has is "vulkan".
static bool vulkan_leads(const char *order)
{
    for (const char *p = order; *p;) {
        size_t len = name_len(p);
        if (sdl_has_driver(p, len)) return is_vulkan(p, len);
        p += len + (p[len] == ',');
    }
    return false;
}

// The order without Vulkan; "software" when nothing else is left, since an
// empty list would hand SDL its whole built-in order again.
static void order_without_vulkan(const char *order, char *out, size_t size)
{
    out[0] = 0;
    for (const char *p = order; *p;) {
        size_t len = name_len(p);
        if (len && !is_vulkan(p, len)) {
            size_t have = SDL_strlen(out);
            SDL_snprintf(out + have, size - have, "%s%.*s", have ? "," : "", (int)len, p);
        }
        p += len + (p[len] == ',');
    }
    if (!out[0]) SDL_strlcpy(out, SDL_SOFTWARE_RENDERER, size);
}

// SDL's own choice, one driver at a time, each refusal logged with SDL's
// reason (under Wine, Direct3D 11 and 12 can refuse the window's swap chain,
// and the log must say why the launcher draws with what comes after). It
// also keeps a failed driver's leftovers out of the next one: a failed "gpu"
// once left its vsync call behind, which crashed the software renderer.
static SDL_Renderer *first_that_starts(SDL_Window *window, const char *order)
{
    char name[64];
    SDL_SetError("no renderer in SDL's order");
    for (const char *p = order; *p;) {
        size_t len = name_len(p);
        if (len && len < sizeof name) {
            SDL_strlcpy(name, p, len + 1);
            // Names SDL was built without are skipped as SDL's own walk does.
            if (sdl_has_driver(name, len)) {
                if (SDL_Renderer *r = SDL_CreateRenderer(window, name)) return r;
                say_ren("renderer: %s cannot start (%s)", name, SDL_GetError());
            }
        }
        p += len + (p[len] == ',');
    }
    SDL_SetError("no renderer in SDL's order could start");
    return nullptr;
}

// Opens the window's Vulkan set-up: false, with why in no_vk, when Vulkan
// has no GPU for it (the set-up is closed then).
static bool vulkan_open(SDL_Window *window, char *no_vk, size_t no_vk_size)
{
    if (vk_window_open(window, &vkw, no_vk, no_vk_size) == 0 && vkw.count > 0) return true;
    vk_window_close(&vkw);
    return false;
}

static void say_no_vulkan_gpu(const char *what, const char *no_vk)
{
    say_ren("renderer: no GPU for this %s with Vulkan (%s): SDL's own order without Vulkan", what, no_vk);
}

// Steps 4 to 6 of the chain: a GPU through Vulkan, the chosen one first.
// Without a renderer, no_vk says why Vulkan found no GPU to draw on.
static SDL_Renderer *vulkan_chain(SDL_Window *window, const settings *s, char *no_vk, size_t no_vk_size)
{
    if (!vulkan_open(window, no_vk, no_vk_size)) {
        say_no_vulkan_gpu("window", no_vk);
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
            SDL_strlcpy(renderer.ren_gpu, vkw.gpu[chosen].name, sizeof renderer.ren_gpu);
            say_ren("renderer: vulkan on %s%s", renderer.ren_gpu, " (the GPU chosen)");
            return r;
        }
    }
    for (int i = 0; i < vkw.count; i++) {
        if (i == chosen) continue;
        if (SDL_Renderer *r = vulkan_on(window, i)) {
            SDL_strlcpy(renderer.ren_gpu, vkw.gpu[i].name, sizeof renderer.ren_gpu);
            say_ren("renderer: vulkan on %s%s", renderer.ren_gpu,
                    chosen >= 0 ? " (the GPU chosen could not draw)" : " (the first that works)");
            return r;
        }
    }
    vk_window_close(&vkw);
    SDL_strlcpy(no_vk, "no GPU could draw with it", no_vk_size);
    say_no_vulkan_gpu("window", no_vk);
    return nullptr;
}

// The launcher's own Vulkan check where the chain did not run (a picture, or
// the software renderer failed) but SDL would try Vulkan first: SDL's
// Vulkan renderer takes whatever device Vulkan lists, and one that draws on
// the processor (llvmpipe) can crash it. True with the reason in no_vk when
// Vulkan has no GPU for the window; the set-up is closed either way.
static bool vulkan_has_no_gpu(SDL_Window *window, bool picture, char *no_vk, size_t no_vk_size)
{
    if (vulkan_open(window, no_vk, no_vk_size)) {
        vk_window_close(&vkw);
        return false;
    }
    say_no_vulkan_gpu(picture ? "picture" : "window", no_vk);
    return true;
}

int renderer_make(SDL_Window *window, const settings *s, bool picture)
{
    const char *env = SDL_getenv("SDL_RENDER_DRIVER");
    bool env_set = env && *env;
    renderer.ren_gpu[0] = 0;
    renderer.ren_soft = 0;
    renderer.ren_for.renderer = s->renderer;
    SDL_strlcpy(renderer.ren_for.gpu, s->gpu, sizeof renderer.ren_for.gpu);
    renderer.ren_window = window;
    renderer.ren_picture = picture;
    renderer.ren = nullptr;

    char no_vk[160] = ""; // why SDL's own choice goes without Vulkan; empty when it does not
    if (!picture && !env_set) {
        if (s->renderer != 0) {
            renderer.ren = SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER);
            if (renderer.ren) {
                say_ren("renderer: software (the Renderer setting)");
                return 0;
            }
            say_ren("renderer: software cannot start (%s): SDL's choice instead", SDL_GetError());
        } else {
            renderer.ren = vulkan_chain(window, s, no_vk, sizeof no_vk);
            if (renderer.ren) return 0;
        }
    }

    // SDL_RENDER_DRIVER set by the player is taken as it stands.
    char order[512], order_no_vk[512];
    sdl_order(order, sizeof order);
    if (!env_set && !no_vk[0] && vulkan_leads(order)) vulkan_has_no_gpu(window, picture, no_vk, sizeof no_vk);
    if (no_vk[0]) order_without_vulkan(order, order_no_vk, sizeof order_no_vk);
    renderer.ren = first_that_starts(window, no_vk[0] ? order_no_vk : order);
    if (!renderer.ren) {
        say_ren("renderer: none of SDL's starts (%s)", SDL_GetError());
        renderer.ren = SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER);
        if (!renderer.ren) return -1;
    }
    const char *name = SDL_GetRendererName(renderer.ren);
    if (SDL_strcmp(name, SDL_SOFTWARE_RENDERER) != 0)
        vk_renderer_gpu(renderer.ren, renderer.ren_gpu, sizeof renderer.ren_gpu);
    else if (s->renderer == 0 && !picture && !env_set)
        renderer.ren_soft = 1;

    const char *why = picture && no_vk[0] ? "SDL's choice for a picture, without Vulkan"
                      : picture           ? "SDL's choice for a picture"
                      : env_set           ? "SDL_RENDER_DRIVER"
                      : renderer.ren_soft          ? "no GPU can draw this window"
                      : no_vk[0]          ? "SDL's own order without Vulkan"
                      : renderer.ren_vulkan_first  ? "SDL's own order, Vulkan first under Wine"
                                          : "SDL's own order";
    say_ren("renderer: %s%s%s (%s)", name, renderer.ren_gpu[0] ? " on " : "", renderer.ren_gpu, why);
    return 0;
}

int renderer_follow(const settings *s, const char *reason)
{
    if (!renderer.ren || !renderer.ren_window || renderer.ren_picture) return 0;
    if (s->renderer == renderer.ren_for.renderer && (s->renderer != 0 || SDL_strcasecmp(s->gpu, renderer.ren_for.gpu) == 0))
        return 0;
    say_ren("renderer: Renderer %s, GPU %s (%s): made again", s->renderer != 0 ? "Software" : "GPU",
            s->gpu[0] ? s->gpu : "Auto", reason);
    ui_quit();
    SDL_DestroyRenderer(renderer.ren);
    renderer.ren = nullptr;
    vk_window_close(&vkw);
    if (renderer_make(renderer.ren_window, s, false) == 0 && ui_init(renderer.ren) == 0) {
        SDL_SetRenderVSync(renderer.ren, 1);
        return 0;
    }
    say_ren("renderer: none can start (%s): the launcher closes", SDL_GetError());
    return -1;
}

void renderer_destroy()
{
    if (renderer.ren) SDL_DestroyRenderer(renderer.ren);
    renderer.ren = nullptr;
    vk_window_close(&vkw);
    renderer.ren_window = nullptr;
}
