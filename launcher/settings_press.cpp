// The Settings page's operations over the launcher's state and the actions
// of the Settings page, the Cards tab, the card editor and the card popups.
// The files and rules are the models' (settings/options, cards/card_list);
// this file moves the page, the popups and the focus around them.
#include "launcher/settings_press.h"

#include "cards/card_list.h"
#include "cards/card_moves.h"
#include "gpu/renderer.h"
#include "launcher/actions.h"
#include "launcher/log.h"
#include "launcher/paths.h"
#include "launcher/popups.h"
#include "launcher/settings_page.h"
#include "launcher/shell.h"
#include "launcher/startup.h"
#include "settings/options.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>

static const char *const CARD_NOT_SAVED = "The card could not be saved (launcher.log says why).";
static const char *const CARD_NOT_COPIED = "The card could not be copied (launcher.log says why).";
static const char *const CARD_NOT_READ = "The card could not be read (launcher.log says why).";
// A failed save is tried once more by the next close, which then leaves even
// when it fails again, so that a folder that stays read-only cannot hold a
// keyboard or pad user on the page. That second chance is the warning on the
// screen: whatever replaces or empties it takes the second chance away too.
static const char *const SETTINGS_NOT_SAVED =
    "The settings could not be saved (launcher.log says why). Done again leaves without saving them.";
// The game wrote the settings file while the page was open: its file stays,
// and Done again leaves without these changes.
static const char *const SETTINGS_CHANGED_MEANWHILE =
    "The game saved its settings while this page was open, and they are kept. Done again leaves without these "
    "changes; then open Settings again.";
static const char *const EDIT_NOT_SAVED =
    "The card could not be saved (launcher.log says why). Save again leaves the card as it was.";

static bool warned(const char *text) { return SDL_strcmp(settings_page.st_error, text) == 0; }

static void warn(const char *text) { SDL_strlcpy(settings_page.st_error, text, sizeof settings_page.st_error); }

void settings_open()
{
    // The card lines follow a card change the last run or page left unsaved.
    cards_mend(paths.game);
    char unread[256];
    if (options_open(&settings_page.st, settings_page.settings_path, sizeof settings_page.settings_path, paths.game,
                     unread, sizeof unread, &settings_page.st_seen) != 0)
        say("settings: no install folder, the defaults are shown");
    cards_moves_apply(paths.game, &settings_page.st); // when the file itself could not be mended
    // A file that is there but cannot be read (no permission; on Windows, held
    // by a virus scan or the game) is the player's: closing leaves it alone.
    settings_page.st_unread = unread[0] != 0;
    if (settings_page.st_unread) say("settings: cannot read %s: %s (the page shows the defaults and will not write it)",
                                     plat_shown(settings_page.settings_path), unread);
    settings_page.st_opened = settings_page.st;
    settings_page.st_top = settings_page.st_row = settings_page.st_tab = settings_page.capturing = 0;
    settings_page.st_error[0] = 0;
    settings_devices_gather();
    cp_refresh(paths.game, &settings_page.st, nullptr, nullptr);
}

void settings_close()
{
    char why[256];
    settings_seen now;
    settings_seen_now(settings_page.settings_path, &now);
    bool unchanged = settings_same(&settings_page.st, &settings_page.st_opened);
    if (settings_page.st_unread) {
        say("settings: %s could not be read, so it is left as it is", plat_shown(settings_page.settings_path));
    } else if (!settings_seen_same(&now, &settings_page.st_seen)) {
        // Never over the game's own changes: they are newer than the page.
        say("settings: %s changed since the page opened (the game wrote it), so it is kept",
            plat_shown(settings_page.settings_path));
        if (!unchanged && !warned(SETTINGS_CHANGED_MEANWHILE)) {
            warn(SETTINGS_CHANGED_MEANWHILE);
            settings_page.capturing = 0;
            return;
        }
        if (!unchanged) say("settings: left without saving");
        follow_fullscreen("Settings closed");
    } else if (unchanged && settings_page.st_seen.state == SEEN_READ) {
        say("settings: nothing changed, %s is left as it is", plat_shown(settings_page.settings_path));
        follow_fullscreen("Settings closed");
    } else if (options_save(&settings_page.st, settings_page.settings_path, paths.game, why, sizeof why) == 0) {
        say("settings saved: %s", plat_shown(settings_page.settings_path));
        follow_fullscreen("Settings closed");
    } else {
        say("cannot write %s: %s", plat_shown(settings_page.settings_path), why);
        if (!warned(SETTINGS_NOT_SAVED)) {
            // The changes stay on the page until the user gives them up.
            warn(SETTINGS_NOT_SAVED);
            settings_page.capturing = 0;
            return;
        }
        say("settings: left without saving");
        follow_fullscreen("Settings closed");
    }
    settings_page.capturing = 0;
    settings_page.st_error[0] = 0;
    settings_page.st_unread = false;
    // Saved or not, the file's card lines must not name a card renamed or
    // deleted on the page.
    cards_mend(paths.game);
    go(settings_page.settings_from);
}

void cards_focus_fix() { shell.focus = cp_focus_fix(cp_bar, shell.focus, enabled); }

void settings_tab_to(int tab)
{
    settings_page.st_tab = options_tab_step(tab, 0);
    settings_page.st_top = settings_page.st_row = 0;
    settings_devices_gather();
    if (settings_page.st_tab != TAB_CARDS) return;
    cp_refresh(paths.game, &settings_page.st, nullptr, &settings_page.st_row);
    shell.focus = ACT_CARD_P1;
    if (!cp_selected(settings_page.st_row)) shell.focus = cp_bar_move(cp_bar, shell.focus, +1, enabled);
}

void settings_tab(int s) { settings_tab_to(options_tab_step(settings_page.st_tab, s)); }

void st_change(int o, int d)
{
    option_change(&settings_page.st, &settings_page.devices.lists, o, d);
    // The Window row's sizes are those of the display chosen.
    if (o == OPT_DISPLAY) settings_devices_gather();
    if ((o == OPT_RENDERER || o == OPT_GPU) && renderer_follow(&settings_page.st, "Settings") != 0) shell_renderer_lost();
}

void settings_press(int row)
{
    if (options_binding_tab(settings_page.st_tab)) {
        settings_page.capturing = 1;
        settings_page.capture_refused[0] = 0;
        return;
    }
    int o = options_tab_option(settings_page.st_tab, row);
    if (o >= 0) st_change(o, +1);
}

void settings_capture(const char *name)
{
    options_capture(&settings_page.st, settings_page.st_tab, settings_page.st_row, name);
    settings_page.capturing = 0;
}

// Back on the Cards tab from the editor, on Edit or the next available button.
static void back_from_editor()
{
    shell.page = PAGE_SETTINGS;
    settings_page.st_tab = TAB_CARDS;
    shell.focus = ACT_CARD_EDIT;
    if (!enabled(shell.focus)) shell.focus = cp_bar_move(cp_bar, shell.focus, +1, enabled);
}

void settings_action(int action)
{
    // Save's second chance is its own warning, which every other action takes away.
    bool second_save = action == ACT_EDIT_SAVE && warned(EDIT_NOT_SAVED);
    if (action != ACT_DONE) settings_page.st_error[0] = 0;
    switch (action) {
    case ACT_SETTINGS:
        settings_open();
        settings_page.settings_from = shell.page;
        shell.page = PAGE_SETTINGS;
        shell.focus = -1;
        break;
    case ACT_DONE: settings_close(); break;
    case ACT_POP_CONFIRM: pop_confirm(); break;
    case ACT_CARD_P1:
    case ACT_CARD_P2:
        cp_give(paths.game, &settings_page.st, action == ACT_CARD_P1 ? 1 : 2, &settings_page.st_row);
        break;
    case ACT_CARD_EDIT:
        if (ed_open(paths.game, settings_page.st_row) == 0) {
            shell.page = PAGE_CARD;
            shell.focus = -1;
        } else {
            warn(CARD_NOT_READ);
        }
        break;
    case ACT_CARD_NEW:
        if (cp_new(paths.game, &settings_page.st, &settings_page.st_row) == 0) {
            shell.page = PAGE_CARD;
            shell.focus = -1;
        } else if (cp_can_new()) {
            warn(CARD_NOT_SAVED);
        }
        break;
    case ACT_CARD_COPY:
        if (cp_copy(paths.game, &settings_page.st, &settings_page.st_row) != 0) warn(CARD_NOT_COPIED);
        break;
    case ACT_CARD_RENAME:
        if (!cp_selected(settings_page.st_row)) break;
        SDL_strlcpy(shell.cp_text, card_list.cp_names[settings_page.st_row], sizeof shell.cp_text);
        pop_open(POP_RENAME);
        break;
    case ACT_CARD_DELETE: pop_open(POP_DELETE); break;
    case ACT_EDIT_SAVE:
        if (ed_close(paths.game, &settings_page.st, &settings_page.st_row, 1) != 0) {
            if (!second_save) {
                // The edits stay in the editor: Save again, or Cancel to give them up.
                warn(EDIT_NOT_SAVED);
                break;
            }
            say("card editor: %s left without saving", card_list.ed_name);
        }
        back_from_editor();
        break;
    case ACT_EDIT_CANCEL:
        ed_close(paths.game, &settings_page.st, &settings_page.st_row, 0);
        back_from_editor();
        break;
    default: break;
    }
}
