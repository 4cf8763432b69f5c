// Start-up's state: the command line, the window and its fullscreen, and
// the window's size at start.
#include "launcher/base/startup.h"

#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "platform/platform.h"
#include "settings/settings.h"

startup_state startup;

// How long a launcher waits for the folder's lock: one that another started
// to take over from it, while that one ends (which can take as long as the
// finisher waits); one the game started after it quit, while the launcher
// that ran the game closes.
enum { LOCK_WAIT_HANDOVER_MS = 60000, LOCK_WAIT_AFTER_GAME_MS = 10000, LOCK_POLL_MS = 50 };

bool startup_take_lock(const char *base)
{
    char path[PATH_MAX_LEN];
    int n = SDL_snprintf(path, sizeof path, "%slauncher.lock", base);
    startup.lock_failed[0] = 0;
    if (n < 0 || (size_t)n >= sizeof path) {
        // no lock rather than one on a cut path
        SDL_strlcpy(startup.lock_failed, "its path is too long", sizeof startup.lock_failed);
        return true;
    }
    const char *handover = SDL_getenv(HANDOVER_ENV_NAME);
    bool handed = (handover && *handover) || startup.cmd.finish_update;
    Uint64 wait = handed ? LOCK_WAIT_HANDOVER_MS : startup.cmd.after_game ? LOCK_WAIT_AFTER_GAME_MS : 0;
    // The mark is this start's alone, not its children's: gone from SDL's
    // copy of the environment and from the process's own, which the game's
    // is made from. Nothing runs beside start-up yet.
    SDL_UnsetEnvironmentVariable(SDL_GetEnvironment(), HANDOVER_ENV_NAME);
    SDL_unsetenv_unsafe(HANDOVER_ENV_NAME);
    Uint64 t0 = SDL_GetTicks();
    for (;;) {
        int got = plat_lock_file(path, &startup.lock);
        if (got != 0) {
            // Without one (a folder that cannot be written) the launcher works
            // as it did before it had one.
            if (got < 0) {
                SDL_strlcpy(startup.lock_failed, SDL_GetError(), sizeof startup.lock_failed);
                SDL_Log("launcher.lock: %s: going on without it", startup.lock_failed);
            }
            return true;
        }
        if (SDL_GetTicks() - t0 >= wait) break;
        SDL_Delay(LOCK_POLL_MS);
    }
    bool forward = plat_bring_forward(STARTUP_WINDOW_TITLE, base);
    // Not in launcher.log: that is the other launcher's.
    SDL_Log("another launcher works in this folder (it holds %s)%s: this one ends", path,
            forward ? "; its window is brought forward" : "");
    return false;
}

void startup_release_lock()
{
    plat_unlock_file(startup.lock);
    startup.lock = -1;
}

void follow_fullscreen(const char *reason)
{
    if (startup.shot_run || !startup.win) return;
    settings s;
    install_settings(&s);
    int want = settings_fullscreen_wanted(&s);
    if (want == startup.fullscreen_now) return;
    startup.fullscreen_now = want;
    const char *setting = s.fullscreen == 1 ? "on" : s.fullscreen == -1 ? "auto" : "off";
    say("window: %s (%s; the game's Fullscreen is %s)", want ? "fullscreen" : "a window", reason, setting);
    SDL_SetWindowFullscreen(startup.win, want != 0);
}

float display_scale(float content_scale)
{
    return content_scale >= 0.5f && content_scale <= 8.0f ? content_scale : 1.0f;
}

start_size window_start_size(bool have_display, float content_scale, bool usable_ok, SDL_Rect usable)
{
    start_size r = {};
    float s = 1.0f, w, h;
    if (!have_display) {
        w = 960;
        h = 600;
    } else {
        s = display_scale(content_scale);
        if (!usable_ok || usable.w < 320 || usable.h < 200) {
            usable.w = usable.h = 0;
            h = 600 * s;
            w = 960 * s;
        } else {
            float uw = (float)usable.w, uh = (float)usable.h;
            float h0 = SDL_max(600 * s, uh / 2);
            float w90 = 0.9f * uw;
            h = w90 < h0 * 960 / 600 ? w90 * 600 / 960 : h0;
            if (h > 0.9f * uh) {
                h = 0.9f * uh;
                w = h * 960 / 600;
            } else {
                w = SDL_min(w90, h0 * 960 / 600);
            }
        }
        r.usable = usable;
    }
    r.scale = s;
    r.w = (int)w;
    r.h = (int)h;
    r.min_w = SDL_min(r.w, (int)(640 * s));
    r.min_h = SDL_min(r.h, (int)(400 * s));
    return r;
}
