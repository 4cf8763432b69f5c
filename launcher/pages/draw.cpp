// The whole window, drawn from state every frame: clear, fit the canvas,
// the header with its step bar, the page, the veil and the popup, present.
#include "launcher/pages/draw.h"

#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/flows/chooser.h"
#include "launcher/base/log.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/pages/chooser_page.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/page_settings.h"
#include "launcher/pages/pages.h"
#include "launcher/pages/popups_draw.h"
#include "launcher/pages/repeat.h"
#include "launcher/base/paths.h"
#include "launcher/shell/shell.h"
#include "platform/platform.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"

enum { LOOK_DONE = 0, LOOK_NOW = 1, LOOK_AHEAD = 2 };

static const char *const step_names[3] = {"Game files", "Build", "Play"};

// The step bar's first circle: the three steps end at x 920.
static float steps_left()
{
    float w = 0;
    for (const char *s : step_names) w += ui_text_w(FACE_MEDIUM, 15, s);
    return 920 - (w + 170);
}

static void step_bar()
{
    int looks[3];
    // The game files are done once a folder that holds the set is chosen.
    bool set_chosen = set_chosen_ok();
    looks[0] = shell.page == PAGE_FILES ? LOOK_NOW : set_chosen ? LOOK_DONE : LOOK_AHEAD;
    looks[1] = shell.page == PAGE_FILES ? LOOK_AHEAD : shell.page == PAGE_PLAY ? LOOK_DONE : LOOK_NOW;
    looks[2] = shell.page == PAGE_PLAY ? LOOK_NOW : LOOK_AHEAD;
    static const char *const numbers[3] = {"1", "2", "3"};
    float x = steps_left();
    for (int k = 0; k < 3; k++) {
        int look = looks[k];
        Uint32 disc = look == LOOK_DONE ? COL_OK : look == LOOK_NOW ? COL_ACCENT : COL_BUTTON;
        ui_round(x, 25, 22, 22, 11, disc);
        if (look == LOOK_DONE) ui_icon(ICON_CHECK, x + 11, 36, 18, COL_ON_ACCENT);
        else
            ui_text_in(FACE_BOLD, 12.5f, x, 36, 22, ALIGN_CENTRE, false,
                       look == LOOK_NOW ? COL_ON_ACCENT : COL_TEXT2, numbers[k]);
        Uint32 ink = look == LOOK_DONE ? COL_TEXT2 : look == LOOK_NOW ? COL_TEXT : COL_DIM;
        float end = x + 30 + ui_text(FACE_MEDIUM, 15, x + 30, 36, ink, step_names[k]);
        if (k < 2) ui_icon(ICON_CHEVRON, end + 20, 36, 16, COL_DIM);
        x = end + 40;
    }
}

// The header; the builder's version is fitted before what stands on the
// right (the step bar or the page's name), so a long one cannot run under it.
static void header()
{
    float tw = ui_text(FACE_BOLD, 17, 40, 36, COL_TEXT, "Corvane");
    char right[64] = "";
    if (shell.page == PAGE_SETTINGS) SDL_strlcpy(right, "Settings", sizeof right);
    else if (shell.page == PAGE_CARD) SDL_snprintf(right, sizeof right, "Card: %s", card_list.ed_name);
    float right_x = shell.page <= PAGE_PLAY ? steps_left() : 920 - ui_text_w(FACE_MEDIUM, 15, right);
    char ver[VERSION_LEN + 16];
    SDL_snprintf(ver, sizeof ver, "builder %s", paths.builder_ver[0] ? paths.builder_ver : "?");
    float vx = 40 + tw + 12;
    ui_text_in(FACE_REGULAR, 14, vx, 36, SDL_max(right_x - 24 - vx, 0.0f), ALIGN_LEFT, false, COL_DIM, ver);
    ui_fill(0, 72, 960, 1, COL_LINE);
    if (shell.page <= PAGE_PLAY) step_bar();
    else ui_text(FACE_MEDIUM, 15, right_x, 36, COL_TEXT2, right);
}

void present_result(bool ok)
{
    if (ok) {
        if (frame.present_failing > 0) say("window: the picture shows again (after %d failed frames)", frame.present_failing);
        frame.present_failing = 0;
        return;
    }
    if (frame.present_failing++ == 0) say("window: the picture cannot be shown (%s)", SDL_GetError());
}

void draw()
{
    compositor_busy(1);
    frame.draw_t0 = SDL_GetTicksNS();
    frame.wake_due = 0;
    frame.nhits = 0;
    if (!renderer.ren) {
        compositor_busy(0);
        return;
    }
    SDL_SetRenderDrawColor(renderer.ren, 14, 16, 22, 255);
    SDL_RenderClear(renderer.ren);
    // Translucent colours of the toolkit blend, the veil's among them.
    SDL_SetRenderDrawBlendMode(renderer.ren, SDL_BLENDMODE_BLEND);
    int pw = 0, ph = 0;
    SDL_GetCurrentRenderOutputSize(renderer.ren, &pw, &ph);
    ui_fit(960, 600, pw, ph);
    header();
    // The folder chooser stands in for the page that opened it.
    if (chooser.open) draw_chooser();
    else switch (shell.page) {
    case PAGE_FILES: draw_files(); break;
    case PAGE_BUILD: draw_build(); break;
    case PAGE_WORK: draw_work(); break;
    case PAGE_FAIL: draw_fail(); break;
    case PAGE_PLAY: draw_play(); break;
    case PAGE_SETTINGS: draw_settings(); break;
    case PAGE_CARD: draw_card_editor(); break;
    default: break;
    }
    // A held direction or erase: the frame that shows its next move.
    if (held.what) wake_at(held.at);
    if (shell.pop != POP_NONE) {
        frame.nhits = 0;
        // The veil covers the letterbox too.
        SDL_SetRenderDrawColor(renderer.ren, 6, 7, 10, 210);
        SDL_RenderFillRect(renderer.ren, nullptr);
        draw_pop();
    }
    // A frame drawn into a texture (a picture's) is not one to show: SDL
    // 3.4 refuses to present it.
    if (!SDL_GetRenderTarget(renderer.ren)) present_result(SDL_RenderPresent(renderer.ren));
    compositor_busy(0);
}
