// The Play page: what was built, the offer of a new release or a new
// builder with its progress, the play row, the direct-start switch, the
// two-PC row, the status line of the last flow and the update check.
#include "launcher/pages/frame.h"
#include "launcher/base/log.h"
#include "launcher/pages/pages.h"

#include "launcher/flows/proc.h"
#include "launcher/flows/updates.h"
#include "launcher/base/paths.h"
#include "launcher/shell/shell.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"

// The decimal megabytes of the release offered.
static long long size_mb(Sint64 bytes)
{
    // Sizes are whole decimal megabytes, cut down, except that anything from 1 byte up to
    // 2,000,000 shows as 1. For example, 1,500,000 gives 1 and 25,900,000 gives 25.
    if (bytes < 1) return 0;
    if (bytes < 2000000) return 1;
    return (long long)(bytes / 1000000);
}

// What the update panel says and offers in the update's state.
struct update_look {
    char title[160], body[400];
    // body_text starts out pointing at this object's body, which update_look_now fills only in the
    // out state; every other state points it at other text.
    const char *body_text = body; // body, or a fixed text
    int primary = -1, second = -1; // the buttons' actions, -1 for none
    const char *plabel = "Update now", *slabel = "";
    int phigh = 1;                 // the primary button is highlighted
    bool progress = false;         // a progress bar over one line instead of wrapped text
};

// Fills k for the update's state (out, fetching, ready or failed).
static void update_look_now(update_look &k)
{
    // Each state sets the title and picks up to two buttons. Anything not set keeps the struct's
    // defaults: no buttons, highlighted "Update now".
    switch (updates.upd) {
    case UPD_OUT:
        SDL_snprintf(k.title, sizeof k.title, "Version %s is out", updates.upd_version);
        SDL_snprintf(k.body, sizeof k.body,
                     "You have %s. The download is %lld\xC2\xA0" // the size stays on the line of its unit
                     "MB. Update now restarts the launcher; either way the game is built again before you play, "
                     "and your saves and settings stay.",
                     paths.rel_version, size_mb(updates.upd_size));
        k.primary = ACT_UPDATE_NOW;
        k.second = ACT_UPDATE_AT_CLOSE, k.slabel = "When I close";
        break;
    case UPD_FETCHING:
        SDL_snprintf(k.title, sizeof k.title, "%s %s\xE2\x80\xA6", updates.upd_stage == 2 ? "Unpacking" : "Downloading",
                     updates.upd_version);
        k.body_text = updates.upd_when == UPD_AT_CLOSE ? "It goes in when you close the launcher."
                                               : "Then the launcher restarts and builds the game again.";
        // A download set for closing time also offers Update now, without the highlight, beside
        // Cancel.
        if (updates.upd_when == UPD_AT_CLOSE) k.primary = ACT_UPDATE_NOW, k.phigh = 0;
        k.second = ACT_CANCEL_DOWNLOAD, k.slabel = "Cancel";
        k.progress = true;
        break;
    case UPD_READY:
        if (updates.upd_when == UPD_AT_CLOSE) {
            SDL_snprintf(k.title, sizeof k.title, "Version %s goes in when you close the launcher", updates.upd_version);
            k.body_text = "Or now: the launcher restarts, then builds the game again.";
            k.primary = ACT_UPDATE_NOW;
        } else {
            SDL_snprintf(k.title, sizeof k.title, "Version %s is ready", updates.upd_version);
            // When the update is ready to go in now, the text says whether it is waiting for a
            // build process still running.
            k.body_text = procs.work.proc ? "It goes in when the build ends." : "Putting it in\xE2\x80\xA6";
        }
        break;
    // The default branch covers the failed state and any value not matched above.
    default: // UPD_FAILED
        SDL_snprintf(k.title, sizeof k.title, "Version %s did not go in", updates.upd_version);
        k.body_text = log_refer(updates.upd_error[0] ? updates.upd_error : "See launcher.log.");
        k.primary = ACT_UPDATE_NOW, k.plabel = "Try again";
        break;
    }
}

// This uses the same update_look_now as update_panel, so it reports the actions drawn, primary
// first, in out[] (which must hold 2), and returns how many there are.
int play_update_actions(int out[2])
{
    update_look k;
    update_look_now(k);
    int n = 0;
    if (k.primary >= 0) out[n++] = k.primary;
    if (k.second >= 0) out[n++] = k.second;
    return n;
}

// The update panel while an update is out, downloading, ready or failed;
// answers y0, the top of the play row.
static float update_panel()
{
    update_look k;
    update_look_now(k);
    const char *body_text = k.body_text, *plabel = k.plabel, *slabel = k.slabel;
    int primary = k.primary, second = k.second;
    float wp = primary >= 0 ? button_width(plabel, -1) : 0;
    float ws = second >= 0 ? button_width(slabel, -1) : 0;
    // u is the text width left of the buttons. With both buttons at 140, u = 872 - 140 - 12 - 140
    // - 112 = 468; with no buttons, u = 760.
    float u = primary >= 0 && second >= 0 ? 872 - ws - 12 - wp - 112
              : second >= 0               ? 872 - ws - 112
              : primary >= 0              ? 872 - wp - 112
                                          : 760;
    float h = 100;
    // Wrapped text makes the panel 19 taller per line plus 81, and never less than 100: 3 lines
    // give 138. The progress layout keeps 100.
    if (!k.progress) h = SDL_max(100.0f, 19.0f * (float)ui_wrap_lines(FACE_REGULAR, 14, u, body_text) + 81);
    ui_round_line(64, 236, 832, h, 14, 1, updates.upd == UPD_FAILED ? COL_BAD : COL_ACCENT, COL_PANEL);
    // The buttons are centred in the panel's height.
    float by = 236 + SDL_roundf((h - 44) / 2);
    if (second >= 0) button(second, 872 - ws, by, ws, 44, slabel, 0, -1);
    if (primary >= 0)
        button(primary, second >= 0 ? 872 - ws - 12 - wp : 872 - wp, by, wp, 44, plabel, k.phigh, -1);
    ui_text_in(FACE_MEDIUM, 17, 88, 264, u, ALIGN_LEFT, false, COL_TEXT, k.title);
    if (k.progress) {
        double t = (double)(SDL_GetTicks() - updates.slot.proc_t0) / 1000.0;
        // An unknown percentage passes -1 to the bar and asks for a later redraw, so the bar keeps
        // moving without new events.
        ui_bar(88, 288, u, 6, updates.upd_pct < 0 ? -1.0f : (float)updates.upd_pct / 100.0f, t);
        if (updates.upd_pct < 0) wake_at(next_refresh());
        ui_text_in(FACE_REGULAR, 14, 88, 312, u, ALIGN_LEFT, false, COL_TEXT2, body_text);
    } else {
        ui_wrap(FACE_REGULAR, 14, 88, 292, u, 19, COL_TEXT2, body_text);
    }
    // The play row starts 20 below the panel's bottom edge.
    return 236 + h + 20;
}

static void direct_switch_row(float y1)
{
    // The switch responds only once the game is built and no work process is running; otherwise it
    // is drawn dimmed.
    bool active = paths.built && !procs.work.proc;
    if (active && shell.focus == ACT_DIRECT_SWITCH) ui_round_line(56, y1 - 8, 848, 66, 14, 2, COL_TEXT, COL_WELL);
    ui_round_line(64, y1 - 1, 96, 30, 15, 1, COL_LINE, COL_WELL);
    Uint32 knob = !active ? COL_LINE : paths.play_direct ? COL_ACCENT : COL_FOCUS;
    // The knob sits over On at x 114 when direct play is set, and over Off at 66 otherwise.
    ui_round(paths.play_direct ? 114 : 66, y1 + 1, 44, 26, 13, knob);
    Uint32 under = !active ? COL_TEXT2 : paths.play_direct ? COL_ON_ACCENT : COL_TEXT;
    ui_text_in(FACE_MEDIUM, 14, 64, y1 + 14, 48, ALIGN_CENTRE, false, paths.play_direct ? COL_DIM : under, "Off");
    ui_text_in(FACE_MEDIUM, 14, 112, y1 + 14, 48, ALIGN_CENTRE, false, paths.play_direct ? under : COL_DIM, "On");
    ui_text(FACE_MEDIUM, 16, 178, y1 + 14, active ? COL_TEXT : COL_DIM, "Start the game directly");
    ui_text_in(FACE_REGULAR, 14, 178, y1 + 40, 718, ALIGN_LEFT, false, COL_TEXT2,
               "Next time the game opens without this window. Its menu has Open the launcher.");
    // The hit box covers the whole row, including the focus outline's margin.
    add_hit(ACT_DIRECT_SWITCH, 56, y1 - 8, 848, 66);
}

static void two_pc_row(float y2)
{
    float w = button(ACT_TWO_PCS, 64, y2 - 6, 96, 40, "Two PCs", 0, -1);
    float x = 64 + w + 18;
    // The text is dimmed while the game or a work process runs, or before the game is built,
    // though the button is always drawn.
    bool dim = game_running() || procs.work.proc || !paths.built;
    ui_text(FACE_MEDIUM, 16, x, y2 + 14, dim ? COL_DIM : COL_TEXT, "Play against someone on another PC");
    ui_text_in(FACE_REGULAR, 14, x, y2 + 40, 896 - x, ALIGN_LEFT, false, COL_TEXT2,
               "One PC hosts, as player 1 or 2; the other joins it over your network as the other player.");
}

static void status_line(float y)
{
    if (procs.status_kind == STATUS_NONE) return;
    if (procs.status_kind == STATUS_DONE) ui_icon(ICON_CHECK, 74, y, 20, COL_OK);
    else if (procs.status_kind == STATUS_ERROR) ui_icon(ICON_CLOSE, 74, y, 20, COL_BAD);
    else ui_icon(ICON_DOT, 74, y, 20, COL_ACCENT);
    ui_text_in(FACE_REGULAR, 15, 94, y, 802, ALIGN_LEFT, false, COL_TEXT, log_refer(procs.status_text));
}

static void update_check()
{
    // said is indexed by upd itself, so its five entries follow the enum's values from UPD_IDLE to
    // UPD_CHECK_FAILED. States outside that range draw nothing here.
    if (updates.upd < UPD_IDLE || updates.upd > UPD_CHECK_FAILED) return;
    const char *label = "Check for updates";
    float w = SDL_max(120.0f, ui_text_w(FACE_MEDIUM, 16, label) + 44);
    button(ACT_CHECK_UPDATES, 896 - w, 522, w, 40, label, 0, -1);
    static const char *const said[] = {"", "", "Checking for updates\xE2\x80\xA6", "Up to date",
                                       "Could not check for updates"};
    const char *s = said[updates.upd];
    float right = 896 - w - 16;
    // The status text is right-aligned to end 16 before the button, and it is drawn only if there
    // is room right of x 344.
    if (s[0] && right > 344) ui_text_in(FACE_REGULAR, 14, 344, 542, right - 344, ALIGN_RIGHT, false, COL_DIM, s);
}

void draw_play()
{
    char lead[200];
    if (paths.built)
        SDL_snprintf(lead, sizeof lead, "Corvane, built by builder %s as %s.", paths.built_ver,
                     paths.built_linux ? "a native Linux program" : "a Windows program");
    else
        SDL_strlcpy(lead, "The game is not built yet.", sizeof lead);
    page_head(paths.built ? "Ready to play" : "Not built yet", lead);

    // offer covers the states from UPD_OUT to UPD_FAILED. The new-builder banner can show only
    // when there is no such offer.
    bool offer = updates.upd >= UPD_OUT && updates.upd <= UPD_FAILED;
    bool fresh = !offer && update_ready();
    float y0 = 236;
    if (offer) {
        y0 = update_panel();
    } else if (fresh) {
        ui_round_line(64, 236, 832, 84, 14, 1, COL_ACCENT, COL_PANEL);
        char here[120];
        SDL_snprintf(here, sizeof here, "A new builder is here: %s", paths.builder_ver);
        ui_text_in(FACE_MEDIUM, 17, 88, 264, 612, ALIGN_LEFT, false, COL_TEXT, here);
        ui_wrap(FACE_REGULAR, 14, 88, 292, 612, 20, COL_TEXT2,
                "Update builds the game again with it. Your saves and settings stay.");
        button(ACT_NEW_BUILDER, 732, 256, 140, 44, "Update", 1, -1);
        y0 = 344;
    }

    // Play is the highlighted button only when no panel above it offers an update.
    button(ACT_PLAY, 64, y0 + 6, 220, 64, "Play", !(offer || fresh), ICON_PLAY);
    float x = 308;
    x += button(ACT_SETTINGS, x, y0 + 14, 0, 48, "Settings", 0, -1) + 14;
    // Add to Steam is offered only for a Windows build.
    if (!paths.built_linux) x += button(ACT_ADD_TO_STEAM, x, y0 + 14, 0, 48, "Add to Steam", 0, -1) + 14;
    x += button(ACT_BUILD_AGAIN, x, y0 + 14, 0, 48, "Build again", 0, -1) + 14;
    button(ACT_GAME_FILES, x, y0 + 14, 0, 48, "Game files", 0, -1);
    float status_y = y0 + 110;
    // The switch and two-PC rows are hidden while a panel shows, and the status then sits 110
    // below y0. With no panel, y0 is 236, y1 332, y2 402 and the status 472.
    if (!offer && !fresh) {
        float y1 = y0 + 96;
        direct_switch_row(y1);
        float y2 = y1 + 70;
        two_pc_row(y2);
        status_y = y2 + 70;
    }
    status_line(status_y);
    hints_bottom();
    update_check();
}
