// Input through SDL's own event queue: pushed keys, text and mouse events and
// SDL's virtual pads, routed as the main loop routes them. The focus rings,
// Esc and the pad's back button on each page, the text fields' rules per
// kind, and the mouse over the hit boxes.
#include "cards/card_list.h"
#include "launcher/shell/actions.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/updates.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/shell.h"
#include "ui/text.h"

#include "launcher_state.h"
#include "pushed_input.h"

#include <string>
#include <vector>

namespace {

// Tests share global state with the routed input (shell, paths, updates, play, frame). SetUp puts
// every field these tests read back to a known start, so one test's leftovers cannot change the
// next test's rings, pages or typed text.
struct Input : PushedInput {
    std::string dir;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(start_input());
        // The fixture's launcher directory is fresh for each test, and TearDown removes it again
        // with remove_tree.
        dir = fresh_launcher("corva-input", "/nonexistent/pythonw.exe");
        // With no build and empty version strings, the Play page shows no game. Tests that need
        // one call built_game first.
        paths.built = paths.built_linux = false;
        paths.builder_ver[0] = paths.built_ver[0] = 0;
        updates.upd = UPD_NONE;
        // A focus of -1 is no button at all, so the first key a test sends decides where the focus
        // goes.
        shell.focus = -1;
        input.quit_asked = false;
        shell.cp_fresh = 0;
        // The join fields start empty, so text typed into the join popups is compared against a
        // known start.
        play.two_addr[0] = play.two_code[0] = play.two_last[0] = play.two_req[0] = 0;
        shell.cp_text[0] = 0;
        frame.nhits = 0;
        // The window is fitted at the layout's own size, so the mouse tests that skip their own
        // ui_fit can give points in layout units.
        ui_fit(960, 600, 960, 600);
    }
    void TearDown() override
    {
        stop_input();
        remove_tree(dir);
    }
    // The focus ring as the page and popup shown now give it.
    static std::vector<int> ring_now()
    {
        // focus_ring fills at most RING_MAX entries and returns how many it wrote. Copying them
        // into a vector lets EXPECT_EQ compare a whole ring and print both sides when they differ.
        int ring[RING_MAX];
        int n = focus_ring(ring);
        return std::vector<int>(ring, ring + n);
    }
    void built_game()
    {
        // The builder and the build carry the same version, which keeps ACT_NEW_BUILDER out of the
        // Play ring. RingsFollowWhatThePlayPageShows sets the builder to "1.5.0" to bring it in.
        paths.built = true;
        SDL_strlcpy(paths.builder_ver, "1.4.0", sizeof paths.builder_ver);
        SDL_strlcpy(paths.built_ver, "1.4.0", sizeof paths.built_ver);
    }
};

enum { PS4 = 0, SWITCH_PRO = 1 };
// Each row holds the pair of ids that attach_pad takes for one virtual pad, indexed by the enum
// above.
const Uint16 pad_ids[][2] = {{0x054C, 0x05C4}, {0x057E, 0x2009}};

// Each row sets a page, whether a game is built and the input source, then checks the page and
// quit flag that follow. For example, back on the fail page goes to Play with a game and to Build
// without one.
TEST_F(Input, BackByKeyAndPadOnEachPage)
{
    struct row {
        const char *what;
        int page;
        bool built, by_pad;
        int want_page;
        bool want_quit;
    } rows[] = {
        {"Esc on Play closes", PAGE_PLAY, true, false, PAGE_PLAY, true},
        {"the pad's back on Play does not", PAGE_PLAY, true, true, PAGE_PLAY, false},
        {"Esc on the work page does nothing", PAGE_WORK, true, false, PAGE_WORK, false},
        {"Esc on Build goes to Game files", PAGE_BUILD, false, false, PAGE_FILES, false},
        {"the pad's back on Build too", PAGE_BUILD, false, true, PAGE_FILES, false},
        {"Esc on fail with a game goes to Play", PAGE_FAIL, true, false, PAGE_PLAY, false},
        {"the pad's back on fail without one to Build", PAGE_FAIL, false, true, PAGE_BUILD, false},
        {"Esc on Game files closes", PAGE_FILES, false, false, PAGE_FILES, true},
    };
    attach_pad(pad_ids[PS4][0], pad_ids[PS4][1]);
    // Page, focus and quit flag are reset per row, since every row routes through the same shared
    // state.
    for (auto &r : rows) {
        if (r.built) built_game();
        else paths.built = false;
        shell.page = r.page;
        shell.focus = -1;
        input.quit_asked = false;
        // On the PS4 pad the east button is Circle, which the launcher reads as back.
        if (r.by_pad) pad_press(SDL_GAMEPAD_BUTTON_EAST); // Circle
        else key(SDLK_ESCAPE);
        EXPECT_EQ(shell.page, r.want_page) << r.what;
        EXPECT_EQ(input.quit_asked, r.want_quit) << r.what;
    }
}

TEST_F(Input, FocusSkipsDisabledButtonsAndWraps)
{
    // With no set chosen, Build is disabled on this page. A move down from Back therefore skips it
    // and lands on Change install.
    shell.page = PAGE_BUILD; // no set: Build is disabled
    shell.focus = ACT_BACK;
    key(SDLK_DOWN);
    EXPECT_EQ(shell.focus, ACT_CHANGE_INSTALL) << "past the disabled Build and round";
    key(SDLK_UP);
    EXPECT_EQ(shell.focus, ACT_BACK);
    key(SDLK_TAB);
    EXPECT_EQ(shell.focus, ACT_CHANGE_INSTALL);
    key(SDLK_LEFT);
    EXPECT_EQ(shell.focus, ACT_BACK);
    // Shift+Tab steps backward through the ring, the way Up and Left do.
    key(SDLK_TAB, false, SDL_KMOD_LSHIFT);
    EXPECT_EQ(shell.focus, ACT_CHANGE_INSTALL) << "Shift+Tab walks back";

    // Return on a button that has become disabled moves on instead.
    shell.focus = ACT_BUILD;
    // Return on a focus that is no longer enabled presses nothing. It moves the focus on, and the
    // page stays Build.
    key(SDLK_RETURN);
    EXPECT_EQ(shell.focus, ACT_CHANGE_INSTALL);
    EXPECT_EQ(shell.page, PAGE_BUILD);

    // Every button disabled: the focus stays.
    shell.page = PAGE_WORK;
    // On the work page no button is enabled, so both Down and Up find nothing to move to and leave
    // the focus where it was.
    shell.focus = ACT_CANCEL_BUILD;
    key(SDLK_DOWN);
    key(SDLK_UP);
    EXPECT_EQ(shell.focus, ACT_CANCEL_BUILD);

    // The Play page's ring, from the last entry round to the first.
    built_game();
    shell.page = PAGE_PLAY;
    // ACT_TWO_PCS is last in this ring (see the "not a release" row below), so Right wraps to
    // ACT_PLAY and Left wraps back.
    shell.focus = ACT_TWO_PCS;
    key(SDLK_RIGHT);
    EXPECT_EQ(shell.focus, ACT_PLAY);
    key(SDLK_LEFT);
    EXPECT_EQ(shell.focus, ACT_TWO_PCS);
}

TEST_F(Input, RingsFollowWhatThePlayPageShows)
{
    built_game();
    shell.page = PAGE_PLAY;
    struct row {
        const char *what;
        int upd, when;
        bool linux_build, new_builder;
        std::vector<int> ring;
    } rows[] = {
        {"not a release", UPD_NONE, 0, false, false,
         {ACT_PLAY, ACT_SETTINGS, ACT_ADD_TO_STEAM, ACT_BUILD_AGAIN, ACT_GAME_FILES, ACT_DIRECT_SWITCH, ACT_TWO_PCS}},
        {"a release, Linux build", UPD_NEWEST, 0, true, false,
         {ACT_PLAY, ACT_SETTINGS, ACT_BUILD_AGAIN, ACT_GAME_FILES, ACT_DIRECT_SWITCH, ACT_TWO_PCS,
          ACT_CHECK_UPDATES}},
        {"a new builder", UPD_IDLE, 0, false, true,
         {ACT_NEW_BUILDER, ACT_PLAY, ACT_SETTINGS, ACT_ADD_TO_STEAM, ACT_BUILD_AGAIN, ACT_GAME_FILES,
          ACT_CHECK_UPDATES}},
        {"a release is out", UPD_OUT, 0, false, false,
         {ACT_UPDATE_NOW, ACT_UPDATE_AT_CLOSE, ACT_PLAY, ACT_SETTINGS, ACT_ADD_TO_STEAM, ACT_BUILD_AGAIN,
          ACT_GAME_FILES}},
        {"downloading for now", UPD_FETCHING, UPD_NOW, false, false,
         {ACT_CANCEL_DOWNLOAD, ACT_PLAY, ACT_SETTINGS, ACT_ADD_TO_STEAM, ACT_BUILD_AGAIN, ACT_GAME_FILES}},
        {"downloading for the close", UPD_FETCHING, UPD_AT_CLOSE, false, false,
         {ACT_UPDATE_NOW, ACT_CANCEL_DOWNLOAD, ACT_PLAY, ACT_SETTINGS, ACT_ADD_TO_STEAM, ACT_BUILD_AGAIN,
          ACT_GAME_FILES}},
    };
    // Each row sets the update state, what the download is for, the Linux build flag and the
    // builder's version, then reads the ring. A new builder puts ACT_NEW_BUILDER first, and an
    // update that is out puts its two buttons before Play.
    for (auto &r : rows) {
        updates.upd = r.upd;
        updates.upd_when = r.when;
        paths.built_linux = r.linux_build;
        SDL_strlcpy(paths.builder_ver, r.new_builder ? "1.5.0" : "1.4.0", sizeof paths.builder_ver);
        EXPECT_EQ(ring_now(), r.ring) << r.what;
    }
    // These are restored before the popup rows, so only the popup kind differs between those rows.
    paths.built_linux = false;
    updates.upd = UPD_NONE;
    SDL_strlcpy(paths.builder_ver, "1.4.0", sizeof paths.builder_ver);

    struct pop_row { int kind; std::vector<int> ring; } pops[] = {
        {POP_STEAM_CLOSE, {ACT_POP_TRY_AGAIN, ACT_POP_CLOSE}},
        {POP_WINE, {ACT_POP_ADD_TO_STEAM, ACT_PLAY_ANYWAY, ACT_POP_CLOSE}},
        {POP_TWO_PC, {ACT_HOST_P1, ACT_HOST_P2, ACT_JOIN_ASK, ACT_POP_CLOSE}},
        {POP_JOIN_CODE, {ACT_JOIN, ACT_POP_CLOSE}},
    };
    // With a popup open, the ring is the popup's own buttons only.
    for (auto &p : pops) {
        shell.pop = p.kind;
        EXPECT_EQ(ring_now(), p.ring) << p.kind;
    }
}

TEST_F(Input, TabAndArrowsInAPopup)
{
    built_game();
    shell.pop = POP_TWO_PC;
    shell.focus = ACT_HOST_P1;
    // Tab, Down and Right all step forward through the popup's ring, and Right wraps from Close
    // back to the first entry.
    key(SDLK_TAB);
    EXPECT_EQ(shell.focus, ACT_HOST_P2);
    key(SDLK_DOWN);
    EXPECT_EQ(shell.focus, ACT_JOIN_ASK);
    key(SDLK_RIGHT);
    EXPECT_EQ(shell.focus, ACT_POP_CLOSE);
    key(SDLK_RIGHT);
    EXPECT_EQ(shell.focus, ACT_HOST_P1);
    // Esc closes only the popup, and the focus returns to the Play page button that opened it.
    key(SDLK_ESCAPE);
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_EQ(shell.focus, ACT_TWO_PCS);
    EXPECT_FALSE(input.quit_asked) << "Esc in a popup closes only the popup";
}

TEST_F(Input, JoinCodeTakesSixDigitsAtMost)
{
    built_game();
    SDL_strlcpy(play.two_code, "111111", sizeof play.two_code);
    pop_open(POP_JOIN_CODE);
    shell.focus = ACT_POP_CLOSE;
    // The old code is still fresh, so the first digit replaces it. Only digits are taken: "6a0-5"
    // keeps 6, 0 and 5.
    text("6a0-5");
    EXPECT_STREQ(play.two_code, "605") << "the old code was selected: typing replaced it";
    EXPECT_EQ(shell.focus, ACT_JOIN) << "the focus goes to Join after each typed key";
    shell.focus = ACT_POP_CLOSE;
    text("x");
    EXPECT_EQ(shell.focus, ACT_JOIN) << "even when nothing was taken";
    // Three digits are already there, so of "71899" only 718 fit before the six-digit limit.
    text("71899");
    EXPECT_STREQ(play.two_code, "605718");
    EXPECT_TRUE(enabled(ACT_JOIN));
    // Join needs all six digits, so removing one disables it.
    key(SDLK_BACKSPACE);
    EXPECT_STREQ(play.two_code, "60571");
    EXPECT_FALSE(enabled(ACT_JOIN));
}

TEST_F(Input, AddressFieldRules)
{
    built_game();
    // The address keeps brackets, colons, percent signs, hyphens, dots and underscores. It drops
    // spaces, slashes, backslashes and é.
    struct row { const char *typed, *want; } rows[] = {
        {"[fe80::1c2b:3ff:fe4d:5e6f%eth0]:7000", "[fe80::1c2b:3ff:fe4d:5e6f%eth0]:7000"},
        {"host-1.lan_net", "host-1.lan_net"},
        {"a b/c\\d\xC3\xA9", "abcd"},
    };
    for (auto &r : rows) {
        pop_open(POP_JOIN_ADDR);
        text(r.typed);
        EXPECT_STREQ(play.two_addr, r.want) << r.typed;
        EXPECT_EQ(shell.focus, ACT_JOIN_NEXT);
    }
    // 63 bytes at most.
    pop_open(POP_JOIN_ADDR);
    // Seventy digits are typed but the field keeps 63 bytes.
    text(std::string(70, '1').c_str());
    EXPECT_EQ(SDL_strlen(play.two_addr), 63u);
}

TEST_F(Input, CharactersAreTakenWholeOrNotAtAll)
{
    shell.page = PAGE_SETTINGS;
    struct row { const char *what; int kind; const char *typed, *want; } rows[] = {
        {"é and a CJK character whole", POP_RENAME, "a\xC3\xA9\xE6\x97\xA5", "a\xC3\xA9\xE6\x97\xA5"},
        // A broken character drops its own bytes only: what broke it is looked at again.
        {"a broken continuation keeps the byte that broke it", POP_RENAME, "a\xE6\x97(b", "a(b"},
        {"a lead byte alone before letters", POP_RENAME, "A\xC3" "BC", "ABC"},
        {"half a four-byte form before letters", POP_RENAME, "A\xF0\x9F" "BC", "ABC"},
        {"a lead byte before a whole character", POP_RENAME, "A\xC3\xC3\xA9" "C", "A\xC3\xA9" "C"},
        {"the ring name keeps every letter its rule takes", POP_RING_NAME, "Zo\xC3\xAB" "A\xC3" "B C\xC3\xA5" "D",
         "ZoAB CD"},
        {"a character cut at the end of the text", POP_RENAME, "x\xF0\x9F\x98", "x"},
        {"a lead byte alone", POP_RENAME, "\xC3", ""},
        {"a stray continuation byte or 0xFF is no character", POP_RENAME, "a\xA9\xFF" "b", "ab"},
        {"control characters and DEL", POP_RENAME, "a\x01\x7F" "b", "ab"},
        {"the ring name takes printable ASCII only", POP_RING_NAME, "Ryu \xC3\xA9~", "Ryu ~"},
        // Only the shortest form of a code point up to U+10FFFF that is no
        // surrogate: an overlong "/" must not pass for a plain one.
        {"overlong two-byte '/'", POP_RENAME, "a\xC0\xAF" "b", "ab"},
        {"overlong two-byte 'A' (C1)", POP_RENAME, "a\xC1\x81" "b", "ab"},
        {"overlong three-byte '/'", POP_RENAME, "a\xE0\x80\xAF" "b", "ab"},
        {"overlong four-byte '/'", POP_RENAME, "a\xF0\x80\x80\xAF" "b", "ab"},
        {"surrogates, high and low", POP_RENAME, "a\xED\xA0\x80\xED\xBF\xBF" "b", "ab"},
        {"five- and six-byte forms", POP_RENAME, "a\xF8\x88\x80\x80\x80\xFC\x84\x80\x80\x80\x80" "b", "ab"},
        {"past U+10FFFF", POP_RENAME, "a\xF4\x90\x80\x80\xF5\x80\x80\x80\xF7\xBF\xBF\xBF" "b", "ab"},
        {"the edges that are characters", POP_RENAME, "\xC2\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF",
         "\xC2\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF"},
        {"an overlong '1' in the join code", POP_JOIN_CODE, "1\xC0\xB1" "2", "12"},
        {"an overlong '.' in the address", POP_JOIN_ADDR, "10\xC0\xAE" "1", "101"},
        {"an overlong letter in the ring name", POP_RING_NAME, "R\xC1\xB9u", "Ru"},
    };
    // All three fields are emptied for every row, so text from one row cannot appear in the next
    // row's expected field.
    for (auto &r : rows) {
        shell.cp_text[0] = play.two_addr[0] = play.two_code[0] = 0;
        pop_open(r.kind);
        text(r.typed);
        // Which buffer to read depends on the popup kind: the join code, the address, or the
        // shared popup text for rename and ring name.
        const char *field = r.kind == POP_JOIN_CODE ? play.two_code : r.kind == POP_JOIN_ADDR ? play.two_addr : shell.cp_text;
        EXPECT_STREQ(field, r.want) << r.what;
        shell.pop = POP_NONE;
    }
    // A name of 31 bytes in all: a two-byte character does not fit after 30.
    shell.cp_text[0] = 0;
    pop_open(POP_RENAME);
    text(std::string(30, 'n').c_str());
    // Thirty bytes plus the two bytes of é would make 32, past the 31-byte limit, so é is refused
    // whole rather than cut.
    text("\xC3\xA9");
    EXPECT_EQ(SDL_strlen(shell.cp_text), 30u);
    // The z takes the 31st byte, and the ! then has no room.
    text("z!");
    EXPECT_EQ(std::string(shell.cp_text), std::string(30, 'n') + "z");
    // The ring name stops at 20 bytes.
    shell.cp_text[0] = 0;
    pop_open(POP_RING_NAME);
    // Of 25 letters, 20 are kept.
    text(std::string(25, 'r').c_str());
    EXPECT_EQ(SDL_strlen(shell.cp_text), 20u);
}

TEST_F(Input, FreshTextAndBackspace)
{
    shell.page = PAGE_SETTINGS;
    SDL_strlcpy(shell.cp_text, "Old name", sizeof shell.cp_text);
    pop_open(POP_RENAME);
    // The text is fresh when the popup opens, so the first Backspace clears all of it.
    key(SDLK_BACKSPACE);
    EXPECT_STREQ(shell.cp_text, "") << "Backspace first clears everything";
    text("Ab\xC3\xA9");
    // Backspace removes the last character with all its bytes: é is two bytes, so "Abé" becomes
    // "Ab".
    key(SDLK_BACKSPACE);
    EXPECT_STREQ(shell.cp_text, "Ab") << "the last character goes with all its bytes";
    text("c");
    EXPECT_STREQ(shell.cp_text, "Abc") << "no longer fresh: typing appends";

    SDL_strlcpy(shell.cp_text, "Old", sizeof shell.cp_text);
    pop_open(POP_RENAME);
    text("N");
    EXPECT_STREQ(shell.cp_text, "N") << "one typed character replaces it all";

    // The pad's clear button is Backspace.
    attach_pad(pad_ids[PS4][0], pad_ids[PS4][1]);
    SDL_strlcpy(shell.cp_text, "Old", sizeof shell.cp_text);
    pop_open(POP_RENAME);
    // Clearing the fresh mark makes Square act as a single Backspace, turning "Old" into "Ol"
    // instead of emptying the field.
    shell.cp_fresh = 0;
    pad_press(SDL_GAMEPAD_BUTTON_WEST); // Square
    EXPECT_STREQ(shell.cp_text, "Ol");
}

TEST_F(Input, TextFieldKeysAndPadButtons)
{
    built_game();
    SDL_strlcpy(play.two_addr, "10.0.0.2", sizeof play.two_addr);
    pop_open(POP_JOIN_ADDR);
    // In a text field, Space and Down neither move the focus nor close the popup.
    key(SDLK_SPACE);
    key(SDLK_DOWN);
    EXPECT_EQ(shell.focus, ACT_JOIN_NEXT) << "Space and Down do nothing in a text field";
    EXPECT_EQ(shell.pop, POP_JOIN_ADDR);
    key(SDLK_TAB);
    EXPECT_EQ(shell.focus, ACT_POP_CLOSE);
    key(SDLK_LEFT);
    EXPECT_EQ(shell.focus, ACT_JOIN_NEXT);
    // Keypad Enter presses Next, which opens the code popup. Esc there returns to the address with
    // the address kept.
    key(SDLK_KP_ENTER);
    EXPECT_EQ(shell.pop, POP_JOIN_CODE) << "keypad Enter presses Next";
    key(SDLK_ESCAPE);
    EXPECT_EQ(shell.pop, POP_JOIN_ADDR) << "Esc goes back to the address";
    EXPECT_STREQ(play.two_addr, "10.0.0.2");

    attach_pad(pad_ids[PS4][0], pad_ids[PS4][1]);
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH); // Cross confirms: Next
    EXPECT_EQ(shell.pop, POP_JOIN_CODE);
    pad_press(SDL_GAMEPAD_BUTTON_EAST); // Circle goes back
    EXPECT_EQ(shell.pop, POP_JOIN_ADDR);
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(shell.focus, ACT_POP_CLOSE);
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
    EXPECT_EQ(shell.focus, ACT_POP_CLOSE) << "the pad's down does nothing in a text field";
}

TEST_F(Input, ANintendoPadConfirmsWithItsEastButton)
{
    // On this pad the east button is labelled A, checked just below. The launcher confirms with A
    // and goes back with B, which sits on the south button.
    attach_pad(pad_ids[SWITCH_PRO][0], pad_ids[SWITCH_PRO][1]);
    ASSERT_EQ(SDL_GetGamepadButtonLabel(pad, SDL_GAMEPAD_BUTTON_EAST), SDL_GAMEPAD_BUTTON_LABEL_A);
    built_game();
    shell.page = PAGE_PLAY;
    shell.focus = ACT_TWO_PCS;
    pad_press(SDL_GAMEPAD_BUTTON_EAST); // A: confirm
    EXPECT_EQ(shell.pop, POP_TWO_PC);
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH); // B: back
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_FALSE(input.quit_asked);
    // A second back on Play with no popup open changes nothing and asks no quit.
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_EQ(shell.page, PAGE_PLAY) << "the pad's back never closes the launcher";
    EXPECT_FALSE(input.quit_asked);
}

TEST_F(Input, MouseOverTheHitBoxes)
{
    built_game();
    shell.page = PAGE_PLAY;
    shell.focus = ACT_PLAY;
    // Two overlapping boxes: the later one is on top.
    frame.hits[0] = {ACT_GAME_FILES, 100, 100, 200, 50};
    frame.hits[1] = {ACT_TWO_PCS, 250, 100, 200, 50};
    frame.hits[2] = {ACT_BUILD, 500, 100, 100, 50}; // disabled: no set
    frame.nhits = 3;

    // A mouse event with button 0 only moves the pointer. Over the disabled Build box it leaves
    // the focus alone.
    mouse(520, 120, 0);
    EXPECT_EQ(shell.focus, ACT_PLAY) << "moving over a disabled button leaves the focus";
    mouse(120, 120, 0);
    EXPECT_EQ(shell.focus, ACT_GAME_FILES);
    mouse(299, 149, 0);
    EXPECT_EQ(shell.focus, ACT_TWO_PCS) << "the box registered last wins";
    // 100 + 200 puts box 0's right edge at x 300 and 100 + 50 puts the bottom at y 150, so (300,
    // 150) is in no box and the focus stays.
    mouse(300, 150, 0);
    EXPECT_EQ(shell.focus, ACT_TWO_PCS) << "a box's right and bottom edges are outside";
    mouse(120, 120, SDL_BUTTON_RIGHT);
    EXPECT_EQ(shell.page, PAGE_PLAY) << "a right-click does nothing";
    EXPECT_EQ(shell.focus, ACT_TWO_PCS);
    // A left click focuses and presses Game files. The Game files page opens with ACT_CHOOSE_SET
    // focused.
    mouse(120, 120, SDL_BUTTON_LEFT);
    EXPECT_EQ(shell.page, PAGE_FILES);
    EXPECT_EQ(shell.focus, ACT_CHOOSE_SET) << "Game files pressed";
}

TEST_F(Input, ClicksAreInLayoutUnitsWhateverTheWindowShape)
{
    built_game();
    // The window shapes include one the same size as the layout, a larger one of the same
    // proportions, a square and a wide one.
    struct row { int w, h; } rows[] = {{960, 600}, {1920, 1200}, {1000, 1000}, {1600, 600}};
    for (auto &r : rows) {
        ui_fit(960, 600, r.w, r.h);
        shell.page = PAGE_PLAY;
        shell.focus = ACT_PLAY;
        frame.hits[0] = {ACT_GAME_FILES, 470, 290, 20, 20};
        frame.nhits = 1;
        // Layout point (480, 300) is the centre of the 20-unit box from 470 to 490. It is mapped
        // to window pixels with the fit's scale and offsets.
        float px = 480 * ui_canvas.sc + ui_canvas.ox, py = 300 * ui_canvas.sc + ui_canvas.oy;
        mouse(px, py, SDL_BUTTON_LEFT);
        EXPECT_EQ(shell.page, PAGE_FILES) << r.w << "x" << r.h;
        shell.page = PAGE_PLAY;
        // Twenty layout units to the right is x 500, past the box's right edge at 490, so the
        // click presses nothing.
        mouse(px + 20 * ui_canvas.sc, py, SDL_BUTTON_LEFT);
        EXPECT_EQ(shell.page, PAGE_PLAY) << r.w << "x" << r.h;
    }
}

} // namespace
