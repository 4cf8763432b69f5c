// Which actions are available, and the focus each main page starts with.
#include "cards/card_list.h"
#include "launcher/shell/actions.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/updates.h"
#include "launcher/base/paths.h"
#include "launcher/shell/shell.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "test_files.h"
#include "test_temp.h"

// Each test gets its own directory from test_temp_dir; nothing is a set there until make_set runs,
// so the enabled and go tests can start with no set and then add one.
class Actions : public testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        dir = test_temp_dir("corva-actions");
    }
    // Writes a set's files into dir with put_set, then records dir as the chosen set in
    // paths.set_path. From then on enabled and go see a chosen folder that really holds a set.
    void make_set()
    {
        put_set(dir);
        SDL_strlcpy(paths.set_path, dir.c_str(), sizeof paths.set_path);
    }
};

// The steps build the state up one condition at a time, so order matters: each check before an
// assignment shows the action still off, and each check after it shows the one condition that
// gates it.
TEST_F(Actions, TableOfAvailability)
{
    EXPECT_FALSE(enabled(3));
    EXPECT_TRUE(enabled(ACT_CHOOSE_SET));
    EXPECT_TRUE(enabled(41)); // any other number: the work slot is empty
    EXPECT_FALSE(enabled(ACT_CONTINUE));
    EXPECT_FALSE(enabled(ACT_BUILD));
    make_set();
    EXPECT_TRUE(enabled(ACT_CONTINUE));
    EXPECT_FALSE(enabled(ACT_BUILD)); // no builder
    // A non-empty root is all this path needs for the build action once a set is chosen.
    SDL_strlcpy(paths.root, "/b/", sizeof paths.root);
    EXPECT_TRUE(enabled(ACT_BUILD));
    EXPECT_FALSE(enabled(ACT_PLAY));
    EXPECT_FALSE(enabled(ACT_ADD_TO_STEAM));
    paths.built = true;
    EXPECT_TRUE(enabled(ACT_PLAY));
    EXPECT_TRUE(enabled(ACT_ADD_TO_STEAM));
    EXPECT_TRUE(enabled(ACT_TWO_PCS));
    EXPECT_FALSE(enabled(ACT_JOIN_NEXT));
    SDL_strlcpy(play.two_addr, "10.0.0.2", sizeof play.two_addr);
    EXPECT_TRUE(enabled(ACT_JOIN_NEXT));
    // Five digits, six characters with a letter, and an empty code all leave Join off; only the
    // six-digit "123456" below turns it on.
    for (const char *code : {"12345", "12345a", ""}) {
        SDL_strlcpy(play.two_code, code, sizeof play.two_code);
        EXPECT_FALSE(enabled(ACT_JOIN)) << code;
    }
    SDL_strlcpy(play.two_code, "123456", sizeof play.two_code);
    EXPECT_TRUE(enabled(ACT_JOIN));
    // With built_linux set, Add to Steam turns off again even though built is still true.
    paths.built_linux = true;
    EXPECT_FALSE(enabled(ACT_ADD_TO_STEAM));
    EXPECT_FALSE(enabled(ACT_CANCEL_BUILD));
    EXPECT_FALSE(enabled(ACT_USE_FOUND_SET)); // a set is chosen
    // With no chosen set but a found path pointing at a real set, Use found set becomes available.
    paths.set_path[0] = 0;
    SDL_strlcpy(gamefiles.found_path, dir.c_str(), sizeof gamefiles.found_path);
    EXPECT_TRUE(enabled(ACT_USE_FOUND_SET));
}

// Each row sets the update state and its timing, then checks the three update actions together.
// For example, UPD_FETCHING offers Update now only when the timing is UPD_AT_CLOSE, and UPD_OUT is
// the only row that offers Update at close.
TEST_F(Actions, UpdateActionsFollowTheState)
{
    struct { int state, when; bool now, at_close, check; } cases[] = {
        {UPD_NONE, UPD_NOW, false, false, false},      {UPD_IDLE, UPD_NOW, false, false, true},
        {UPD_NEWEST, UPD_NOW, false, false, true},     {UPD_CHECK_FAILED, UPD_NOW, false, false, true},
        {UPD_OUT, UPD_NOW, true, true, false},         {UPD_FAILED, UPD_NOW, true, false, false},
        {UPD_FETCHING, UPD_AT_CLOSE, true, false, false}, {UPD_FETCHING, UPD_NOW, false, false, false},
        {UPD_READY, UPD_AT_CLOSE, true, false, false}, {UPD_CHECKING, UPD_NOW, false, false, false},
    };
    for (auto &c : cases) {
        updates.upd = c.state;
        updates.upd_when = c.when;
        EXPECT_EQ(enabled(ACT_UPDATE_NOW), c.now) << c.state;
        EXPECT_EQ(enabled(ACT_UPDATE_AT_CLOSE), c.at_close) << c.state;
        EXPECT_EQ(enabled(ACT_CHECK_UPDATES), c.check) << c.state;
    }
}

// With no card selected, every card action from ACT_CARD_P1 to ACT_CARD_DELETE is off except
// ACT_CARD_NEW. Editor save and the popup confirm stay on regardless.
TEST_F(Actions, CardActionsNeedASelectedCard)
{
    for (int a = ACT_CARD_P1; a <= ACT_CARD_DELETE; a++)
        EXPECT_EQ(enabled(a), a == ACT_CARD_NEW) << a;
    EXPECT_TRUE(enabled(ACT_EDIT_SAVE));
    EXPECT_TRUE(enabled(ACT_POP_CONFIRM));
}

// go sets shell.page and picks shell.focus. On the files page the focus follows the found path and
// the chosen set, and the later checks expect -1 for settings and card.
TEST_F(Actions, GoSetsEachPagesFocus)
{
    go(PAGE_FILES);
    EXPECT_EQ(shell.focus, ACT_CHOOSE_SET);
    SDL_strlcpy(gamefiles.found_path, dir.c_str(), sizeof gamefiles.found_path);
    go(PAGE_FILES);
    EXPECT_EQ(shell.focus, ACT_USE_FOUND_SET);
    make_set();
    go(PAGE_FILES);
    EXPECT_EQ(shell.focus, ACT_CONTINUE);
    SDL_strlcpy(paths.set_path, "/not/a/set", sizeof paths.set_path);
    go(PAGE_FILES);
    EXPECT_EQ(shell.focus, ACT_CHOOSE_SET); // a chosen folder that holds no set
    struct { int page, focus; } cases[] = {{PAGE_BUILD, ACT_BUILD}, {PAGE_WORK, ACT_CANCEL_BUILD},
                                           {PAGE_FAIL, ACT_TRY_AGAIN}, {PAGE_PLAY, ACT_BUILD_AGAIN},
                                           {PAGE_SETTINGS, -1}, {PAGE_CARD, -1}};
    for (auto &c : cases) {
        go(c.page);
        EXPECT_EQ(shell.page, c.page);
        EXPECT_EQ(shell.focus, c.focus) << c.page;
    }
    // Once built, the play page focuses Play instead of Build again.
    paths.built = true;
    go(PAGE_PLAY);
    EXPECT_EQ(shell.focus, ACT_PLAY);
}

// As the cases show, update_ready holds only when the game is built, the builder's version is
// non-empty, and that version differs from the built one: built "1.9" against builder "2.0" is
// true.
TEST_F(Actions, UpdateReadyComparesBuilderVersions)
{
    SDL_strlcpy(paths.builder_ver, "2.0", sizeof paths.builder_ver);
    SDL_strlcpy(paths.built_ver, "2.0", sizeof paths.built_ver);
    EXPECT_FALSE(update_ready()); // not built
    paths.built = true;
    EXPECT_FALSE(update_ready());
    SDL_strlcpy(paths.built_ver, "1.9", sizeof paths.built_ver);
    EXPECT_TRUE(update_ready());
    paths.builder_ver[0] = 0;
    EXPECT_FALSE(update_ready());
}
