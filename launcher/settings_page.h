// The Settings page's state, shared by its tabs, the Cards tab and the card
// editor: the settings being edited and the selection.
#pragma once
#include "settings/settings.h"

extern settings st;             // the settings being edited
extern char settings_path[1100];
extern int st_tab;              // 0..6, the tabs
extern int st_row;              // the selected row (on the Cards tab: the card)
extern int st_top;              // the first visible row
extern int capturing;           // a binding row waits for an input
extern int settings_from;       // the page to go back to
