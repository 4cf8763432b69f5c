// The shell's entry points for the flows (see shell.h): each is the page
// switch or the popup that its flow's step ends with.
#include "launcher/shell.h"

#include "launcher/actions.h"
#include "launcher/popups.h"

void shell_work_page() { go(PAGE_WORK); }
void shell_fail_page() { go(PAGE_FAIL); }
void shell_play_page() { go(PAGE_PLAY); }
void shell_build_page() { go(PAGE_BUILD); }
void shell_set_taken(bool holds_set)
{
    if (shell.page == PAGE_FILES) shell.focus = holds_set ? ACT_CONTINUE : ACT_CHOOSE_SET;
}
void shell_wine_note() { pop_open(POP_WINE); }
void shell_steam_reopen_note() { pop_open(POP_STEAM_REOPEN); }
void shell_steam_close_note() { pop_open(POP_STEAM_CLOSE); }
void shell_steam_added_note() { pop_open(POP_STEAM_ADDED); }

void shell_renderer_lost() { shell.renderer_lost = true; }
