// The Settings page's and the Cards tab's actions as press carries them out:
// opening and closing Settings (the file written, the way back, a write that
// fails), the tabs, the card buttons and popups, the editor's Save and
// Cancel, and what a failed card write leaves behind.
#include "cards/card_list.h"
#include "launcher/shell/actions.h"
#include "launcher/pages/input_settings.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/settings_press.h"
#include "launcher/shell/shell.h"
#include "settings/options.h"

#include "launcher_state.h"
#include "test_files.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/page_settings.h"
#include "ui/palette.h"
#include "ui_canvas.h"

#include <unistd.h>

namespace {

std::string golden() { return read_file(CORVA_TEST_DIR "/fixtures/settings/defaults.txt"); }

std::vector<unsigned char> bytes_of(const std::string &path)
{
    std::string s = read_file(path);
    return std::vector<unsigned char>(s.begin(), s.end());
}

bool exists_path(const std::string &path)
{
    SDL_PathInfo info;
    return SDL_GetPathInfo(path.c_str(), &info);
}

bool card_sound(const std::string &path)
{
    std::vector<unsigned char> b = bytes_of(path);
    if (b.size() != CARD_SIZE) return false;
    card_view v;
    card_view_of(b.data(), &v);
    return !v.blank && v.header_ok && v.body_ok;
}

struct SettingsActions : testing::Test {
    std::string dir, cards;
    void SetUp() override
    {
        dir = fresh_launcher("corva-stpress", "/nonexistent/python");
        cards = std::string(paths.game) + "/user/cards/";
        built_for_windows();
        cards_set_log(say_line);
    }
    void TearDown() override { remove_tree(dir); }
    std::string file() const { return std::string(paths.game) + "/user/settings.txt"; }
    void put_card(const std::string &name, Uint32 number)
    {
        unsigned char c[CARD_SIZE];
        card_starter_with(c, number, 7);
        put_file(cards + name + ".card", std::string((const char *)c, CARD_SIZE));
    }
    void open_cards_tab()
    {
        press(ACT_SETTINGS);
        ASSERT_EQ(shell.page, PAGE_SETTINGS);
        settings_tab_to(TAB_CARDS);
    }
    void select(const char *name)
    {
        for (int i = 0; i < card_list.cp_n; i++)
            if (!SDL_strcmp(card_list.cp_names[i], name)) settings_page.st_row = i;
        ASSERT_STREQ(card_list.cp_names[settings_page.st_row], name);
    }
};

// ---------------------------------------------------------------- Settings

TEST_F(SettingsActions, OpeningWithoutAFileAndDoneWritesTheDefaultsAndGoesBack)
{
    press(ACT_SETTINGS);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_EQ(shell.focus, -1);
    EXPECT_EQ(settings_page.settings_from, PAGE_PLAY);
    EXPECT_EQ(settings_page.st_tab, TAB_GAME);
    EXPECT_EQ(settings_page.st_row, 0);
    EXPECT_FALSE(exists_path(file()));
    press(ACT_DONE);
    EXPECT_EQ(read_file(file()), golden());
    EXPECT_EQ(shell.page, PAGE_PLAY);
    EXPECT_EQ(shell.focus, ACT_PLAY);
    EXPECT_TRUE(logged("settings saved: " + file()));
}

TEST_F(SettingsActions, OpeningReadsTheFileAndResetsThePage)
{
    put_file(file(), "volume = 30\nregion = korea\ncard1 = Mine\n");
    settings_page.st_tab = TAB_KEYS2;
    settings_page.st_row = 9;
    settings_page.st_top = 4;
    settings_page.capturing = 1;
    shell.page = PAGE_FILES;
    press(ACT_SETTINGS);
    EXPECT_EQ(settings_page.st.volume, 30);
    EXPECT_EQ(settings_page.st.region, 3);
    EXPECT_EQ(settings_page.st_tab, 0);
    EXPECT_EQ(settings_page.st_row, 0);
    EXPECT_EQ(settings_page.st_top, 0);
    EXPECT_EQ(settings_page.capturing, 0);
    EXPECT_EQ(settings_page.settings_from, PAGE_FILES);
    // The players' cards without files are in the list at once.
    ASSERT_EQ(card_list.cp_n, 1);
    EXPECT_STREQ(card_list.cp_names[0], "Mine");
    st_change(OPT_VOLUME, +1);
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_FILES);
    settings back;
    settings_defaults(&back);
    ASSERT_EQ(settings_load(&back, file().c_str(), nullptr), 0);
    EXPECT_EQ(back.volume, 40);
    EXPECT_STREQ(back.card1, "Mine");
}

TEST_F(SettingsActions, AFailedSaveKeepsTheOldFileAndTheChangesThenLetsTheUserLeave)
{
    const std::string old = "volume = 30\n# kept as it is\n";
    put_file(file(), old);
    // Where the temporary file would go stands a folder: no write can happen.
    ASSERT_TRUE(SDL_CreateDirectory((file() + ".tmp").c_str()));
    press(ACT_SETTINGS);
    st_change(OPT_VOLUME, -1);
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_EQ(settings_page.st.volume, 20);
    EXPECT_STREQ(settings_page.st_error,
                 "The settings could not be saved (launcher.log says why). Done again leaves without saving them.");
    bool said = false;
    for (const auto &l : ring()) said = said || l.rfind("cannot write " + file() + ": ", 0) == 0;
    EXPECT_TRUE(said) << ring_text();
    EXPECT_EQ(read_file(file()), old);
    // Done again leaves without the changes; the file is still the old one.
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_PLAY);
    EXPECT_STREQ(settings_page.st_error, "");
    EXPECT_EQ(read_file(file()), old);
}

TEST_F(SettingsActions, TabsWrapAndTheCardsTabFocusesItsFirstAvailableButton)
{
    press(ACT_SETTINGS);
    settings_tab(-1);
    EXPECT_EQ(settings_page.st_tab, TAB_KEYS2);
    settings_page.st_row = 3;
    settings_tab(+1);
    EXPECT_EQ(settings_page.st_tab, TAB_GAME);
    EXPECT_EQ(settings_page.st_row, 0);
    settings_tab(+1);
    EXPECT_EQ(settings_page.st_tab, TAB_CARDS);
    // No cards: Player 1 .. Edit are not available; New is.
    EXPECT_EQ(shell.focus, ACT_CARD_NEW);
    put_card("Alpha", 0x20050001);
    settings_tab(-1);
    settings_tab(+1);
    EXPECT_EQ(shell.focus, ACT_CARD_P1);
}

TEST_F(SettingsActions, PressingARowStepsAnOptionOrStartsACapture)
{
    press(ACT_SETTINGS);
    settings_press(2); // Network
    EXPECT_EQ(settings_page.st.network, 1);
    settings_tab_to(TAB_SOUND);
    settings_press(1); // Volume at 100 stays
    EXPECT_EQ(settings_page.st.volume, 100);
    settings_tab_to(TAB_KEYS1);
    settings_page.st_row = 5;
    settings_press(5);
    EXPECT_EQ(settings_page.capturing, 1);
    settings_capture("W");
    EXPECT_EQ(settings_page.capturing, 0);
    EXPECT_STREQ(settings_page.st.key1[5].slot[0], "W");
    EXPECT_STREQ(settings_page.st.key1[5].slot[1], "");
}

// ---------------------------------------------------------------- cards

TEST_F(SettingsActions, NewOnAnEmptyTabMakesAReadyCardAndOpensTheEditor)
{
    open_cards_tab();
    press(ACT_CARD_NEW);
    EXPECT_EQ(shell.page, PAGE_CARD);
    EXPECT_EQ(shell.focus, -1);
    EXPECT_TRUE(card_sound(cards + "Card.card"));
    EXPECT_TRUE(logged("card editor: Card"));
    // Save without changes writes nothing more; the tab is back on Edit.
    std::vector<unsigned char> before = bytes_of(cards + "Card.card");
    press(ACT_EDIT_SAVE);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_EQ(settings_page.st_tab, TAB_CARDS);
    EXPECT_EQ(shell.focus, ACT_CARD_EDIT);
    EXPECT_EQ(bytes_of(cards + "Card.card"), before);
}

TEST_F(SettingsActions, CopyRenameAndDeleteThroughTheirButtonsAndPopups)
{
    put_card("Alpha", 0x20050010);
    open_cards_tab();
    select("Alpha");
    press(ACT_CARD_COPY);
    EXPECT_STREQ(card_list.cp_names[settings_page.st_row], "Alpha copy");
    std::vector<unsigned char> a = bytes_of(cards + "Alpha.card"), c = bytes_of(cards + "Alpha copy.card");
    ASSERT_EQ(c.size(), (size_t)CARD_SIZE);
    EXPECT_NE(a, c); // another card number
    EXPECT_TRUE(card_sound(cards + "Alpha copy.card"));

    press(ACT_CARD_RENAME);
    EXPECT_EQ(shell.pop, POP_RENAME);
    EXPECT_STREQ(shell.cp_text, "Alpha copy");
    EXPECT_EQ(shell.focus, ACT_POP_CONFIRM);
    SDL_strlcpy(shell.cp_text, "Alpha", sizeof shell.cp_text);
    pop_text_changed();
    EXPECT_FALSE(enabled(ACT_POP_CONFIRM));
    EXPECT_STREQ(shell.cp_error, "Another card has that name.");
    press(ACT_POP_CONFIRM); // refused: nothing happens
    EXPECT_EQ(shell.pop, POP_RENAME);
    SDL_strlcpy(shell.cp_text, "Beta", sizeof shell.cp_text);
    pop_text_changed();
    press(ACT_POP_CONFIRM);
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_EQ(shell.focus, ACT_CARD_RENAME);
    EXPECT_EQ(bytes_of(cards + "Beta.card"), c);
    EXPECT_FALSE(exists_path(cards + "Alpha copy.card"));
    EXPECT_STREQ(card_list.cp_names[settings_page.st_row], "Beta");

    press(ACT_CARD_P1);
    EXPECT_STREQ(settings_page.st.card1, "Beta");
    press(ACT_CARD_DELETE);
    EXPECT_EQ(shell.pop, POP_DELETE);
    EXPECT_EQ(shell.focus, ACT_POP_CLOSE);
    EXPECT_TRUE(logged("Cards: Delete (it asks first)"));
    press(ACT_POP_CONFIRM);
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_EQ(shell.focus, ACT_CARD_DELETE);
    EXPECT_FALSE(exists_path(cards + "Beta.card"));
    EXPECT_STREQ(settings_page.st.card1, "");
    int n = 0;
    char **moved = SDL_GlobDirectory((cards + "Deleted").c_str(), "Beta *.card", 0, &n);
    EXPECT_EQ(n, 1);
    if (n == 1) {
        EXPECT_EQ(bytes_of(cards + "Deleted/" + moved[0]), c);
    }
    SDL_free(moved);
}

// A rename that fails says why under the field, and the reason stays there,
// with Rename still on offer, until the name is edited; the popup opened
// again starts without it.
TEST_F(SettingsActions, AFailedRenameStaysSaidUntilTheNameIsEdited)
{
    put_card("Alpha", 0x20050010);
    open_cards_tab();
    select("Alpha");
    press(ACT_CARD_RENAME);
    SDL_RemovePath((cards + "Alpha.card").c_str()); // gone since the list was made
    auto type = [](const char *name) {
        SDL_strlcpy(shell.cp_text, name, sizeof shell.cp_text);
        pop_text_changed();
    };
    type("Zed");
    press(ACT_POP_CONFIRM);
    EXPECT_EQ(shell.pop, POP_RENAME);
    std::string said = shell.cp_error;
    EXPECT_EQ(said.rfind("It cannot be renamed: ", 0), 0u) << said;
    type("Zed");
    EXPECT_EQ(std::string(shell.cp_error), said);
    EXPECT_TRUE(enabled(ACT_POP_CONFIRM)); // it may be tried again
    type("Ze");
    EXPECT_STREQ(shell.cp_error, "");
    type("Zed"); // typed back: the old failure is gone
    EXPECT_STREQ(shell.cp_error, "");

    press(ACT_POP_CONFIRM);
    EXPECT_EQ(std::string(shell.cp_error), said);
    press(ACT_POP_CLOSE);
    press(ACT_CARD_RENAME); // the popup opens again
    type("Zed");
    EXPECT_STREQ(shell.cp_error, "");
}

TEST_F(SettingsActions, PlayersCardsReachTheFileWhenSettingsClose)
{
    put_card("Alpha", 0x20050020);
    put_card("Beta", 0x20050021);
    open_cards_tab();
    select("Alpha");
    press(ACT_CARD_P1);
    select("Beta");
    press(ACT_CARD_P2);
    press(ACT_CARD_P1); // Beta to player 1; player 2 takes Alpha
    EXPECT_STREQ(settings_page.st.card1, "Beta");
    EXPECT_STREQ(settings_page.st.card2, "Alpha");
    EXPECT_TRUE(logged("cards: player 1 Beta, player 2 Alpha"));
    EXPECT_FALSE(exists_path(file()));
    press(ACT_DONE);
    std::string text = read_file(file());
    EXPECT_NE(text.find("card1 = Beta "), std::string::npos);
    EXPECT_NE(text.find("card2 = Alpha "), std::string::npos);
}

TEST_F(SettingsActions, RingNameAndEditorChangesSavedOrLeft)
{
    put_card("Alpha", 0x20050030);
    std::vector<unsigned char> before = bytes_of(cards + "Alpha.card");
    open_cards_tab();
    press(ACT_CARD_EDIT);
    ASSERT_EQ(shell.page, PAGE_CARD);
    // Cancel leaves the file alone whatever was changed.
    ced_move(&ed, +1);
    ced_change(&ed, +1);
    press(ACT_EDIT_CANCEL);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_EQ(bytes_of(cards + "Alpha.card"), before);

    press(ACT_CARD_EDIT);
    SDL_strlcpy(shell.cp_text, "  Ace   ", sizeof shell.cp_text);
    shell.pop = POP_RING_NAME;
    press(ACT_POP_CONFIRM);
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_EQ(shell.focus, -1);
    press(ACT_EDIT_SAVE);
    std::vector<unsigned char> after = bytes_of(cards + "Alpha.card");
    ASSERT_EQ(after.size(), (size_t)CARD_SIZE);
    EXPECT_TRUE(card_sound(cards + "Alpha.card"));
    card_fields f;
    card_fields_get(after.data(), &f);
    EXPECT_EQ(std::string((const char *)f.ring_name, 3), "Ace");
    EXPECT_EQ(f.ring_name[3], 0);
}

TEST_F(SettingsActions, AFailedCardSaveStaysInTheEditorAndKeepsTheOldCard)
{
    put_card("Alpha", 0x20050040);
    std::vector<unsigned char> before = bytes_of(cards + "Alpha.card");
    open_cards_tab();
    press(ACT_CARD_EDIT);
    ced_move(&ed, +1);
    ced_change(&ed, +1);
    ASSERT_TRUE(SDL_CreateDirectory((cards + "Alpha.card.tmp").c_str()));
    press(ACT_EDIT_SAVE);
    EXPECT_EQ(shell.page, PAGE_CARD);
    EXPECT_STRNE(settings_page.st_error, "");
    EXPECT_TRUE(ced_changed(&ed));
    EXPECT_EQ(bytes_of(cards + "Alpha.card"), before);
    bool said = false;
    for (const auto &l : ring()) said = said || l.rfind("cards: cannot write ", 0) == 0;
    EXPECT_TRUE(said) << ring_text();
    // Cancel still leaves.
    press(ACT_EDIT_CANCEL);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_STREQ(settings_page.st_error, "");
    EXPECT_EQ(bytes_of(cards + "Alpha.card"), before);
}

// Save's second chance is its warning: Save again (Esc, the pad's back
// button) leaves without saving only while the warning shows.
TEST_F(SettingsActions, ASecondFailedCardSaveLeavesOnlyWhileItsWarningShows)
{
    put_card("Alpha", 0x20050041);
    std::vector<unsigned char> before = bytes_of(cards + "Alpha.card");
    ASSERT_TRUE(SDL_CreateDirectory((cards + "Alpha.card.tmp").c_str()));
    open_cards_tab();
    press(ACT_CARD_EDIT);
    ced_move(&ed, +1);
    ced_change(&ed, +1);
    press(ACT_EDIT_SAVE);
    EXPECT_EQ(shell.page, PAGE_CARD);
    EXPECT_STREQ(settings_page.st_error,
                 "The card could not be saved (launcher.log says why). Save again leaves the card as it was.");
    // Something else took the warning away: Save tries again and warns again.
    settings_page.st_error[0] = 0;
    press(ACT_EDIT_SAVE);
    EXPECT_EQ(shell.page, PAGE_CARD);
    EXPECT_STRNE(settings_page.st_error, "");
    press(ACT_EDIT_SAVE);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_EQ(settings_page.st_tab, TAB_CARDS);
    EXPECT_STREQ(settings_page.st_error, "");
    EXPECT_TRUE(logged("card editor: Alpha left without saving"));
    EXPECT_EQ(bytes_of(cards + "Alpha.card"), before);
}

TEST_F(SettingsActions, TheSettingsSecondChanceEndsWithItsWarning)
{
    put_card("Alpha", 0x20050042);
    ASSERT_TRUE(SDL_CreateDirectory((file() + ".tmp").c_str()));
    open_cards_tab();
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_STRNE(settings_page.st_error, "");
    press(ACT_CARD_P1); // takes the warning away
    EXPECT_STREQ(settings_page.st_error, "");
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_STRNE(settings_page.st_error, "");
    EXPECT_FALSE(logged("settings: left without saving"));
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_PLAY);
    EXPECT_TRUE(logged("settings: left without saving"));
}

// A settings file that is there but cannot be read (a folder in its place
// here, which even root cannot read) is said on the page and left alone.
TEST_F(SettingsActions, AnUnreadableSettingsFileIsNeverWrittenOver)
{
    ASSERT_TRUE(SDL_CreateDirectory((std::string(paths.game) + "/user").c_str()));
    ASSERT_TRUE(SDL_CreateDirectory(file().c_str()));
    press(ACT_SETTINGS);
    EXPECT_TRUE(settings_page.st_unread);
    EXPECT_FALSE(settings_page.st_unreached); // no link at all
    bool said = false;
    for (const auto &l : ring()) said = said || l.rfind("settings: cannot read " + file() + ": ", 0) == 0;
    EXPECT_TRUE(said) << ring_text();
    st_change(OPT_VOLUME, -1);
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_PLAY);
    EXPECT_FALSE(settings_page.st_unread);
    EXPECT_TRUE(logged("settings: " + file() + " could not be read, so it is left as it is"));
    SDL_PathInfo info;
    ASSERT_TRUE(SDL_GetPathInfo(file().c_str(), &info));
    EXPECT_EQ(info.type, SDL_PATHTYPE_DIRECTORY);
    EXPECT_FALSE(exists_path(file() + ".tmp"));
    // Read again at the next opening.
    SDL_RemovePath(file().c_str());
    press(ACT_SETTINGS);
    EXPECT_FALSE(settings_page.st_unread);
}

// A settings file the launcher cannot even look at is no missing file: a
// link that goes round in a circle stops even root, as a link into a folder
// that may not be entered stops a player. The page says it and Done leaves
// the link as it is.
TEST_F(SettingsActions, ASettingsFileThatCannotBeLookedAtIsNotTakenAsMissing)
{
    ASSERT_TRUE(SDL_CreateDirectory((std::string(paths.game) + "/user").c_str()));
    ASSERT_EQ(symlink("settings.txt", file().c_str()), 0);
    press(ACT_SETTINGS);
    EXPECT_TRUE(settings_page.st_unread);
    st_change(OPT_VOLUME, -1);
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_PLAY);
    EXPECT_TRUE(logged("settings: " + file() + " could not be read, so it is left as it is"));
    char target[64] = "";
    ASSERT_GT(readlink(file().c_str(), target, sizeof target - 1), 0) << "the link is still there";
    EXPECT_STREQ(target, "settings.txt");
    EXPECT_FALSE(exists_path(file() + ".tmp"));
}

// A settings file kept as a link into a synced folder: Done saves where the
// link leads, and the link stays, so the settings go on following the sync.
TEST_F(SettingsActions, DoneSavesASettingsFileKeptAsALinkWhereItLeads)
{
    std::string cloud = dir + "/cloud";
    put_file(cloud + "/settings.txt", "volume = 30\n");
    ASSERT_TRUE(SDL_CreateDirectory((std::string(paths.game) + "/user").c_str()));
    ASSERT_EQ(symlink((cloud + "/settings.txt").c_str(), file().c_str()), 0);
    press(ACT_SETTINGS);
    EXPECT_FALSE(settings_page.st_unread);
    EXPECT_EQ(settings_page.st.volume, 30);
    st_change(OPT_VOLUME, +1);
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_PLAY);
    EXPECT_TRUE(logged("settings saved: " + file())) << ring_text();
    char target[1024] = "";
    ASSERT_GT(readlink(file().c_str(), target, sizeof target - 1), 0) << "the link is still a link";
    EXPECT_EQ(std::string(target), cloud + "/settings.txt");
    settings back;
    settings_defaults(&back);
    ASSERT_EQ(settings_load(&back, (cloud + "/settings.txt").c_str(), nullptr), 0);
    EXPECT_EQ(back.volume, 40);
    EXPECT_FALSE(exists_path(file() + ".tmp"));
    EXPECT_FALSE(exists_path(cloud + "/settings.txt.tmp"));
}

// A settings file that is a link into a drive not there now (a card or cloud
// drive not mounted yet) is out of reach, not missing: the page shows the
// defaults and says why, and Done writes nothing, changed or not.
TEST_F(SettingsActions, ASettingsFileLinkedToADriveNotThereNowIsLeftAsItIs)
{
    ASSERT_TRUE(SDL_CreateDirectory((std::string(paths.game) + "/user").c_str()));
    std::string far = dir + "/sdcard/corvane/settings.txt";
    ASSERT_EQ(symlink(far.c_str(), file().c_str()), 0);
    for (int change : {0, 1}) {
        press(ACT_SETTINGS);
        EXPECT_TRUE(settings_page.st_unread) << change;
        EXPECT_TRUE(settings_page.st_unreached) << change; // the page says so in a player's words
        bool said = false;
        for (const auto &l : ring())
            said = said || l.rfind("settings: cannot read " + file() + ": it is a link to " + far +
                                       ", which cannot be reached now",
                                   0) == 0;
        EXPECT_TRUE(said) << ring_text();
        settings defaults;
        settings_defaults_here(&defaults);
        EXPECT_TRUE(settings_same(&settings_page.st, &defaults)) << change;
        if (change) st_change(OPT_VOLUME, -1);
        press(ACT_DONE);
        EXPECT_EQ(shell.page, PAGE_PLAY) << change;
        EXPECT_TRUE(logged("settings: " + file() + " could not be read, so it is left as it is")) << ring_text();
        for (const auto &l : ring()) EXPECT_NE(l.rfind("settings saved", 0), 0u) << l;
        char target[1024] = "";
        ASSERT_GT(readlink(file().c_str(), target, sizeof target - 1), 0) << "the link is still there";
        EXPECT_EQ(std::string(target), far);
        EXPECT_FALSE(exists_path(dir + "/sdcard")) << change;
        EXPECT_FALSE(exists_path(file() + ".tmp")) << change;
    }
}

// The game wrote the settings file while the page was open: Done keeps the
// game's file and says so on the page; Done again leaves without the page's
// changes. Whatever the page read (no file, an older file, one of the same
// size), any other bytes on disk count as the game's.
TEST_F(SettingsActions, DoneKeepsAFileTheGameWroteMeanwhile)
{
    const std::string games = "volume = 5\ncoins = arcade\nregion = usa\n";
    struct row { const char *what; const char *before; } rows[] = {
        {"no file when the page opened", nullptr},
        {"an older file", "volume = 80\n"},
        {"a file of the same size", "volume = 6\ncoins = arcade\nregion = usa\n"},
    };
    for (auto &r : rows) {
        SCOPED_TRACE(r.what);
        log_ring_clear();
        SDL_RemovePath(file().c_str());
        if (r.before) put_file(file(), r.before);
        press(ACT_SETTINGS);
        st_change(OPT_VOLUME, +1);
        st_change(OPT_CREDITS, +1);
        put_file(file(), games); // the game saves its menu meanwhile
        press(ACT_DONE);
        EXPECT_EQ(shell.page, PAGE_SETTINGS);
        EXPECT_STREQ(settings_page.st_error, "The game saved its settings while this page was open, and they are kept. "
                                             "Done again leaves without these changes; then open Settings again.");
        EXPECT_EQ(read_file(file()), games);
        EXPECT_TRUE(logged("settings: " + file() + " changed since the page opened (the game wrote it), so it is kept"));
        press(ACT_DONE);
        EXPECT_EQ(shell.page, PAGE_PLAY);
        EXPECT_STREQ(settings_page.st_error, "");
        EXPECT_TRUE(logged("settings: left without saving"));
        EXPECT_EQ(read_file(file()), games);
        EXPECT_FALSE(exists_path(file() + ".tmp"));
        // Opened again, the page shows the game's values.
        press(ACT_SETTINGS);
        EXPECT_EQ(settings_page.st.volume, 5);
        EXPECT_EQ(settings_page.st.region, 1);
        press(ACT_DONE);
    }
}

// Leaving with no value changed writes nothing over a file that is there
// (nor over one the game wrote meanwhile); only a missing file is written,
// with the defaults.
TEST_F(SettingsActions, LeavingWithNoValueChangedKeepsTheFileAsItIs)
{
    const std::string mine = "# the player's own words\nvolume=30\n\nkey1.punch = Q, K\n";
    put_file(file(), mine);
    press(ACT_SETTINGS);
    st_change(OPT_VOLUME, +1);
    st_change(OPT_VOLUME, -1); // there and back: nothing changed
    settings_tab_to(TAB_CARDS);
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_PLAY);
    EXPECT_EQ(read_file(file()), mine);
    EXPECT_TRUE(logged("settings: nothing changed, " + file() + " is left as it is"));
    EXPECT_FALSE(logged("settings saved: " + file()));

    press(ACT_SETTINGS);
    const std::string games = "volume = 5\n";
    put_file(file(), games);
    press(ACT_DONE);
    EXPECT_EQ(shell.page, PAGE_PLAY) << "nothing of the page's is lost: no warning";
    EXPECT_EQ(read_file(file()), games);

    SDL_RemovePath(file().c_str());
    press(ACT_SETTINGS);
    press(ACT_DONE);
    EXPECT_EQ(read_file(file()), golden());
}

TEST_F(SettingsActions, NewThatCannotWriteSaysSoAndStaysOnTheTab)
{
    open_cards_tab();
    put_file(std::string(paths.game) + "/user/cards", "not a folder");
    press(ACT_CARD_NEW);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_STRNE(settings_page.st_error, "");
    EXPECT_EQ(read_file(std::string(paths.game) + "/user/cards"), "not a folder");
}

// Where the hints are, a failed save is said in the error colour, on the
// Settings page and in the card editor; without one, nothing there is red.
TEST_F(SettingsActions, AFailedSaveIsShownWhereTheHintsWere)
{
    auto red_in_footer = [](canvas &cv) {
        int n = 0;
        for (int y = 530; y < 600; y++)
            for (int x = 40; x < 640; x++) {
                Uint32 c = cv.px[(size_t)y * 960 + (size_t)x];
                int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
                n += r > 180 && g < 130 && b < 130;
            }
        return n;
    };
    put_card("Alpha", 0x20050050);
    press(ACT_SETTINGS);
    canvas cv(960, 600);
    for (int pg : {PAGE_SETTINGS, PAGE_CARD}) {
        shell.page = pg;
        if (pg == PAGE_CARD) {
            settings_tab_to(TAB_CARDS);
            ASSERT_EQ(ed_open(paths.game, 0), 0);
        }
        settings_page.st_error[0] = 0;
        frame.nhits = 0;
        cv.shot([pg] { pg == PAGE_CARD ? draw_card_editor() : draw_settings(); });
        EXPECT_EQ(red_in_footer(cv), 0) << pg;
        SDL_strlcpy(settings_page.st_error, "The card could not be saved (launcher.log says why).",
                    sizeof settings_page.st_error);
        frame.nhits = 0;
        cv.shot([pg] { pg == PAGE_CARD ? draw_card_editor() : draw_settings(); });
        EXPECT_GT(red_in_footer(cv), 200) << pg;
    }
    settings_page.st_error[0] = 0;
}

// The page's word that the game's file was kept stands where the hints
// were, in the error colour, in two lines left of Done, at scale 1 and 2.
TEST_F(SettingsActions, TheGamesFileKeptIsSaidWhereTheHintsWere)
{
    press(ACT_SETTINGS);
    st_change(OPT_VOLUME, -1);
    put_file(file(), "volume = 5\n");
    press(ACT_DONE);
    ASSERT_EQ(shell.page, PAGE_SETTINGS);
    for (int s : {1, 2}) {
        canvas cv(960 * s, 600 * s);
        ui_fit(960, 600, cv.w, cv.h);
        frame.nhits = 0;
        cv.shot([] { draw_settings(); });
        keep(cv, s == 1 ? "settings-game-file-kept-1" : "settings-game-file-kept-2");
        int n = 0, right = 0, bottom = 0;
        for (int y = 0; y < cv.h; y++)
            for (int x = 0; x < cv.w; x++) {
                Uint32 c = cv.at(x, y);
                int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
                if (r > 180 && g < 130 && b < 130) {
                    n++;
                    right = SDL_max(right, x);
                    bottom = SDL_max(bottom, y);
                }
            }
        EXPECT_GT(n, 300 * s * s) << s;
        EXPECT_LT(right, 800 * s) << "left of Done";
        EXPECT_LT(bottom, 580 * s) << "two lines at most";
    }
    press(ACT_DONE);
}

} // namespace
