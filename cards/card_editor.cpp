// The card editor's state operations: rows and their texts, stepping values,
// moving between rows and tabs, undo, the note, and the ring name's entry.
#include "cards/card_editor.h"

#include "cards/card.h"
#include "cards/cards_log.h"

#include <SDL3/SDL.h>

// The single editor state that ed_press and ed_name_set work on.
ced_state ed;

const char *const ced_tab_names[CED_TABS] = {"Card", "Costume 1", "Costume 2"};

// The stops games_step visits; 500 is the top and wraps around to 1.
static const int games_stops[] = {1, 10, 50, 100, 200, 300, 400, 500};

// A remainder always in 0..n-1, even for negative v: wrap(-1, 16) is 15.
static int wrap(int v, int n) { return ((v % n) + n) % n; }

void ced_open(ced_state *s, const unsigned char *card, int ready)
{
    // Starts on the Card tab's first row. opened keeps the fields at opening, the point that undo
    // returns to and that changes are measured from.
    SDL_zerop(s);
    card_fields_get(card, &s->current);
    s->opened = s->current;
    s->ready = ready;
}

int ced_rows(const ced_state *s) { return s->tab == CED_TAB_CARD ? CED_CARD_ROWS : CED_COSTUME_ROWS; }

static int bits_set(Uint64 v)
{
    int n = 0;
    // Each step clears the lowest set bit, counting the owned items.
    for (; v; v &= v - 1) n++;
    return n;
}

// "Its own" for 0, else the template with the value.
static void own_or(char *out, size_t out_size, int v, const char *zero, const char *fmt)
{
    if (v == 0) SDL_strlcpy(out, zero, out_size);
    else SDL_snprintf(out, out_size, fmt, v);
}

void ced_row(const ced_state *s, int row, ced_row_rec *rec, char *value, size_t value_size, const char **help)
{
    static const char *const card_labels[CED_CARD_ROWS] = {"Ring name", "Character", "Rank", "Games left",
                                                           "Items owned"};
    static const char *const card_help[CED_CARD_ROWS] = {
        "The name the game shows for the player, up to 20 letters, numbers and marks. A cabinet's cards had it set on "
        "RingNet; a card with none shows the game's own text instead. Press A or Enter to type it.",
        "A card is one character's: with it in, the game picks that character at the select screen. Items are "
        "numbered per character, so the worn items mean other items for another one.",
        "From 10th kyu to 10th dan, the ranks a card reaches without RingNet. A new rank starts with no progress "
        "toward the next.",
        "How many more games the card plays: each game takes one, and at none the card is used up. A new card has "
        "500.",
        "The items the card has won, which the game's own item screens offer. A ready card has all of them.",
    };
    static const char *const color_labels[4] = {"Color, part 1", "Color, part 2", "Color, part 3", "Color, part 4"};
    static const char *const slot_labels[4] = {"Item slot 1", "Item slot 2", "Item slot 3", "Item slot 4"};
    static const char *const color_help =
        "The costume's colors, four parts: each its own color, or one of 19 others as a cabinet's customize screen "
        "gave them.";
    static const char *const hair_help = "The hair: its own color, or one of 2 others.";
    static const char *const eye_help = "The eyes: their own color, or one of 3 others.";
    static const char *const slot_help =
        "An item the character wears, by its number in the character's list (1 to 199), or none. A number the "
        "character has no item for shows nothing. Hold Left or Right to go faster.";

    const card_fields &f = s->current;
    // The record and the caller's value are reset first, so a row out of range comes back with an
    // empty label, value and help rather than stale text.
    SDL_zerop(rec);
    rec->label = "";
    rec->kind = CED_KIND_VALUE;
    rec->value = value;
    if (value_size) value[0] = 0;
    if (help) *help = "";
    if (row < 0 || row >= ced_rows(s)) return;

    if (s->tab == CED_TAB_CARD) {
        rec->label = card_labels[row];
        if (help) *help = card_help[row];
        switch (row) {
        case CED_ROW_NAME:
            rec->kind = CED_KIND_TEXT;
            card_name_text(f.ring_name, value, value_size);
            // An empty name shows as "None" rather than as an empty value.
            if (!value[0]) SDL_strlcpy(value, "None", value_size);
            break;
        case CED_ROW_CHARACTER:
            SDL_strlcpy(value, card_chara_names[f.character & 15], value_size);
            break;
        case CED_ROW_RANK:
            card_rank_text(f.rank, value, value_size);
            break;
        case CED_ROW_GAMES:
            if (f.games_left == 0) SDL_strlcpy(value, "None (used up)", value_size);
            else SDL_snprintf(value, value_size, "%d", f.games_left);
            break;
        case CED_ROW_ITEMS: {
            int n = bits_set(f.items);
            if (n == 64) SDL_strlcpy(value, "All", value_size);
            else if (n == 0) SDL_strlcpy(value, "None", value_size);
            else SDL_snprintf(value, value_size, "%d of 64", n);
            break;
        }
        }
        return;
    }

    // Both costume tabs share their rows: 0 to 3 are colors, 4 hair, 5 eyes, 6 to 9 item slots,
    // all of costume c.
    int c = s->tab == CED_TAB_COSTUME2 ? 1 : 0;
    if (row < 4) {
        rec->label = color_labels[row];
        if (help) *help = color_help;
        // 0 means the costume's own color, so a value of 3 shows as "Color 3".
        own_or(value, value_size, f.color[c][row], "Its own", "Color %d");
    } else if (row == 4) {
        rec->label = "Hair color";
        if (help) *help = hair_help;
        own_or(value, value_size, f.hair[c], "Its own", "Color %d");
    } else if (row == 5) {
        rec->label = "Eye color";
        if (help) *help = eye_help;
        own_or(value, value_size, f.eyes[c], "Its own", "Color %d");
    } else {
        rec->label = slot_labels[row - 6];
        if (help) *help = slot_help;
        own_or(value, value_size, f.slot[c][row - 6], "Empty", "Item %d");
    }
}

static int games_step(int v, int d)
{
    // Up goes to the next stop above v, and from 500 or more wraps to 1. Down goes to the nearest
    // stop below, and from 1 or less wraps to 500. A value between stops joins them: 250 goes up
    // to 300 and down to 200.
    if (d > 0) {
        if (v >= 500) return 1;
        for (int stop : games_stops)
            if (stop > v) return stop;
        return 1;
    }
    if (v <= 1) return 500;
    for (int i = (int)SDL_arraysize(games_stops) - 1; i >= 0; i--)
        if (games_stops[i] < v) return games_stops[i];
    return 500;
}

// The ring of item sets: all, none, and the set at opening when it was
// neither.
static Uint64 items_step(const ced_state *s, int d)
{
    Uint64 ring[3] = {~(Uint64)0, 0, s->opened.items};
    // When the opening set is all or none it is already in the ring, so only two entries are used.
    // With an opening set of five items, steps up go all, none, those five, then all again.
    int n = (s->opened.items == ring[0] || s->opened.items == 0) ? 2 : 3;
    int at = 0;
    for (int i = 0; i < n; i++)
        if (ring[i] == s->current.items) at = i;
    return ring[wrap(at + d, n)];
}

void ced_change(ced_state *s, int d)
{
    card_fields &f = s->current;
    if (s->tab == CED_TAB_CARD) {
        switch (s->row) {
        case CED_ROW_CHARACTER:
            // Steps over CARD_CHARA_SKIPPED in either direction: from 12 up lands on 14, and from
            // 14 down lands on 12.
            f.character = wrap(f.character + d, CARD_CHARAS);
            if (f.character == CARD_CHARA_SKIPPED) f.character = wrap(f.character + d, CARD_CHARAS);
            break;
        case CED_ROW_RANK:
            // Ranks 0 to 19 wrap among themselves. A title rank of 20 or more, which stepping
            // never reaches, stays put on an up step and drops to 19 on a down step.
            if (f.rank < 20) f.rank = wrap(f.rank + d, 20);
            else if (d < 0) f.rank = 19;
            break;
        case CED_ROW_GAMES:
            f.games_left = games_step(f.games_left, d);
            break;
        case CED_ROW_ITEMS:
            f.items = items_step(s, d);
            break;
        default: // the ring name is typed, not stepped
            break;
        }
        return;
    }
    int c = s->tab == CED_TAB_COSTUME2 ? 1 : 0;
    // Colors step through 0 to 19, hair 0 to 2, eyes 0 to 3 and slots 0 to 199, each wrapping at
    // its ends.
    if (s->row >= 0 && s->row < 4) f.color[c][s->row] = wrap(f.color[c][s->row] + d, 20);
    else if (s->row == 4) f.hair[c] = wrap(f.hair[c] + d, 3);
    else if (s->row == 5) f.eyes[c] = wrap(f.eyes[c] + d, 4);
    else if (s->row >= 6 && s->row < 10) f.slot[c][s->row - 6] = wrap(f.slot[c][s->row - 6] + d, 200);
}

// Wraps, so moving up from the first row lands on the last.
void ced_move(ced_state *s, int step) { s->row = wrap(s->row + step, ced_rows(s)); }

void ced_tab_to(ced_state *s, int tab)
{
    // Tab -1 wraps to the last tab. Any tab change returns to the first row and resets the scroll
    // top.
    s->tab = wrap(tab, CED_TABS);
    s->row = 0;
    s->top = 0;
}

int ced_on_name(const ced_state *s) { return s->tab == CED_TAB_CARD && s->row == CED_ROW_NAME; }

static bool fields_equal(const card_fields &a, const card_fields &b)
{
    // Compares every field of card_fields one by one, the name as its 20 raw bytes.
    if (SDL_memcmp(a.ring_name, b.ring_name, sizeof a.ring_name) || a.character != b.character ||
        a.rank != b.rank || a.games_left != b.games_left || a.items != b.items)
        return false;
    for (int c = 0; c < 2; c++) {
        if (a.hair[c] != b.hair[c] || a.eyes[c] != b.eyes[c]) return false;
        for (int p = 0; p < 4; p++)
            if (a.color[c][p] != b.color[c][p] || a.slot[c][p] != b.slot[c][p]) return false;
    }
    return true;
}

int ced_changed(const ced_state *s) { return !fields_equal(s->current, s->opened); }

// Every field returns to its opening value; tab and row stay where they are.
void ced_undo(ced_state *s) { s->current = s->opened; }

const char *ced_note(const ced_state *s)
{
    // The ready note takes precedence over the changed note, since Save writes a ready card even
    // when nothing changed.
    if (s->ready) return "Save makes it a ready card.";
    if (ced_changed(s)) return "Changed: Save keeps it.";
    return nullptr;
}

void ced_name_text(const ced_state *s, char *out, size_t out_size)
{
    if (!out_size) return;
    // As the card list shows it: a letter the launcher cannot show is a "?"
    // (the name stays as it is unless the player types another).
    char text[CARD_NAME_TEXT];
    card_name_text(s->current.ring_name, text, sizeof text);
    SDL_strlcpy(out, text, out_size);
}

void ced_name_set(ced_state *s, const char *text)
{
    if (!text) text = "";
    // The name as it was shown, not typed over: it keeps its own bytes,
    // those the launcher shows as "?" too.
    char shown[CARD_NAME_TEXT];
    card_name_text(s->current.ring_name, shown, sizeof shown);
    if (SDL_strcmp(text, shown) == 0) return;
    while (*text == ' ') text++;
    size_t n = SDL_strlen(text);
    while (n > 0 && text[n - 1] == ' ') n--;
    // The limit is counted in bytes, so a longer text is cut at byte 20, even in the middle of a
    // multibyte character.
    if (n > CED_NAME_MAX) n = CED_NAME_MAX;
    // Zeroed first, so a shorter name leaves no bytes of the old one. A text of only spaces leaves
    // all 20 bytes zero, which shows as "None".
    SDL_zero(s->current.ring_name);
    SDL_memcpy(s->current.ring_name, text, n);
}

// Accepts only printable ASCII, and only while fewer than CED_NAME_MAX bytes are taken, the same
// limit ced_name_set keeps.
int ced_name_char(int first_byte, int length) { return length < CED_NAME_MAX && first_byte >= 32 && first_byte <= 126; }

int ed_press(char *name, size_t name_size)
{
    if (ced_on_name(&ed)) {
        ced_name_text(&ed, name, name_size);
        cards_say("card editor: the ring name");
        return 1;
    }
    // Away from the name row a press acts as one step up, with the same wrapping at each row's
    // end.
    ced_change(&ed, +1);
    return 0;
}

void ed_name_set(const char *name) { ced_name_set(&ed, name); }
