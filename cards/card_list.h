// The players' card files in the install folder's user/cards: the list the
// Cards tab shows (with the names given to players that have no file yet),
// New, Copy, Rename, Delete, giving a card to a player, opening and closing
// the card editor, and which of the tab's actions are available.
//
// Keeps, in `card_list`, the list (cp_*) and the card open in the editor
// (ed_name, ed_card; its fields in `ed`, card_editor.h). The popups' field
// and error line are the launcher's: a name comes in, a reason goes out.
// Everything else comes in as parameters: the install folder `game`, the
// Settings page's working copy of the settings (card1, card2) and its
// selected row (st_row, in and out). The page, the popups and the focus stay
// the launcher's: each operation says below what the launcher does after it.
#pragma once
#include "cards/card.h"
#include "cards/card_editor.h"
#include "cards/card_files.h"
#include "cards/cards_log.h"
#include "settings/settings.h"

#include <SDL3/SDL_time.h>

enum { CP_MAX = 66, CP_ERROR = 200, CP_BAR_N = 8 };

struct card_list_state {
    char cp_names[CP_MAX][CP_NAME] = {}; // the listed cards' names, files first in name order
    int cp_has[CP_MAX] = {};            // 1: a file in the folder; 0: only a player's setting
    int cp_bad[CP_MAX] = {};            // the file cannot be loaded or is not 128 bytes
    card_view cp_view[CP_MAX] = {};     // what the list shows of each card
    int cp_n = 0;                       // how many are listed
    char ed_name[CP_NAME] = {};         // the card open in the editor
    unsigned char ed_card[CARD_SIZE] = {}; // its bytes as the editor changes them
    // The editor was opened on a card without a file: Save makes one, but
    // never over a file that appeared meanwhile (the game makes a player's card).
    bool ed_without_file = false;
};
extern card_list_state card_list;

// The file state of entry i: CARD_FILE_NONE, CARD_FILE_BAD or CARD_FILE_OK.
int cp_file_state(int i);

// Rebuilds the list from the folder and the players' settings (a player's
// card whose file exists beyond the 64 listed is that file, in any case),
// after putting back cards a change cut short left in temporary files; selecting
// `select` (without regard to case) when given, and keeping *row inside it.
void cp_refresh(const char *game, const settings *st, const char *select, int *row);

// Gives the selected card to player 1 or 2 (or takes it back, or swaps with
// the other player), logs, refreshes.
void cp_give(const char *game, settings *st, int player, int *row);

// A free name from a base: the base, else "base 2" ... "base 999", each cut
// to 31 bytes. A name is taken when an entry has it or, with a `game`
// folder, when its file exists (cards beyond the 64 listed).
void cp_unique(char *out, const char *base, const char *game);

// Writes a card through a temporary file that is flushed, checked and then
// renamed over the card, so a failed write never spoils the card there.
int cp_write(const char *game, const char *name, const unsigned char *card);

// New: a ready card named from "Card", written, the list refreshed on it and
// the editor opened on it. Answers 0 when the editor was opened: the launcher
// then switches to PAGE_CARD with the focus on none (-1).
int cp_new(const char *game, const settings *st, int *row);

// Copy of the selected card under a new card number and a free name.
// Answers 0 when a copy was written.
int cp_copy(const char *game, const settings *st, int *row);

// Whether the selected entry may be renamed to name: answers true with why
// empty, or false with why saying what is wrong with the name (a taken
// name is looked for on the disk too).
bool cp_rename_check(const char *game, int row, const char *name, char *why, size_t why_size);

// Rename to name, recorded first (card_moves.h) so that the players'
// card lines follow it even if the launcher ends before the settings are
// saved. A change of case only goes through CARDS_CASE_TMP. Answers 0 when
// done: the launcher then stops text input, closes the popup and focuses
// ACT_CARD_RENAME. On -1 the log and why say why and the popup stays open.
int cp_rename(const char *game, settings *st, int *row, const char *name, char *why, size_t why_size);

// Delete: the file moves into "<user>cards/Deleted" as
// "NAME YYYY-MM-DD hhmmss.card" with the time `now` (nullptr: the clock
// cannot be read, all zero); the players lose the card. Recorded first, as
// Rename. Answers 0 when done:
// the launcher then closes the popup and focuses ACT_CARD_DELETE. On -1
// nothing changed and the popup stays open.
int cp_delete(const char *game, settings *st, int *row, const SDL_DateTime *now);

// The local date and time now; false (and all zero) when the clock cannot
// be read.
bool cards_now(SDL_DateTime *dt);

// Opens the editor on the selected entry (ed_name, ed_card, ed). A file at
// the entry's path is read, whatever the list says. Answers 0 when opened:
// the launcher switches to PAGE_CARD with the focus on none (-1); -1 when no
// entry is selected or its file cannot be read (logged).
int ed_open(const char *game, int row);

// Closes the editor: save 1 writes the card when it was made ready on
// opening or its fields changed; save 0 writes nothing. The list is then
// refreshed on ed_name. The launcher then goes back to PAGE_SETTINGS on
// TAB_CARDS with the focus on ACT_CARD_EDIT, moved on with cp_bar_move(+1)
// when Edit is not available. Answers -1 only when a write failed or was
// refused (a card opened without a file whose file appeared meanwhile).
int ed_close(const char *game, const settings *st, int *row, int save);

// Availability of the tab's actions for the selected row.
bool cp_selected(int row);  // ACT_CARD_P1, ACT_CARD_P2, ACT_CARD_RENAME, ACT_CARD_DELETE
bool cp_can_edit(int row);  // ACT_CARD_EDIT
bool cp_can_new();          // ACT_CARD_NEW
bool cp_can_copy(int row);  // ACT_CARD_COPY

// The tab's button row. `bar` is the launcher's cp_bar (ACT_CARD_P1,
// ACT_CARD_P2, ACT_CARD_EDIT, ACT_CARD_NEW, ACT_CARD_COPY, ACT_CARD_RENAME,
// ACT_CARD_DELETE, ACT_DONE) and `available` whether an action can be
// pressed now; both answer the new focus.
typedef bool (*cp_enabled_fn)(int action);
int cp_bar_move(const int *bar, int focus, int d, cp_enabled_fn available);
int cp_focus_fix(const int *bar, int focus, cp_enabled_fn available);
