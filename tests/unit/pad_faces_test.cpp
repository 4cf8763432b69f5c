// Pad styles, face jobs, key caps and hint bars: real SDL virtual pads for
// the labels, and pictures drawn on SDL's software renderer. With
// CORVA_TEST_PICTURES set to a folder, each picture is also saved there as BMP.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <string>
#include <vector>

#include "ui/icons.h"
#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "ui/palette.h"
#include "ui/text.h"
#include "ui_canvas.h"
#include "virtual_pad.h"

namespace {

// Fixture for tests that attach virtual pads. The HIDAPI hint is set before SDL_Init, because SDL
// reads it when the gamepad subsystem starts.
struct PadStyles : testing::Test {
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD));
    }
    void TearDown() override
    {
        // Every virtual pad is detached before the subsystem quits, so the next test starts with
        // none attached.
        virtual_pads_detach_all();
        SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
    }
};

// Channel pickers as these helpers read a canvas pixel: red is the low byte, green the next and
// blue the third. For example, 0x00112233 gives r 0x33, g 0x22 and b 0x11.
int r_of(Uint32 p) { return (int)(p & 0xFF); }
int g_of(Uint32 p) { return (int)(p >> 8 & 0xFF); }
int b_of(Uint32 p) { return (int)(p >> 16 & 0xFF); }

// Pixels in the box whose colour leans the given way.
template <class F> int count_in(const canvas &cv, int x0, int y0, int x1, int y1, F f)
{
    // The box is half-open, x0..x1 by y0..y1, and is clipped to the canvas. A box that reaches
    // past an edge, such as 10 + w beyond cv.w, counts only real pixels, and an empty or inverted
    // box counts 0.
    int n = 0;
    for (int y = SDL_max(y0, 0); y < SDL_min(y1, cv.h); y++)
        for (int x = SDL_max(x0, 0); x < SDL_min(x1, cv.w); x++) n += f(cv.at(x, y)) ? 1 : 0;
    return n;
}

// Each lean needs one channel to beat the others by a wide margin, so grey edges and the palette's
// tinted greys are not counted. For example, (40,120,50) is greenish but (90,140,90) is not,
// because 140 does not exceed 90 + 60.
bool greenish(Uint32 p) { return g_of(p) > r_of(p) + 60 && g_of(p) > b_of(p) + 60; }
// Pink needs both red and blue well above green, which keeps it apart from a blueish pixel, whose
// red is low.
bool pinkish(Uint32 p) { return r_of(p) > g_of(p) + 50 && b_of(p) > g_of(p) + 40; }
bool blueish(Uint32 p) { return b_of(p) > r_of(p) + 60 && b_of(p) > g_of(p) + 40; }
// Clearly coloured: more than the palette's blue-grey tint.
bool coloured(Uint32 p)
{
    // hi - lo is the spread between the channels. (200,205,215) spreads 15 and is not coloured;
    // (96,200,104) spreads 104 and is.
    int hi = SDL_max(r_of(p), SDL_max(g_of(p), b_of(p))), lo = SDL_min(r_of(p), SDL_min(g_of(p), b_of(p)));
    return hi - lo > 45;
}

// Palette colours with the top byte dropped, since canvas pixels are compared with them exactly in
// the cap test.
const Uint32 line_px = COL_LINE & 0xFFFFFF, focus_px = COL_FOCUS & 0xFFFFFF;

} // namespace

// face_jobs gives each of the four face buttons a job. Labels in the order where east confirms
// swap jobs 0/1 and 2/3. Unknown, repeated, mixed-family or out-of-range labels fall back to
// 0,1,2,3, so each job is still given once.
TEST(PadFaces, JobsFromLabelsWithTheirFallback)
{
    struct {
        int labels[4];
        int jobs[4];
    } cases[] = {
        {{1, 2, 3, 4}, {0, 1, 2, 3}}, // Xbox
        {{2, 1, 4, 3}, {1, 0, 3, 2}}, // Nintendo: A on the east confirms
        {{5, 6, 7, 8}, {0, 1, 2, 3}}, // PlayStation
        {{6, 5, 8, 7}, {1, 0, 3, 2}},
        {{0, 0, 0, 0}, {0, 1, 2, 3}}, // nothing known
        {{1, 1, 3, 4}, {0, 1, 2, 3}}, // two confirm buttons
        {{1, 6, 3, 8}, {0, 1, 2, 3}}, // mixed families still give each job once
        {{1, 2, 3, 9}, {0, 1, 2, 3}}, // a label out of range
        {{-1, 2, 3, 4}, {0, 1, 2, 3}},
    };
    for (auto &c : cases) {
        int jobs[4];
        face_jobs(c.labels, jobs);
        for (int b = 0; b < 4; b++) EXPECT_EQ(jobs[b], c.jobs[b]) << "labels " << c.labels[0] << c.labels[1] << c.labels[2] << c.labels[3];
    }
    int mixed[4] = {1, 6, 3, 8}, jobs[4];
    face_jobs(mixed, jobs);
    EXPECT_EQ(jobs[1], 1);
}

// ui_device_named matches a whole name without case: "XBOX" and "Ps5" match. "ps" and "ps5" both
// give 2. An empty name, null, a trailing space or an unknown name gives -1.
TEST(PadFaces, DeviceNames)
{
    struct {
        const char *name;
        int d;
    } cases[] = {{"keys", 0},     {"XBOX", 1},    {"ps", 2},        {"Ps5", 2},   {"switch", 3}, {"xbox360", 4},
                 {"ps4", 5},      {"ps3", 6},     {"GameCube", 7},  {"steam", 8}, {"generic", 9}, {"", -1},
                 {"xbox one", -1}, {"keys ", -1}, {nullptr, -1}};
    for (auto &c : cases) EXPECT_EQ(ui_device_named(c.name), c.d) << (c.name ? c.name : "(none)");
    // ui_set_device stores a pad style both in pads.dev and in pads.last_pad_style. Out-of-range
    // values such as 10 and -1 leave both unchanged.
    ui_set_device(5);
    EXPECT_EQ(pads.dev, 5);
    EXPECT_EQ(pads.last_pad_style, 5);
    ui_set_device(10);
    ui_set_device(-1);
    EXPECT_EQ(pads.dev, 5);
    ui_set_device(0);
    EXPECT_EQ(pads.dev, 0);
    EXPECT_EQ(pads.last_pad_style, 5); // the keyboard leaves the pad style alone
}

// style_of goes by the pad's vendor and product ids, and an unknown pair gives STYLE_GENERIC. Each
// pad is detached inside the loop, so only one is attached at a time.
TEST_F(PadStyles, StylesOfRealPads)
{
    struct {
        Uint16 vid, pid;
        int style;
    } cases[] = {
        {0x045E, 0x028E, STYLE_XBOX360}, {0x045E, 0x0B12, STYLE_XBOX}, {0x054C, 0x0268, STYLE_PS3},
        {0x054C, 0x05C4, STYLE_PS4},     {0x054C, 0x0CE6, STYLE_PS5},  {0x057E, 0x2009, STYLE_SWITCH},
        {0x057E, 0x0337, STYLE_GAMECUBE}, {0x1234, 0x5678, STYLE_GENERIC},
    };
    for (auto &c : cases) {
        // virtual_pad returns 0 when it fails, so the ASSERT stops the test before style_of gets
        // an id that is not there.
        SDL_JoystickID id = virtual_pad(c.vid, c.pid, "test pad");
        ASSERT_NE(id, 0u);
        EXPECT_EQ(style_of(id), c.style) << std::hex << c.vid << ":" << c.pid;
        SDL_DetachVirtualJoystick(id);
    }
}

// A GameCube pad's faces are A, X, B, Y from the south: the big A confirms
// and B, to its west, goes back.
TEST_F(PadStyles, GameCubeWestGoesBack)
{
    // With the STYLE_GAMECUBE ids, south still confirms, but back moves to the west. East and
    // north then give IN_X and IN_Y.
    SDL_JoystickID id = virtual_pad(0x057E, 0x0337, "GameCube adapter");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_SOUTH), IN_CONFIRM);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_WEST), IN_BACK);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_EAST), IN_X);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_NORTH), IN_Y);
    SDL_DetachVirtualJoystick(id);
}

TEST_F(PadStyles, SwitchProEastConfirms)
{
    SDL_JoystickID id = virtual_pad(0x057E, 0x2009, "Pro Controller");
    ASSERT_NE(id, 0u);
    // Not open yet: the labels of its type.
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_EAST), IN_CONFIRM);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_SOUTH), IN_BACK);
    // Once the pad is opened, its faces must give the same jobs as before. START is not a face, so
    // it maps to IN_NONE.
    SDL_Gamepad *pad = SDL_OpenGamepad(id);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_EAST), IN_CONFIRM);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_SOUTH), IN_BACK);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_WEST), IN_Y);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_NORTH), IN_X);
    EXPECT_EQ(ui_pad_face(id, SDL_GAMEPAD_BUTTON_START), IN_NONE);

    // Pressing a button makes it the device; Select shows a round "A" in the text colour.
    SDL_Event e{};
    // Only type, which and button are set. ui_note_event returns 1 because the press makes this
    // pad's style the device.
    e.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    e.gbutton.which = id;
    e.gbutton.button = SDL_GAMEPAD_BUTTON_SOUTH;
    EXPECT_EQ(ui_note_event(&e), 1);
    EXPECT_EQ(pads.dev, STYLE_SWITCH);
    // On STYLE_SWITCH the confirm job sits on the "b" button and back sits on "a". input_look("b")
    // then prints "A" in a round cap.
    EXPECT_STREQ(ui_pad_face_name(IN_CONFIRM), "b");
    EXPECT_STREQ(ui_pad_face_name(IN_BACK), "a");
    ui_look l = input_look(ui_pad_face_name(IN_CONFIRM), 1);
    EXPECT_STREQ(l.text, "A");
    EXPECT_EQ(l.icon, -1);
    EXPECT_EQ(l.round, 1);
    EXPECT_EQ(l.colour, (Uint32)COL_TEXT);
    EXPECT_EQ(ui_note_event(&e), 0); // nothing new

    canvas cv(200, 40);
    ui_hint select = {"Select", IN_CONFIRM, IN_NONE};
    float w = 0;
    // ui_hints draws inside cv.shot and returns the bar's width. w > 24 shows that the label adds
    // width beyond the 24-wide cap.
    cv.shot([&] { w = ui_hints(10, 20, 24, &select, 1, 0); });
    keep(cv, "hint_switch_select");
    EXPECT_GT(w, 24.0f);
    // The confirm cap here is drawn in COL_TEXT, so the whole picture has no coloured pixel.
    EXPECT_EQ(count_in(cv, 0, 0, cv.w, cv.h, coloured), 0);
    // The bar must stay within x 10 to 10 + w. In y it must stay within 8 to 33, which is a
    // 24-high cap centred on y 20 (20 - 12 = 8, 20 + 12 = 32) with one pixel of slack.
    EXPECT_EQ(cv.lit_outside(10, 8, (int)(10 + w + 1), 33), 0);
    SDL_CloseGamepad(pad);
}

// STYLE_PS4 and STYLE_PS5 both give icons for cross and square. Only STYLE_PS4 brings a colour
// set, so blue appears in the confirm hint and pink in the IN_X hint; STYLE_PS5 draws nothing
// coloured.
TEST_F(PadStyles, PlayStationSymbolsColouredOnlyOnTheDualShock4)
{
    const ui_hint hints[] = {{"Select", IN_CONFIRM, IN_NONE}, {"Delete", IN_X, IN_NONE}};
    struct {
        Uint16 pid;
        int style;
        bool colours;
    } cases[] = {{0x05C4, STYLE_PS4, true}, {0x0CE6, STYLE_PS5, false}};
    for (auto &c : cases) {
        // The reset clears the device left by the previous case, so pads.dev comes only from
        // note_pad.
        ui_pads_reset();
        SDL_JoystickID id = virtual_pad(0x054C, c.pid, "PlayStation pad");
        ASSERT_NE(id, 0u);
        SDL_Gamepad *pad = SDL_OpenGamepad(id);
        ASSERT_NE(pad, nullptr);
        // note_pad makes this opened pad the device and records its face labels. last_face[0] is
        // the south face and last_face[2] the west face.
        note_pad(id);
        EXPECT_EQ(pads.dev, c.style);
        EXPECT_EQ(pads.last_face[0], SDL_GAMEPAD_BUTTON_LABEL_CROSS);
        EXPECT_EQ(pads.last_face[2], SDL_GAMEPAD_BUTTON_LABEL_SQUARE);
        ui_look cross = input_look("a", 1), square = input_look("x", 1);
        EXPECT_EQ(cross.icon, ICON_CROSS);
        EXPECT_EQ(cross.text, nullptr);
        EXPECT_EQ(square.icon, ICON_SQUARE);
        EXPECT_EQ(square.round, 1);

        canvas cv(260, 40);
        float w0 = 0, w1 = 0;
        cv.shot([&] {
            // With 1 as the fourth argument, hint_w draws the hint at the given point as well as
            // returning its width. This puts the two hints in separate boxes for the colour
            // counts.
            w0 = hint_w(24, &hints[0], 1, 1, 10, 20);
            w1 = hint_w(24, &hints[1], 1, 1, 140, 20);
        });
        keep(cv, c.colours ? "hint_ps4_symbols" : "hint_ps5_symbols");
        int blue = count_in(cv, 10, 0, (int)(10 + w0), 40, blueish);
        int pink = count_in(cv, 140, 0, (int)(140 + w1), 40, pinkish);
        if (c.colours) {
            EXPECT_GT(blue, 10);
            EXPECT_GT(pink, 10);
            EXPECT_EQ(count_in(cv, 140, 0, (int)(140 + w1), 40, blueish), 0); // the square is not blue
        } else {
            EXPECT_EQ(count_in(cv, 0, 0, cv.w, cv.h, coloured), 0);
        }
        SDL_CloseGamepad(pad);
        SDL_DetachVirtualJoystick(id);
    }
}

// ui_pad_style gives STYLE_XBOX with nothing attached and the style of an attached pad once one is
// there. An explicit ui_set_device overrides both.
TEST_F(PadStyles, StyleShownBeforeAnyPadWasUsed)
{
    EXPECT_EQ(ui_pad_style(), STYLE_XBOX); // nothing connected
    SDL_JoystickID ps = virtual_pad(0x054C, 0x05C4, "DualShock 4");
    ASSERT_NE(ps, 0u);
    EXPECT_EQ(ui_pad_style(), STYLE_PS4);
    ui_set_device(STYLE_SWITCH);
    EXPECT_EQ(ui_pad_style(), STYLE_SWITCH);
}

// input_look gives a cap either text (icon -1) or an icon (text null), and tells whether it is
// round. Keyboard names match without case and some are shortened. Pad names follow the current
// style, and an unknown one such as "misc2" is shown as it is.
TEST(PadFaces, LooksOfInputs)
{
    struct {
        int style; // -1 for the keyboard
        const char *name;
        const char *text;
        int icon, round;
    } cases[] = {
        {-1, "Up", nullptr, ICON_UP, 0},
        {-1, "right", nullptr, ICON_RIGHT, 0},
        {-1, "Return", "Enter", -1, 0},
        {-1, "ESCAPE", "Esc", -1, 0},
        {-1, "Delete", "Del", -1, 0},
        {-1, "Backspace", "Backspace", -1, 0},
        {-1, "Q", "Q", -1, 0},
        {STYLE_XBOX, "dpdown", nullptr, ICON_DOWN, 0},
        {STYLE_XBOX, "a", "A", -1, 1},
        {STYLE_XBOX, "back", nullptr, ICON_VIEW, 1},
        {STYLE_XBOX, "start", nullptr, ICON_MENU, 1},
        {STYLE_XBOX, "guide", "Guide", -1, 0},
        {STYLE_XBOX, "misc1", "Share", -1, 0},
        {STYLE_XBOX, "leftshoulder", "LB", -1, 0},
        {STYLE_XBOX, "righttrigger", "RT", -1, 0},
        {STYLE_XBOX, "paddle1", "P1", -1, 0},
        {STYLE_XBOX, "paddle2", "P3", -1, 0},
        {STYLE_XBOX, "touchpad", "Pad", -1, 0},
        {STYLE_XBOX, "misc2", "misc2", -1, 0},
        {STYLE_PS5, "touchpad", "Touchpad", -1, 0},
        {STYLE_PS5, "back", "Create", -1, 0},
        {STYLE_PS5, "paddle4", "L Fn", -1, 0},
        {STYLE_PS5, "b", nullptr, ICON_CIRCLE, 1},
        {STYLE_PS4, "misc1", "Misc", -1, 0},
        {STYLE_PS3, "back", "Select", -1, 0},
        {STYLE_SWITCH, "a", "B", -1, 1},
        {STYLE_SWITCH, "guide", nullptr, ICON_HOME, 1},
        {STYLE_SWITCH, "misc1", nullptr, ICON_CAPTURE, 0}, // misc's icon cap stays square
        {STYLE_SWITCH, "lefttrigger", "ZL", -1, 0},
        {STYLE_SWITCH, "touchpad", "Pad", -1, 0},
        {STYLE_GAMECUBE, "rightshoulder", "Z", -1, 0},
        {STYLE_GAMECUBE, "a", "A", -1, 1},
        {STYLE_GAMECUBE, "x", "B", -1, 1}, // A, X, B, Y: B to the west, as on the pad
        {STYLE_GAMECUBE, "b", "X", -1, 1},
        {STYLE_STEAM, "guide", "Steam", -1, 0},
        {STYLE_STEAM, "misc1", nullptr, ICON_MORE, 0},
        {STYLE_STEAM, "paddle3", "R5", -1, 0},
        {STYLE_GENERIC, "touchpad", "Pad", -1, 0},
        {STYLE_GENERIC, "leftstick", "LS", -1, 0},
        {STYLE_XBOX360, "back", "Back", -1, 0},
    };
    for (auto &c : cases) {
        // Keyboard rows leave the device as the previous row set it, because input_look's second
        // argument 0 asks for the keyboard's look anyway.
        if (c.style >= 0) ui_set_device(c.style);
        ui_look l = input_look(c.name, c.style >= 0);
        std::string what = std::to_string(c.style) + " " + c.name;
        if (c.text) EXPECT_STREQ(l.text, c.text) << what;
        else EXPECT_EQ(l.text, nullptr) << what;
        EXPECT_EQ(l.icon, c.icon) << what;
        EXPECT_EQ(l.round, c.round) << what;
    }
    // Colours come with the style's colour set only.
    ui_set_device(STYLE_XBOX);
    // colour is the full value with its top byte. A face the style's colour set does not cover,
    // such as the STYLE_GAMECUBE "b" or any STYLE_SWITCH face, gets COL_TEXT.
    EXPECT_EQ(input_look("a", 1).colour, 0xFF60C868u);
    EXPECT_EQ(input_look("y", 1).colour, 0xFF4AC8F4u);
    ui_set_device(STYLE_GAMECUBE);
    EXPECT_EQ(input_look("a", 1).colour, 0xFF9CCC5Cu);
    EXPECT_EQ(input_look("x", 1).colour, 0xFF787DF3u); // its B
    EXPECT_EQ(input_look("b", 1).colour, (Uint32)COL_TEXT); // its X
    ui_set_device(STYLE_PS3);
    EXPECT_EQ(input_look("y", 1).colour, 0xFFAECE5Eu); // triangle
    ui_set_device(STYLE_SWITCH);
    EXPECT_EQ(input_look("b", 1).colour, (Uint32)COL_TEXT);
}

// cap_box draws one cap of height s centred on y and returns its width. The cap is square for an
// arrow or one letter and wider when the text needs it. ui_cap_input_w must give the same width
// without drawing.
TEST(PadFaces, CapsPicture)
{
    canvas cv(240, 48);
    const float s = 24, y = 24;
    float wu = 0, wb = 0, wr = 0;
    cv.shot([&] {
        ui_look up = input_look("Up", 0), bs = input_look("Backspace", 0);
        wu = cap_box(8, y, s, up.text, up.icon, up.round, up.colour, 1);
        wb = cap_box(40, y, s, bs.text, bs.icon, bs.round, bs.colour, 1);
        wr = cap_box(200, y, s, "A", -1, 1, 0xFF60C868u, 1);
    });
    keep(cv, "caps");
    EXPECT_EQ(wu, s);   // an arrow cap is square
    EXPECT_GT(wb, s);   // "Backspace" is wider than tall
    EXPECT_EQ(wr, s);
    EXPECT_EQ(ui_cap_input_w(s, "Backspace", 0), wb);
    // The cap's line and its fill, on pixel edges: the box spans 12..36 in y.
    EXPECT_EQ(cv.at(8, 24), line_px);
    EXPECT_EQ(cv.at(9, 24), focus_px);
    EXPECT_EQ(cv.at(20, 12), line_px);
    EXPECT_EQ(cv.at(20, 13), focus_px);
    EXPECT_EQ(cv.at(20, 35), line_px);
    // Rows 11 and 36 lie just outside the half-open 12..36 box, so nothing is drawn there.
    EXPECT_EQ(cv.at(20, 11), 0u);
    EXPECT_EQ(cv.at(20, 36), 0u);
    // The last column inside the returned width is outline and the first one past it is untouched,
    // so the width matches the drawn box exactly.
    EXPECT_EQ(cv.at((int)(40 + wb) - 1, 24), line_px);
    EXPECT_EQ(cv.at((int)(40 + wb), 24), 0u);
    // The arrow is drawn in the text colour inside the cap; rounded corners stay dark.
    EXPECT_GT(count_in(cv, 12, 16, 28, 32, [](Uint32 p) { return r_of(p) > 200; }), 10);
    EXPECT_EQ(cv.at(8, 12), 0u);
    EXPECT_EQ(cv.at(200, 12), 0u); // the round cap's corner
    EXPECT_GT(count_in(cv, 200, 12, 224, 36, greenish), 5);
    // Nothing is lit outside x 8..224 (the round cap at 200 is 24 wide) and y 12..36.
    EXPECT_EQ(cv.lit_outside(8, 12, 224, 36), 0);
}

// The same four hints are drawn right-aligned at x 580 for the keyboard and for three pad styles.
// Each style's shoulder-cap text is checked first, so the picture is known to use that style's
// names.
TEST(PadFaces, HintBarsForKeysAndThreePadStyles)
{
    const ui_hint hints[] = {
        {"Move", IN_UPDOWN, IN_NONE},
        {"Tabs", IN_PREV, IN_NEXT},
        {"Select", IN_CONFIRM, IN_NONE},
        {"Back", IN_BACK, IN_NONE},
    };
    const float s = 22, right = 580, y = 20;
    struct {
        int device;
        const char *picture;
        const char *prev, *next;
    } cases[] = {
        {0, "hints_keys", "Q", "E"},
        {STYLE_XBOX, "hints_xbox", "LB", "RB"},
        {STYLE_PS4, "hints_ps4", "L1", "R1"},
        {STYLE_SWITCH, "hints_switch", "L", "R"},
    };
    canvas cv(600, 40);
    for (auto &c : cases) {
        ui_set_device(c.device);
        if (c.device) {
            EXPECT_STREQ(input_look("leftshoulder", 1).text, c.prev);
            EXPECT_STREQ(input_look("rightshoulder", 1).text, c.next);
        } else {
            EXPECT_STREQ(input_look("Q", 0).text, c.prev);
        }
        float total = 0;
        cv.shot([&] { total = ui_hints(right, y, s, hints, 4, 2); });
        keep(cv, c.picture);
        float sum = 0;
        for (auto &h : hints) sum += hint_w(s, &h, c.device != 0, 0, 0, 0);
        // The total is the four hint widths plus three gaps of 1.1 * s between them. With s 22 the
        // gaps add 3 * 24.2 = 72.6.
        EXPECT_FLOAT_EQ(total, sum + 3 * 1.1f * s) << c.picture;
        // The bar ends at the given x and stays on its line.
        EXPECT_EQ(cv.lit_outside((int)(right - total) - 1, (int)(y - s / 2), (int)right + 1, (int)(y + s / 2)), 0)
            << c.picture;
        // Some pixel must be lit in the last 4 columns before x 580, so the bar reaches its end
        // and does not merely stay inside it.
        EXPECT_GT(count_in(cv, (int)right - 4, 0, (int)right, cv.h, [](Uint32 p) { return p != 0; }), 0) << c.picture;
        int green = count_in(cv, 0, 0, cv.w, cv.h, greenish);
        // Only the STYLE_XBOX colour set gives green, and only STYLE_PS4 gives blue.
        if (c.device == STYLE_XBOX) {
            EXPECT_GT(green, 5);
        } else {
            EXPECT_EQ(green, 0) << c.picture;
        }
        if (c.device == STYLE_PS4) {
            EXPECT_GT(count_in(cv, 0, 0, cv.w, cv.h, blueish), 5);
        }
    }
    // The keyboard's Move hint: two square arrow caps; a pad's the same on the d-pad.
    ui_set_device(0);
    float kw = hint_w(s, &hints[0], 0, 0, 0, 0);
    float lw = ui_text_w(FACE_REGULAR, 0.56f * s, "Move");
    // Keyboard width is the label, then a 1.6 * 0.22 * s gap, then two square caps of width s with
    // 0.22 * s between them. With s 22 the part after the label is 7.744 + 22 + 4.84 + 22 =
    // 56.584.
    EXPECT_NEAR(kw, lw + 1.6f * 0.22f * s + s + 0.22f * s + s, 0.01f);
    EXPECT_FLOAT_EQ(hint_w(s, &hints[0], 1, 0, 0, 0), kw);
    // No hints draw nothing and give a width of 0.
    EXPECT_EQ(ui_hints(0, 0, s, hints, 0, 0), 0.0f);
    // A label alone, and caps alone.
    ui_hint only_label = {"Wait", IN_NONE, IN_NONE}, only_caps = {"", IN_BACK, IN_NONE};
    // A hint with no input measures as its label alone. A hint with an empty label measures as its
    // cap alone, here the keyboard's Escape cap, with no gap added.
    EXPECT_FLOAT_EQ(hint_w(s, &only_label, 0, 0, 0, 0), ui_text_w(FACE_REGULAR, 0.56f * s, "Wait"));
    EXPECT_FLOAT_EQ(hint_w(s, &only_caps, 0, 0, 0, 0), ui_cap_input_w(s, "Escape", 0));
}
