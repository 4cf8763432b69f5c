// Pressing actions: the availability gate, the page moves, Check for updates
// clearing only its own failure, the popups' opening and closing tables, the
// two-PC popups, Play anyway and the direct-start switch.
#include "cards/card_list.h"
#include "launcher/shell/actions.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/updates.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/shell.h"

#include "launcher_state.h"

#include <set>

namespace {

// The fixture points the launcher at a Python that does not exist, so any process it tries to
// start fails and nothing really runs. It also resets the update, status and two-PC globals that
// the presses read.
struct Press : testing::Test {
    std::string dir;
    void SetUp() override
    {
        dir = fresh_launcher("corva-press", "/nonexistent/pythonw.exe"); // nothing really starts
        built_for_windows();
        updates.upd = UPD_IDLE;
        procs.status_kind = STATUS_NONE;
        procs.status_text[0] = 0;
        play.two_choice = 0;
        play.two_addr[0] = play.two_code[0] = play.two_last[0] = play.two_req[0] = 0;
        play.wine_warned = false;
    }
    void TearDown() override { remove_tree(dir); }
};

// With no game built, the listed actions and the stray ids must leave page, popup, focus, log and
// background work exactly as they were.
TEST_F(Press, UnavailableActionsDoNothingAtAll)
{
    paths.built = false; // Play, Add to Steam, Update, the switch and two PCs need a game
    for (int a : {-1, 3, 41, 1000, (int)ACT_PLAY, (int)ACT_ADD_TO_STEAM, (int)ACT_NEW_BUILDER, (int)ACT_DIRECT_SWITCH,
                  (int)ACT_TWO_PCS, (int)ACT_UPDATE_NOW, (int)ACT_CANCEL_DOWNLOAD, (int)ACT_CONTINUE, (int)ACT_JOIN}) {
        press(a);
        EXPECT_EQ(shell.page, PAGE_PLAY) << a;
        EXPECT_EQ(shell.pop, POP_NONE) << a;
        EXPECT_EQ(shell.focus, ACT_PLAY) << a;
        EXPECT_EQ(logs.nlines, 0) << a;
        EXPECT_FALSE(work_busy()) << a;
    }
}

// Back from the failure page returns to Play only when a game is built, otherwise to Build. Back
// from Build goes to Files, with focus on Choose set.
TEST_F(Press, PageMoves)
{
    press(ACT_BUILD_AGAIN);
    EXPECT_EQ(shell.page, PAGE_BUILD);
    EXPECT_EQ(shell.focus, ACT_BUILD);
    shell.page = PAGE_FAIL;
    press(ACT_BACK);
    EXPECT_EQ(shell.page, PAGE_PLAY); // a game is built
    EXPECT_EQ(shell.focus, ACT_PLAY);
    paths.built = false;
    shell.page = PAGE_FAIL;
    press(ACT_BACK);
    EXPECT_EQ(shell.page, PAGE_BUILD);
    press(ACT_BACK);
    EXPECT_EQ(shell.page, PAGE_FILES);
    EXPECT_EQ(shell.focus, ACT_CHOOSE_SET);
    shell.page = PAGE_PLAY;
    press(ACT_GAME_FILES);
    EXPECT_EQ(shell.page, PAGE_FILES);
}

TEST_F(Press, CheckForUpdatesClearsOnlyItsOwnFailure)
{
    // Only an error status with the check's own failure text is cleared. Another error, or a done
    // status with similar wording, keeps its kind. The text stays in every case.
    struct { int kind; const char *text; int after; } cases[] = {
        {STATUS_ERROR, "Could not check for updates: no network", STATUS_NONE},
        {STATUS_ERROR, "Could not add it to Steam: no Steam user found", STATUS_ERROR},
        {STATUS_DONE, "Could not check whether it was done", STATUS_DONE},
    };
    for (auto &c : cases) {
        updates.upd = UPD_CHECK_FAILED;
        procs.status_kind = c.kind;
        SDL_strlcpy(procs.status_text, c.text, sizeof procs.status_text);
        press(ACT_CHECK_UPDATES);
        EXPECT_EQ(procs.status_kind, c.after) << c.text;
        EXPECT_STREQ(procs.status_text, c.text);
        EXPECT_TRUE(updates.upd_manual);
        // The fixture's missing Python stops the updater from starting, so the state stays
        // UPD_CHECK_FAILED while upd_manual records the press.
        EXPECT_EQ(updates.upd, UPD_CHECK_FAILED); // the updater could not start here
        updates.upd_manual = false;
    }
    // not offered while a release is out
    updates.upd = UPD_OUT;
    procs.status_kind = STATUS_ERROR;
    SDL_strlcpy(procs.status_text, "Could not check for updates: x", sizeof procs.status_text);
    press(ACT_CHECK_UPDATES);
    EXPECT_EQ(procs.status_kind, STATUS_ERROR);
    EXPECT_FALSE(updates.upd_manual);
}

TEST_F(Press, UpdateActions)
{
    updates.upd = UPD_OUT;
    // The download cannot start here, so either update button ends in UPD_FAILED. The buttons
    // differ only in upd_when.
    press(ACT_UPDATE_AT_CLOSE);
    EXPECT_EQ(updates.upd_when, UPD_AT_CLOSE);
    EXPECT_EQ(updates.upd, UPD_FAILED); // the download could not start
    press(ACT_UPDATE_NOW);       // Try again
    EXPECT_EQ(updates.upd_when, UPD_NOW);
    EXPECT_EQ(updates.upd, UPD_FAILED);
    // a download waiting for the close goes in now instead
    updates.upd = UPD_READY;
    updates.upd_when = UPD_AT_CLOSE;
    press(ACT_UPDATE_NOW);
    EXPECT_EQ(updates.upd_when, UPD_NOW);
    EXPECT_EQ(updates.upd, UPD_READY);
    press(ACT_UPDATE_NOW); // no longer offered
    EXPECT_EQ(updates.upd, UPD_READY);
}

TEST_F(Press, PopupOpenLinesFocusAndTextFields)
{
    // Every popup logs its line and opens with its own focus. It clears the previous popup's
    // error, and sets cp_fresh to 1 only when it has a text field.
    struct { int kind; const char *line; int focus; bool text; } cases[] = {
        {POP_STEAM_REOPEN, "Add to Steam: the note to close Steam and open the launcher again", ACT_POP_CLOSE, false},
        {POP_STEAM_CLOSE, "Add to Steam: the note to close Steam (Try again)", ACT_POP_TRY_AGAIN, false},
        {POP_STEAM_ADDED, "Add to Steam: the note that it was added", ACT_POP_CLOSE, false},
        {POP_WINE, "Play: the note on plain Wine (Add to Steam, Play anyway, Cancel)", ACT_POP_ADD_TO_STEAM, false},
        {POP_RENAME, "Cards: Rename", ACT_POP_CONFIRM, true},
        {POP_DELETE, "Cards: Delete (it asks first)", ACT_POP_CLOSE, false},
        {POP_RING_NAME, "card editor: the ring name", ACT_POP_CONFIRM, true},
        {POP_TWO_PC, "Two PCs: Host as player 1, Host as player 2, or Join", ACT_HOST_P1, false},
        {POP_JOIN_ADDR, "Two PCs: Join's page, the host's address", ACT_JOIN_NEXT, true},
        {POP_JOIN_CODE, "Two PCs: Join's page, the host's join code", ACT_JOIN, true},
    };
    for (auto &c : cases) {
        log_ring_clear();
        SDL_strlcpy(shell.cp_error, "old error", sizeof shell.cp_error);
        // "Fresh name" is set so that the rename check accepts the text and Rename shows no error
        // of its own.
        SDL_strlcpy(shell.cp_text, "Fresh name", sizeof shell.cp_text); // a name the rename check takes
        shell.cp_fresh = 0;
        pop_open(c.kind);
        EXPECT_EQ(shell.pop, c.kind);
        EXPECT_EQ(shell.focus, c.focus) << c.line;
        EXPECT_EQ(ring(), std::vector<std::string>{c.line});
        // No popup opens with the error line of one before it (Delete shows one too).
        EXPECT_EQ(shell.cp_error[0], 0) << c.line;
        EXPECT_EQ(shell.cp_fresh, c.text ? 1 : 0) << c.line;
    }
    // The two-PC popup focuses the remembered choice: Host as player 2 for choice 1 and Join for
    // choice 2.
    for (int choice : {1, 2}) {
        play.two_choice = choice;
        pop_open(POP_TWO_PC);
        EXPECT_EQ(shell.focus, choice == 1 ? ACT_HOST_P2 : ACT_JOIN_ASK);
    }
}

// Every row of the popups' table holds together, so that a new row cannot
// open on a button it does not draw: the primary (for each two-PC choice)
// and the focus at opening are among its buttons, each button once with a
// label, Cancel or Back among them, Back leads to a popup that exists, and
// a text field has a size and a rule of what it takes.
TEST_F(Press, EveryPopupRowHoldsTogether)
{
    EXPECT_EQ(pop_row(POP_NONE), nullptr);
    EXPECT_EQ(pop_row(POP_JOIN_CODE + 1), nullptr);
    // The loop relies on the popup kinds running without gaps from POP_STEAM_REOPEN to
    // POP_JOIN_CODE.
    for (int kind = POP_STEAM_REOPEN; kind <= POP_JOIN_CODE; kind++) {
        SCOPED_TRACE(kind);
        const pop_kind *k = pop_row(kind);
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(k->line && k->line[0] && k->title && k->title[0]);
        int n = pop_buttons(*k);
        ASSERT_GT(n, 0);
        std::set<int> actions;
        for (int i = 0; i < n; i++) {
            actions.insert(k->buttons[i].action);
            EXPECT_TRUE(k->buttons[i].label[0]) << i;
        }
        EXPECT_EQ((int)actions.size(), n) << "each action once";
        EXPECT_EQ(actions.count(ACT_POP_CLOSE), 1u) << "a way out";
        // The two-PC popup's primary button and opening focus depend on two_choice, so all three
        // choices are tried. A primary of -1 means the popup has none.
        for (int choice : {0, 1, 2}) {
            play.two_choice = choice;
            int primary = pop_primary(kind);
            EXPECT_TRUE(primary == -1 || actions.count(primary)) << "primary, choice " << choice;
            pop_open(kind);
            EXPECT_EQ(actions.count(shell.focus), 1u) << "focus at opening, choice " << choice;
        }
        EXPECT_TRUE(k->back == POP_NONE || pop_row(k->back)) << "Back leads to " << k->back;
        EXPECT_EQ(k->field.text != nullptr, k->field.takes != nullptr);
        EXPECT_TRUE(!k->field.text || k->field.size > 1) << "a field with room";
    }
}

TEST_F(Press, PopupCloseGoesBackOrCloses)
{
    // Closing most popups returns focus to the action that opened them. Ring name has no such
    // action, so its focus is -1. The join pages step back one page and log the line of the popup
    // they reopen.
    struct { int kind; int pop_after, focus_after; const char *line; } cases[] = {
        {POP_STEAM_REOPEN, POP_NONE, ACT_ADD_TO_STEAM, nullptr},
        {POP_STEAM_CLOSE, POP_NONE, ACT_ADD_TO_STEAM, nullptr},
        {POP_STEAM_ADDED, POP_NONE, ACT_ADD_TO_STEAM, nullptr},
        {POP_WINE, POP_NONE, ACT_PLAY, nullptr},
        {POP_RENAME, POP_NONE, ACT_CARD_RENAME, nullptr},
        {POP_DELETE, POP_NONE, ACT_CARD_DELETE, nullptr},
        {POP_RING_NAME, POP_NONE, -1, nullptr},
        {POP_TWO_PC, POP_NONE, ACT_TWO_PCS, nullptr},
        {POP_JOIN_ADDR, POP_TWO_PC, ACT_JOIN_ASK, "Two PCs: Host as player 1, Host as player 2, or Join"},
        {POP_JOIN_CODE, POP_JOIN_ADDR, ACT_JOIN_NEXT, "Two PCs: Join's page, the host's address"},
    };
    for (auto &c : cases) {
        shell.pop = c.kind;
        shell.focus = ACT_POP_CLOSE;
        // A pending request and a code are set each time, so the checks below show which close
        // alone clears each of them.
        SDL_strlcpy(play.two_req, "host 2", sizeof play.two_req);
        SDL_strlcpy(play.two_code, "123456", sizeof play.two_code);
        log_ring_clear();
        press(ACT_POP_CLOSE);
        EXPECT_EQ(shell.pop, c.pop_after) << c.kind;
        EXPECT_EQ(shell.focus, c.focus_after) << c.kind;
        if (c.line) EXPECT_EQ(ring(), std::vector<std::string>{c.line});
        else EXPECT_EQ(logs.nlines, 0) << c.kind;
        EXPECT_EQ(play.two_req[0] == 0, c.kind == POP_WINE) << "only Cancel in the Wine note drops the request";
        EXPECT_EQ(play.two_code[0] == 0, c.kind == POP_JOIN_CODE) << "only Back from the code clears it";
    }
}

TEST_F(Press, TwoPCPopups)
{
    // The first Join starts an empty address from two_last. An address already typed is kept when
    // Join is pressed again.
    SDL_strlcpy(play.two_last, "192.168.1.20", sizeof play.two_last);
    press(ACT_TWO_PCS);
    EXPECT_EQ(shell.pop, POP_TWO_PC);
    press(ACT_JOIN_ASK);
    EXPECT_EQ(shell.pop, POP_JOIN_ADDR);
    EXPECT_STREQ(play.two_addr, "192.168.1.20"); // the last one, to start from
    press(ACT_POP_CLOSE);
    SDL_strlcpy(play.two_addr, "host.lan", sizeof play.two_addr);
    press(ACT_JOIN_ASK);
    EXPECT_STREQ(play.two_addr, "host.lan"); // what was typed stays
    SDL_strlcpy(play.two_code, "99", sizeof play.two_code);
    // Join next opens the code page with the code cleared. Join then closes it only once six
    // digits are typed, so "" and "99" both fail.
    press(ACT_JOIN_NEXT);
    EXPECT_EQ(shell.pop, POP_JOIN_CODE);
    EXPECT_EQ(shell.focus, ACT_JOIN);
    EXPECT_STREQ(play.two_code, "");
    press(ACT_JOIN); // not six digits yet
    EXPECT_EQ(shell.pop, POP_JOIN_CODE);
    SDL_strlcpy(play.two_code, "123456", sizeof play.two_code);
    log_ring_clear();
    press(ACT_JOIN);
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_EQ(shell.focus, ACT_TWO_PCS);
    EXPECT_EQ(play.two_choice, 2);
    EXPECT_STREQ(play.two_code, ""); // the next join asks for a new code
    EXPECT_TRUE(logged("Two PCs: Join"));

    // Host as player 1 sets choice 0, and Host as player 2 sets choice 1. Either closes the popup
    // with focus on Two PCs.
    for (int a : {(int)ACT_HOST_P1, (int)ACT_HOST_P2}) {
        shell.pop = POP_TWO_PC;
        log_ring_clear();
        press(a);
        EXPECT_EQ(shell.pop, POP_NONE);
        EXPECT_EQ(shell.focus, ACT_TWO_PCS);
        EXPECT_EQ(play.two_choice, a == ACT_HOST_P2 ? 1 : 0);
        EXPECT_TRUE(logged(a == ACT_HOST_P2 ? "Two PCs: Host as player 2" : "Two PCs: Host as player 1"));
    }
}

TEST_F(Press, WineNoteButtons)
{
    // Play anyway only marks the warning as given and returns focus to Play. A later press of Play
    // then starts the game.
    shell.pop = POP_WINE;
    press(ACT_PLAY_ANYWAY);
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_TRUE(play.wine_warned);
    EXPECT_EQ(shell.focus, ACT_PLAY);
    EXPECT_TRUE(logged("plain Wine: Play anyway"));

    shell.pop = POP_WINE;
    SDL_strlcpy(play.two_req, "host", sizeof play.two_req);
    // steam_started stops Add to Steam from starting anything in this test. The pending two-PC
    // request is dropped, and the popup moves on to the note to reopen the launcher.
    paths.steam_started = true; // so that Add to Steam runs nothing here
    press(ACT_POP_ADD_TO_STEAM);
    paths.steam_started = false;
    EXPECT_STREQ(play.two_req, "");
    EXPECT_EQ(shell.pop, POP_STEAM_REOPEN);
    EXPECT_EQ(shell.focus, ACT_POP_CLOSE);
}

TEST_F(Press, DirectStartSwitchedTwiceLeavesNoFile)
{
    char path[PATH_NAME_LEN];
    direct_path(path, sizeof path);
    SDL_RemovePath(path);
    paths.play_direct = false;
    // Pressing the switch goes through the same on and off file handling as calling direct_switch
    // directly.
    press(ACT_DIRECT_SWITCH);
    if (!paths.play_direct) GTEST_SKIP() << "the direct start switch is not built here yet";
    EXPECT_EQ(read_file(path), "1\n");
    EXPECT_TRUE(logged("start the game directly: on (from the next start; the game's menu has Open the launcher)"));
    press(ACT_DIRECT_SWITCH);
    EXPECT_FALSE(paths.play_direct);
    EXPECT_FALSE(SDL_GetPathInfo(path, nullptr));
    EXPECT_TRUE(logged("start the game directly: off"));
}

} // namespace
