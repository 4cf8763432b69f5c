// Prints how long one frame of each Settings tab and of the card editor takes
// to draw with warm caches, on SDL's software renderer into a 960 x 600
// surface (no window, nothing presented): an upper figure for the page's
// drawing itself.
//
//   settings_frame_bench [FOLDER]   (default: a folder under ~/.cache)
#include "cards/card_list.h"
#include "launcher/pages/page_settings.h"
#include "launcher/shell/settings_page.h"
#include "settings/options.h"
#include "ui/text.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <string>

// Converts the nanosecond tick difference to milliseconds: 2,500,000 ns gives 2.5.
static double ms_since(Uint64 t0) { return (double)(SDL_GetTicksNS() - t0) / 1e6; }

template <class F> static void time_frames(SDL_Renderer *r, const char *what, F frame)
{
    for (int i = 0; i < 20; i++) frame(); // warms the glyph sheets, disks and icons
    enum { reps = 200 };
    // Static, so the 200 doubles need no stack space; each call overwrites every entry before
    // sorting them, and each distinct lambda type gets its own array.
    static double each[reps];
    double best = 1e9, sum = 0;
    for (int i = 0; i < reps; i++) {
        Uint64 t = SDL_GetTicksNS();
        // The clear sits inside the timed span, so each figure includes one fill of the whole 960
        // x 600 surface.
        SDL_SetRenderDrawColor(r, 14, 16, 22, 255);
        SDL_RenderClear(r);
        frame();
        // Flushing makes the software renderer finish its queued drawing before the clock is read,
        // so that work counts in this frame and not the next one.
        SDL_FlushRenderer(r);
        double ms = ms_since(t);
        each[i] = ms;
        sum += ms;
        if (ms < best) best = ms;
    }
    // After sorting, each[100] is the upper of the two middle values of 200 runs, and it is
    // printed as the median.
    SDL_qsort(each, reps, sizeof each[0], [](const void *a, const void *b) {
        double x = *(const double *)a, y = *(const double *)b;
        return x < y ? -1 : x > y ? 1 : 0;
    });
    std::printf("%-17s best %.2f ms, median %.2f ms, mean %.2f ms a frame (%d frames)\n", what, best, each[reps / 2],
                sum / reps, (int)reps);
}

int main(int argc, char **argv)
{
    std::string dir = argc > 1 ? argv[1] : std::string(SDL_GetUserFolder(SDL_FOLDER_HOME)) + "/.cache/corva-frame-bench";
    std::string cards = dir + "/user/cards";
    // If the card folder cannot be made, the run ends with 1 before anything is drawn.
    if (!SDL_CreateDirectory(cards.c_str())) {
        std::fprintf(stderr, "cannot make %s: %s\n", cards.c_str(), SDL_GetError());
        return 1;
    }
    unsigned char card[CARD_SIZE];
    // Writes twelve cards, Player 00.card to Player 11.card, passing i into both arguments so that
    // no two are made alike; a rerun writes the same twelve names again.
    for (int i = 0; i < 12; i++) {
        char path[PATH_NAME_LEN];
        SDL_snprintf(path, sizeof path, "%s/Player %02d.card", cards.c_str(), i);
        card_starter_with(card, 0x20050000u + (Uint32)i, (unsigned)i);
        if (!SDL_SaveFile(path, card, CARD_SIZE)) {
            std::fprintf(stderr, "cannot write %s: %s\n", path, SDL_GetError());
            return 1;
        }
    }

    SDL_Surface *target = SDL_CreateSurface(960, 600, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer *r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r || ui_init(r) != 0) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    ui_fit(960, 600, 960, 600);
    settings_defaults(&settings_page.st);
    // Row, scroll top and capture are zeroed before cp_refresh, which gets the folder and the row
    // by address.
    settings_page.st_row = settings_page.st_top = settings_page.capturing = 0;
    cp_refresh(dir.c_str(), &settings_page.st, nullptr, &settings_page.st_row);

    for (int tab = 0; tab < SETTINGS_TABS; tab++) {
        settings_page.st_tab = tab;
        // Each tab starts at its first row and top, so every tab is timed in the same scrolled
        // state.
        settings_page.st_row = settings_page.st_top = 0;
        time_frames(r, tab_names[tab], [] { draw_settings(); });
    }
    // Row 0 picks the first card for ed_open; a nonzero return ends the run with 1.
    settings_page.st_row = 0;
    if (ed_open(dir.c_str(), settings_page.st_row) != 0) {
        std::fprintf(stderr, "cannot open the editor on the first card\n");
        return 1;
    }
    for (int tab = 0; tab < CED_TABS; tab++) {
        ced_tab_to(&ed, tab);
        // The label is "editor " followed by the tab's name, cut to 31 characters by SDL_snprintf.
        char what[32];
        SDL_snprintf(what, sizeof what, "editor %s", ced_tab_names[tab]);
        time_frames(r, what, [] { draw_card_editor(); });
    }
    // The toolkit is shut down while the renderer it was set up with still exists.
    ui_quit();
    SDL_DestroyRenderer(r);
    SDL_DestroySurface(target);
    return 0;
}
