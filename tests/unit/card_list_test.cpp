// The card list and card files in a temporary install folder: listing,
// player entries, New, Copy, Rename, Delete, the editor's opening and
// closing, the availability of the tab's actions, and bad input.
#include "cards/card_list.h"

#include "platform/platform.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "cards_folder.h"

#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::string sep(1, plat_sep);

bool exists(const std::string &path)
{
    SDL_PathInfo info;
    return SDL_GetPathInfo(path.c_str(), &info);
}

std::vector<unsigned char> read_all(const std::string &path)
{
    size_t n = 0;
    void *data = SDL_LoadFile(path.c_str(), &n);
    std::vector<unsigned char> v;
    if (data) v.assign((unsigned char *)data, (unsigned char *)data + n);
    SDL_free(data);
    return v;
}

std::vector<unsigned char> ready_bytes(Uint32 number)
{
    std::string c = ready_card(number);
    return std::vector<unsigned char>(c.begin(), c.end());
}

std::vector<std::string> names()
{
    std::vector<std::string> v;
    for (int i = 0; i < card_list.cp_n; i++) v.push_back(card_list.cp_names[i]);
    return v;
}

// The launcher's side of the button row, for the focus rules.
enum { T_DONE = 13, T_P1 = 26, T_P2, T_EDIT, T_NEW, T_COPY, T_RENAME, T_DELETE, T_OTHER = 40 };
const int bar[CP_BAR_N] = {T_P1, T_P2, T_EDIT, T_NEW, T_COPY, T_RENAME, T_DELETE, T_DONE};
int test_row = 0;
bool done_enabled = true;
bool test_enabled(int action)
{
    switch (action) {
    case T_P1: case T_P2: case T_RENAME: case T_DELETE: return cp_selected(test_row);
    case T_EDIT: return cp_can_edit(test_row);
    case T_NEW: return cp_can_new();
    case T_COPY: return cp_can_copy(test_row);
    case T_DONE: return done_enabled;
    default: return true;
    }
}

class CardList : public CardsFolder {
protected:
    void put(const std::string &file, const std::vector<unsigned char> &bytes)
    {
        CardsFolder::put(file, std::string(bytes.begin(), bytes.end()));
    }
    void refresh(const char *select = nullptr) { cp_refresh(game.c_str(), &st, select, &row); }
    int at(const char *name)
    {
        for (int i = 0; i < card_list.cp_n; i++)
            if (!SDL_strcmp(card_list.cp_names[i], name)) return i;
        return -1;
    }
    // Puts `files` cards k100, k101, ... (more than the list holds), lists
    // them and answers one the list leaves out, empty when none is.
    std::string card_past_the_list(int files)
    {
        for (int i = 0; i < files; i++) put_card("k" + std::to_string(100 + i), 0x20050000 + i);
        refresh();
        for (int i = 0; i < files; i++) {
            std::string n = "k" + std::to_string(100 + i);
            if (at(n.c_str()) < 0) return n;
        }
        return "";
    }
};

} // namespace

TEST(CardPaths, Formats)
{
    char user[256], path[256];
    cards_user_folder(user, sizeof user, "G");
    EXPECT_EQ(std::string(user), "G" + sep + "user" + sep);
    int n = cards_path(path, sizeof path, user, "Mine");
    EXPECT_EQ(std::string(path), "G" + sep + "user" + sep + "cards" + sep + "Mine.card");
    EXPECT_EQ(n, (int)SDL_strlen(path));
    EXPECT_GE(cards_path(path, 8, user, "Mine"), 8); // cut, and it says so
    EXPECT_EQ(SDL_strlen(path), 7u);
}

// Sorted without regard to case; a card is opened as NAME.card, so "A.CARD"
// is listed only where names ignore case (Windows, Wine).
TEST_F(CardList, ListsCardsThatOpenByTheNameShown)
{
    put_card("b");
    put("A.CARD", ready_bytes(2));
    put("notes.txt", {1, 2, 3});
    put(".card", ready_bytes(3));                                   // no name before the extension
    put(std::string(32, 'x') + ".card", ready_bytes(4));            // 32 characters
    put(std::string(31, 'y') + ".card", ready_bytes(5));            // 31 is fine
    put("con.card", ready_bytes(6));
    put("none.card", ready_bytes(7));
    put("a#b.card", ready_bytes(8));
    put(" lead.card", ready_bytes(9));
    put("x.card.tmp", {1, 2, 3});                                  // a write cut short: no card
    SDL_CreateDirectory((cards + sep + "Deleted").c_str());
    put("Deleted" + sep + "old.card", ready_bytes(11));

    char found[CP_FILES][CP_NAME];
    char user[PATH_MAX_LEN];
    cards_user_folder(user, sizeof user, game.c_str());
    int n = cards_list(user, found, CP_FILES);
    std::vector<std::string> got(found, found + n);
    std::vector<std::string> want{"b", std::string(31, 'y')};
    if (plat_names_any_case) want.insert(want.begin(), "A");
    EXPECT_EQ(got, want);
    EXPECT_EQ(cards_list(user, found, 2), 2);

    refresh();
    EXPECT_EQ(names(), got);
    // Every entry listed reads as the card it is.
    for (int i = 0; i < card_list.cp_n; i++) {
        EXPECT_EQ(card_list.cp_has[i], 1);
        EXPECT_EQ(cp_file_state(i), CARD_FILE_OK) << card_list.cp_names[i];
    }
    EXPECT_EQ(card_list.cp_view[at("b")].number, 0x20050001u);
}

TEST_F(CardList, NoFolderGivesOnlyThePlayersCards)
{
    refresh();
    EXPECT_EQ(card_list.cp_n, 0);
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(cp_selected(row));
    EXPECT_TRUE(cp_can_new());

    SDL_strlcpy(st.card1, "Mine", sizeof st.card1);
    SDL_strlcpy(st.card2, "MINE", sizeof st.card2); // the same card, listed once
    refresh();
    ASSERT_EQ(names(), (std::vector<std::string>{"Mine"}));
    EXPECT_EQ(card_list.cp_has[0], 0);
    EXPECT_EQ(cp_file_state(0), CARD_FILE_NONE);
    char text[300];
    EXPECT_EQ(card_view_text(&card_list.cp_view[0], cp_file_state(0), text, sizeof text), CARD_KIND_MADE_LATER);
    EXPECT_STREQ(text, "Not made yet: the game makes it at the player's first game, for the character chosen then.");
    EXPECT_TRUE(cp_can_edit(0));
    EXPECT_FALSE(cp_can_copy(0));

    // A player's card that has a file (in another case) is not added again.
    put_card("mine");
    put_card("Zed");
    SDL_strlcpy(st.card2, "Other", sizeof st.card2);
    refresh();
    EXPECT_EQ(names(), (std::vector<std::string>{"mine", "Zed", "Other"}));
    EXPECT_EQ(card_list.cp_has[2], 0);
}

// A player's card among files past the 64 listed is that file: listed with
// it, opened from it, and never replaced by a fresh card. The disk decides
// even where the list is out of date.
TEST_F(CardList, APlayersCardBeyondTheListIsItsFile)
{
    std::string hidden = card_past_the_list(100);
    ASSERT_EQ(card_list.cp_n, 64);
    ASSERT_FALSE(hidden.empty());
    auto before = read_all(card_path(hidden));
    Uint32 number = card_number(before.data());
    SDL_strlcpy(st.card1, hidden.c_str(), sizeof st.card1);
    refresh(hidden.c_str());
    ASSERT_EQ(card_list.cp_n, 65);
    ASSERT_STREQ(card_list.cp_names[row], hidden.c_str());
    EXPECT_EQ(cp_file_state(row), CARD_FILE_OK);
    EXPECT_EQ(card_list.cp_view[row].number, number);
    EXPECT_TRUE(cp_can_copy(row));

    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    EXPECT_EQ(ed.ready, 0);
    EXPECT_EQ(card_number(card_list.ed_card), number);
    ASSERT_EQ(ed_close(game.c_str(), &st, &row, 1), 0);
    EXPECT_EQ(read_all(card_path(hidden)), before);

    // A list that still says "no file" does not make the editor replace it.
    card_list.cp_has[row] = 0;
    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    EXPECT_EQ(ed.ready, 0);
    EXPECT_EQ(card_number(card_list.ed_card), number);
    ed_close(game.c_str(), &st, &row, 1);
    EXPECT_EQ(read_all(card_path(hidden)), before);

    // A file that cannot be read is not opened at all.
    put(hidden + ".card", {1, 2, 3});
    card_list.cp_has[row] = 0;
    EXPECT_EQ(ed_open(game.c_str(), row), -1);
    EXPECT_EQ(kept_lines.back(), "cards: cannot edit " + card_path(hidden) + ": it cannot be read as a card");
    EXPECT_EQ(read_all(card_path(hidden)), (std::vector<unsigned char>{1, 2, 3}));

    // Delete moves the file, also when the list says there is none.
    put(hidden + ".card", before);
    card_list.cp_has[row] = 0;
    SDL_DateTime now{};
    ASSERT_EQ(cp_delete(game.c_str(), &st, &row, &now), 0);
    EXPECT_FALSE(exists(card_path(hidden)));
    EXPECT_STREQ(st.card1, "");
}

// A player's card past the 64 listed, spelt in another case in the settings,
// is its file as a listed card would be: Edit and Save (Esc) change that
// file and make no second one beside it; a rename to that name is refused.
TEST_F(CardList, APlayersCardPastTheListInAnotherCaseIsItsFile)
{
    std::string hidden = card_past_the_list(100);
    ASSERT_FALSE(hidden.empty());
    auto before = read_all(card_path(hidden));
    std::string other = hidden;
    other[0] = (char)SDL_toupper(other[0]);
    SDL_strlcpy(st.card1, other.c_str(), sizeof st.card1);
    refresh(other.c_str());
    ASSERT_EQ(card_list.cp_n, 65);
    EXPECT_STREQ(card_list.cp_names[row], hidden.c_str());
    EXPECT_EQ(cp_file_state(row), CARD_FILE_OK);
    EXPECT_EQ(card_list.cp_view[row].number, card_number(before.data()));

    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    EXPECT_EQ(ed.ready, 0);
    ed.row = CED_ROW_RANK;
    ced_change(&ed, +1); // one change, so Save writes
    ASSERT_EQ(ed_close(game.c_str(), &st, &row, 1), 0);
    EXPECT_NE(read_all(card_path(hidden)), before);
    if (!plat_names_any_case) {
        EXPECT_FALSE(exists(card_path(other)));
    }

    row = 0;
    SDL_strlcpy(cp_text, other.c_str(), sizeof cp_text);
    EXPECT_FALSE(rename_check());
    EXPECT_STREQ(cp_error, "Another card has that name.");
}

// The editor opened on a card not made yet: when the game makes its file
// meanwhile, Save keeps that file and says so.
TEST_F(CardList, SaveNeverReplacesACardFileMadeMeanwhile)
{
    SDL_strlcpy(st.card1, "Later", sizeof st.card1);
    refresh("Later");
    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    EXPECT_EQ(ed.ready, 1);
    put_card("Later", 0x20054444);
    EXPECT_EQ(ed_close(game.c_str(), &st, &row, 1), -1);
    EXPECT_EQ(read_all(card_path("Later")), ready_bytes(0x20054444));
    EXPECT_EQ(kept_lines.back(),
              "cards: cannot write " + card_path("Later") + ": a card file appeared there meanwhile, and it is kept");
}

TEST_F(CardList, SelectionFollowsTheNameAndStaysInTheList)
{
    put_card("A");
    put_card("B");
    put_card("C");
    refresh("b");
    EXPECT_EQ(row, 1);
    put_card("0first");
    refresh(card_list.cp_names[2]); // an entry's own name, replaced while refreshing
    EXPECT_EQ(row, 3);
    row = 7;
    refresh("nothing");
    EXPECT_EQ(row, 3);
    SDL_RemovePath(card_path("C").c_str());
    refresh();
    EXPECT_EQ(row, 2);
}

TEST_F(CardList, BadFilesStayListedAndMarked)
{
    std::vector<unsigned char> big(1 << 20, 0xAB);
    put("empty.card", {});
    put("short.card", std::vector<unsigned char>(127, 0));
    put("long.card", std::vector<unsigned char>(129, 0));
    put("huge.card", big);
    put_card("good");
    SDL_CreateDirectory((cards + sep + "folder.card").c_str());
    refresh();
    ASSERT_EQ(names(), (std::vector<std::string>{"empty", "folder", "good", "huge", "long", "short"}));
    for (int i = 0; i < card_list.cp_n; i++) {
        bool good = !SDL_strcmp(card_list.cp_names[i], "good");
        EXPECT_EQ(card_list.cp_bad[i], good ? 0 : 1) << card_list.cp_names[i];
        EXPECT_EQ(cp_file_state(i), good ? CARD_FILE_OK : CARD_FILE_BAD) << card_list.cp_names[i];
        EXPECT_EQ(cp_can_edit(i), good) << card_list.cp_names[i];
        EXPECT_EQ(cp_can_copy(i), good) << card_list.cp_names[i];
        EXPECT_TRUE(cp_selected(i));
        char text[300];
        int kind = card_view_text(&card_list.cp_view[i], cp_file_state(i), text, sizeof text);
        EXPECT_EQ(kind, good ? CARD_KIND_GOOD : CARD_KIND_BAD) << card_list.cp_names[i];
    }
    unsigned char card[CARD_SIZE];
    EXPECT_EQ(cards_load(card_path("huge").c_str(), card), -1);
    EXPECT_EQ(cards_load(card_path("good").c_str(), card), 0);
    EXPECT_EQ(cards_load(card_path("missing").c_str(), card), -1);

    // Copy of a bad file does nothing.
    row = at("long");
    EXPECT_EQ(cp_copy(game.c_str(), &st, &row), -1);
    refresh();
    EXPECT_EQ(card_list.cp_n, 6);
}

TEST_F(CardList, TenThousandFilesGiveTheFirst64)
{
    SDL_CreateDirectory(cards.c_str());
    unsigned char card[CARD_SIZE];
    card_starter_with(card, 0x20050000, 1);
    for (int i = 0; i < 10000; i++) {
        char name[64];
        SDL_snprintf(name, sizeof name, "%s%cf%05d.%s", cards.c_str(), plat_sep, i, i % 3 ? "card" : "CARD");
        SDL_IOStream *io = SDL_IOFromFile(name, "wb");
        ASSERT_TRUE(io);
        if (i % 2) SDL_WriteIO(io, card, CARD_SIZE);
        SDL_CloseIO(io);
    }
    SDL_strlcpy(st.card1, "Someone", sizeof st.card1);
    SDL_strlcpy(st.card2, "Else", sizeof st.card2);
    Uint64 t0 = SDL_GetTicks();
    refresh();
    Uint64 ms = SDL_GetTicks() - t0;
    ASSERT_EQ(card_list.cp_n, 66);
    for (int i = 1; i < 64; i++) EXPECT_LT(SDL_strcasecmp(card_list.cp_names[i - 1], card_list.cp_names[i]), 0);
    EXPECT_EQ(card_list.cp_has[64], 0);
    EXPECT_EQ(card_list.cp_has[65], 0);
    EXPECT_FALSE(cp_can_new());
    RecordProperty("refresh_ms", (int)ms);
}

TEST_F(CardList, GivingCardsToPlayers)
{
    put_card("A");
    put_card("B");
    refresh();
    row = at("A");
    cp_give(game.c_str(), &st, 1, &row);
    row = at("B");
    cp_give(game.c_str(), &st, 2, &row);
    EXPECT_STREQ(st.card1, "A");
    EXPECT_STREQ(st.card2, "B");

    row = at("A");
    cp_give(game.c_str(), &st, 2, &row); // swap
    EXPECT_STREQ(st.card1, "B");
    EXPECT_STREQ(st.card2, "A");
    EXPECT_EQ(kept_lines.back(), "cards: player 1 B, player 2 A");
    EXPECT_EQ(row, at("A"));

    cp_give(game.c_str(), &st, 2, &row); // take back
    EXPECT_STREQ(st.card1, "B");
    EXPECT_STREQ(st.card2, "");
    EXPECT_EQ(kept_lines.back(), "cards: player 1 B, player 2 none");

    // Giving player 1's card to player 2 when player 2 has none leaves player 1 none.
    row = at("B");
    cp_give(game.c_str(), &st, 2, &row);
    EXPECT_STREQ(st.card1, "");
    EXPECT_STREQ(st.card2, "B");
}

TEST_F(CardList, NewMakesTheNextFreeCardAndOpensIt)
{
    put_card("Card");
    put_card("Card 2");
    refresh();
    ASSERT_TRUE(cp_can_new());
    ASSERT_EQ(cp_new(game.c_str(), &st, &row), 0);
    EXPECT_STREQ(card_list.cp_names[row], "Card 3");
    EXPECT_STREQ(card_list.ed_name, "Card 3");
    EXPECT_EQ(kept_lines.back(), "card editor: Card 3");
    EXPECT_TRUE(kept("cards: " + card_path("Card 3")));
    EXPECT_EQ(ed.ready, 0);

    auto bytes = read_all(card_path("Card 3"));
    ASSERT_EQ(bytes.size(), (size_t)CARD_SIZE);
    EXPECT_EQ(0, SDL_memcmp(bytes.data(), card_list.ed_card, CARD_SIZE));
    card_view v;
    card_view_of(bytes.data(), &v);
    EXPECT_TRUE(v.format == 4 && v.header_ok && v.body_ok);
    EXPECT_EQ(v.number & 0xFFFF0000u, 0x20050000u);
    EXPECT_FALSE(exists(card_path("Card 3") + ".tmp"));
}

TEST_F(CardList, NewIsAvailableBelow64Entries)
{
    for (int i = 0; i < 63; i++) put_card("c" + std::to_string(100 + i));
    refresh();
    ASSERT_EQ(card_list.cp_n, 63);
    EXPECT_TRUE(cp_can_new());
    ASSERT_EQ(cp_new(game.c_str(), &st, &row), 0);
    EXPECT_STREQ(card_list.ed_name, "Card");
    EXPECT_EQ(card_list.cp_n, 64);
    EXPECT_FALSE(cp_can_new());

    // A player's card without a file counts as an entry too.
    SDL_RemovePath(card_path("Card").c_str());
    SDL_strlcpy(st.card1, "Later", sizeof st.card1);
    refresh();
    EXPECT_EQ(card_list.cp_n, 64);
    EXPECT_FALSE(cp_can_new());
}

TEST_F(CardList, CopyGetsANewNumberAndAFreeName)
{
    std::string name31 = "A long card name, dot at 2 . XY";
    ASSERT_EQ(name31.size(), 31u);
    put_card(name31, 0x20051111);
    refresh();
    row = 0;
    ASSERT_TRUE(cp_can_copy(row));
    ASSERT_EQ(cp_copy(game.c_str(), &st, &row), 0);
    // "<name> copy" cut to 31 bytes is the name itself; so 29 bytes, the end's
    // dot removed, and " 2".
    std::string want = "A long card name, dot at 2 2";
    EXPECT_STREQ(card_list.cp_names[row], want.c_str());
    auto a = read_all(card_path(name31)), b = read_all(card_path(want));
    ASSERT_EQ(b.size(), (size_t)CARD_SIZE);
    for (int i = 0; i < CARD_SIZE; i++)
        if (i < 4 || i > 7) {
            EXPECT_EQ(a[i], b[i]) << i;
        }
    card_view v;
    card_view_of(b.data(), &v);
    EXPECT_NE(v.number, 0x20051111u);
    EXPECT_EQ(v.number & 0xFFFF0000u, 0x20050000u);
    EXPECT_TRUE(v.header_ok && v.body_ok);

    // A short name: "<name> copy", then "<name> copy 2".
    put_card("Ace");
    refresh("Ace");
    ASSERT_EQ(cp_copy(game.c_str(), &st, &row), 0);
    EXPECT_STREQ(card_list.cp_names[row], "Ace copy");
    row = at("Ace");
    ASSERT_EQ(cp_copy(game.c_str(), &st, &row), 0);
    EXPECT_STREQ(card_list.cp_names[row], "Ace copy 2");
}

TEST_F(CardList, UniqueNames)
{
    put_card("Card");
    refresh();
    char out[CP_NAME];
    cp_unique(out, "card", game.c_str());
    EXPECT_STREQ(out, "card 2");
    cp_unique(out, "New", game.c_str());
    EXPECT_STREQ(out, "New");
    // A base that cuts to spaces and dots at the end loses them.
    cp_unique(out, "Name with a dot at thirty one. . and more", nullptr);
    EXPECT_STREQ(out, "Name with a dot at thirty one");
    // A file the list does not show still takes its name.
    put_card("Hidden");
    cp_unique(out, "Hidden", nullptr);
    EXPECT_STREQ(out, "Hidden");
    cp_unique(out, "Hidden", game.c_str());
    EXPECT_STREQ(out, "Hidden 2");
}

// Names in UTF-8 are cut only between characters, whatever their width.
TEST_F(CardList, CopyOfALongNonAsciiNameCutsBetweenCharacters)
{
    // 15 Cyrillic letters (30 bytes): "<name> copy" cut to 31 bytes ends in a
    // space, so it is the name itself; the next try keeps 29 bytes, which
    // would end inside the 15th letter.
    std::string cyr = "\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB0\xD0\xBD\xD0\xB4\xD1\x80\xD0\xB8"
                      "\xD0\xB9\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9";
    ASSERT_EQ(cyr.size(), 30u);
    put_card(cyr);
    refresh();
    row = 0;
    ASSERT_EQ(cp_copy(game.c_str(), &st, &row), 0);
    std::string want = cyr.substr(0, 28) + " 2";
    EXPECT_STREQ(card_list.cp_names[row], want.c_str());
    EXPECT_TRUE(exists(card_path(want)));

    struct { const char *base, *want; } cases[] = {
        // 3-byte characters: 31 bytes would end one byte into the 11th
        {"\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87"
         "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD",
         "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87"
         "\xE4\xB8\xAD\xE6\x96\x87"},
        // a 4-byte character across the cut, after 29 bytes of letters
        {"abcdefghijklmnopqrstuvwxyzabc\xF0\x9F\x98\x80", "abcdefghijklmnopqrstuvwxyzabc"},
        // a 2-byte character that ends exactly at the cut stays whole
        {"abcdefghijklmnopqrstuvwxyzab\xC3\xA9xyz", "abcdefghijklmnopqrstuvwxyzab\xC3\xA9x"},
    };
    for (auto &c : cases) {
        char out[CP_NAME];
        cp_unique(out, c.base, nullptr);
        EXPECT_STREQ(out, c.want) << c.base;
    }
}

TEST_F(CardList, RenameChecksAndMessages)
{
    put_card("A");
    put_card("B");
    refresh("A");
    const struct {
        const char *text;
        const char *error;
    } cases[] = {
        {"", "Type a name."},
        {"a/b", "A name has letters, numbers, spaces and marks, but none of / \\ : * ? \" < > | #, and no "
                "space or dot at either end."},
        {"trailing.", nullptr},
        {"B", "Another card has that name."},
        {"b", "Another card has that name."},
        {"a", ""},
        {"A", ""},
        {"New name", ""},
    };
    for (const auto &c : cases) {
        SDL_strlcpy(cp_text, c.text, sizeof cp_text);
        bool ok = rename_check();
        if (!c.error) {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_STRNE(cp_error, "") << c.text;
            continue;
        }
        EXPECT_EQ(ok, !c.error[0]) << c.text;
        EXPECT_STREQ(cp_error, c.error) << c.text;
    }
    SDL_strlcpy(cp_text, "B", sizeof cp_text);
    EXPECT_EQ(rename_card(), -1);
    EXPECT_STREQ(cp_error, "Another card has that name.");
    EXPECT_TRUE(exists(card_path("A")));
    EXPECT_EQ(read_all(card_path("B")), ready_bytes(0x20050001));
}

TEST_F(CardList, RenameMovesTheFileAndThePlayersFollow)
{
    put_card("A", 0x20050AAA);
    put_card("B");
    SDL_strlcpy(st.card1, "a", sizeof st.card1);
    SDL_strlcpy(st.card2, "B", sizeof st.card2);
    refresh("A");
    SDL_strlcpy(cp_text, "a", sizeof cp_text); // only the case changes
    ASSERT_EQ(rename_card(), 0);
    EXPECT_TRUE(exists(card_path("a")));
    EXPECT_FALSE(exists(card_path("A")));
    EXPECT_FALSE(exists(card_path("a") + ".tmp"));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(row, 0);
    EXPECT_STREQ(st.card1, "a");
    EXPECT_EQ(kept_lines.back(), "cards: " + card_path("A") + " is now " + card_path("a"));

    SDL_strlcpy(cp_text, "Zed", sizeof cp_text);
    ASSERT_EQ(rename_card(), 0);
    EXPECT_FALSE(exists(card_path("a")));
    EXPECT_EQ(read_all(card_path("Zed")), ready_bytes(0x20050AAA));
    EXPECT_STREQ(st.card1, "Zed");
    EXPECT_STREQ(st.card2, "B");
    EXPECT_STREQ(card_list.cp_names[row], "Zed");

    // An entry without a file: only the players' settings change.
    SDL_strlcpy(st.card2, "Later", sizeof st.card2);
    refresh("Later");
    SDL_strlcpy(cp_text, "Soon", sizeof cp_text);
    ASSERT_EQ(rename_card(), 0);
    EXPECT_STREQ(st.card2, "Soon");
    EXPECT_STREQ(card_list.cp_names[row], "Soon");
    EXPECT_FALSE(exists(card_path("Soon")));
}

// A rename that fails says why in the log and in its answer.
TEST_F(CardList, AFailedRenameSaysWhy)
{
    put_card("A");
    refresh("A");
    SDL_RemovePath(card_path("A").c_str()); // gone since the list was made
    SDL_strlcpy(cp_text, "Zed", sizeof cp_text);
    EXPECT_EQ(rename_card(), -1);
    std::string said = cp_error;
    EXPECT_EQ(said.rfind("It cannot be renamed: ", 0), 0u) << said;
    EXPECT_GT(said.size(), SDL_strlen("It cannot be renamed: "));
    EXPECT_EQ(kept_lines.back().rfind("cards: cannot rename " + card_path("A") + " to " + card_path("Zed") + ": ", 0),
              0u)
        << kept_lines.back();
    EXPECT_TRUE(rename_check()); // it may be tried again
    EXPECT_STREQ(cp_error, "");
}

TEST_F(CardList, RenameNeverReplacesACardBeyondTheList)
{
    std::string hidden = card_past_the_list(66);
    ASSERT_EQ(card_list.cp_n, 64);
    ASSERT_FALSE(hidden.empty());
    auto before = read_all(card_path(hidden));
    row = 0;
    SDL_strlcpy(cp_text, hidden.c_str(), sizeof cp_text);
    EXPECT_FALSE(rename_check());
    EXPECT_STREQ(cp_error, "Another card has that name.");
    EXPECT_EQ(rename_card(), -1);
    EXPECT_EQ(read_all(card_path(hidden)), before);
    EXPECT_TRUE(exists(card_path(card_list.cp_names[0])));
}

// The clock's answer the delete tests stamp their backups with: 2024-03-05 07:08:09.
static SDL_DateTime delete_time()
{
    SDL_DateTime when{};
    when.year = 2024;
    when.month = 3;
    when.day = 5;
    when.hour = 7;
    when.minute = 8;
    when.second = 9;
    return when;
}

TEST_F(CardList, DeleteMovesIntoDeletedWithTheTime)
{
    put_card("A", 0x20051234);
    put_card("B");
    SDL_strlcpy(st.card1, "A", sizeof st.card1);
    refresh("A");
    SDL_DateTime when = delete_time();
    ASSERT_EQ(cp_delete(game.c_str(), &st, &row, &when), 0);
    std::string moved = cards + sep + "Deleted" + sep + "A 2024-03-05 070809.card";
    EXPECT_EQ(read_all(moved), ready_bytes(0x20051234));
    EXPECT_FALSE(exists(card_path("A")));
    EXPECT_STREQ(st.card1, "");
    EXPECT_EQ(kept_lines.back(), "cards: " + card_path("A") + " moved to " + moved);
    EXPECT_EQ(names(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(row, 0);

    // Without a clock the time reads all zero.
    ASSERT_EQ(cp_delete(game.c_str(), &st, &row, nullptr), 0);
    EXPECT_TRUE(exists(cards + sep + "Deleted" + sep + "B 0000-00-00 000000.card"));
    EXPECT_EQ(card_list.cp_n, 0);

    // An entry without a file: the player just loses it.
    SDL_strlcpy(st.card2, "Ghost", sizeof st.card2);
    refresh();
    ASSERT_EQ(cp_delete(game.c_str(), &st, &row, &when), 0);
    EXPECT_STREQ(st.card2, "");
    EXPECT_EQ(card_list.cp_n, 0);

    SDL_DateTime now;
    EXPECT_TRUE(cards_now(&now));
    EXPECT_GE(now.year, 2024);
}

TEST_F(CardList, DeletedBackupsAreNeverReplaced)
{
    // Two cards of one name deleted within a second, and with no clock at all
    // (every stamp the same): each backup keeps its own file.
    SDL_DateTime when = delete_time();
    struct { const SDL_DateTime *t; const char *stamp; } cases[] = {{&when, "2024-03-05 070809"},
                                                                    {nullptr, "0000-00-00 000000"}};
    Uint32 number = 0x20050100;
    for (auto &c : cases) {
        std::string first = cards + sep + "Deleted" + sep + "Twin " + c.stamp;
        for (int i = 0; i < 3; i++) {
            put_card("Twin", number + i);
            refresh("Twin");
            ASSERT_EQ(cp_delete(game.c_str(), &st, &row, c.t), 0);
        }
        EXPECT_EQ(read_all(first + ".card"), ready_bytes(number));
        EXPECT_EQ(read_all(first + " 2.card"), ready_bytes(number + 1));
        EXPECT_EQ(read_all(first + " 3.card"), ready_bytes(number + 2));
        EXPECT_EQ(kept_lines.back(), "cards: " + card_path("Twin") + " moved to " + first + " 3.card");
        number += 0x10;
    }
}

TEST_F(CardList, FailedDeleteChangesNothing)
{
    put_card("A");
    SDL_strlcpy(st.card1, "A", sizeof st.card1);
    put("Deleted", {1}); // a file where the folder should be
    refresh("A");
    EXPECT_EQ(cp_delete(game.c_str(), &st, &row, nullptr), -1);
    EXPECT_TRUE(exists(card_path("A")));
    EXPECT_STREQ(st.card1, "A");
    ASSERT_FALSE(kept_lines.empty());
    EXPECT_EQ(kept_lines.back().rfind("cards: cannot move " + card_path("A") + " to ", 0), 0u) << kept_lines.back();
}

TEST_F(CardList, FailedWriteKeepsTheCardThere)
{
    put_card("Keep", 0x20057777);
    auto before = read_all(card_path("Keep"));
    SDL_CreateDirectory((card_path("Keep") + ".tmp").c_str()); // the temporary file cannot be made
    unsigned char card[CARD_SIZE];
    card_starter_with(card, 0x20050001, 1);
    EXPECT_EQ(cp_write(game.c_str(), "Keep", card), -1);
    EXPECT_EQ(read_all(card_path("Keep")), before);
    EXPECT_EQ(kept_lines.back().rfind("cards: cannot write " + card_path("Keep") + ": ", 0), 0u) << kept_lines.back();

    // A card where a folder is: the rename fails and nothing is left behind.
    SDL_CreateDirectory(card_path("Dir").c_str());
    EXPECT_EQ(cp_write(game.c_str(), "Dir", card), -1);
    EXPECT_FALSE(exists(card_path("Dir") + ".tmp"));

    // New stops when its write fails: no editor.
    SDL_CreateDirectory((card_path("Card") + ".tmp").c_str());
    refresh();
    card_list.ed_name[0] = 0;
    EXPECT_EQ(cp_new(game.c_str(), &st, &row), -1);
    EXPECT_STREQ(card_list.ed_name, "");

    // A write makes the folders.
    std::string other = test_temp_dir("corva-cards-fresh");
    SDL_CreateDirectory(other.c_str());
    EXPECT_EQ(cp_write(other.c_str(), "First", card), 0);
    EXPECT_TRUE(exists(other + sep + "user" + sep + "cards" + sep + "First.card"));
    remove_tree(other);
    EXPECT_EQ(cp_write("", "First", card), -1);
}

TEST_F(CardList, EditorOnABlankCardKeepsItsNumber)
{
    std::vector<unsigned char> blank(CARD_SIZE, 0);
    blank[4] = 0x20, blank[5] = 0x05, blank[6] = 0x00, blank[7] = 0x42;
    blank[127] = 0xFF;
    put("Blank.card", blank);
    refresh("Blank");
    ASSERT_TRUE(cp_can_edit(row));
    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    EXPECT_EQ(card_number(card_list.ed_card), 0x20050042u);
    EXPECT_EQ(ed.ready, 1);
    EXPECT_EQ(kept_lines.back(), "card editor: Blank (made a ready card on Save)");
    // Save without changes writes the ready card.
    ASSERT_EQ(ed_close(game.c_str(), &st, &row, 1), 0);
    auto saved = read_all(card_path("Blank"));
    ASSERT_EQ(saved.size(), (size_t)CARD_SIZE);
    card_view v;
    card_view_of(saved.data(), &v);
    EXPECT_FALSE(v.blank);
    EXPECT_TRUE(v.format == 4 && v.header_ok && v.body_ok);
    EXPECT_EQ(v.number, 0x20050042u);
    EXPECT_STREQ(card_list.cp_names[row], "Blank");
}

TEST_F(CardList, EditorOnAMissingFileMakesANewCard)
{
    SDL_strlcpy(st.card1, "Mine", sizeof st.card1);
    refresh();
    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    EXPECT_EQ(card_number(card_list.ed_card) & 0xFFFF0000u, 0x20050000u);
    EXPECT_EQ(ed.ready, 1);
    EXPECT_STREQ(ced_note(&ed), "Save makes it a ready card.");
    // Cancel writes nothing.
    ed_close(game.c_str(), &st, &row, 0);
    EXPECT_EQ(kept_lines.back(), "card editor: Mine left as it was (Cancel)");
    EXPECT_FALSE(exists(card_path("Mine")));
    EXPECT_EQ(card_list.cp_has[row], 0);
    // Save makes the file.
    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    ed.tab = CED_TAB_CARD;
    ed.row = CED_ROW_RANK;
    ced_change(&ed, +1);
    ASSERT_EQ(ed_close(game.c_str(), &st, &row, 1), 0);
    EXPECT_EQ(card_list.cp_has[row], 1);
    EXPECT_EQ(card_list.cp_view[row].rank, 1);
    EXPECT_TRUE(cp_can_edit(row));

    EXPECT_EQ(ed_open(game.c_str(), 5), -1);
}

// Where a link leads, or "" when path is no link.
static std::string link_to(const std::string &path)
{
    char to[1024] = "";
    ssize_t n = readlink(path.c_str(), to, sizeof to - 1);
    return n > 0 ? std::string(to, (size_t)n) : "";
}

// Card files kept as links into a synced folder: Save writes where the link
// leads and the link stays; Copy reads through it and makes a file of its
// own; Rename renames the link and Delete moves the link into Deleted, never
// the target. A link to nothing there now is never replaced by a file.
TEST_F(CardList, CardsKeptAsLinksStayLinks)
{
    std::string cloud = game + sep + "cloud", far = cloud + sep + "Mine.card";
    ASSERT_TRUE(SDL_CreateDirectory(cloud.c_str()));
    auto mine = ready_card(0x20050321);
    ASSERT_TRUE(SDL_SaveFile(far.c_str(), mine.data(), mine.size()));
    put_card("Other");
    ASSERT_EQ(symlink(far.c_str(), card_path("Mine").c_str()), 0);
    refresh("Mine");

    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    ced_tab_to(&ed, CED_TAB_COSTUME2);
    ced_move(&ed, -1); // item slot 4
    ced_change(&ed, -1);
    ASSERT_EQ(ed_close(game.c_str(), &st, &row, 1), 0);
    EXPECT_EQ(link_to(card_path("Mine")), far);
    auto saved = read_all(far);
    ASSERT_EQ(saved.size(), (size_t)CARD_SIZE);
    EXPECT_EQ(saved[61], 199);
    EXPECT_FALSE(exists(card_path("Mine") + ".tmp") || exists(far + ".tmp"));

    ASSERT_EQ(cp_copy(game.c_str(), &st, &row), 0);
    EXPECT_STREQ(card_list.cp_names[row], "Mine copy");
    EXPECT_EQ(link_to(card_path("Mine copy")), "");
    auto copy = read_all(card_path("Mine copy"));
    ASSERT_EQ(copy.size(), (size_t)CARD_SIZE);
    EXPECT_EQ(std::vector<unsigned char>(copy.begin() + 8, copy.end()),
              std::vector<unsigned char>(saved.begin() + 8, saved.end()));
    EXPECT_EQ(link_to(card_path("Mine")), far);

    refresh("Mine");
    SDL_strlcpy(cp_text, "Ours", sizeof cp_text);
    ASSERT_EQ(rename_card(), 0);
    EXPECT_FALSE(exists(card_path("Mine")));
    EXPECT_EQ(link_to(card_path("Ours")), far);
    EXPECT_EQ(read_all(far), saved);

    SDL_DateTime when = delete_time();
    ASSERT_EQ(cp_delete(game.c_str(), &st, &row, &when), 0);
    std::string moved = cards + sep + "Deleted" + sep + "Ours 2024-03-05 070809.card";
    EXPECT_EQ(link_to(moved), far);
    EXPECT_FALSE(exists(card_path("Ours")));
    EXPECT_EQ(read_all(far), saved);

    // A card linked into a drive not there now: a write fails and says why.
    std::string gone = cloud + sep + "not mounted" + sep + "Gone.card";
    ASSERT_EQ(symlink(gone.c_str(), card_path("Gone").c_str()), 0);
    unsigned char card[CARD_SIZE];
    card_starter_with(card, 0x20050001, 1);
    EXPECT_EQ(cp_write(game.c_str(), "Gone", card), -1);
    EXPECT_EQ(link_to(card_path("Gone")), gone);
    EXPECT_FALSE(exists(cloud + sep + "not mounted"));
    EXPECT_EQ(kept_lines.back(), "cards: cannot write " + card_path("Gone") + ": it is a link to " + gone +
                                 ", which cannot be reached now (No such file or directory)");
    SDL_RemovePath(card_path("Gone").c_str());
}

// A name taken by a link that leads nowhere is taken all the same: it is
// the player's, and a rename onto it would replace it.
TEST_F(CardList, ALinkToNothingIsNeverReplaced)
{
    std::string deleted = cards + sep + "Deleted", first = deleted + sep + "Lost 2024-03-05 070809.card";
    ASSERT_TRUE(SDL_CreateDirectory(deleted.c_str()));
    ASSERT_EQ(symlink("nowhere", first.c_str()), 0);
    put_card("Lost", 0x20050700);
    refresh("Lost");
    SDL_DateTime when = delete_time();
    ASSERT_EQ(cp_delete(game.c_str(), &st, &row, &when), 0);
    EXPECT_EQ(link_to(first), "nowhere");
    EXPECT_EQ(read_all(deleted + sep + "Lost 2024-03-05 070809 2.card"), ready_bytes(0x20050700));

    // The case-only rename's middle name.
    put_card("A");
    refresh("A");
    std::string middle = card_path("a") + ".case.tmp";
    ASSERT_EQ(symlink("nowhere", middle.c_str()), 0);
    SDL_strlcpy(cp_text, "a", sizeof cp_text);
    EXPECT_EQ(rename_card(), -1);
    EXPECT_EQ(link_to(middle), "nowhere");
    EXPECT_TRUE(exists(card_path("A")));
    EXPECT_NE(std::string(cp_error).find("is in the way"), std::string::npos) << cp_error;
}

TEST_F(CardList, EditorSavesOnlyChanges)
{
    put_card("A", 0x20050123);
    refresh("A");
    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    EXPECT_EQ(ed.ready, 0);
    EXPECT_EQ(kept_lines.back(), "card editor: A");
    ASSERT_EQ(ed_close(game.c_str(), &st, &row, 1), 0);
    EXPECT_EQ(kept_lines.back(), "card editor: A unchanged");
    EXPECT_EQ(read_all(card_path("A")), ready_bytes(0x20050123));

    ASSERT_EQ(ed_open(game.c_str(), row), 0);
    ced_tab_to(&ed, CED_TAB_COSTUME2);
    ced_move(&ed, -1); // item slot 4
    ced_change(&ed, -1);
    ASSERT_EQ(ed_close(game.c_str(), &st, &row, 1), 0);
    EXPECT_EQ(kept_lines.back(), "cards: " + card_path("A"));
    auto saved = read_all(card_path("A"));
    EXPECT_EQ(saved[61], 199);
    EXPECT_EQ(saved[97] & 0x02, 0);
}

TEST_F(CardList, AvailabilityAndTheButtonRow)
{
    refresh();
    test_row = row;
    // An empty list: only New and Done.
    EXPECT_EQ(cp_focus_fix(bar, T_P1, test_enabled), T_NEW);
    EXPECT_EQ(cp_bar_move(bar, T_NEW, +1, test_enabled), T_DONE);
    EXPECT_EQ(cp_bar_move(bar, T_DONE, +1, test_enabled), T_NEW);
    EXPECT_EQ(cp_bar_move(bar, T_NEW, -1, test_enabled), T_DONE);
    EXPECT_EQ(cp_bar_move(bar, T_OTHER, -1, test_enabled), T_DONE); // from position 0
    done_enabled = false;
    EXPECT_EQ(cp_bar_move(bar, T_NEW, +1, test_enabled), T_NEW); // only itself
    done_enabled = true;

    put("bad.card", {1, 2});
    put_card("good");
    refresh("bad");
    test_row = row;
    EXPECT_EQ(cp_focus_fix(bar, T_OTHER, test_enabled), T_P1);
    EXPECT_EQ(cp_bar_move(bar, T_P2, +1, test_enabled), T_NEW); // Edit is not available
    EXPECT_EQ(cp_bar_move(bar, T_NEW, +1, test_enabled), T_RENAME); // nor Copy
    EXPECT_EQ(cp_focus_fix(bar, T_EDIT, test_enabled), T_NEW);
    EXPECT_EQ(cp_focus_fix(bar, T_DONE, test_enabled), T_DONE);
    test_row = at("good");
    EXPECT_EQ(cp_focus_fix(bar, T_EDIT, test_enabled), T_EDIT);
    EXPECT_EQ(cp_bar_move(bar, T_P1, -1, test_enabled), T_DONE);
}
