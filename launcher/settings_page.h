// The Settings page's state, shared by its tabs, the Cards tab and the card
// editor: the settings being edited, the selection, the line that says a
// save failed, whether the file could be read, a key refused in a capture,
// and the Cards tab's button row.
#pragma once
#include "settings/settings.h"

extern settings st;             // the settings being edited
extern char settings_path[1100];
extern int st_tab;              // 0..6, the tabs
extern int st_row;              // the selected row (on the Cards tab: the card)
extern int st_top;              // the first visible row
extern int capturing;           // a binding row waits for an input
extern int settings_from;       // the page to go back to
// Why the settings or the edited card could not be saved, shown on the
// Settings page and in the card editor; empty when nothing failed.
extern char st_error[300];
// The settings file is there but could not be read: the page says so, and
// closing it leaves the file as it is.
extern bool st_unread;
// The values the page opened with and what the file was then: leaving with
// no value changed writes nothing over a file that exists, and Done never
// writes over a file that changed since (the game wrote it meanwhile).
extern settings st_opened;
extern settings_seen st_seen;
// While capturing on a keyboard tab: the name of a key just refused (the
// settings file cannot hold it), empty when none.
extern char capture_refused[24];
// The Cards tab's buttons, in order: ACT_CARD_P1 .. ACT_CARD_DELETE, ACT_DONE.
extern const int cp_bar[8];
