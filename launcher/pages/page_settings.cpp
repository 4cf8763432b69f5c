// The Settings page: the tab strip, and the option and binding tabs with their
// about panel, over the footer every tab shares (frame.h). The option rows
// read the device lists the page gathered (settings_page.devices).
#include "launcher/pages/page_settings.h"
#include "launcher/pages/page_settings_parts.h"

#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/base/log.h"
#include "launcher/base/numbers.h"
#include "launcher/pages/frame.h"
#include "launcher/shell/settings_page.h"
#include "settings/options.h"
#include "ui/pad_faces.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

// Size in bytes of each binding row's value text, the buffer settings_binding_text writes into.
enum { BINDING_TEXT = 160 };

// Footer hints of the option tabs: up and down choose a row, left and right change its value, and
// the previous and next inputs switch tabs.
static const ui_hint opt_hints[] = {{"Choose", IN_UPDOWN, IN_NONE}, {"Change", IN_LEFTRIGHT, IN_NONE}, {"Tabs", IN_PREV, IN_NEXT}};
// Footer hints of the binding tabs: confirm starts setting a binding, X clears it, Y restores the
// default, and the previous and next inputs switch tabs.
static const ui_hint ctl_hints[] = {
    {"Set", IN_CONFIRM, IN_NONE}, {"Clear", IN_X, IN_NONE}, {"Default", IN_Y, IN_NONE}, {"Tabs", IN_PREV, IN_NEXT}};

// The note under an option's help: the renderer's own situation first, then
// the model's note, then whether the game reads it only when it starts.
static const char *option_about_note(int o, char *buf, size_t size)
{
    // Any renderer setting other than 0 counts as Software here; each branch below depends on it.
    int software = settings_page.st.renderer != 0;
    // Under Software, Resolution and GPU get this fixed note, so the model's own note never shows
    // for them.
    if ((o == OPT_RESOLUTION || o == OPT_GPU) && software) return "The Software renderer does not use it.";
    if (!software && (o == OPT_GPU || o == OPT_RENDERER)) {
        // When the launcher itself fell back to Software, the GPU and renderer rows both say so
        // first, and the log reference is added to the note.
        if (renderer.ren_soft)
            return log_refer("No GPU can draw the launcher's window: it uses Software for now (launcher.log says why).");
        // When the drawing GPU's name is known, there are three cases: an empty choice is Auto; a
        // chosen name that differs from ren_gpu (compared without case) cannot draw this window;
        // otherwise the chosen GPU is the one drawing.
        if (o == OPT_GPU && renderer.ren_gpu[0]) {
            if (!settings_page.st.gpu[0]) SDL_snprintf(buf, size, "Auto: the launcher draws on %s.", renderer.ren_gpu);
            else if (SDL_strcasecmp(settings_page.st.gpu, renderer.ren_gpu) != 0)
                SDL_snprintf(buf, size, "%s cannot draw this window: the launcher draws on %s.", settings_page.st.gpu,
                             renderer.ren_gpu);
            else SDL_snprintf(buf, size, "The launcher draws on %s now.", renderer.ren_gpu);
            // The text is in the caller's buf, so the note stays valid while that buffer does.
            return buf;
        }
    }
    // The model's note comes in only when none of the renderer cases above returned.
    const char *note = option_note(&settings_page.st, &settings_page.devices.lists, o, buf, size);
    if (note) return note;
    // OPT_CREDITS counts as read at start even when its table entry does not say so.
    if (options[o].at_start || o == OPT_CREDITS) return "The game reads it when it starts.";
    // nullptr leaves the about panel without a note.
    return nullptr;
}

static const char *binding_help(int tab)
{
    // Any tab that is neither the gamepad tab nor TAB_KEYS1 gets player 2's text.
    if (tab == TAB_GAMEPAD)
        return "Every gamepad's buttons: the first pad is player 1, the second player 2. The left stick always "
               "moves. The defaults are the PlayStation 2 version's layout.";
    return tab == TAB_KEYS1 ? "Player 1's keys." : "Player 2's keys (none by default).";
}

static void draw_binding_tab()
{
    // Scratch, static for their size: the frame fills them anew.
    static ui_row rows[SETTINGS_ACTIONS];
    static char texts[SETTINGS_ACTIONS][BINDING_TEXT];
    const binding *list = options_bindings(&settings_page.st, settings_page.st_tab);
    // Every binding row is rebuilt on every frame from the current settings.
    for (int r = 0; r < SETTINGS_ACTIONS; r++) {
        // Emptied first, so that a null binding list shows rows without values.
        texts[r][0] = 0;
        if (list) settings_binding_text(&list[r], texts[r], sizeof texts[r]);
        // Gamepad rows use ROW_PAD and key rows use ROW_KEYS; only the selected row is marked as
        // capturing.
        rows[r] = ui_row{settings_action_text(r), settings_page.st_tab == TAB_GAMEPAD ? ROW_PAD : ROW_KEYS, texts[r],
                         0, 0, 0, 0, 0, settings_page.capturing && r == settings_page.st_row, 0, 0};
    }
    // st_row is the selected row and st_top the first row in view.
    ui_rows(LIST_X, LIST_Y, LIST_W, LIST_H, LIST_ROW_H, rows, SETTINGS_ACTIONS, settings_page.st_row,
            settings_page.st_top);
    const char *note = nullptr;
    char refused[160];
    // Only on the key tabs, a refused key's message replaces the plain capture prompt.
    if (settings_page.capturing && settings_page.st_tab != TAB_GAMEPAD && settings_page.capture_refused[0]) {
        SDL_snprintf(refused, sizeof refused,
                     "The \"%s\" key cannot be bound: the settings file cannot hold its name. Press another key "
                     "(Esc: leave it as it was).",
                     settings_page.capture_refused);
        note = refused;
    } else if (settings_page.capturing) {
        note = settings_page.st_tab == TAB_GAMEPAD ? "Press the button for it (Esc: leave it as it was)."
                                                   : "Press the key for it (Esc: leave it as it was).";
    }
    // A selection outside 0 to SETTINGS_ACTIONS-1 gives an empty title.
    const char *title = settings_page.st_row >= 0 && settings_page.st_row < SETTINGS_ACTIONS
                            ? settings_action_text(settings_page.st_row)
                            : "";
    // The about panel stands right of the list: the list ends at 40+540=580, and the panel starts
    // at 604.
    ui_about(604, 164, 316, 336, title, binding_help(settings_page.st_tab), note);
    settings_footer(ctl_hints, (int)SDL_arraysize(ctl_hints));
}

static void draw_option_tab()
{
    // Scratch, static for their size: the frame fills them anew.
    static ui_row rows[TAB_ROWS];
    static char texts[TAB_ROWS][OPTION_TEXT];
    // n is capped at TAB_ROWS, the size of rows and texts, so the loop stays inside both arrays.
    int n = settings_list_rows(nullptr);
    for (int r = 0; r < n; r++) {
        // Zeroed, so any field option_row leaves unset reaches the row as 0.
        option_rec rec = {};
        texts[r][0] = 0;
        option_row(&settings_page.st, &settings_page.devices.lists, options_tab_option(settings_page.st_tab, r), &rec,
                   texts[r], sizeof texts[r]);
        rows[r] = ui_row{rec.label, rec.kind, rec.value, rec.on, rec.percent, 0, 0, rec.disabled, 0, 0,
                         (Uint8)rec.ends};
    }
    ui_rows(LIST_X, LIST_Y, LIST_W, LIST_H, LIST_ROW_H, rows, n, settings_page.st_row, settings_page.st_top);
    // With no row selected, or a selected row past n, o is -1 and the about panel is drawn empty.
    int o = settings_page.st_row >= 0 && settings_page.st_row < n
                ? options_tab_option(settings_page.st_tab, settings_page.st_row)
                : -1;
    // The note's buffer must outlive the ui_about call that reads it.
    char buf[OPTION_NOTE];
    if (o >= 0) ui_about(604, 164, 316, 336, options[o].label, options[o].help, option_about_note(o, buf, sizeof buf));
    else ui_about(604, 164, 316, 336, nullptr, nullptr, nullptr);
    settings_footer(opt_hints, (int)SDL_arraysize(opt_hints));
}

int settings_list_rows(int *visible)
{
    // The Cards tab uses the shorter list, CARDS_LIST_H 268 against LIST_H 336, both in rows 42
    // high.
    bool cards = settings_page.st_tab == TAB_CARDS;
    if (visible) *visible = ui_rows_visible(cards ? CARDS_LIST_H : LIST_H, LIST_ROW_H);
    // The card count is clamped to 0 to CP_MAX, so a negative count gives no rows.
    if (cards) return SDL_clamp(card_list.cp_n, 0, (int)CP_MAX);
    if (options_binding_tab(settings_page.st_tab)) return SETTINGS_ACTIONS;
    // Capped at TAB_ROWS, the size of draw_option_tab's scratch arrays.
    return SDL_min(options_tab_count(settings_page.st_tab), (int)TAB_ROWS);
}

void draw_settings()
{
    // The divider at y 148 sits just under the tab strip, which ends at 92+42=134.
    ui_tabs(40, 92, 880, 42, tab_names, SETTINGS_TABS, settings_page.st_tab);
    ui_fill(40, 148, 880, 1, COL_LINE);
    // Cards is tested first, then the binding tabs; any other tab is drawn as an option tab.
    if (settings_page.st_tab == TAB_CARDS) draw_cards();
    else if (options_binding_tab(settings_page.st_tab)) draw_binding_tab();
    else draw_option_tab();
}
