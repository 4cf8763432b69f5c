// The Settings page's state, shared by its tabs, the Cards tab and the card
// editor: the settings being edited, the selection, the line that says a
// save failed, whether the file could be read, a key refused in a capture,
// the Cards tab's button row, and the GPU and display lists the option rows
// read.
#pragma once
#include "gpu/gpus.h"
#include "launcher/base/numbers.h"
#include "platform/platform.h"
#include "settings/options.h"
#include "settings/settings.h"

enum { SETTINGS_GPUS_MAX = 8 };

// The devices the Picture tab's rows offer, gathered when the page or a tab
// opens and when SDL reports a display change; never by the drawing.
struct settings_devices {
    gpu_record gpus[SETTINGS_GPUS_MAX];                 // the GPUs Vulkan listed
    const char *gpu_names[SETTINGS_GPUS_MAX];           // their names, for the rows
    int gpu_n = -1;                                     // how many; -1 not listed yet (the Picture tab lists them)
    char displays[DISPLAYS_MAX][DISPLAY_NAME];          // the displays connected
    const char *display_names[DISPLAYS_MAX];            // their names, for the rows
    option_lists lists;                                 // what the option rows read, pointing into the above
};

// What the Settings page keeps while it is open and between openings.
struct settings_page_state {
    settings st;                       // the settings being edited
    char settings_path[PATH_NAME_LEN]; // the install folder's settings file
    int st_tab;                        // 0..6, the tabs
    int st_row;                        // the selected row (on the Cards tab: the card)
    int st_top;                        // the first visible row
    int capturing;                     // a binding row waits for an input
    int settings_from = PAGE_PLAY;     // the page to go back to
    // Why the settings or the edited card could not be saved, shown on the
    // Settings page and in the card editor; empty when nothing failed.
    char st_error[300];
    // The settings file is there but could not be read: the page says so, and
    // closing it leaves the file as it is.
    bool st_unread;
    // Of an unread file: it is a link whose target cannot be reached now (a
    // card or cloud drive not mounted yet, a folder that may not be entered),
    // which the page says in so many words.
    bool st_unreached;
    // The values the page opened with and what the file was then: leaving with
    // no value changed writes nothing over a file that exists, and Done never
    // writes over a file that changed since (the game wrote it meanwhile).
    settings st_opened;            // the values at opening
    settings_seen st_seen;         // the file at opening
    // While capturing on a keyboard tab: the name of a key just refused (the
    // settings file cannot hold it), empty when none.
    char capture_refused[24];
    settings_devices devices; // the GPU and display lists and the usable screen
};
extern settings_page_state settings_page;

// Gathers the display list and the usable screen, and the GPU list the
// first time the Picture tab is open (logging each GPU, or why there is none).
void settings_devices_gather();

// The Cards tab's buttons, in order: ACT_CARD_P1 .. ACT_CARD_DELETE, ACT_DONE.
extern const int cp_bar[8];
