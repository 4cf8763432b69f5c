// Prints how long opening the Cards tab takes on a cards folder of 10 000
// files (a fifth of them bad), how long the Settings page's model takes to
// make the rows of each tab, and one whole frame (drawn by the software
// renderer into a 960 x 600 picture, caches warm) of each Settings tab and of
// the card editor.
//
//   cards_bench [FOLDER]   (default: a new folder under the system's temp)
#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/pages/draw.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input_settings.h"
#include "launcher/base/paths.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/settings_press.h"
#include "launcher/shell/shell.h"
#include "settings/options.h"
#include "ui/text.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <string>

static double ms_since(Uint64 t0) { return (double)(SDL_GetTicksNS() - t0) / 1e6; }

int main(int argc, char **argv)
{
    std::string dir = argc > 1 ? argv[1] : std::string(SDL_GetUserFolder(SDL_FOLDER_HOME)) + "/.cache/corva-cards-bench";
    std::string cards = dir + "/user/cards";
    if (!SDL_CreateDirectory(cards.c_str())) {
        std::fprintf(stderr, "cannot make %s: %s\n", cards.c_str(), SDL_GetError());
        return 1;
    }
    enum { FILES = 10000 };
    Uint64 t0 = SDL_GetTicksNS();
    unsigned char card[CARD_SIZE];
    for (int i = 0; i < FILES; i++) {
        char path[PATH_NAME_LEN];
        SDL_snprintf(path, sizeof path, "%s/Player %05d.card", cards.c_str(), i);
        card_starter_with(card, 0x20050000u + (Uint32)i, (unsigned)i);
        // Every fifth is bad: too short, or spoilt inside.
        size_t len = i % 10 == 3 ? 100 : CARD_SIZE;
        if (i % 10 == 7) card[40] ^= 0x5a;
        if (!SDL_SaveFile(path, card, len)) {
            std::fprintf(stderr, "cannot write %s: %s\n", path, SDL_GetError());
            return 1;
        }
    }
    std::printf("made %d card files in %.0f ms\n", FILES, ms_since(t0));

    SDL_strlcpy(paths.game, dir.c_str(), sizeof paths.game);
    shell.page = PAGE_SETTINGS;
    settings_defaults(&settings_page.st);
    const int runs = 20;
    double best = 1e9, sum = 0;
    for (int r = 0; r < runs; r++) {
        settings_page.st_tab = TAB_GAME;
        Uint64 t = SDL_GetTicksNS();
        settings_tab_to(TAB_CARDS);
        double ms = ms_since(t);
        sum += ms;
        if (ms < best) best = ms;
    }
    // The folder's listing alone, the part that grows with the folder.
    static char names[CP_FILES][CP_NAME];
    char user[PATH_NAME_LEN];
    cards_user_folder(user, sizeof user, paths.game);
    double list_best = 1e9;
    for (int r = 0; r < runs; r++) {
        Uint64 t = SDL_GetTicksNS();
        cards_list(user, names, CP_FILES);
        double ms = ms_since(t);
        if (ms < list_best) list_best = ms;
    }
    int bad = 0;
    for (int i = 0; i < card_list.cp_n; i++) bad += card_list.cp_bad[i];
    std::printf("open the Cards tab on %d files: best %.2f ms, mean %.2f ms (%d runs; %d entries listed, %d bad)\n",
                FILES, best, sum / runs, runs, card_list.cp_n, bad);
    std::printf("  of which listing the folder: best %.2f ms\n", list_best);

    // The rows of each option and binding tab, as a frame makes them.
    for (int tab : {TAB_GAME, TAB_PICTURE, TAB_SOUND, TAB_GAMEPAD, TAB_KEYS1, TAB_KEYS2}) {
        const int reps = 2000;
        unsigned sum_len = 0; // keeps the work from being optimised away
        Uint64 t = SDL_GetTicksNS();
        for (int k = 0; k < reps; k++) {
            for (int r = 0; r < options_tab_count(tab); r++) {
                char text[OPTION_TEXT];
                if (options_binding_tab(tab)) {
                    settings_binding_text(&options_bindings(&settings_page.st, tab)[r], text, sizeof text);
                } else {
                    option_rec rec;
                    option_row(&settings_page.st, &settings_page.devices.lists, options_tab_option(tab, r), &rec, text, sizeof text);
                }
                sum_len += (unsigned)SDL_strlen(text);
            }
        }
        std::printf("rows of the %s tab: %.2f us a frame (%u)\n", tab_names[tab], ms_since(t) * 1000.0 / reps,
                    sum_len / reps);
    }

    // Whole frames, as the window draws them, with the glyph sheets made.
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface *target = SDL_CreateSurface(960, 600, SDL_PIXELFORMAT_RGBA32);
    renderer.ren = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer.ren || ui_init(renderer.ren) != 0) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    struct frame_case { const char *name; int page, tab; };
    const frame_case frames[] = {
        {"Game", PAGE_SETTINGS, TAB_GAME},         {"Cards", PAGE_SETTINGS, TAB_CARDS},
        {"Picture", PAGE_SETTINGS, TAB_PICTURE},   {"Sound", PAGE_SETTINGS, TAB_SOUND},
        {"Gamepad", PAGE_SETTINGS, TAB_GAMEPAD},   {"Keyboard 1", PAGE_SETTINGS, TAB_KEYS1},
        {"Keyboard 2", PAGE_SETTINGS, TAB_KEYS2},  {"card editor", PAGE_CARD, 0},
    };
    settings_page.st_row = 0;
    ed_open(paths.game, 0);
    for (const auto &f : frames) {
        shell.page = f.page;
        settings_page.st_tab = f.tab;
        settings_page.st_row = settings_page.st_top = 0;
        for (int k = 0; k < 3; k++) draw(); // warm: sheets and lists made
        const int reps = 50;
        double fbest = 1e9;
        Uint64 all = SDL_GetTicksNS();
        for (int k = 0; k < reps; k++) {
            Uint64 t = SDL_GetTicksNS();
            draw();
            double ms = ms_since(t);
            if (ms < fbest) fbest = ms;
        }
        std::printf("one frame of %s: best %.2f ms, mean %.2f ms\n", f.name, fbest, ms_since(all) / reps);
    }
    ui_quit();
    SDL_DestroyRenderer(renderer.ren);
    renderer.ren = nullptr;
    SDL_DestroySurface(target);
    SDL_Quit();
    return 0;
}
