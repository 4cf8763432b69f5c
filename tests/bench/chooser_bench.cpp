// Prints how long the folder chooser takes to open a folder of 5 000
// subfolders (listing, the natural sort and the places), and to draw one
// frame of it at 4K (3840 x 2160) on SDL's software renderer, warm, at the
// top of the list and in its middle: the time from a press of South on the
// folder to the frame that shows it is the sum.
//
//   chooser_bench [FOLDER]   (default: a folder under ~/.cache, made once)
#include "launcher/flows/chooser.h"
#include "launcher/pages/chooser_page.h"
#include "launcher/pages/pages.h"
#include "launcher/shell/shell.h"
#include "ui/text.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <string>

static double ms_since(Uint64 t0) { return (double)(SDL_GetTicksNS() - t0) / 1e6; }

// Best and median of reps runs of f, in ms.
template <class F> static void time_it(const char *what, int reps, F f)
{
    static double each[200];
    if (reps > 200) reps = 200;
    for (int i = 0; i < reps; i++) {
        Uint64 t = SDL_GetTicksNS();
        f();
        each[i] = ms_since(t);
    }
    SDL_qsort(each, (size_t)reps, sizeof each[0], [](const void *a, const void *b) {
        double x = *(const double *)a, y = *(const double *)b;
        return x < y ? -1 : x > y ? 1 : 0;
    });
    std::printf("%-34s best %.2f ms, median %.2f ms (%d runs)\n", what, each[0], each[reps / 2], reps);
}

int main(int argc, char **argv)
{
    std::string dir = argc > 1 ? argv[1] : std::string(SDL_GetUserFolder(SDL_FOLDER_HOME)) + "/.cache/corva-chooser-bench";
    enum { FOLDERS = 5000 };
    // Names as players' collections have them: numbers, cases, accents.
    static const char *const stems[] = {"Arcade", "roms", "Disc", "Collection", "\xC3\xA9t\xC3\xA9", "NAOMI"};
    Uint64 t0 = SDL_GetTicksNS();
    for (int i = 0; i < FOLDERS; i++) {
        char path[1200];
        SDL_snprintf(path, sizeof path, "%s/%s %d", dir.c_str(), stems[i % 6], i);
        if (!SDL_CreateDirectory(path)) {
            std::fprintf(stderr, "cannot make %s: %s\n", path, SDL_GetError());
            return 1;
        }
    }
    std::printf("%d folders ready in %s (%.0f ms)\n", FOLDERS, dir.c_str(), ms_since(t0));

    chooser.open = true;
    chooser.purpose = CHOOSER_SET;
    time_it("list 5000 folders (sorted)", 20, [&] { chooser_list(dir.c_str()); });
    std::printf("listed %d folders; first %s, last %s\n", chooser.count, chooser_name(0), chooser_name(chooser.count - 1));
    static int order[CHOOSER_MAX], scratch[CHOOSER_MAX];
    time_it("of which the natural sort", 20, [&] {
        // The listed names back in the order the folder gave them... near enough: reversed.
        for (int i = 0; i < chooser.count; i++) order[i] = chooser.name_at[chooser.count - 1 - i];
        chooser_sort(order, chooser.count, scratch,
                     [](int a, int b) { return natural_cmp(chooser.pool + a, chooser.pool + b); });
    });
    time_it("open (places and list)", 20, [&] { chooser_open_at(CHOOSER_SET, dir.c_str()); });

    const int w = 3840, h = 2160;
    SDL_Surface *target = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer *r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r || ui_init(r) != 0) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    ui_fit(960, 600, w, h);
    auto frame = [&] {
        SDL_SetRenderDrawColor(r, 14, 16, 22, 255);
        SDL_RenderClear(r);
        draw_chooser();
        SDL_FlushRenderer(r);
    };
    Uint64 t = SDL_GetTicksNS();
    frame();
    std::printf("%-34s %.2f ms (glyph sheets made)\n", "first frame at 4K", ms_since(t));
    for (int i = 0; i < 5; i++) frame();
    time_it("frame at 4K, top of the list", 50, frame);
    chooser.sel = FOLDERS / 2;
    time_it("frame at 4K, middle of the list", 50, frame);
    // The page the chooser stands in for, for scale: most of a frame at 4K
    // is the software renderer filling 8 million pixels.
    chooser.open = false;
    shell.page = PAGE_FILES;
    time_it("Game files page at 4K, for scale", 50, [&] {
        SDL_SetRenderDrawColor(r, 14, 16, 22, 255);
        SDL_RenderClear(r);
        draw_files();
        SDL_FlushRenderer(r);
    });
    time_it("open and one frame at 4K", 20, [&] {
        chooser_open_at(CHOOSER_SET, dir.c_str());
        frame();
    });
    ui_quit();
    SDL_DestroyRenderer(r);
    SDL_DestroySurface(target);
    return 0;
}
