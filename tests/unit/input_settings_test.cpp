// The Settings page's, the Cards tab's and the card editor's input through
// SDL's own event queue: pushed keys and text, SDL's virtual pads (buttons
// and triggers), routed as the main loop routes them. Rows and tabs, option
// steps, binding capture, clear and default, the card buttons and popups
// with names typed into them, and the editor's keys.
#include "cards/card_list.h"
#include "launcher/shell/actions.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input.h"
#include "launcher/pages/input_settings.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/settings_press.h"
#include "launcher/shell/shell.h"
#include "settings/options.h"

#include "launcher_state.h"
#include "pushed_input.h"
#include "test_files.h"
#include "ui/widgets.h"
#include "ui_canvas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string binding_text(const binding &b)
{
    char out[200];
    settings_binding_text(&b, out, sizeof out);
    return out;
}

struct SettingsInput : PushedInput {
    std::string dir, cards;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(start_input());
        dir = fresh_launcher("corva-stinput", "/nonexistent/python");
        cards = std::string(paths.game) + "/user/cards/";
        built_for_windows();
        cards_set_log(say_line);
        input.quit_asked = false;
        shell.cp_text[0] = 0;
    }
    void TearDown() override
    {
        stop_input();
        remove_tree(dir);
    }
    std::string file() const { return std::string(paths.game) + "/user/settings.txt"; }

    // The joystick value that gives the trigger exactly `want` as the
    // gamepad reads it (found by halving, the mapping being monotonic).
    Sint16 trigger_value_for(SDL_GamepadAxis axis, int want)
    {
        SDL_Joystick *j = SDL_GetGamepadJoystick(pad);
        int lo = -32768, hi = 32767;
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            SDL_SetJoystickVirtualAxis(j, axis, (Sint16)mid);
            SDL_UpdateJoysticks();
            if (SDL_GetGamepadAxis(pad, axis) < want) lo = mid + 1;
            else hi = mid;
        }
        SDL_SetJoystickVirtualAxis(j, axis, (Sint16)lo);
        SDL_UpdateJoysticks();
        EXPECT_EQ(SDL_GetGamepadAxis(pad, axis), want);
        SDL_SetJoystickVirtualAxis(j, axis, -32768); // let go again
        SDL_UpdateJoysticks();
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
        return (Sint16)lo;
    }
    void trigger(SDL_GamepadAxis axis, Sint16 v)
    {
        ASSERT_TRUE(SDL_SetJoystickVirtualAxis(SDL_GetGamepadJoystick(pad), axis, v));
        route_all();
    }
    void open_settings(int tab)
    {
        press(ACT_SETTINGS);
        ASSERT_EQ(shell.page, PAGE_SETTINGS);
        if (tab != TAB_GAME) settings_tab_to(tab);
    }
    void put_card(const std::string &name, Uint32 number)
    {
        unsigned char c[CARD_SIZE];
        card_starter_with(c, number, 3);
        put_file(cards + name + ".card", std::string((const char *)c, CARD_SIZE));
    }
};

const Uint16 PS4[2] = {0x054C, 0x05C4};
enum { UP = 0, PUNCH = 5, KICK = 6, COIN = 12 };

// ---------------------------------------------------------------- option tabs

TEST_F(SettingsInput, RowsWrapAndTabsChangeByEveryTabKey)
{
    open_settings(TAB_GAME);
    key(SDLK_UP);
    EXPECT_EQ(settings_page.st_row, 4);
    key(SDLK_DOWN);
    EXPECT_EQ(settings_page.st_row, 0);
    struct tab_key {
        SDL_Keycode k;
        int from, to;
        SDL_Keymod mod;
    } tabs[] = {
        {SDLK_TAB, TAB_KEYS2, TAB_GAME},   {SDLK_E, TAB_GAME, TAB_CARDS},  {SDLK_PAGEDOWN, TAB_SOUND, TAB_GAMEPAD},
        {SDLK_Q, TAB_GAME, TAB_KEYS2},     {SDLK_PAGEUP, TAB_PICTURE, TAB_CARDS},
        {SDLK_TAB, TAB_GAME, TAB_KEYS2, SDL_KMOD_RSHIFT},
    };
    for (const auto &t : tabs) {
        settings_tab_to(t.from);
        settings_page.st_row = 1;
        key(t.k, false, t.mod);
        EXPECT_EQ(settings_page.st_tab, t.to) << SDL_GetKeyName(t.k);
        EXPECT_EQ(settings_page.st_row, 0) << SDL_GetKeyName(t.k);
    }
    settings_tab_to(TAB_KEYS1);
    key(SDLK_UP);
    EXPECT_EQ(settings_page.st_row, 14);
}

TEST_F(SettingsInput, DownDownReturnStepsTheThirdRowAndEscSavesIt)
{
    open_settings(TAB_GAME);
    keys({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});
    EXPECT_EQ(settings_page.st.network, 1);
    key(SDLK_ESCAPE);
    EXPECT_EQ(shell.page, PAGE_PLAY);
    EXPECT_FALSE(input.quit_asked);
    EXPECT_NE(read_file(file()).find("\nnetwork = on "), std::string::npos);
}

TEST_F(SettingsInput, LeftRightAndThePadStepOptions)
{
    attach_pad(PS4[0], PS4[1]);
    open_settings(TAB_SOUND);
    key(SDLK_DOWN); // Volume
    key(SDLK_LEFT);
    EXPECT_EQ(settings_page.st.volume, 90);
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_LEFT);
    EXPECT_EQ(settings_page.st.volume, 80);
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
    key(SDLK_RIGHT);
    EXPECT_EQ(settings_page.st.volume, 100);
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_UP); // Sound
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);   // Cross confirms: the switch flips
    EXPECT_EQ(settings_page.st.sound, 0);
    pad_press(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER);
    EXPECT_EQ(settings_page.st_tab, TAB_GAMEPAD);
    pad_press(SDL_GAMEPAD_BUTTON_EAST); // Circle goes back: saved and left
    EXPECT_EQ(shell.page, PAGE_PLAY);
    EXPECT_NE(read_file(file()).find("\nsound = off\n"), std::string::npos);
}

// ---------------------------------------------------------------- binding tabs

TEST_F(SettingsInput, KeyboardCaptureTakesOneKeyPressAndNotItsRepeats)
{
    open_settings(TAB_KEYS1);
    for (int i = 0; i < PUNCH; i++) key(SDLK_DOWN);
    key(SDLK_RETURN);
    EXPECT_EQ(settings_page.capturing, 1);
    key(SDLK_W, true); // a repeat of a held key is not taken
    EXPECT_EQ(settings_page.capturing, 1);
    EXPECT_EQ(binding_text(settings_page.st.key1[PUNCH]), "K");
    key(SDLK_W);
    EXPECT_EQ(settings_page.capturing, 0);
    EXPECT_EQ(binding_text(settings_page.st.key1[PUNCH]), "W");
    // While capturing, a pad button other than back is ignored.
    attach_pad(PS4[0], PS4[1]);
    key(SDLK_RETURN);
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_EQ(settings_page.capturing, 1);
    pad_press(SDL_GAMEPAD_BUTTON_EAST); // Circle ends the capture
    EXPECT_EQ(settings_page.capturing, 0);
    EXPECT_EQ(binding_text(settings_page.st.key1[PUNCH]), "W");
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    key(SDLK_ESCAPE);
    EXPECT_NE(read_file(file()).find("\nkey1.punch = W\n"), std::string::npos);
}

// The settings file reads "-" as no key and parts lists at "," and "#": a
// key with such a name would come back unbound, so the capture waits on.
TEST_F(SettingsInput, KeysTheFileCannotHoldAreNotCaptured)
{
    open_settings(TAB_KEYS1);
    key(SDLK_RETURN);
    for (SDL_Keycode k : {SDLK_MINUS, SDLK_COMMA}) {
        key(k);
        EXPECT_EQ(settings_page.capturing, 1) << k;
        EXPECT_EQ(binding_text(settings_page.st.key1[UP]), "Up, W");
    }
    key(SDLK_I);
    EXPECT_EQ(settings_page.capturing, 0);
    EXPECT_EQ(binding_text(settings_page.st.key1[UP]), "I");
    for (const char *name : {"-", ",", "#", "a,b", " X", ""}) EXPECT_FALSE(settings_binding_name_ok(name)) << name;
    for (const char *name : {"=", "Keypad -", "Up", "righttrigger"}) EXPECT_TRUE(settings_binding_name_ok(name)) << name;
}

TEST_F(SettingsInput, EscDuringACaptureLeavesTheRowAndOnlyThenLeavesThePage)
{
    open_settings(TAB_KEYS1);
    key(SDLK_RETURN);
    key(SDLK_ESCAPE);
    EXPECT_EQ(settings_page.capturing, 0);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_EQ(binding_text(settings_page.st.key1[UP]), "Up, W");
    // A key from a script carries no scancode: the key's own stands in.
    key(SDLK_RETURN);
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.key = SDLK_F5;
    e.key.down = true;
    route_event(&e);
    EXPECT_EQ(binding_text(settings_page.st.key1[UP]), "F5");
    key(SDLK_ESCAPE);
    EXPECT_EQ(shell.page, PAGE_PLAY);
}

TEST_F(SettingsInput, BackspaceRestoresDefaultsAndDeleteEmpties)
{
    open_settings(TAB_KEYS1);
    key(SDLK_DELETE);
    EXPECT_EQ(binding_text(settings_page.st.key1[UP]), "-");
    key(SDLK_BACKSPACE);
    EXPECT_EQ(binding_text(settings_page.st.key1[UP]), "Up, W");
    settings_tab_to(TAB_KEYS2);
    for (int i = 0; i < COIN; i++) key(SDLK_DOWN);
    keys({SDLK_RETURN, SDLK_K});
    EXPECT_EQ(binding_text(settings_page.st.key2[COIN]), "K");
    key(SDLK_BACKSPACE); // Keyboard 2 has no defaults
    EXPECT_EQ(binding_text(settings_page.st.key2[COIN]), "-");
    // The pad's clear and default buttons (Square, Triangle) do the same.
    attach_pad(PS4[0], PS4[1]);
    settings_tab_to(TAB_GAMEPAD);
    for (int i = 0; i < PUNCH; i++) pad_press(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
    pad_press(SDL_GAMEPAD_BUTTON_WEST);
    EXPECT_EQ(binding_text(settings_page.st.pad[PUNCH]), "-");
    pad_press(SDL_GAMEPAD_BUTTON_NORTH);
    EXPECT_EQ(binding_text(settings_page.st.pad[PUNCH]), "y, a");
    key(SDLK_ESCAPE);
    std::string saved = read_file(file());
    EXPECT_NE(saved.find("\nkey1.up = Up, W\n"), std::string::npos);
    EXPECT_NE(saved.find("\nkey2.coin = -\n"), std::string::npos);
    EXPECT_NE(saved.find("\npad.punch = y, a\n"), std::string::npos);
}

TEST_F(SettingsInput, GamepadCaptureTakesButtonsBackAndTriggersPastTheThreshold)
{
    attach_pad(PS4[0], PS4[1]);
    Sint16 at_16000 = trigger_value_for(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 16000);
    Sint16 at_16001 = trigger_value_for(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 16001);
    open_settings(TAB_GAMEPAD);
    for (int i = 0; i < KICK; i++) pad_press(SDL_GAMEPAD_BUTTON_DPAD_DOWN);

    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_EQ(settings_page.capturing, 1);
    trigger(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, at_16000);
    EXPECT_EQ(settings_page.capturing, 1) << "a trigger pulled to 16000 is not pressed";
    key(SDLK_A); // keys are ignored on the Gamepad tab, but for Esc
    EXPECT_EQ(settings_page.capturing, 1);
    trigger(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, at_16001);
    EXPECT_EQ(settings_page.capturing, 0);
    EXPECT_EQ(binding_text(settings_page.st.pad[KICK]), "lefttrigger");
    trigger(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, -32768);

    // The pad's back button (Share) is taken like any other; so is Circle.
    key(SDLK_RETURN);
    pad_press(SDL_GAMEPAD_BUTTON_BACK);
    EXPECT_EQ(binding_text(settings_page.st.pad[KICK]), "back");
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    pad_press(SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_EQ(binding_text(settings_page.st.pad[KICK]), "b");
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    // Esc ends a capture without a change.
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    key(SDLK_ESCAPE);
    EXPECT_EQ(settings_page.capturing, 0);
    EXPECT_EQ(binding_text(settings_page.st.pad[KICK]), "b");
    key(SDLK_ESCAPE);
    EXPECT_NE(read_file(file()).find("\npad.kick = b\n"), std::string::npos);
}

// ---------------------------------------------------------------- Cards tab

TEST_F(SettingsInput, CardsTabKeysMoveTheFocusAlongItsButtonsAndPressThem)
{
    open_settings(TAB_GAME);
    key(SDLK_E);
    ASSERT_EQ(settings_page.st_tab, TAB_CARDS);
    EXPECT_EQ(shell.focus, ACT_CARD_NEW); // no cards
    key(SDLK_RIGHT);
    EXPECT_EQ(shell.focus, ACT_DONE);
    key(SDLK_RIGHT);
    EXPECT_EQ(shell.focus, ACT_CARD_NEW);
    key(SDLK_RETURN);
    ASSERT_EQ(shell.page, PAGE_CARD);
    key(SDLK_ESCAPE); // Save: back on the tab
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_EQ(shell.focus, ACT_CARD_EDIT);
    put_card("Alpha", 0x20050100);
    settings_tab(-1);
    settings_tab(+1);
    ASSERT_EQ(card_list.cp_n, 2);
    key(SDLK_UP);
    EXPECT_EQ(settings_page.st_row, 1);
    key(SDLK_DOWN);
    EXPECT_EQ(settings_page.st_row, 0);
    key(SDLK_LEFT);
    EXPECT_EQ(shell.focus, ACT_DONE);
    key(SDLK_DELETE);
    EXPECT_EQ(shell.pop, POP_DELETE);
    key(SDLK_ESCAPE); // the popup's own keys: closes it
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_EQ(shell.focus, ACT_CARD_DELETE);
    key(SDLK_ESCAPE);
    EXPECT_EQ(shell.page, PAGE_PLAY);
}

// The names typed into the Rename popup: refused with the name rule's
// message or cut to 31 bytes; never a file outside user/cards.
TEST_F(SettingsInput, RenameRefusesBadNamesAsTheyAreTyped)
{
    const std::string rule = "A name has letters, numbers, spaces and marks, but none of / \\ : * ? \" < > | "
                             "#, and no space or dot at either end.";
    put_card("Alpha", 0x20050200);
    put_card("Beta", 0x20050201);
    open_settings(TAB_CARDS);
    struct bad {
        std::string typed;
        std::string error;
    } cases[] = {
        {"..", rule},      {"a/b", rule},    {"a\\b", rule},  {"con", rule},
        {"con.x", rule},   {"\xff", "Type a name."}, // a byte that starts no character is dropped   {"ab\xc0\xaf", rule}, {"x\xed\xa0\x80", rule},
        {"beta", "Another card has that name."},
    };
    shell.focus = ACT_CARD_RENAME;
    for (const auto &c : cases) {
        key(SDLK_RETURN);
        ASSERT_EQ(shell.pop, POP_RENAME);
        text(c.typed);
        EXPECT_FALSE(enabled(ACT_POP_CONFIRM)) << c.typed;
        EXPECT_EQ(shell.cp_error, c.error) << c.typed;
        key(SDLK_RETURN);
        EXPECT_EQ(shell.pop, POP_RENAME) << c.typed;
        key(SDLK_ESCAPE);
        ASSERT_EQ(shell.pop, POP_NONE);
        ASSERT_EQ(shell.focus, ACT_CARD_RENAME);
    }
    // Empty: Backspace on the fresh text clears it.
    key(SDLK_RETURN);
    key(SDLK_BACKSPACE);
    EXPECT_STREQ(shell.cp_text, "");
    EXPECT_FALSE(enabled(ACT_POP_CONFIRM));
    EXPECT_STREQ(shell.cp_error, "Type a name.");
    // 200 characters are cut to 31; the rename then goes through.
    text(std::string(200, 'z'));
    EXPECT_EQ(std::string(shell.cp_text), std::string(31, 'z'));
    key(SDLK_RETURN);
    EXPECT_EQ(shell.pop, POP_NONE);
    std::vector<std::string> names;
    int n = 0;
    char **all = SDL_GlobDirectory(dir.c_str(), nullptr, 0, &n);
    for (int i = 0; i < n; i++) names.push_back(all[i]);
    SDL_free(all);
    std::vector<std::string> want = {"game", "game/build.json", "game/user", "game/user/cards",
                                     "game/user/cards/Beta.card", "game/user/cards/" + std::string(31, 'z') + ".card",
                                     // until Done saves the settings: the players' lines follow it
                                     "game/user/cards/launcher-card-moves.txt"};
    std::sort(names.begin(), names.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want);
}

// A card's name holds 31 bytes, as the game reads it: a letter that no
// longer fits is refused with a word why (the field is marked full), and
// so is a name with no room left at all. Erasing a letter, or a fresh
// field, takes the mark away.
TEST_F(SettingsInput, AFieldWithNoRoomForATypedLetterIsMarkedFull)
{
    put_card("Alpha", 0x20050210);
    open_settings(TAB_CARDS);
    shell.focus = ACT_CARD_RENAME;
    const std::string zhe = "\xd0\x96"; // Cyrillic, two bytes
    auto times = [](const std::string &s, int n) {
        std::string r;
        for (int i = 0; i < n; i++) r += s;
        return r;
    };
    struct row {
        const char *what;
        std::string typed, kept;
        int full;
    } rows[] = {
        {"15 Cyrillic letters fit", times(zhe, 15), times(zhe, 15), 0},
        {"the 16th of 20 does not", times(zhe, 20), times(zhe, 15), 1},
        {"30 letters A to Z leave room for one", std::string(30, 'a'), std::string(30, 'a'), 0},
        {"nor a Cyrillic one after them", std::string(30, 'a') + zhe, std::string(30, 'a'), 1},
        {"31 letters A to Z fill it", std::string(31, 'a'), std::string(31, 'a'), 1},
        {"a refused mark is no want of room", "ab/", "ab/", 0},
        {"nor a control character", std::string("ab\x01", 3), "ab", 0},
    };
    for (const auto &r : rows) {
        key(SDLK_RETURN);
        ASSERT_EQ(shell.pop, POP_RENAME) << r.what;
        EXPECT_EQ(shell.field_full, 0) << r.what;
        text(r.typed);
        EXPECT_EQ(std::string(shell.cp_text), r.kept) << r.what;
        EXPECT_EQ(shell.field_full, r.full) << r.what;
        if (r.full) {
            key(SDLK_BACKSPACE);
            EXPECT_EQ(shell.field_full, 0) << r.what;
        }
        key(SDLK_ESCAPE);
        ASSERT_EQ(shell.pop, POP_NONE) << r.what;
    }
    // The ring name: its 20 letters fill it; an accented one is refused as
    // no letter it takes, not for want of room.
    shell.focus = ACT_CARD_EDIT;
    key(SDLK_RETURN);
    ASSERT_EQ(shell.page, PAGE_CARD);
    key(SDLK_RETURN);
    ASSERT_EQ(shell.pop, POP_RING_NAME);
    text("\xc3\xa9");
    EXPECT_EQ(shell.field_full, 0);
    text(std::string(25, 'R'));
    EXPECT_EQ(std::string(shell.cp_text), std::string(20, 'R'));
    EXPECT_EQ(shell.field_full, 1);
}

TEST_F(SettingsInput, RingNameTypedIntoItsPopupReachesTheSavedCard)
{
    put_card("Alpha", 0x20050300);
    open_settings(TAB_CARDS);
    shell.focus = ACT_CARD_EDIT;
    key(SDLK_RETURN);
    ASSERT_EQ(shell.page, PAGE_CARD);
    key(SDLK_RETURN); // the name row
    ASSERT_EQ(shell.pop, POP_RING_NAME);
    EXPECT_TRUE(logged("card editor: the ring name"));
    text("  Ace\xc3\xa9 of spades and more than twenty"); // the accented letter is refused
    EXPECT_STREQ(shell.cp_text, "  Ace of spades and ");
    key(SDLK_RETURN);
    EXPECT_EQ(shell.pop, POP_NONE);
    key(SDLK_DOWN); // Character
    key(SDLK_RIGHT);
    key(SDLK_ESCAPE); // Save
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    std::string b = read_file(cards + "Alpha.card");
    ASSERT_EQ(b.size(), (size_t)CARD_SIZE);
    card_fields f;
    card_fields_get((const unsigned char *)b.data(), &f);
    EXPECT_EQ(std::string((const char *)f.ring_name, 20), std::string("Ace of spades and\0\0\0", 20));
    card_view v;
    card_view_of((const unsigned char *)b.data(), &v);
    EXPECT_TRUE(v.header_ok && v.body_ok);
}

TEST_F(SettingsInput, EditorKeysStepMoveAndBackspaceUndoesAll)
{
    put_card("Alpha", 0x20050400);
    std::string before = read_file(cards + "Alpha.card");
    open_settings(TAB_CARDS);
    shell.focus = ACT_CARD_EDIT;
    key(SDLK_RETURN);
    ASSERT_EQ(shell.page, PAGE_CARD);
    key(SDLK_UP);
    EXPECT_EQ(ed.row, 4);
    key(SDLK_E);
    EXPECT_EQ(ed.tab, 1);
    EXPECT_EQ(ed.row, 0);
    key(SDLK_Q);
    key(SDLK_Q);
    EXPECT_EQ(ed.tab, 2);
    key(SDLK_RIGHT);
    key(SDLK_RETURN);
    EXPECT_TRUE(ced_changed(&ed));
    key(SDLK_BACKSPACE);
    EXPECT_FALSE(ced_changed(&ed));
    EXPECT_TRUE(logged("card editor: changes undone"));
    key(SDLK_ESCAPE);
    EXPECT_EQ(shell.page, PAGE_SETTINGS);
    EXPECT_EQ(read_file(cards + "Alpha.card"), before);
    EXPECT_TRUE(logged("card editor: Alpha unchanged"));
}

// ---------------------------------------------------------------- the mouse

// Draws the tab strip and the rows where the Settings page puts them, so that
// the widgets' hit tests answer for this frame.
void draw_settings_widgets()
{
    ui_tabs(40, 92, 880, 42, tab_names, SETTINGS_TABS, settings_page.st_tab);
    static ui_row rows[15];
    static char text[15][OPTION_TEXT];
    int n = options_tab_count(settings_page.st_tab);
    for (int r = 0; r < n; r++) {
        SDL_zero(rows[r]);
        if (options_binding_tab(settings_page.st_tab)) {
            rows[r].label = settings_action_text(r);
            rows[r].kind = settings_page.st_tab == TAB_GAMEPAD ? ROW_PAD : ROW_KEYS;
            settings_binding_text(&options_bindings(&settings_page.st, settings_page.st_tab)[r], text[r],
                                  sizeof text[r]);
            rows[r].value = text[r];
        } else {
            option_rec rec;
            option_row(&settings_page.st, &settings_page.devices.lists, options_tab_option(settings_page.st_tab, r), &rec, text[r], sizeof text[r]);
            rows[r].label = rec.label;
            rows[r].kind = rec.kind;
            rows[r].value = rec.value;
        }
    }
    ui_rows(40, 164, 540, 336, 42, rows, n, settings_page.st_row, settings_page.st_top);
}

void draw_editor_widgets()
{
    ui_tabs(40, 92, 880, 42, ced_tab_names, CED_TABS, ed.tab);
    static ui_row rows[10];
    static char text[10][CED_VALUE];
    int n = ced_rows(&ed);
    for (int r = 0; r < n; r++) {
        ced_row_rec rec;
        const char *help;
        ced_row(&ed, r, &rec, text[r], sizeof text[r], &help);
        SDL_zero(rows[r]);
        rows[r].label = rec.label;
        rows[r].kind = rec.kind;
        rows[r].value = rec.value;
    }
    ui_rows(40, 164, 540, 336, 42, rows, n, ed.row, ed.top);
}

struct SettingsMouse : SettingsInput {
    canvas *c = nullptr;
    void SetUp() override
    {
        SettingsInput::SetUp();
        c = new canvas(960, 600);
        frame.nhits = 0;
    }
    void TearDown() override
    {
        delete c;
        SettingsInput::TearDown();
    }
    // A press of a mouse button at a logical point after a fresh frame.
    void click(float x, float y, int button = SDL_BUTTON_LEFT)
    {
        if (shell.page == PAGE_CARD) draw_editor_widgets();
        else draw_settings_widgets();
        mouse(x, y, button);
    }
    float tab_x(int t) const { return (widgets.last_tabs.edges[t] + widgets.last_tabs.edges[t + 1]) / 2; }
    float tab_y() const { return widgets.last_tabs.top + widgets.last_tabs.height / 2; }
    float row_y(int r) const { return 164 + (r - widgets.last_rows.first) * 42 + 21; }
};

TEST_F(SettingsMouse, TabsAndTheirCapsByAnyButtonAndRowsByWhereTheyAreHit)
{
    open_settings(TAB_GAME);
    draw_settings_widgets();
    click(tab_x(TAB_SOUND), tab_y(), SDL_BUTTON_RIGHT);
    EXPECT_EQ(settings_page.st_tab, TAB_SOUND);
    click(widgets.last_tabs.left + 2, tab_y()); // the left cap: the tab before
    EXPECT_EQ(settings_page.st_tab, TAB_PICTURE);
    click(widgets.last_tabs.right - 2, tab_y()); // the right cap: the tab after
    EXPECT_EQ(settings_page.st_tab, TAB_SOUND);
    click(tab_x(TAB_GAME), tab_y());
    ASSERT_EQ(settings_page.st_tab, TAB_GAME);

    click(400, row_y(3)); // Region: the left arrow's half steps back
    EXPECT_EQ(settings_page.st_row, 3);
    EXPECT_EQ(settings_page.st.region, 4);
    click(500, row_y(3)); // the other half steps on
    EXPECT_EQ(settings_page.st.region, 0);
    click(100, row_y(2)); // the label presses the row
    EXPECT_EQ(settings_page.st_row, 2);
    EXPECT_EQ(settings_page.st.network, 1);
}

TEST_F(SettingsMouse, ABindingRowStartsACaptureAndThenClicksOnTabsAndRowsAreIgnored)
{
    open_settings(TAB_KEYS1);
    draw_settings_widgets();
    click(300, row_y(4));
    EXPECT_EQ(settings_page.st_row, 4);
    EXPECT_EQ(settings_page.capturing, 1);
    click(tab_x(TAB_GAME), tab_y());
    click(300, row_y(6));
    EXPECT_EQ(settings_page.st_tab, TAB_KEYS1);
    EXPECT_EQ(settings_page.st_row, 4);
    key(SDLK_G);
    EXPECT_EQ(binding_text(settings_page.st.key1[4]), "G");
}

TEST_F(SettingsMouse, CardEditorRowsStepByTheArrowsOrAByASecondClick)
{
    put_card("Alpha", 0x20050500);
    open_settings(TAB_CARDS);
    shell.focus = ACT_CARD_EDIT;
    key(SDLK_RETURN);
    ASSERT_EQ(shell.page, PAGE_CARD);
    draw_editor_widgets();
    int start = ed.current.games_left;
    click(100, row_y(CED_ROW_GAMES)); // selects only
    EXPECT_EQ(ed.row, CED_ROW_GAMES);
    EXPECT_EQ(ed.current.games_left, start);
    click(100, row_y(CED_ROW_GAMES)); // the selected row again: a step up
    int up = ed.current.games_left;
    EXPECT_NE(up, start);
    click(400, row_y(CED_ROW_GAMES)); // the left arrow's half: back
    EXPECT_EQ(ed.current.games_left, start);
    click(tab_x(2), tab_y(), SDL_BUTTON_MIDDLE);
    EXPECT_EQ(ed.tab, 2);
    click(widgets.last_tabs.right - 2, tab_y());
    EXPECT_EQ(ed.tab, 0);
    click(100, row_y(CED_ROW_NAME));
    EXPECT_EQ(shell.pop, POP_RING_NAME);
}

} // namespace
