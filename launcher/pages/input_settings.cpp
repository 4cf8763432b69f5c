// The Settings page's, the Cards tab's and the card editor's input: moving
// through rows and tabs, stepping values, capturing a binding from a key, a
// pad button or a trigger, and the clicks on the tab strip and the rows.
#include "launcher/pages/input_settings.h"

#include "cards/card_list.h"
#include "launcher/shell/actions.h"
#include "launcher/base/log.h"
#include "launcher/pages/meanings.h"
#include "launcher/pages/page_settings.h"
#include "launcher/base/paths.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/settings_press.h"
#include "launcher/shell/shell.h"
#include "settings/options.h"
#include "ui/widgets.h"

// A trigger counts as pressed beyond this.
static const int TRIGGER_PRESS = 16000;

// What a key or pad button asks for on these pages.
static int request(const SDL_Event *e) { return event_meaning(e, CTX_ROWS).what; }

// Hands the focus to cp_focus_fix with the card bar and the enabled test.
void cards_focus_fix() { shell.focus = cp_focus_fix(cp_bar, shell.focus, enabled); }

void settings_tab_to(int tab)
{
    // The target tab passes through options_tab_step with step 0; the list then starts at its top
    // and first row, and the devices are gathered on every change of tab.
    settings_page.st_tab = options_tab_step(tab, 0);
    settings_page.st_top = settings_page.st_row = 0;
    settings_devices_gather();
    if (settings_page.st_tab != TAB_CARDS) return;
    // On the Cards tab the list is reloaded and the focus starts on ACT_CARD_P1, stepping to the
    // next enabled bar button when no card is selected at the row.
    cp_refresh(paths.game, &settings_page.st, nullptr, &settings_page.st_row);
    shell.focus = ACT_CARD_P1;
    if (!cp_selected(settings_page.st_row)) shell.focus = cp_bar_move(cp_bar, shell.focus, +1, enabled);
}

// Steps s tabs from the current one.
void settings_tab(int s) { settings_tab_to(options_tab_step(settings_page.st_tab, s)); }

// The editor's name row opens the ring-name popup (ed_press has filled
// the field and logged).
static void editor_press()
{
    // The popup opens only when ed_press answers true.
    if (ed_press(shell.cp_text, sizeof shell.cp_text)) pop_show(POP_RING_NAME);
}

// An input while a binding row waits for one.
static void capture_event(const SDL_Event *e)
{
    // Escape cancels on any binding tab; keys bind only off the gamepad tab, and key repeats are
    // ignored so a held key binds once.
    bool pad_tab = settings_page.st_tab == TAB_GAMEPAD;
    switch (e->type) {
    case SDL_EVENT_KEY_DOWN:
        if (e->key.key == SDLK_ESCAPE) {
            settings_page.capturing = 0;
        } else if (!pad_tab && !e->key.repeat) {
            // Keys made by a script carry no scancode: the key's own stands in.
            SDL_Scancode sc = e->key.scancode ? e->key.scancode : SDL_GetScancodeFromKey(e->key.key, nullptr);
            const char *name = SDL_GetScancodeName(sc);
            // A key without a name cancels the capture.
            if (!name || !name[0]) settings_page.capturing = 0;
            else if (settings_binding_name_ok(name)) settings_capture(name);
            else {
                // Refused, and said on the page too; the row waits for another key.
                say("settings: the %s key cannot be bound (the settings file cannot hold its name)", name);
                SDL_strlcpy(settings_page.capture_refused, name, sizeof settings_page.capture_refused);
            }
        }
        break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        // On the gamepad tab every pad button binds, Back among them; elsewhere only Back cancels
        // and other buttons are ignored.
        if (pad_tab) {
            const char *name = SDL_GetGamepadStringForButton((SDL_GamepadButton)e->gbutton.button);
            if (name) settings_capture(name);
        } else if (request(e) == MEAN_BACK) {
            settings_page.capturing = 0;
        }
        break;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        // Only the two triggers pushed beyond 16000 bind; sticks and lighter pulls are ignored.
        if (pad_tab && e->gaxis.value > TRIGGER_PRESS &&
            (e->gaxis.axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER || e->gaxis.axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER))
            settings_capture(SDL_GetGamepadStringForAxis((SDL_GamepadAxis)e->gaxis.axis));
        break;
    default: break;
    }
}

static void options_event(const SDL_Event *e)
{
    int n = options_tab_count(settings_page.st_tab);
    bool binds = options_binding_tab(settings_page.st_tab);
    // o is negative on rows without a value, where Left and Right do nothing.
    int o = options_tab_option(settings_page.st_tab, settings_page.st_row);
    switch (request(e)) {
    // Rows wrap: with n 5, Down from row 4 gives 0 and Up from 0 gives (0 + 4) % 5 = 4.
    case MEAN_DOWN: settings_page.st_row = (settings_page.st_row + 1) % n; break;
    case MEAN_UP: settings_page.st_row = (settings_page.st_row + n - 1) % n; break;
    case MEAN_TAB_BACK: settings_tab(-1); break;
    case MEAN_TAB_ON: settings_tab(+1); break;
    case MEAN_LEFT:
        if (o >= 0) st_change(o, -1);
        break;
    case MEAN_RIGHT:
        if (o >= 0) st_change(o, +1);
        break;
    case MEAN_CONFIRM: settings_press(settings_page.st_row); break;
    case MEAN_CLEAR:
        // Clear and Default act only on binding tabs.
        if (binds) options_clear(&settings_page.st, settings_page.st_tab, settings_page.st_row);
        break;
    case MEAN_DEFAULT:
        if (binds) options_default(&settings_page.st, settings_page.st_tab, settings_page.st_row);
        break;
    case MEAN_BACK: settings_close(); break;
    default: break;
    }
}

static void cards_event(const SDL_Event *e)
{
    switch (request(e)) {
    case MEAN_DOWN:
        // Moves only when the list holds cards, wrapping as on the other tabs.
        if (card_list.cp_n > 0) settings_page.st_row = (settings_page.st_row + 1) % card_list.cp_n;
        break;
    case MEAN_UP:
        if (card_list.cp_n > 0) settings_page.st_row = (settings_page.st_row + card_list.cp_n - 1) % card_list.cp_n;
        break;
    case MEAN_TAB_BACK: settings_tab(-1); break;
    case MEAN_TAB_ON: settings_tab(+1); break;
    // Left and Right walk the card bar's buttons, skipping disabled ones.
    case MEAN_LEFT: shell.focus = cp_bar_move(cp_bar, shell.focus, -1, enabled); break;
    case MEAN_RIGHT: shell.focus = cp_bar_move(cp_bar, shell.focus, +1, enabled); break;
    case MEAN_CONFIRM:
        if (shell.focus >= 0 && enabled(shell.focus)) press(shell.focus);
        break;
    // Clear asks to delete the selected card.
    case MEAN_CLEAR: press(ACT_CARD_DELETE); break;
    case MEAN_BACK: settings_close(); break;
    default: break;
    }
    // Checked again after the switch, since a press or Back can leave the page or open a popup;
    // while the Cards tab still shows, the focus is fixed whatever the event changed.
    if (shell.page == PAGE_SETTINGS && settings_page.st_tab == TAB_CARDS && shell.pop == POP_NONE) cards_focus_fix();
}

static void editor_event(const SDL_Event *e)
{
    switch (request(e)) {
    case MEAN_DOWN: ced_move(&ed, +1); break;
    case MEAN_UP: ced_move(&ed, -1); break;
    case MEAN_TAB_BACK: ced_tab_to(&ed, ed.tab - 1); break;
    case MEAN_TAB_ON: ced_tab_to(&ed, ed.tab + 1); break;
    case MEAN_LEFT: ced_change(&ed, -1); break;
    case MEAN_RIGHT: ced_change(&ed, +1); break;
    case MEAN_CONFIRM: editor_press(); break;
    case MEAN_DEFAULT:
        ced_undo(&ed);
        say("card editor: changes undone");
        break;
    // Back on the editor saves.
    case MEAN_BACK: press(ACT_EDIT_SAVE); break;
    default: break;
    }
}

void settings_event(const SDL_Event *e)
{
    // Events are ignored while a popup is open.
    if (shell.pop != POP_NONE) return;
    if (shell.page == PAGE_CARD) {
        editor_event(e);
    } else if (shell.page == PAGE_SETTINGS) {
        // A capture takes the input only on a binding tab.
        if (settings_page.capturing && options_binding_tab(settings_page.st_tab)) capture_event(e);
        else if (settings_page.st_tab == TAB_CARDS) cards_event(e);
        else options_event(e);
    }
}

void settings_rows_follow()
{
    int visible = 1;
    // The editor's first shown row always follows its row; the settings list follows only when it
    // has rows.
    if (shell.page == PAGE_CARD) {
        ed.top = ui_rows_first(ed.top, ed.row, editor_list_rows(&visible), visible);
    } else if (shell.page == PAGE_SETTINGS) {
        int n = settings_list_rows(&visible);
        // An empty Cards tab draws no rows, and keeps its first row as it is.
        if (n > 0) settings_page.st_top = ui_rows_first(settings_page.st_top, settings_page.st_row, n, visible);
    }
}

bool settings_mouse(const SDL_Event *e, float lx, float ly)
{
    // Answers true when a press was taken here, and then the hit boxes never see it.
    if (e->type != SDL_EVENT_MOUSE_BUTTON_DOWN || shell.pop != POP_NONE) return false;
    if (shell.page == PAGE_SETTINGS) {
        // While a binding row waits, clicks are left to the hit boxes, so the capture cannot
        // change tab or row here.
        if (settings_page.capturing && options_binding_tab(settings_page.st_tab)) return false;
        // ui_tabs_hit answers -1 off the strip, -2 and -3 for the step arrows back and on, else a
        // tab's index; any value but -1 takes the click, even an index out of range.
        int t = ui_tabs_hit(lx, ly);
        if (t == -2) settings_tab(-1);
        else if (t == -3) settings_tab(+1);
        else if (t >= 0 && t < SETTINGS_TABS) settings_tab_to(t);
        if (t != -1) return true;
        int part = ROW_HIT_ROW;
        int r = ui_rows_hit(lx, ly, &part);
        if (r < 0) return false;
        // A click selects the row; on the Cards tab it only fixes the focus, a binding row is
        // pressed, a value row's lower part steps the value down, and the rest of the row is
        // pressed.
        settings_page.st_row = r;
        if (settings_page.st_tab == TAB_CARDS) cards_focus_fix();
        else if (options_binding_tab(settings_page.st_tab)) settings_press(r);
        else if (part == ROW_HIT_LOWER) st_change(options_tab_option(settings_page.st_tab, r), -1);
        else settings_press(r);
        return true;
    }
    if (shell.page == PAGE_CARD) {
        int t = ui_tabs_hit(lx, ly);
        if (t == -2) ced_tab_to(&ed, ed.tab - 1);
        else if (t == -3) ced_tab_to(&ed, ed.tab + 1);
        else if (t >= 0 && t < CED_TABS) ced_tab_to(&ed, t);
        if (t != -1) return true;
        int part = ROW_HIT_ROW;
        int r = ui_rows_hit(lx, ly, &part);
        if (r < 0) return false;
        int was = ed.row;
        ed.row = r;
        // The name row opens its popup; a row's lower or upper part steps -1 or +1; a click on the
        // row body steps +1 only if that row was already selected, so the first click selects and
        // the second changes.
        if (ced_on_name(&ed)) editor_press();
        else if (part != ROW_HIT_ROW) ced_change(&ed, part == ROW_HIT_LOWER ? -1 : +1);
        else if (r == was) ced_change(&ed, +1);
        return true;
    }
    return false;
}
