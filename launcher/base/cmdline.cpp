// Reading the command line into the run's record, left to right: a word it
// does not know is kept for the log, never fatal. Also when --cancel-after
// is due.
#include "launcher/base/cmdline.h"

#include <SDL3/SDL.h>

// A value that is not a number leaves the option at its default.
static double number_or(const char *text, double fallback)
{
    char *end = nullptr;
    double v = SDL_strtod(text, &end);
    return end == text || v != v ? fallback : v;
}

static void ignore(cmdline *c, const char *arg)
{
    if (c->nignored < CMD_IGNORED_MAX) c->ignored[c->nignored++] = arg;
}

void cmdline_parse(int argc, char **argv, cmdline *c)
{
    SDL_zerop(c);
    c->cancel_after = -1;
    c->shot_scale = 1;
    // Options that take one value, and where it goes.
    struct { const char *name; const char **to; } valued[] = {
        {"--game", &c->game},           {"--set", &c->set},
        {"--pick-game", &c->pick_game}, {"--do", &c->action},
        {"--shot-device", &c->shot_device}, {"--shot-keys", &c->shot_keys},
        {"--finish-update", &c->finish_update},
    };
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i] ? argv[i] : "";
        bool more = i + 1 < argc;
        bool done = false;
        for (auto &v : valued) {
            if (SDL_strcmp(a, v.name) != 0) continue;
            if (more) *v.to = argv[++i];
            else ignore(c, a);
            done = true;
            break;
        }
        if (done) continue;
        if (SDL_strcmp(a, "--then") == 0) {
            c->then_start = true;
            c->then_argv = argv + i + 1;
            c->then_argc = argc - i - 1;
            return; // the rest belongs to the launcher started afterwards
        }
        if (SDL_strcmp(a, "--exit") == 0) c->exit = true;
        else if (SDL_strcmp(a, "--show") == 0) c->show = true;
        else if (SDL_strcmp(a, "--after-game") == 0) c->after_game = true;
        else if (SDL_strcmp(a, "--cancel-after") == 0 && more) c->cancel_after = number_or(argv[++i], -1);
        else if (SDL_strcmp(a, "--shot-scale") == 0 && more) {
            char *end = nullptr;
            const char *v = argv[++i];
            long n = SDL_strtol(v, &end, 10);
            c->shot_scale = end == v || n < -1000 || n > 1000 ? 1 : (int)n;
        }
        else if (SDL_strcmp(a, "--shot") == 0 && i + 2 < argc) {
            c->shot_name = argv[++i];
            c->shot_file = argv[++i];
        } else ignore(c, a);
    }
}

bool cancel_after_due(double seconds, unsigned long long elapsed_ms)
{
    return seconds >= 0 && (double)elapsed_ms >= seconds * 1000.0;
}
