// The Settings page's shared state (see settings_page.h).
#include "launcher/settings_page.h"

#include "launcher/actions.h"

settings st;
char settings_path[1100];
int st_tab;
int st_row;
int st_top;
int capturing;
int settings_from = PAGE_PLAY;
char st_error[300];
bool st_unread;
settings st_opened;
settings_seen st_seen;
char capture_refused[24];
const int cp_bar[8] = {ACT_CARD_P1, ACT_CARD_P2, ACT_CARD_EDIT, ACT_CARD_NEW, ACT_CARD_COPY,
                       ACT_CARD_RENAME, ACT_CARD_DELETE, ACT_DONE};
