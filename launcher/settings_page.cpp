// The Settings page's shared state (see settings_page.h).
#include "launcher/settings_page.h"

#include "launcher/numbers.h"

settings_page_state settings_page;
const int cp_bar[8] = {ACT_CARD_P1, ACT_CARD_P2, ACT_CARD_EDIT, ACT_CARD_NEW, ACT_CARD_COPY,
                       ACT_CARD_RENAME, ACT_CARD_DELETE, ACT_DONE};
