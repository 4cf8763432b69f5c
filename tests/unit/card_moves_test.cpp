// A card change the launcher ends in the middle of: the record that lets the
// players' card lines in settings.txt follow a rename or delete that the
// Settings page never saved, and the cards put back from temporary files.
#include "cards/card_moves.h"

#include "cards/card_list.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "cards_folder.h"

#include <string>
#include <vector>

namespace {

class CardMoves : public CardsFolder {
protected:
    std::string record, settings_file;

    void SetUp() override
    {
        CardsFolder::SetUp();
        record = cards + sep + "launcher-card-moves.txt";
        settings_file = game + "/user/settings.txt";
        SDL_CreateDirectory(cards.c_str());
    }

    bool exists(const std::string &path) { return SDL_GetPathInfo(path.c_str(), nullptr); }
    // The settings file with these card lines, and the page's copy of it.
    void players(const char *card1, const char *card2)
    {
        SDL_strlcpy(st.card1, card1, sizeof st.card1);
        SDL_strlcpy(st.card2, card2, sizeof st.card2);
        ASSERT_EQ(settings_save(&st, settings_file.c_str()), 0);
    }
    // The card lines of the settings file on disk.
    std::pair<std::string, std::string> on_disk()
    {
        settings s;
        settings_defaults(&s);
        EXPECT_EQ(settings_load(&s, settings_file.c_str(), nullptr), 0);
        return {s.card1, s.card2};
    }
    void refresh(const char *select = nullptr) { cp_refresh(game.c_str(), &st, select, &row); }
};

} // namespace

// The page renamed or deleted player 1's card and the launcher ended before
// Done (killed, or the save failed): the next start makes the card lines
// follow. Ended before the card file changed, the lines stay as they were.
TEST_F(CardMoves, TheCardLinesFollowAChangeTheSettingsNeverSaved)
{
    const struct {
        const char *to;        // new name; empty: deleted
        bool file_changed;     // the launcher ended after the card file changed
        const char *card1;     // the line after the next start
    } cases[] = {
        {"Beta", true, "Beta"},   {"ALPHA", true, "ALPHA"},   {"", true, ""},
        {"Beta", false, "Alpha"}, {"ALPHA", false, "Alpha"}, {"", false, "Alpha"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.to) + (c.file_changed ? " done" : " not begun"));
        remove_tree(cards);
        put_card("Alpha", 0x20050AAA);
        put_card("Other");
        kept_lines.clear();
        players("Alpha", "Other");
        refresh("Alpha");
        if (!c.file_changed) {
            ASSERT_EQ(cards_moves_add(game.c_str(), "Alpha", c.to), 0);
        } else if (c.to[0]) {
            SDL_strlcpy(cp_text, c.to, sizeof cp_text);
            ASSERT_EQ(rename_card(), 0);
            EXPECT_EQ(read_file(card_path(c.to)), ready_card(0x20050AAA));
        } else {
            ASSERT_EQ(cp_delete(game.c_str(), &st, &row, nullptr), 0);
        }
        ASSERT_TRUE(exists(record));
        EXPECT_EQ(on_disk().first, "Alpha"); // the page has not saved
        cards_mend(game.c_str());
        EXPECT_EQ(on_disk(), std::make_pair(std::string(c.card1), std::string("Other")));
        EXPECT_FALSE(exists(record));
        bool changed = SDL_strcmp(c.card1, "Alpha") != 0;
        EXPECT_EQ(kept("cards: the players' card lines follow a card change cut short: player 1 " +
                         std::string(c.card1[0] ? c.card1 : "none") + ", player 2 Other"),
                  changed);
        EXPECT_FALSE(exists(card_path(c.to) + ".tmp"));
        EXPECT_FALSE(exists(cards + sep + std::string(c.to) + CARDS_CASE_TMP));
    }
}

// The page's own save clears the record; the page that opens on a file it
// could not mend shows (and will save) the lines that follow the record.
TEST_F(CardMoves, SavedLinesClearTheRecordAndThePageFollowsIt)
{
    put_card("Alpha");
    players("Alpha", "Alpha");
    refresh("Alpha");
    SDL_strlcpy(cp_text, "Beta", sizeof cp_text);
    ASSERT_EQ(rename_card(), 0);
    EXPECT_STREQ(st.card1, "Beta");

    settings page;
    settings_defaults(&page);
    ASSERT_EQ(settings_load(&page, settings_file.c_str(), nullptr), 0);
    EXPECT_EQ(cards_moves_apply(game.c_str(), &page), 2);
    EXPECT_STREQ(page.card1, "Beta");
    EXPECT_STREQ(page.card2, "Beta");
    EXPECT_EQ(cards_moves_apply(game.c_str(), &page), 0); // applied twice, the same

    ASSERT_EQ(settings_save(&st, settings_file.c_str()), 0); // Done
    kept_lines.clear();
    cards_mend(game.c_str());
    EXPECT_FALSE(exists(record));
    EXPECT_EQ(kept_lines, std::vector<std::string>{});
    EXPECT_EQ(on_disk().first, "Beta");
}

// Changes follow one another in order; a line whose card is there again
// (a new card took the old name) keeps it.
TEST_F(CardMoves, ChainsAndACardOfTheOldNameAgain)
{
    put_card("A");
    put_card("X");
    players("A", "X");
    refresh("A");
    for (const char *to : {"B", "C"}) {
        SDL_strlcpy(cp_text, to, sizeof cp_text);
        ASSERT_EQ(rename_card(), 0);
    }
    refresh("X");
    ASSERT_EQ(cp_delete(game.c_str(), &st, &row, nullptr), 0);
    put_card("X", 0x20050777); // the game made a new card X meanwhile
    cards_mend(game.c_str());
    EXPECT_EQ(on_disk(), std::make_pair(std::string("C"), std::string("X")));
}

// A change that fails leaves the record as it was, so that nothing later
// follows a rename that never happened.
TEST_F(CardMoves, AFailedChangeTakesItsLineOut)
{
    put_card("A");
    put_card("B");
    players("A", "B");
    refresh("B");
    SDL_strlcpy(cp_text, "Bee", sizeof cp_text);
    ASSERT_EQ(rename_card(), 0);
    std::string before = read_file(record);

    // A's file went away since the list was made: neither change happens.
    refresh("A");
    SDL_RemovePath(card_path("A").c_str());
    SDL_strlcpy(cp_text, "Zed", sizeof cp_text);
    EXPECT_EQ(rename_card(), -1);
    EXPECT_EQ(read_file(record), before);
    EXPECT_EQ(cp_delete(game.c_str(), &st, &row, nullptr), -1);
    EXPECT_EQ(read_file(record), before);
    EXPECT_STREQ(st.card1, "A");

    // With no record before, a failed change leaves none.
    SDL_RemovePath(record.c_str());
    EXPECT_EQ(cp_delete(game.c_str(), &st, &row, nullptr), -1);
    EXPECT_FALSE(exists(record));
    EXPECT_FALSE(exists(card_path("Zed")));
}

// The record stays until a settings file takes the lines: none yet, or one
// that cannot be written now.
TEST_F(CardMoves, TheRecordWaitsForASettingsFileThatTakesTheLines)
{
    put_card("A");
    ASSERT_EQ(cards_moves_add(game.c_str(), "A", "B"), 0);
    ASSERT_TRUE(SDL_RenamePath(card_path("A").c_str(), card_path("B").c_str()));
    cards_mend(game.c_str());
    EXPECT_TRUE(exists(record)); // no settings file

    players("A", "");
    SDL_CreateDirectory((settings_file + ".tmp").c_str()); // the write cannot go through
    cards_mend(game.c_str());
    EXPECT_TRUE(exists(record));
    EXPECT_EQ(on_disk().first, "A");
    ASSERT_FALSE(kept_lines.empty());
    EXPECT_EQ(kept_lines.back().rfind("cards: cannot write " + settings_file + ": ", 0), 0u) << kept_lines.back();

    SDL_RemovePath((settings_file + ".tmp").c_str());
    cards_mend(game.c_str());
    EXPECT_FALSE(exists(record));
    EXPECT_EQ(on_disk().first, "B");
}

// A whole card left in a temporary file with no card of its name is put
// back by the next listing, and kept_lines; anything else stays where it is.
TEST_F(CardMoves, CardsLeftInTemporaryFilesArePutBack)
{
    const struct {
        const char *file;
        std::string bytes;
        const char *card;     // the card it becomes, or null: left alone
    } cases[] = {
        {"Lost.card.tmp", ready_card(1), "Lost"},                  // a write cut short
        {"Half.card.tmp", std::string(3, 'h'), nullptr},           // not a whole card
        {"Kept.card.tmp", ready_card(2), nullptr},                 // beside its own card
        {"ALPHA.card.case.tmp", std::string(5, 'b'), "ALPHA"},      // a rename's middle step: the file as it was
        {"con.card.tmp", ready_card(4), nullptr},                  // not a card's name
    };
    put_card("Kept", 0x20059999);
    for (const auto &c : cases) put(c.file, c.bytes);
    refresh();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        if (c.card) {
            EXPECT_EQ(read_file(card_path(c.card)), c.bytes);
            EXPECT_FALSE(exists(cards + sep + c.file));
            EXPECT_TRUE(kept("cards: " + card_path(c.card) + " is put back from " + cards + sep + c.file +
                               ", where a change cut short had left it"));
        } else {
            EXPECT_EQ(read_file(cards + sep + c.file), c.bytes);
        }
    }
    EXPECT_EQ(read_file(card_path("Kept")), ready_card(0x20059999));
    std::vector<std::string> names(card_list.cp_names, card_list.cp_names + card_list.cp_n);
    EXPECT_EQ(names, (std::vector<std::string>{"ALPHA", "Kept", "Lost"}));
}

// The case-only rename's middle step never writes over a file there.
TEST_F(CardMoves, ACaseOnlyRenameNeverReplacesAFileInItsWay)
{
    put_card("Alpha", 0x20051111);
    put("ALPHA.card.case.tmp", "in the way"); // beside its card: left alone
    refresh("Alpha");
    SDL_strlcpy(cp_text, "ALPHA", sizeof cp_text);
    EXPECT_EQ(rename_card(), -1);
    EXPECT_EQ(read_file(cards + sep + "ALPHA.card.case.tmp"), "in the way");
    EXPECT_EQ(read_file(card_path("Alpha")), ready_card(0x20051111));
    EXPECT_FALSE(exists(record));

    SDL_RemovePath((cards + sep + "ALPHA.card.case.tmp").c_str());
    EXPECT_EQ(rename_card(), 0);
    EXPECT_EQ(read_file(card_path("ALPHA")), ready_card(0x20051111));
}
