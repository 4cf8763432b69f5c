// The pad's keyboard in the text popups: what each field's keys offer (only
// what the field and the name rule take, only letters the fonts carry), the
// pad driving it through the main loop's own event step on an SDL virtual
// pad (typing, shift, pages, erase, space, done, back, held repeats, the
// stick), the last device showing and hiding it, the mouse on its keys, and
// where it is drawn.
#include "cards/card_editor.h"
#include "cards/card_list.h"
#include "launcher/flows/play.h"
#include "launcher/loop.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input.h"
#include "launcher/pages/keyboard.h"
#include "launcher/pages/popups_draw.h"
#include "launcher/pages/repeat.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/shell.h"
#include "settings/settings.h"
#include "settings/utf8.h"
#include "ui/pads.h"
#include "ui/text.h"

#include "launcher_state.h"
#include "pushed_input.h"
#include "ui_canvas.h"

#include <string>
#include <vector>

namespace {

const Uint16 XBOX[2] = {0x045E, 0x02EA}, PS4[2] = {0x054C, 0x05C4}, SWITCH_PRO[2] = {0x057E, 0x2009};

struct Keyboard : PushedInput {
    std::string dir;
    canvas *cv = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(start_input());
        dir = fresh_launcher("corva-keyboard", "/nonexistent/pythonw.exe");
        cv = new canvas(960, 600);
        play.two_addr[0] = play.two_code[0] = play.two_last[0] = play.two_req[0] = 0;
        shell.cp_text[0] = 0;
    }
    void TearDown() override
    {
        delete cv;
        stop_input();
        remove_tree(dir);
    }
    // What is queued, through the main loop's step: the device is noted
    // before the pages see the event. Then a frame of the popup is drawn, as
    // the loop draws one each turn.
    void loop_all(bool draw = true)
    {
        SDL_UpdateJoysticks();
        SDL_Event e;
        int sizes = 0;
        while (SDL_PollEvent(&e))
            if (e.type != SDL_EVENT_JOYSTICK_ADDED) loop_take_event(e, sizes);
        if (draw) frame_drawn();
    }
    void frame_drawn()
    {
        cv->clear();
        frame.nhits = 0;
        draw_pop();
        keyboard_frame_shown();
    }
    // The hit box of key id in the last frame.
    static const hit_box *key_box(int id)
    {
        for (int h = 0; h < frame.nhits; h++)
            if (frame.hits[h].kind == HIT_KEY && frame.hits[h].id == id) return &frame.hits[h];
        return nullptr;
    }
    void pad_on(const Uint16 ids[2])
    {
        ASSERT_NO_FATAL_FAILURE(attach_pad(ids[0], ids[1]));
        loop_all();
    }
    void push(SDL_GamepadButton b)
    {
        SDL_Joystick *j = SDL_GetGamepadJoystick(pad);
        ASSERT_TRUE(SDL_SetJoystickVirtualButton(j, b, true));
        loop_all(false); // a press and its release within one turn of the loop
        ASSERT_TRUE(SDL_SetJoystickVirtualButton(j, b, false));
        loop_all();
    }
    void pushes(std::initializer_list<SDL_GamepadButton> bs)
    {
        for (SDL_GamepadButton b : bs) ASSERT_NO_FATAL_FAILURE(push(b));
    }
    // Opens a text popup as a pad's press would: the pad is the last device.
    void open_by_pad(int kind)
    {
        pop_open(kind);
        note_pad(pad_id);
        frame_drawn();
        ASSERT_TRUE(keyboard_shown());
    }
    // The focus onto the key that types text (on the page shown), by pad moves.
    void walk_to(const char *text)
    {
        for (int r = 0; r < kb_rows(); r++)
            for (int i = 0; i < kb_row_keys(r); i++) {
                kb_key k;
                kb_key_at(r, i, &k);
                if (k.kind != KEY_CHAR || SDL_strcmp(k.text, text) != 0) continue;
                while (keyboard.row != r) push(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
                while (keyboard.at != i) push(SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
                return;
            }
        ADD_FAILURE() << "no key types " << text;
    }
    void type_by_pad(const char *text)
    {
        walk_to(text);
        push(SDL_GAMEPAD_BUTTON_SOUTH);
    }
};

// Every character a page offers, with shift off and on.
std::vector<std::string> offered(int kind)
{
    std::vector<std::string> all;
    shell.pop = kind;
    keyboard = keyboard_state{};
    keyboard_shown();
    for (int page = 0; page < kb_pages(); page++)
        for (bool shift : {false, true}) {
            keyboard.page = page;
            keyboard.shift = shift;
            for (int r = 0; r < kb_rows(); r++)
                for (int i = 0; i < kb_row_keys(r); i++) {
                    kb_key k;
                    if (kb_key_at(r, i, &k) && k.kind == KEY_CHAR) all.push_back(k.text);
                }
        }
    return all;
}

bool has_key_kind(int kind, int what)
{
    shell.pop = kind;
    keyboard = keyboard_state{};
    keyboard_shown();
    for (int page = 0; page < kb_pages(); page++) {
        keyboard.page = page;
        for (int r = 0; r < kb_rows(); r++)
            for (int i = 0; i < kb_row_keys(r); i++) {
                kb_key k;
                if (kb_key_at(r, i, &k) && k.kind == what) return true;
            }
    }
    return false;
}

// The code points the launcher's fonts carry.
bool drawn(Uint32 c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) || (c >= 0x370 && c <= 0x4FF)
        || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x203A) || c == 0x20AC || c == 0x2122;
}

TEST_F(Keyboard, EachFieldOffersOnlyWhatItTakes)
{
    for (int kind : {POP_RENAME, POP_RING_NAME, POP_JOIN_ADDR, POP_JOIN_CODE}) {
        SCOPED_TRACE(kind);
        const pop_kind *row = pop_row(kind);
        std::vector<std::string> keys = offered(kind);
        ASSERT_FALSE(keys.empty());
        for (const std::string &c : keys) {
            size_t span = 1;
            int n = utf8_char(c.c_str(), &span);
            ASSERT_EQ((size_t)n, c.size()) << "one whole character a key: " << c;
            EXPECT_TRUE(row->field.takes((unsigned char)c[0], (size_t)n, 0)) << c;
            const char *p = c.c_str();
            EXPECT_TRUE(drawn(next_cp(&p))) << c << " is not in the fonts";
            // And it is kept wherever the field's value is read again: a name
            // with it in the middle is a card's name, a ring name the editor
            // offers again, an address the launcher reads back.
            std::string mid = "a" + c + "b";
            if (kind == POP_RENAME) {
                EXPECT_TRUE(settings_card_name_ok(mid.c_str())) << c;
            } else if (kind == POP_RING_NAME) {
                ced_state ring = {};
                ced_name_set(&ring, mid.c_str());
                char back[32];
                ced_name_text(&ring, back, sizeof back);
                EXPECT_EQ(back, mid) << "the ring name's popup opens on it again";
            } else if (kind == POP_JOIN_ADDR) {
                std::string file = mid + "\njoin\n";
                two_parse(file.data(), file.size());
                EXPECT_EQ(std::string(play.two_last), mid) << "launcher-two-pc.txt gives it back";
            }
        }
    }
    std::vector<std::string> code = offered(POP_JOIN_CODE);
    EXPECT_EQ(code, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
                                               "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}))
        << "the code's pad: the ten digits, shifted or not";
    struct { int kind, what; bool has; } specials[] = {
        {POP_JOIN_CODE, KEY_ERASE, true}, {POP_JOIN_CODE, KEY_SPACE, false}, {POP_JOIN_CODE, KEY_SHIFT, false},
        {POP_JOIN_CODE, KEY_PAGE, false}, {POP_JOIN_ADDR, KEY_SPACE, false}, {POP_JOIN_ADDR, KEY_PAGE, false},
        {POP_RENAME, KEY_SPACE, true},    {POP_RING_NAME, KEY_SPACE, true},   {POP_RENAME, KEY_PAGE, true},
    };
    for (auto s : specials) EXPECT_EQ(has_key_kind(s.kind, s.what), s.has) << s.kind << " " << s.what;

    // The card name reaches the letters the launcher draws; the ring name stays ASCII.
    auto has = [](const std::vector<std::string> &v, const char *c) {
        for (const std::string &s : v)
            if (s == c) return true;
        return false;
    };
    std::vector<std::string> names = offered(POP_RENAME), rings = offered(POP_RING_NAME), addr = offered(POP_JOIN_ADDR);
    for (const char *c : {"é", "Ж", "ж", "Ω", "ß", "Ł", "Z", "'"}) EXPECT_TRUE(has(names, c)) << c;
    for (const char *c : {"#", "\\", "?", "~", "Q"}) EXPECT_TRUE(has(rings, c)) << c;
    for (const char *c : {":", "[", "]", "%", "_", "-", ".", "F"}) EXPECT_TRUE(has(addr, c)) << c;
}

TEST_F(Keyboard, APadAloneTypesANameWithOtherAlphabets)
{
    pad_on(XBOX);
    SDL_strlcpy(shell.cp_text, "Old", sizeof shell.cp_text);
    open_by_pad(POP_RENAME);
    push(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER); // shift
    type_by_pad("Z");
    EXPECT_STREQ(shell.cp_text, "Z") << "the first letter replaces the selected name";
    EXPECT_FALSE(keyboard.shift) << "a capital is for one letter";
    type_by_pad("o");
    push(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER); // accented Latin
    type_by_pad("ë");
    push(SDL_GAMEPAD_BUTTON_NORTH); // a space
    pushes({SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER}); // Greek, Cyrillic
    push(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER);
    type_by_pad("Ж");
    type_by_pad("у");
    type_by_pad("к");
    EXPECT_STREQ(shell.cp_text, "Zoë Жук");
    push(SDL_GAMEPAD_BUTTON_WEST); // erase one letter, all of its bytes
    EXPECT_STREQ(shell.cp_text, "Zoë Жу");
    EXPECT_EQ(shell.pop, POP_RENAME);
    push(SDL_GAMEPAD_BUTTON_EAST);
    EXPECT_EQ(shell.pop, POP_NONE) << "East is Back";
}

TEST_F(Keyboard, TheFieldsRuleAndLimitHoldForItsKeys)
{
    pad_on(XBOX);
    SDL_strlcpy(shell.cp_text, "abcdefghijklmnopqrstuvwxyz01234", sizeof shell.cp_text); // 31 bytes
    open_by_pad(POP_RENAME);
    shell.cp_fresh = 0;
    type_by_pad("q");
    EXPECT_STREQ(shell.cp_text, "abcdefghijklmnopqrstuvwxyz01234") << "a full name takes no more";

    // The ring name: up to 20 characters.
    SDL_strlcpy(shell.cp_text, "ABCDEFGHIJKLMNOPQRS", sizeof shell.cp_text);
    open_by_pad(POP_RING_NAME);
    shell.cp_fresh = 0;
    pushes({SDL_GAMEPAD_BUTTON_NORTH, SDL_GAMEPAD_BUTTON_NORTH});
    EXPECT_STREQ(shell.cp_text, "ABCDEFGHIJKLMNOPQRS ");

    // The join code: six digits; North types no space there.
    open_by_pad(POP_JOIN_CODE);
    for (const char *d : {"6", "0", "5", "7", "1", "8", "9"}) type_by_pad(d);
    push(SDL_GAMEPAD_BUTTON_NORTH);
    EXPECT_STREQ(play.two_code, "605718");
    EXPECT_EQ(shell.focus, ACT_JOIN) << "typing moves the focus to Join, as typed text does";
}

TEST_F(Keyboard, StartPressesThePrimaryAndTheAddressLeadsToTheCode)
{
    paths.built = true;
    SDL_strlcpy(paths.builder_ver, "1.4.0", sizeof paths.builder_ver);
    SDL_strlcpy(paths.built_ver, "1.4.0", sizeof paths.built_ver);
    pad_on(PS4);
    open_by_pad(POP_JOIN_ADDR);
    for (const char *c : {"1", "0", ".", "0", ".", "0", ".", "7"}) type_by_pad(c);
    EXPECT_STREQ(play.two_addr, "10.0.0.7");
    push(SDL_GAMEPAD_BUTTON_START);
    EXPECT_EQ(shell.pop, POP_JOIN_CODE) << "Start is Next";
    EXPECT_TRUE(keyboard_shown());
    EXPECT_EQ(kb_cols(), 3) << "the code's keys are a digit pad";
}

TEST_F(Keyboard, MovesWrapAndGoToTheNearestKeyAboveOrBelow)
{
    struct row { int kind, row, at, dx, dy, want_row, want_at; } rows[] = {
        {POP_RENAME, 0, 0, -1, 0, 0, 10},  // left of the first key: the row's last
        {POP_RENAME, 0, 10, +1, 0, 0, 0},  // and back
        {POP_RENAME, 0, 0, 0, -1, 4, 0},   // up from the top: the last row (Shift)
        {POP_RENAME, 4, 2, 0, -1, 3, 5},   // up from Space (columns 4 to 8): the key over its middle
        {POP_RENAME, 3, 10, 0, +1, 4, 3},  // down from the last letter: Erase
        {POP_RENAME, 4, 3, 0, +1, 0, 9},   // down from Erase (columns 8 to 11): the top row
        {POP_RENAME, 1, 4, 0, +1, 2, 4},
        {POP_JOIN_CODE, 3, 0, 0, -1, 2, 0},  // up from 0 (two columns wide)
        {POP_JOIN_CODE, 2, 2, 0, +1, 3, 1},  // down from 9: Erase
        {POP_JOIN_CODE, 3, 1, +1, 0, 3, 0},
    };
    for (const row &r : rows) {
        shell.pop = r.kind;
        keyboard = keyboard_state{};
        keyboard_shown();
        keyboard.row = r.row;
        keyboard.at = r.at;
        kb_move(r.dx, r.dy);
        EXPECT_EQ(keyboard.row, r.want_row) << r.kind << " from " << r.row << "," << r.at;
        EXPECT_EQ(keyboard.at, r.want_at) << r.kind << " from " << r.row << "," << r.at;
    }
    // The page key stays under the focus when the next page has fewer rows.
    shell.pop = POP_RING_NAME;
    keyboard = keyboard_state{};
    keyboard_shown();
    keyboard.row = 4;
    keyboard.at = 1;
    kb_next_page();
    EXPECT_EQ(keyboard.row, kb_rows() - 1);
    kb_key k;
    ASSERT_TRUE(kb_key_at(keyboard.row, keyboard.at, &k));
    EXPECT_EQ(k.kind, KEY_PAGE);
}

// Held inputs, with the time given: the pad's own events, taken at chosen times.
TEST_F(Keyboard, HeldDirectionsEraseAndStickRepeat)
{
    pad_on(XBOX);
    SDL_strlcpy(shell.cp_text, "abcdefghij", sizeof shell.cp_text);
    open_by_pad(POP_RENAME);
    shell.cp_fresh = 0;
    SDL_Joystick *j = SDL_GetGamepadJoystick(pad);
    const Uint64 ms = 1000000, t0 = 1000 * ms;
    auto at_time = [&](Uint64 t) {
        SDL_UpdateJoysticks();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type >= SDL_EVENT_GAMEPAD_AXIS_MOTION && e.type <= SDL_EVENT_GAMEPAD_BUTTON_UP) keyboard_event(&e, t);
    };
    SDL_SetJoystickVirtualButton(j, SDL_GAMEPAD_BUTTON_DPAD_RIGHT, true);
    at_time(t0);
    EXPECT_EQ(keyboard.at, 1);
    const Uint64 first = REPEAT_HELD.first_ns, every = REPEAT_HELD.every_ns; // 400 ms, then 70 ms
    input_tick(t0 + first - 1);
    EXPECT_EQ(keyboard.at, 1) << "no repeat before the delay";
    input_tick(t0 + first);
    input_tick(t0 + first + every);
    input_tick(t0 + first + every + every / 2);
    EXPECT_EQ(keyboard.at, 3) << "then one at each step of the pace";
    input_tick(t0 + 5000 * ms);
    EXPECT_EQ(keyboard.at, 4) << "a stalled turn repeats once, not for all it missed";
    SDL_SetJoystickVirtualButton(j, SDL_GAMEPAD_BUTTON_DPAD_RIGHT, false);
    at_time(t0 + 5001 * ms);
    input_tick(t0 + 6000 * ms);
    EXPECT_EQ(keyboard.at, 4) << "released: no more";

    SDL_SetJoystickVirtualButton(j, SDL_GAMEPAD_BUTTON_WEST, true);
    at_time(t0);
    input_tick(t0 + first);
    input_tick(t0 + first + every);
    SDL_SetJoystickVirtualButton(j, SDL_GAMEPAD_BUTTON_WEST, false);
    at_time(t0 + first + every + 1);
    input_tick(t0 + first + 3 * every);
    EXPECT_STREQ(shell.cp_text, "abcdefg") << "erase, held: once and two repeats";

    // The stick: past 20000 a direction, held until it comes back within 12000.
    keyboard.row = 1;
    keyboard.at = 0;
    struct { Sint16 y; int row; } stick[] = {{30000, 2}, {25000, 2}, {15000, 2}, {0, 2}, {-21000, 1}, {-32768, 1}, {0, 1}, {20000, 1}};
    for (auto s : stick) {
        SDL_SetJoystickVirtualAxis(j, SDL_GAMEPAD_AXIS_LEFTY, s.y);
        at_time(t0);
        EXPECT_EQ(keyboard.row, s.row) << "stick at " << s.y;
    }
    SDL_SetJoystickVirtualAxis(j, SDL_GAMEPAD_AXIS_LEFTY, 32767);
    at_time(t0);
    input_tick(t0 + first);
    EXPECT_EQ(keyboard.row, 3) << "a held stick repeats too";
}

TEST_F(Keyboard, TheLastDeviceShowsAndHidesIt)
{
    pad_on(XBOX);
    SDL_strlcpy(shell.cp_text, "Ann", sizeof shell.cp_text);
    pop_open(POP_RENAME);
    pads.dev = 0; // opened with keys
    frame_drawn();
    EXPECT_FALSE(keyboard_shown());
    push(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_TRUE(keyboard_shown()) << "a pad press brings it";
    EXPECT_STREQ(shell.cp_text, "Ann") << "and does not yet type what was not on screen";
    push(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_STREQ(shell.cp_text, "1") << "now it types the focused key over the selection";

    // A key through the loop's step, which notes the device first.
    SDL_Event k;
    SDL_zero(k);
    k.type = SDL_EVENT_KEY_DOWN;
    k.key.key = SDLK_BACKSPACE;
    k.key.down = true;
    ASSERT_TRUE(SDL_PushEvent(&k));
    loop_all();
    EXPECT_FALSE(keyboard_shown()) << "a key typed hides it";
    EXPECT_STREQ(shell.cp_text, "") << "and acts as it always did";

    push(SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
    ASSERT_TRUE(keyboard_shown());
    // The mouse on a key uses it and keeps it; anywhere else hides it.
    int r = 1, i = 2;
    kb_key key_e;
    ASSERT_TRUE(kb_key_at(r, i, &key_e));
    const hit_box *box = key_box(kb_key_id(r, i));
    ASSERT_NE(box, nullptr);
    float kx = box->x + box->w / 2, ky = box->y + 4;
    mouse(kx, ky, 0);
    EXPECT_EQ(keyboard.row, r) << "moving over a key focuses it";
    SDL_Event m;
    SDL_zero(m);
    m.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.down = true;
    m.button.x = kx;
    m.button.y = ky;
    ASSERT_TRUE(SDL_PushEvent(&m));
    loop_all();
    EXPECT_STREQ(shell.cp_text, key_e.text);
    EXPECT_TRUE(keyboard_shown()) << "a click on a key keeps the keyboard";
    m.button.x = 20;
    m.button.y = 20;
    ASSERT_TRUE(SDL_PushEvent(&m));
    loop_all();
    EXPECT_FALSE(keyboard_shown()) << "a click outside it hides it";
}

TEST_F(Keyboard, ANintendoPadTypesWithItsAButton)
{
    pad_on(SWITCH_PRO);
    open_by_pad(POP_JOIN_CODE);
    push(SDL_GAMEPAD_BUTTON_EAST); // A
    EXPECT_STREQ(play.two_code, "1");
    push(SDL_GAMEPAD_BUTTON_SOUTH); // B: back to the address
    EXPECT_EQ(shell.pop, POP_JOIN_ADDR);
}

// The popup with its keys inside the canvas: the field, the keys and the
// buttons one under the other, nothing overlapping, at every page.
TEST_F(Keyboard, ItFitsUnderTheFieldAndAboveTheButtons)
{
    pad_on(XBOX);
    for (int kind : {POP_RENAME, POP_RING_NAME, POP_JOIN_ADDR, POP_JOIN_CODE}) {
        // The longest error line a name can have.
        SDL_strlcpy(shell.cp_text, kind == POP_RENAME ? "a/b" : "", sizeof shell.cp_text);
        open_by_pad(kind);
        for (int page = 0; page < SDL_max(kb_pages(), 1); page++) {
            SCOPED_TRACE(kind * 10 + page);
            keyboard.page = page;
            frame_drawn();
            const hit_box *first = key_box(kb_key_id(0, 0));
            ASSERT_NE(first, nullptr);
            float top = first->y, bottom = top + keyboard_height();
            int buttons = 0;
            for (int h = 0; h < frame.nhits; h++) {
                const hit_box &b = frame.hits[h];
                if (b.kind != HIT_ACTION) continue;
                buttons++;
                EXPECT_GE(b.y, bottom + 8) << "the buttons stand under the keys";
                EXPECT_LE(b.y + b.h, 600 - 8) << "inside the canvas";
            }
            EXPECT_GT(buttons, 0);
            EXPECT_GE(top, 180.0f) << "under the field";
            for (int r = 0; r < kb_rows(); r++)
                for (int i = 0; i < kb_row_keys(r); i++) {
                    kb_key k;
                    kb_key_at(r, i, &k);
                    const hit_box *key = key_box(kb_key_id(r, i));
                    ASSERT_NE(key, nullptr) << "every key is drawn as a hit box";
                    EXPECT_GE(key->x, 100.0f);
                    EXPECT_LE(key->x + key->w, 860.0f);
                    EXPECT_LE(key->y + key->h, bottom + 0.01f);
                    EXPECT_LE(k.col + k.span, (float)kb_cols() + 0.01f);
                }
        }
    }
}

} // namespace
