// Figures for the pad's keyboard: the CPU time of the first picture of each
// text popup (the toolkit just started, its glyph sheets still to be made),
// opened with keys and with a pad (the keyboard shown), on SDL's software
// renderer, and the difference; each letter page of the card name's
// keyboard too (its Greek and Cyrillic letters are made on first use).
// Each figure is the median of 15 cold starts, with and without taken in turns.
//   keyboard_bench [WIDTH HEIGHT]   (default 3840 2160, a 4K screen)
#include <SDL3/SDL.h>

#include <cstdio>
#include <ctime>

#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/flows/play.h"
#include "launcher/base/log.h"
#include "launcher/pages/draw.h"
#include "launcher/pages/keyboard.h"
#include "launcher/base/paths.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/shell.h"
#include "launcher/base/startup.h"
#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "ui/text.h"

static double cpu_ms()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int cmp_double(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

enum { RUNS = 15 };

// The first picture of popup kind at a letter page, with the device given:
// the CPU time of one cold start (ms).
static double first_picture(int kind, int dev, int page)
{
    {
        shell.page = PAGE_PLAY;
        shell.pop = POP_NONE;
        SDL_strlcpy(shell.cp_text, "Akira", sizeof shell.cp_text);
        SDL_strlcpy(play.two_addr, "192.168.1.20", sizeof play.two_addr);
        play.two_code[0] = 0;
        pop_open(kind);
        ui_set_device(dev);
        keyboard_shown();
        keyboard.page = page;
        ui_quit();
        ui_init(renderer.ren);
        double a = cpu_ms();
        draw();
        return cpu_ms() - a;
    }
}

static void no_log(void *, int, SDL_LogPriority, const char *) {}

int main(int argc, char **argv)
{
    int w = argc >= 3 ? SDL_atoi(argv[1]) : 3840, h = argc >= 3 ? SDL_atoi(argv[2]) : 2160;
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    if (!SDL_Init(SDL_INIT_VIDEO)) return 1;
    SDL_SetLogOutputFunction(no_log, nullptr); // the popups' opening lines
    SDL_Surface *target = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_XRGB8888);
    renderer.ren = SDL_CreateSoftwareRenderer(target);
    if (!renderer.ren) return 1;
    paths.built = true;
    SDL_strlcpy(paths.builder_ver, "2.3.0", sizeof paths.builder_ver);
    SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
    std::printf("first picture of a text popup, CPU ms on the software renderer, %d x %d (medians of 15, taken in turns)\n", w, h);
    std::printf("%-28s %10s %10s %10s\n", "popup", "keys", "pad", "more");
    static const struct {
        const char *name;
        int kind, page;
    } rows[] = {
        {"card name (abc)", POP_RENAME, 0},  {"card name (accented)", POP_RENAME, 1},
        {"card name (Greek)", POP_RENAME, 2}, {"card name (Cyrillic)", POP_RENAME, 3},
        {"card name (marks)", POP_RENAME, 4}, {"ring name", POP_RING_NAME, 0},
        {"host's address", POP_JOIN_ADDR, 0}, {"join code", POP_JOIN_CODE, 0},
    };
    double worst = 0;
    for (const auto &r : rows) {
        // In turns, so that a busy moment of the machine weighs on both.
        double k[RUNS], p[RUNS];
        for (int i = 0; i < RUNS; i++) {
            k[i] = first_picture(r.kind, STYLE_KEYS, 0);
            p[i] = first_picture(r.kind, STYLE_XBOX, r.page);
        }
        SDL_qsort(k, RUNS, sizeof k[0], cmp_double);
        SDL_qsort(p, RUNS, sizeof p[0], cmp_double);
        double keys = k[RUNS / 2], pad = p[RUNS / 2];
        std::printf("%-28s %10.2f %10.2f %10.2f\n", r.name, keys, pad, pad - keys);
        worst = SDL_max(worst, pad - keys);
    }
    std::printf("the keyboard costs the first picture at most %.2f ms more\n", worst);
    ui_quit();
    SDL_DestroyRenderer(renderer.ren);
    SDL_DestroySurface(target);
    SDL_Quit();
    return 0;
}
