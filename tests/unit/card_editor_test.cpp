// The card editor's model: stepping every kind of row, moving, tabs, undo,
// the note, the rows' texts, and the ring name's entry.
#include "cards/card_editor.h"

#include "cards/card_list.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "test_log.h"

#include <string>
#include <vector>

namespace {

// Opens an editor on a starter card made the same way every time. ready is passed straight to
// ced_open, so tests can open either kind of card.
ced_state opened_on_ready(int ready = 0)
{
    unsigned char card[CARD_SIZE];
    card_starter_with(card, 0x20050001, 5);
    ced_state s;
    ced_open(&s, card, ready);
    return s;
}

// Reads one row through ced_row into a local CED_VALUE buffer and optionally hands back the record
// and help text. The value is turned into a std::string before the locals go away.
std::string value_of(const ced_state &s, int row, ced_row_rec *rec = nullptr, const char **help = nullptr)
{
    ced_row_rec r;
    char value[CED_VALUE];
    const char *h = nullptr;
    ced_row(&s, row, &r, value, sizeof value, &h);
    if (rec) *rec = r;
    if (help) *help = h;
    return r.value;
}

// Accessors that let the SteppingValues table name, per case, the one field to set and check, as a
// function returning a reference into card_fields.
int &character(card_fields &f) { return f.character; }
int &rank(card_fields &f) { return f.rank; }
int &games(card_fields &f) { return f.games_left; }
int &color2_part3(card_fields &f) { return f.color[1][2]; }
int &hair1(card_fields &f) { return f.hair[0]; }
int &eyes2(card_fields &f) { return f.eyes[1]; }
int &slot1_4(card_fields &f) { return f.slot[0][3]; }

} // namespace

// A fresh editor starts on the card tab at row 0, unchanged. That tab has 5 rows and starts on the
// name row; Costume 1 has 10 rows and no name row.
TEST(CardEditor, OpensOnTheCardTabWithTheCardsFields)
{
    ced_state s = opened_on_ready(1);
    EXPECT_EQ(s.tab, CED_TAB_CARD);
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.ready, 1);
    EXPECT_EQ(s.current.games_left, 500);
    EXPECT_EQ(ced_rows(&s), 5);
    EXPECT_EQ(ced_on_name(&s), 1);
    EXPECT_FALSE(ced_changed(&s));
    s.tab = CED_TAB_COSTUME1;
    EXPECT_EQ(ced_rows(&s), 10);
    EXPECT_EQ(ced_on_name(&s), 0);
    EXPECT_STREQ(ced_tab_names[2], "Costume 2");
}

// Each case sets one field on the tab and row given, steps it by d, and checks the result. Games
// left walks a list of stops and wraps: from 37 down is 10, up is 50, 500 up wraps to 1, 1 down
// wraps to 500. Out-of-list values 0 and 511 step as 1 and 500 do. Rank 22 stays going up and
// drops to 19 going down.
TEST(CardEditor, SteppingValues)
{
    const struct {
        const char *what;
        int tab, row;
        int &(*field)(card_fields &);
        int from, d, to;
    } cases[] = {
        {"character up past 13", 0, 1, character, 12, +1, 14},
        {"character down past 13", 0, 1, character, 14, -1, 12},
        {"character wraps up", 0, 1, character, 15, +1, 0},
        {"character wraps down", 0, 1, character, 0, -1, 15},
        {"rank down from 10th kyu", 0, 2, rank, 0, -1, 19},
        {"rank up from 10th dan", 0, 2, rank, 19, +1, 0},
        {"rank up", 0, 2, rank, 5, +1, 6},
        {"title rank stays going up", 0, 2, rank, 22, +1, 22},
        {"title rank down to 10th dan", 0, 2, rank, 22, -1, 19},
        {"games up from 500", 0, 3, games, 500, +1, 1},
        {"games down from 1", 0, 3, games, 1, -1, 500},
        {"games down from 37", 0, 3, games, 37, -1, 10},
        {"games up from 37", 0, 3, games, 37, +1, 50},
        {"games up from 0", 0, 3, games, 0, +1, 1},
        {"games down from 0", 0, 3, games, 0, -1, 500},
        {"games down from 511", 0, 3, games, 511, -1, 500},
        {"games up from 511", 0, 3, games, 511, +1, 1},
        {"games down from 2", 0, 3, games, 2, -1, 1},
        {"games down from 10", 0, 3, games, 10, -1, 1},
        {"games down from 11", 0, 3, games, 11, -1, 10},
        {"games up from 400", 0, 3, games, 400, +1, 500},
        {"colour wraps up", 2, 2, color2_part3, 19, +1, 0},
        {"colour wraps down", 2, 2, color2_part3, 0, -1, 19},
        {"colour beyond 19", 2, 2, color2_part3, 25, +1, 6},
        {"hair wraps", 1, 4, hair1, 2, +1, 0},
        {"hair down", 1, 4, hair1, 0, -1, 2},
        {"eyes wrap", 2, 5, eyes2, 3, +1, 0},
        {"eyes down", 2, 5, eyes2, 0, -1, 3},
        {"slot 199 up is empty", 1, 9, slot1_4, 199, +1, 0},
        {"empty slot down is 199", 1, 9, slot1_4, 0, -1, 199},
        {"slot up", 1, 9, slot1_4, 41, +1, 42},
    };
    // A freshly opened editor per case, so no case sees another's changes.
    for (const auto &c : cases) {
        ced_state s = opened_on_ready();
        s.tab = c.tab;
        s.row = c.row;
        c.field(s.current) = c.from;
        ced_change(&s, c.d);
        EXPECT_EQ(c.field(s.current), c.to) << c.what;
    }
}

// Row 0 is the ring name, which is typed, not stepped. Stepping it must leave the fields byte for
// byte as they were and report no change.
TEST(CardEditor, TheNameRowIsNotStepped)
{
    ced_state s = opened_on_ready();
    ced_state before = s;
    ced_change(&s, +1);
    EXPECT_FALSE(ced_changed(&s));
    EXPECT_EQ(0, SDL_memcmp(&s.current, &before.current, sizeof s.current));
}

// A starter card owns all items, so stepping rings between two states: All to None and back.
TEST(CardEditor, ItemsRingOfTwoOrThreeSets)
{
    ced_state s = opened_on_ready();
    s.row = CED_ROW_ITEMS;
    ced_change(&s, +1);
    EXPECT_EQ(s.current.items, 0u);
    EXPECT_EQ(value_of(s, CED_ROW_ITEMS), "None");
    ced_change(&s, +1);
    EXPECT_EQ(s.current.items, ~(Uint64)0);
    EXPECT_EQ(value_of(s, CED_ROW_ITEMS), "All");
    ced_change(&s, -1);
    EXPECT_EQ(s.current.items, 0u);

    // Puts a card owning 12 items through get and put, then reopens s on it. Its own set becomes a
    // third stop: own set, then All, then None, then own set again. Stepping down from its own set
    // gives None.
    unsigned char card[CARD_SIZE];
    card_starter_with(card, 0x20050001, 5);
    card_fields f;
    card_fields_get(card, &f);
    f.items = 0xFFF0000000000000ull; // 12 items
    card_fields_put(card, &f);
    ced_open(&s, card, 0);
    s.row = CED_ROW_ITEMS;
    EXPECT_EQ(value_of(s, CED_ROW_ITEMS), "12 of 64");
    ced_state down = s;
    ced_change(&s, +1);
    EXPECT_EQ(s.current.items, ~(Uint64)0);
    ced_change(&s, +1);
    EXPECT_EQ(s.current.items, 0u);
    ced_change(&s, +1);
    EXPECT_EQ(s.current.items, 0xFFF0000000000000ull);
    ced_change(&down, -1);
    EXPECT_EQ(down.current.items, 0u);
}

// Rows wrap at both ends of a tab. ced_tab_to wraps the tab number and resets row and top; the
// expected results, 7 to 1 and -4 to 2, fit three tabs.
TEST(CardEditor, MovingAndTabs)
{
    ced_state s = opened_on_ready();
    ced_move(&s, -1);
    EXPECT_EQ(s.row, 4);
    ced_move(&s, +1);
    EXPECT_EQ(s.row, 0);
    ced_tab_to(&s, s.tab - 1);
    EXPECT_EQ(s.tab, CED_TAB_COSTUME2);
    EXPECT_EQ(s.row, 0);
    ced_move(&s, -1);
    EXPECT_EQ(s.row, 9);
    s.top = 3;
    ced_tab_to(&s, s.tab + 1);
    EXPECT_EQ(s.tab, CED_TAB_CARD);
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(s.top, 0);
    ced_tab_to(&s, 7);
    EXPECT_EQ(s.tab, 1);
    ced_tab_to(&s, -4);
    EXPECT_EQ(s.tab, 2);
}

// The note compares against the values at open, not against the last step, so +1 then -1 clears
// it. Undo restores the fields but leaves the tab and row where they were.
TEST(CardEditor, UndoAndTheNote)
{
    ced_state s = opened_on_ready();
    EXPECT_EQ(ced_note(&s), nullptr);
    ced_tab_to(&s, 1);
    s.row = 6;
    ced_change(&s, +1);
    EXPECT_TRUE(ced_changed(&s));
    EXPECT_STREQ(ced_note(&s), "Changed: Save keeps it.");
    ced_change(&s, -1); // back to where it was: no change
    EXPECT_EQ(ced_note(&s), nullptr);
    ced_change(&s, -1);
    ced_undo(&s);
    EXPECT_FALSE(ced_changed(&s));
    EXPECT_EQ(ced_note(&s), nullptr);
    EXPECT_EQ(s.tab, 1);
    EXPECT_EQ(s.row, 6);

    // On a ready card the note stays "Save makes it a ready card." even after a change.
    ced_state r = opened_on_ready(1);
    EXPECT_STREQ(ced_note(&r), "Save makes it a ready card.");
    r.row = CED_ROW_RANK;
    ced_change(&r, +1);
    EXPECT_STREQ(ced_note(&r), "Save makes it a ready card.");
}

// Checks each row's label, kind, help and value text. Rank 12 reads "3rd dan": 0 to 9 are 10th to
// 1st kyu, so 10 is 1st dan and 12 is 3rd dan. Zero games left reads "None (used up)".
TEST(CardEditor, RowTexts)
{
    ced_state s = opened_on_ready();
    s.current.character = 7;
    s.current.rank = 12;
    s.current.games_left = 0;
    ced_row_rec rec;
    const char *help;

    EXPECT_EQ(value_of(s, 0, &rec, &help), "PLAYER");
    EXPECT_STREQ(rec.label, "Ring name");
    EXPECT_EQ(rec.kind, CED_KIND_TEXT);
    EXPECT_STREQ(help, "The name the game shows for the player, up to 20 letters, numbers and marks. A cabinet's "
                       "cards had it set on RingNet; a card with none shows the game's own text instead. Press A or "
                       "Enter to type it.");
    EXPECT_EQ(value_of(s, 1, &rec, &help), card_chara_names[7]);
    EXPECT_STREQ(rec.label, "Character");
    EXPECT_EQ(rec.kind, CED_KIND_VALUE);
    EXPECT_STREQ(help, "A card is one character's: with it in, the game picks that character at the select screen. "
                       "Items are numbered per character, so the worn items mean other items for another one.");
    EXPECT_EQ(value_of(s, 2, &rec, &help), "3rd dan");
    EXPECT_STREQ(rec.label, "Rank");
    EXPECT_STREQ(help, "From 10th kyu to 10th dan, the ranks a card reaches without RingNet. A new rank starts with "
                       "no progress toward the next.");
    EXPECT_EQ(value_of(s, 3, &rec, &help), "None (used up)");
    EXPECT_STREQ(rec.label, "Games left");
    EXPECT_STREQ(help, "How many more games the card plays: each game takes one, and at none the card is used up. A "
                       "new card has 500.");
    s.current.games_left = 37;
    EXPECT_EQ(value_of(s, 3), "37");
    EXPECT_EQ(value_of(s, 4, &rec, &help), "All");
    EXPECT_STREQ(rec.label, "Items owned");
    EXPECT_STREQ(help, "The items the card has won, which the game's own item screens offer. A ready card has all "
                       "of them.");
    // An all-zero ring name shows "None".
    SDL_zero(s.current.ring_name);
    EXPECT_EQ(value_of(s, 0), "None");

    // On Costume 2 only the first row of a group carries help, which is why the table's help is
    // null for the rows after it.
    ced_tab_to(&s, CED_TAB_COSTUME2);
    s.current.color[1][1] = 19;
    s.current.hair[1] = 2;
    s.current.slot[1][3] = 150;
    const struct {
        int row;
        const char *label, *value, *help;
    } rows[] = {
        {0, "Color, part 1", "Its own", "The costume's colors, four parts: each its own color, or one of 19 others "
                                        "as a cabinet's customize screen gave them."},
        {1, "Color, part 2", "Color 19", nullptr},
        {3, "Color, part 4", "Its own", nullptr},
        {4, "Hair color", "Color 2", "The hair: its own color, or one of 2 others."},
        {5, "Eye color", "Its own", "The eyes: their own color, or one of 3 others."},
        {6, "Item slot 1", "Empty", "An item the character wears, by its number in the character's list (1 to 199), "
                                    "or none. A number the character has no item for shows nothing. Hold Left or "
                                    "Right to go faster."},
        {9, "Item slot 4", "Item 150", nullptr},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(value_of(s, r.row, &rec, &help), r.value) << r.row;
        EXPECT_STREQ(rec.label, r.label);
        EXPECT_EQ(rec.kind, CED_KIND_VALUE);
        if (r.help) {
            EXPECT_STREQ(help, r.help);
        }
    }
    // Costume 1 shows its own values.
    ced_tab_to(&s, CED_TAB_COSTUME1);
    EXPECT_EQ(value_of(s, 1), "Its own");
    // A row beyond the tab gives empty texts, and a small buffer is cut.
    EXPECT_EQ(value_of(s, 10, &rec), "");
    EXPECT_STREQ(rec.label, "");
    // A 4-byte buffer holds three characters and the terminator, so "Empty" is cut to "Emp".
    char small[4];
    ced_row(&s, 6, &rec, small, sizeof small, nullptr);
    EXPECT_STREQ(small, "Emp");
}

// Setting the name trims leading and trailing spaces, keeps inner ones, cuts the text to 20 bytes,
// and zero-fills the rest of the 20.
TEST(CardEditor, RingNameEntry)
{
    ced_state s = opened_on_ready();
    const struct {
        const char *typed;
        const char *stored; // the 20 bytes, as text
    } cases[] = {
        {"  Ace   ", "Ace"},
        {"", ""},
        {"     ", ""},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
        {"Two  words", "Two  words"},
    };
    for (const auto &c : cases) {
        ced_name_set(&s, c.typed);
        unsigned char want[20] = {};
        SDL_memcpy(want, c.stored, SDL_strlen(c.stored));
        EXPECT_EQ(0, SDL_memcmp(s.current.ring_name, want, 20)) << c.typed;
    }

    // The popup's field takes printable ASCII up to 20 bytes.
    std::string pasted = "0123456789abcdefghijKLMNO", field;
    // ced_name_char is asked about each character along with the field's current length. The
    // 25-character paste stops at 20, so "KLMNO" is refused.
    for (char ch : pasted)
        if (ced_name_char((unsigned char)ch, (int)field.size())) field += ch;
    EXPECT_EQ(field, "0123456789abcdefghij");
    EXPECT_FALSE(ced_name_char(31, 0));
    EXPECT_FALSE(ced_name_char(127, 0));
    EXPECT_FALSE(ced_name_char(0xC3, 0));
    EXPECT_TRUE(ced_name_char(' ', 19));
    EXPECT_TRUE(ced_name_char('~', 0));

    // A name is offered as the card list shows it, "?" for what the launcher
    // cannot show, and stays as it is until something is typed over it.
    const unsigned char odd[20] = {0x82, 0xA0, 'A'};
    SDL_memcpy(s.current.ring_name, odd, 20);
    char text[32] = "x";
    ced_name_text(&s, text, sizeof text);
    EXPECT_STREQ(text, "?A");
    ced_name_set(&s, text);
    EXPECT_EQ(0, SDL_memcmp(s.current.ring_name, odd, 20)) << "confirmed as shown: its own bytes";
    ced_name_set(&s, "?AB");
    EXPECT_EQ(0, SDL_memcmp(s.current.ring_name, "?AB\0", 4)) << "typed over: what was typed";
    SDL_memcpy(s.current.ring_name, odd, 20);
    ced_name_set(&s, "");
    EXPECT_EQ(value_of(s, 0), "None") << "erased: none";
    // A question mark typed is a name's like any other mark.
    SDL_zero(s.current.ring_name);
    ced_name_set(&s, "WHO?");
    ced_name_text(&s, text, sizeof text);
    EXPECT_STREQ(text, "WHO?");
    ced_name_set(&s, text);
    EXPECT_EQ(0, SDL_memcmp(s.current.ring_name, "WHO?\0", 5));
}

// Works on the global editor ed. Pressing on the name row returns 1, copies the current name into
// the caller's buffer, and logs a line. Pressing on the character row returns 0 and steps the
// value, here to character 1.
TEST(CardEditor, PressAndNameSetOnTheOpenEditor)
{
    kept_lines.clear();
    cards_set_log(keep_line);
    ed = opened_on_ready();
    char name[32] = "old";
    EXPECT_EQ(ed_press(name, sizeof name), 1);
    EXPECT_STREQ(name, "PLAYER");
    EXPECT_EQ(kept_lines.back(), "card editor: the ring name");
    ed_name_set(" New One ");
    EXPECT_EQ(0, SDL_memcmp(ed.current.ring_name, "New One\0\0\0\0\0\0\0\0\0\0\0\0\0", 20));

    ed.row = CED_ROW_CHARACTER;
    EXPECT_EQ(ed_press(name, sizeof name), 0);
    EXPECT_EQ(ed.current.character, 1);
    // Removes the log hook so later tests do not write into kept_lines.
    cards_set_log(nullptr);
}
