// The card editor's model: the fields being edited and those at opening, the
// tab and row, the rows' labels, values and help texts, stepping a value,
// undo, the note under the help, and the ring name's text entry. Draws
// nothing; the card itself changes only when the card list closes the editor
// with Save (ed_close in card_list.h).
#pragma once
#include "cards/card.h"

enum { CED_TABS = 3, CED_TAB_CARD = 0, CED_TAB_COSTUME1 = 1, CED_TAB_COSTUME2 = 2 };
enum { CED_ROW_NAME = 0, CED_ROW_CHARACTER = 1, CED_ROW_RANK = 2, CED_ROW_GAMES = 3, CED_ROW_ITEMS = 4 };
enum { CED_CARD_ROWS = 5, CED_COSTUME_ROWS = 10 };
// Row kinds as the toolkit's row record numbers them: a value with arrows, a
// plain text.
enum { CED_KIND_VALUE = 1, CED_KIND_TEXT = 6 };
// The value buffers the page gives ced_row.
enum { CED_VALUE = 64, CED_NAME_MAX = 20 };

struct ced_state {
    card_fields current;
    card_fields opened;
    int ready; // Save writes even without changes: the card was made on opening
    int tab;
    int row;
    int top;   // the first visible row, kept by the row list
};

// What the page needs of one row to fill the toolkit's row record.
struct ced_row_rec {
    const char *label;
    int kind;
    const char *value;
};

extern const char *const ced_tab_names[CED_TABS];

// The editor open in the card list (Part of the list's own state).
extern ced_state ed;

void ced_open(ced_state *s, const unsigned char *card, int ready);
int ced_rows(const ced_state *s);
// Fills rec (value points into the caller's buffer) and the help text.
void ced_row(const ced_state *s, int row, ced_row_rec *rec, char *value, size_t value_size, const char **help);
void ced_change(ced_state *s, int d);
void ced_move(ced_state *s, int step);
void ced_tab_to(ced_state *s, int tab);
int ced_on_name(const ced_state *s);
int ced_changed(const ced_state *s);
void ced_undo(ced_state *s);
const char *ced_note(const ced_state *s); // nullptr when there is none
// The ring name as the popup shows it (card_name_text: "?" for what the
// launcher cannot show); setting it from a text: spaces at the ends dropped,
// 20 bytes at most, and the name left as it is when the text is the name as
// shown (nothing typed over it).
void ced_name_text(const ced_state *s, char *out, size_t out_size);
void ced_name_set(ced_state *s, const char *text);
int ced_name_char(int first_byte, int length);

// The confirm input on the editor page (and a click on the name row). On the
// Ring name row it fills name with the ring name, logs, and answers 1: the
// launcher then opens POP_RING_NAME with the focus on ACT_POP_CONFIRM, sets
// cp_fresh and starts the system's text input. On any other row it steps
// the value up and answers 0.
int ed_press(char *name, size_t name_size);
// The ring-name popup confirmed with name. The launcher then stops text
// input, closes the popup and sets the focus to none (-1).
void ed_name_set(const char *name);
