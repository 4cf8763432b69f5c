// Start-up's state: the command line, the window and its fullscreen, and
// the window's size at start.
#include "launcher/startup.h"

#include "launcher/log.h"
#include "launcher/paths.h"
#include "settings/settings.h"

startup_state startup;

void follow_fullscreen(const char *reason)
{
    // A screenshot run or a run without a window has no fullscreen to follow.
    if (startup.shot_run || !startup.win) return;
    settings s;
    install_settings(&s);
    int want = settings_fullscreen_wanted(&s);
    // When the window already is what the settings want, nothing is logged or changed, so repeated
    // closes do not toggle it.
    if (want == startup.fullscreen_now) return;
    startup.fullscreen_now = want;
    const char *setting = s.fullscreen == 1 ? "on" : s.fullscreen == -1 ? "auto" : "off";
    say("window: %s (%s; the game's Fullscreen is %s)", want ? "fullscreen" : "a window", reason, setting);
    SDL_SetWindowFullscreen(startup.win, want != 0);
}

float display_scale(float content_scale)
{
    // Comparisons fail on NaN, so a NaN scale also becomes 1.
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
        // An unknown or tiny usable area gives 960 by 600 times the scale and is reported as 0 by
        // 0.
        if (!usable_ok || usable.w < 320 || usable.h < 200) {
            usable.w = usable.h = 0;
            h = 600 * s;
            w = 960 * s;
        } else {
            float uw = (float)usable.w, uh = (float)usable.h;
            float h0 = SDL_max(600 * s, uh / 2);
            float w90 = 0.9f * uw;
            // Example: usable 1000 by 800 at scale 1.5 gives h0 900 and w90 900, so h is 562.5 and
            // w is 900.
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
    // The minimum is 640 by 400 times the scale, but never more than the start size.
    r.min_w = SDL_min(r.w, (int)(640 * s));
    r.min_h = SDL_min(r.h, (int)(400 * s));
    return r;
}
