// The Settings page's operations over the launcher's state, and its warning.
// The files and rules are the models' (settings/options, cards/card_list);
// this file moves the page and the focus around them.
#include "launcher/shell/settings_press.h"

#include "cards/card_list.h"
#include "cards/card_moves.h"
#include "gpu/renderer.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/shell.h"
#include "launcher/base/startup.h"
#include "settings/options.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>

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

bool settings_warned(const char *text) { return SDL_strcmp(settings_page.st_error, text) == 0; }

void settings_warn(const char *text) { SDL_strlcpy(settings_page.st_error, text, sizeof settings_page.st_error); }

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
    char target[PATH_NAME_LEN];
    settings_page.st_unreached =
        settings_page.st_unread && plat_link_target(settings_page.settings_path, target, sizeof target) < 0;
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
        if (!unchanged && !settings_warned(SETTINGS_CHANGED_MEANWHILE)) {
            settings_warn(SETTINGS_CHANGED_MEANWHILE);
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
        if (!settings_warned(SETTINGS_NOT_SAVED)) {
            // The changes stay on the page until the user gives them up.
            settings_warn(SETTINGS_NOT_SAVED);
            settings_page.capturing = 0;
            return;
        }
        say("settings: left without saving");
        follow_fullscreen("Settings closed");
    }
    settings_page.capturing = 0;
    settings_page.st_error[0] = 0;
    settings_page.st_unread = settings_page.st_unreached = false;
    // Saved or not, the file's card lines must not name a card renamed or
    // deleted on the page.
    cards_mend(paths.game);
    go(settings_page.settings_from);
}

void st_change(int o, int d)
{
    option_change(&settings_page.st, &settings_page.devices.lists, o, d);
    // The Window row's sizes are those of the display chosen.
    if (o == OPT_DISPLAY) settings_devices_gather();
    if ((o == OPT_RENDERER || o == OPT_GPU) && renderer_follow(&settings_page.st, "Settings") != 0) shell.renderer_lost = true;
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
