// The card tests' fixture: a temporary install folder whose cards folder the
// first file put in it makes, cards ready to play, and the card module's log
// lines kept (kept_lines, test_log.h).
#pragma once
#include "cards/card.h"
#include "cards/card_list.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "test_files.h"
#include "test_log.h"
#include "test_temp.h"

// A ready card's 128 bytes with this number.
inline std::string ready_card(Uint32 number)
{
    unsigned char c[CARD_SIZE];
    card_starter_with(c, number, 99);
    return std::string((const char *)c, CARD_SIZE);
}

class CardsFolder : public testing::Test {
protected:
    const std::string sep = std::string(1, plat_sep);
    std::string game;  // the install folder
    std::string cards; // its cards folder, not made until a file is put in it
    settings st;       // the Settings page's values: the defaults
    int row = 0;       // the card list's selected row
    // The rename popup's field and error line, which the launcher keeps.
    char cp_text[CP_NAME] = {};
    char cp_error[CP_ERROR] = {};
    bool rename_check() { return cp_rename_check(game.c_str(), row, cp_text, cp_error, sizeof cp_error); }
    int rename_card() { return cp_rename(game.c_str(), &st, &row, cp_text, cp_error, sizeof cp_error); }

    void SetUp() override
    {
        game = test_temp_dir("corva-cards");
        ASSERT_FALSE(game.empty());
        cards = game + sep + "user" + sep + "cards";
        settings_defaults(&st);
        kept_lines.clear();
        cards_set_log(keep_line);
        row = 0;
    }
    void TearDown() override
    {
        cards_set_log(nullptr);
        remove_tree(game);
    }

    std::string card_path(const std::string &name) { return cards + sep + name + ".card"; }
    // A file of the cards folder with these bytes (its folder made).
    void put(const std::string &file, const std::string &bytes) { put_file(cards + sep + file, bytes); }
    void put_card(const std::string &name, Uint32 number = 0x20050001) { put(name + ".card", ready_card(number)); }
    // Whether the card module logged this exact line.
    bool kept(const std::string &line)
    {
        for (const auto &l : kept_lines)
            if (l == line) return true;
        return false;
    }
};
