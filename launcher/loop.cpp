#include "launcher/loop.h"

#include "launcher/log.h"
#include "launcher/paths.h"
#include "launcher/startup.h"
#include "settings/settings.h"

#include <SDL3/SDL.h>

int exit_code;

void follow_fullscreen(const char *reason)
{
    static int now = -1;
    if (shot_run || !win) return;
    settings s;
    settings_defaults_here(&s);
    char path[PATH_MAX_LEN + 32];
    SDL_snprintf(path, sizeof path, "%s/user/settings.txt", game);
    if (path_exists(path)) settings_load(&s, path, nullptr);
    int want = settings_fullscreen_wanted(&s);
    if (want == now) return;
    now = want;
    const char *setting = s.fullscreen == 1 ? "on" : s.fullscreen == -1 ? "auto" : "off";
    say("window: %s (%s; the game's Fullscreen is %s)", want ? "fullscreen" : "a window", reason, setting);
    SDL_SetWindowFullscreen(win, want != 0);
}

// Stand-in until the real loop: ends when the window is closed, or at once
// with --exit.
int main_loop()
{
    while (!cmd.exit) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 1000) && e.type == SDL_EVENT_QUIT) break;
    }
    log_close();
    return exit_code;
}
