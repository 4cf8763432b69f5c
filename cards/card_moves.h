// Card changes that a crash or a failed save could cut in two.
//
// Rename and Delete change a card's file at once, while the players' card
// lines (card1, card2 in settings.txt) change when the Settings page saves.
// In between, a record in the cards folder, "launcher-card-moves.txt", one
// "OLD<tab>NEW" line per change (NEW empty for a delete), says where each
// card went. It is written before the file changes; whoever finds it later
// (the next start, the Settings page opening or closing) makes the card
// lines follow it and then removes it, so a card line never names a card
// that is gone, whichever way the launcher ended.
//
// Also puts back a card that a change cut short left only in a temporary
// file ("NAME.card.tmp" of a write, "NAME.card.case.tmp" of a rename that
// changes only the case).
#pragma once
#include "settings/settings.h"

// The case-only rename's middle name: no write ever opens it.
#define CARDS_CASE_TMP ".card.case.tmp"

// Adds "from -> to" (to empty: deleted) to the record before the card file
// changes. 0 when the record is on disk; -1 (SDL's error says why) when it
// could not be written: then the change must not go on.
int cards_moves_add(const char *game, const char *from, const char *to);

// The change just added did not happen: the record goes back to what it was.
void cards_moves_undo(const char *game);

// Makes the card lines of s follow the record: a line that names a card
// the record moved and that is gone takes its new name (none after a
// delete); after a change of case only, the line takes the file's spelling.
// Answers how many lines changed. Nothing without a record.
int cards_moves_apply(const char *game, settings *s);

// Mends the settings file "<game>/user/settings.txt" from the record and
// removes the record once the file agrees with it. No file, a file that
// cannot be read, or a failed write keep the record for the next time. Puts
// back cut-short cards first, and logs what it did.
void cards_mend(const char *game);

// Puts back every card left whole in a temporary file with no card of its
// name, and logs each. Answers how many.
int cards_recover(const char *game);
