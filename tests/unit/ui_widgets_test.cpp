// The tab strip, the settings rows and the description panel, checked by the
// pixels they leave on SDL's software renderer and by the hit tests against
// their last draw. With CORVA_TEST_PICTURES naming a folder, the pictures are
// saved there as BMP files to be looked at.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <limits>
#include <string>
#include <vector>
#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "ui/palette.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"
#include "ui_canvas.h"

namespace {

// The rightmost x in [x0, x1) x [y0, y1) of the last shot whose pixel is
// this colour (any lit pixel for colour 0); -1 when none is.
int rightmost(const canvas &cv, int x0, int y0, int x1, int y1, Uint32 colour)
{
    int most = -1;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (colour ? cv.at(x, y) == rgb(colour) : cv.at(x, y) != 0) most = SDL_max(most, x);
    return most;
}

// Runs of a colour along one pixel row, from x0 to x1.
int runs(const canvas &cv, int y, int x0, int x1, Uint32 colour)
{
    int n = 0;
    bool in = false;
    for (int x = x0; x < x1; x++) {
        bool on = cv.at(x, y) == rgb(colour);
        n += on && !in;
        in = on;
    }
    return n;
}

const char *const tab_names[] = {"Game", "Cards", "Picture", "Sound", "Gamepad", "Keyboard 1", "Keyboard 2"};

// One row of the list at (30, 9), 540 wide, 42 high; its value controls end at 555.3.
const float RX = 30, RY = 9, RW = 540, RH = 42, RIGHT = RX + RW - 0.35f * RH, CY = RY + RH / 2;

void one_row(const ui_row &row, bool focused)
{
    ui_rows(RX, RY, RW, RH, RH, &row, 1, focused ? 0 : -1, 0);
}

ui_row text_row(const char *label) { return ui_row{label, ROW_TEXT, "", 0, 0, 0, 0, 0, 0, 0, 0}; }

struct device_guard {
    explicit device_guard(int d)
    {
        ui_pads_reset();
        ui_set_device(d);
    }
    ~device_guard() { ui_pads_reset(); }
};

} // namespace

TEST(UiWidgets, TabStripShowsTheShoulderHintsOfTheDevice)
{
    canvas cv(960, 80);
    const float x = 40, y = 20, w = 880, h = 42, ch = 0.62f * h, cy = y + h / 2;
    struct {
        int device;
        const char *left, *right, *name;
    } cases[] = {
        {STYLE_KEYS, "Q", "E", "tabs_keys"},
        {STYLE_XBOX, "LB", "RB", "tabs_xbox"},
        {STYLE_PS5, "L1", "R1", "tabs_ps5"},
        {STYLE_PS4, "L1", "R1", "tabs_ps4"},
    };
    for (auto &c : cases) {
        device_guard guard(c.device);
        cv.shot([&] { ui_tabs(x, y, w, h, tab_names, 7, 2); });
        keep(cv, c.name);
        float lw = cap_box(0, 0, ch, c.left, -1, 0, COL_TEXT, 0);
        float rw = cap_box(0, 0, ch, c.right, -1, 0, COL_TEXT, 0);
        EXPECT_FLOAT_EQ(widgets.last_tabs.left_hint_end, x + lw) << c.name;
        EXPECT_FLOAT_EQ(widgets.last_tabs.right_hint_start, x + w - rw) << c.name;
        auto left = crop(cv, (int)x, (int)y, (int)(x + lw) + 1, (int)(y + h));
        auto right = crop(cv, (int)(x + w - rw) - 1, (int)y, (int)(x + w), (int)(y + h));
        // The same caps drawn by themselves: the strip shows exactly these texts.
        cv.shot([&] {
            cap_box(x, cy, ch, c.left, -1, 0, COL_TEXT, 1);
            cap_box(x + w - rw, cy, ch, c.right, -1, 0, COL_TEXT, 1);
        });
        EXPECT_EQ(left, crop(cv, (int)x, (int)y, (int)(x + lw) + 1, (int)(y + h))) << c.name;
        EXPECT_EQ(right, crop(cv, (int)(x + w - rw) - 1, (int)y, (int)(x + w), (int)(y + h))) << c.name;
    }

    // The group is centred; the selected tab alone is on the accent, in dark text.
    device_guard guard(STYLE_KEYS);
    cv.shot([&] { ui_tabs(x, y, w, h, tab_names, 7, 2); });
    ASSERT_EQ(widgets.last_tabs.count, 7);
    EXPECT_NEAR(widgets.last_tabs.edges[0] - x, x + w - widgets.last_tabs.edges[7], 0.01f);
    EXPECT_NEAR(widgets.last_tabs.edges[1] - widgets.last_tabs.edges[0], ui_text_w(FACE_MEDIUM, 0.4f * h, "Game") + 1.1f * h, 0.01f);
    for (int i = 0; i < 7; i++) {
        float a = widgets.last_tabs.edges[i], b = widgets.last_tabs.edges[i + 1];
        int accent = count(cv, a + 1, y, b - 1, y + h, COL_ACCENT);
        int dark = count(cv, a + 1, y, b - 1, y + h, COL_ON_ACCENT);
        int muted = count(cv, a + 1, y, b - 1, y + h, COL_TEXT2);
        if (i == 2) {
            EXPECT_GT(accent, 0.6f * (b - a) * 0.72f * h);
            EXPECT_GT(dark, 0);
            EXPECT_EQ(muted, 0);
        } else {
            EXPECT_EQ(accent, 0) << i;
            EXPECT_EQ(dark, 0) << i;
            EXPECT_GT(muted, 0) << i;
        }
    }
    // The pill spans 0.72 h from y + 0.14 h.
    float mid = (widgets.last_tabs.edges[2] + widgets.last_tabs.edges[3]) / 2;
    EXPECT_EQ(count(cv, mid - 30, y, mid + 30, y + 5, COL_ACCENT), 0);
    EXPECT_EQ(count(cv, mid - 30, y + 37, mid + 30, y + h, COL_ACCENT), 0);
    EXPECT_EQ(cv.at((int)widgets.last_tabs.edges[2] + 3, (int)cy), rgb(COL_ACCENT));
}

TEST(UiWidgets, TabHitsAnswerForTheLastDraw)
{
    canvas cv(960, 80);
    device_guard guard(STYLE_KEYS);
    const float x = 40, y = 20, w = 880, h = 42;
    cv.shot([&] { ui_tabs(x, y, w, h, tab_names, 7, 0); });
    const ui_tabs_geom g = widgets.last_tabs;
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(ui_tabs_hit((g.edges[i] + g.edges[i + 1]) / 2, y + h / 2), i);
        EXPECT_EQ(ui_tabs_hit(g.edges[i], y), i);
        EXPECT_EQ(ui_tabs_hit(g.edges[i + 1] - 0.01f, y + h - 0.01f), i);
    }
    struct {
        float x, y;
        int want;
    } cases[] = {
        {x, y + 5, -2},                      // the left hint
        {g.left_hint_end - 0.01f, y + 5, -2},
        {g.right_hint_start, y + 5, -3},     // the right hint
        {x + w - 0.01f, y + h - 0.01f, -3},
        {x - 0.01f, y + 5, -1},              // outside the strip
        {x + w, y + 5, -1},
        {x + w / 2, y - 0.01f, -1},
        {x + w / 2, y + h, -1},
        {(g.left_hint_end + g.edges[0]) / 2, y + 5, -1}, // between the hint and the tabs
        {(g.edges[7] + g.right_hint_start) / 2, y + 5, -1},
    };
    for (auto &c : cases) EXPECT_EQ(ui_tabs_hit(c.x, c.y), c.want) << c.x << "," << c.y;

    // A second strip elsewhere: the hits follow the last draw.
    cv.shot([&] { ui_tabs(100, 50, 400, 30, tab_names, 3, 0); });
    EXPECT_EQ(ui_tabs_hit((g.edges[5] + g.edges[6]) / 2, y + h / 2), -1);
    EXPECT_EQ(ui_tabs_hit((widgets.last_tabs.edges[1] + widgets.last_tabs.edges[2]) / 2, 65), 1);

    // Tabs past the eighth are drawn but cannot be hit.
    const char *const many[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    cv.shot([&] { ui_tabs(x, y, w, h, many, 10, 0); });
    EXPECT_EQ(widgets.last_tabs.count, 8);
    float tab_w = ui_text_w(FACE_MEDIUM, 0.4f * h, "9") + 1.1f * h;
    float ninth = widgets.last_tabs.edges[8] + tab_w / 2;
    EXPECT_GT(count(cv, widgets.last_tabs.edges[8], y, widgets.last_tabs.edges[8] + tab_w, y + h, COL_TEXT2), 0);
    EXPECT_EQ(ui_tabs_hit(ninth, y + h / 2), -1);
    EXPECT_EQ(ui_tabs_hit(widgets.last_tabs.edges[8] - 1, y + h / 2), 7);

    // A strip too narrow for its tabs: the hints still win over the tabs under them.
    cv.shot([&] { ui_tabs(x, y, 300, h, tab_names, 7, 0); });
    ASSERT_LT(widgets.last_tabs.edges[0], x);
    EXPECT_EQ(ui_tabs_hit(x + 2, y + 5), -2);
    EXPECT_EQ(ui_tabs_hit(x + 298, y + 5), -3);
}

TEST(UiWidgets, RowsScrollToShowTheFocusedRow)
{
    canvas cv(600, 400);
    std::vector<ui_row> rows(20, text_row("row"));
    struct {
        float h;
        int count, focus, first, want, visible;
    } cases[] = {
        {336, 20, 8, 0, 1, 8},    // focus moved from row 7 to row 8
        {336, 20, 7, 0, 0, 8},
        {336, 20, 0, 1, 0, 8},    // focus back to row 0
        {336, 20, 19, 0, 12, 8},
        {336, 20, 5, 15, 5, 8},
        {336, 20, 10, 6, 6, 8},   // already in view: stays
        {336, 5, 2, 3, 0, 8},     // an earlier, longer list's position
        {336, 20, -1, 30, 0, 8},  // no focus: the top
        {336, 0, 0, 4, 0, 8},
        {268, 20, 10, 0, 5, 6},
        {20, 20, 3, 0, 3, 1},     // less than one row high: one row shows
        {41.9f, 20, 0, 0, 0, 1},
        {84, 20, 5, 0, 4, 2},
    };
    for (auto &c : cases) {
        cv.shot([&] { ui_rows(30, 20, 540, c.h, 42, rows.data(), c.count, c.focus, c.first); });
        EXPECT_EQ(ui_rows_first(c.first, c.focus, c.count, ui_rows_visible(c.h, 42)), c.want)
            << c.h << " " << c.count << " " << c.focus << " " << c.first;
        EXPECT_EQ(widgets.last_rows.first, c.want) << "the drawing shows the same";
        EXPECT_EQ(widgets.last_rows.visible, c.visible);
        EXPECT_EQ(widgets.last_rows.count, c.count);
    }
}

TEST(UiWidgets, RowHitsAnswerForTheLastDrawScrolledOrNot)
{
    canvas cv(600, 400);
    std::vector<ui_row> rows(20, text_row("row"));
    const float x = 40, y = 20, w = 540, h = 336, rh = 42;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    int first = 0;
    cv.shot([&] { ui_rows(x, y, w, h, rh, rows.data(), 20, 0, first); });
    first = widgets.last_rows.first;
    struct {
        float x, y;
        int want;
    } plain[] = {
        {x, y, 0}, {x + w - 0.01f, y + rh - 0.01f, 0}, {x + 100, y + rh, 1}, {x + 100, y + 7 * rh + 41, 7},
        {x + 100, y + 8 * rh, -1}, {x - 0.01f, y + 5, -1}, {x + w, y + 5, -1}, {x + 100, y - 0.01f, -1},
        {x + 100, y - 20, -1},
        // points that are no numbers or lie far off hit nothing (and are never cast to a row)
        {nan, y + 5, -1}, {x + 100, nan, -1}, {x + 100, inf, -1}, {x + 100, 1e30f, -1},
        {-inf, y + 5, -1},
    };
    for (auto &c : plain) EXPECT_EQ(ui_rows_hit(c.x, c.y), c.want) << c.x << "," << c.y;

    // Scrolled to row 12: the top row on screen is row 5, and the focused row is drawn there.
    cv.shot([&] { ui_rows(x, y, w, h, rh, rows.data(), 20, 12, first); });
    first = widgets.last_rows.first;
    keep(cv, "rows_scrolled");
    ASSERT_EQ(first, 5);
    struct {
        float y;
        int want;
    } scrolled[] = {{y + 1, 5}, {y + 7 * rh + 1, 12}, {y + 8 * rh + 1, -1}, {y + 3.5f * rh, 8}};
    for (auto &c : scrolled) EXPECT_EQ(ui_rows_hit(x + 200, c.y), c.want) << c.y;
    EXPECT_EQ(cv.at((int)(x + w / 2), (int)(y + 7 * rh + 4)), rgb(COL_BUTTON));
    EXPECT_EQ(cv.at((int)(x + w / 2), (int)(y + 6 * rh + 4)), 0u);
    // The marks say there is more above and below.
    EXPECT_GT(count(cv, x + w - 20, y - 12, x + w, y + 1, COL_DIM), 0);
    EXPECT_GT(count(cv, x + w - 20, y + h, x + w, y + h + 12, COL_DIM), 0);

    // At the bottom only the upper mark; at the top only the lower one.
    cv.shot([&] { ui_rows(x, y, w, h, rh, rows.data(), 20, 19, first); });
    first = widgets.last_rows.first;
    EXPECT_EQ(ui_rows_hit(x + 200, y + 7 * rh + 1), 19);
    EXPECT_GT(count(cv, x + w - 20, y - 12, x + w, y + 1, COL_DIM), 0);
    EXPECT_EQ(lit_in(cv, 0, y + h, cv.w, cv.h), 0);
    cv.shot([&] { ui_rows(x, y, w, h, rh, rows.data(), 20, 0, first); });
    first = widgets.last_rows.first;
    EXPECT_EQ(lit_in(cv, 0, 0, cv.w, y), 0);
    EXPECT_GT(count(cv, x + w - 20, y + h, x + w, y + h + 12, COL_DIM), 0);

    // A short list: below its last row nothing is hit, and nothing drawn.
    cv.shot([&] { ui_rows(x, y, w, h, rh, rows.data(), 3, 1, first); });
    first = widgets.last_rows.first;
    EXPECT_EQ(ui_rows_hit(x + 200, y + 2 * rh + 1), 2);
    EXPECT_EQ(ui_rows_hit(x + 200, y + 3 * rh + 1), -1);
    EXPECT_EQ(lit_in(cv, 0, y + 3 * rh, cv.w, cv.h), 0);
}

// Which half of a value a point is on comes from where the arrows were drawn:
// the page steps the value down on the left one's half, up on the right one's.
TEST(UiWidgets, RowsHitSaysWhichHalfOfTheValue)
{
    canvas cv(960, 600);
    ui_row row{"Display", ROW_CHOICE, "Auto", 0, 0, 0, 0, 0, 0, 0, 0};
    cv.shot([&] { ui_rows(40, 164, 540, 336, 42, &row, 1, -1, 0); });
    const int mid = 185; // the row's middle
    int left = -1, right = rightmost(cv, 300, mid - 4, 580, mid + 5, 0);
    for (int x = 300; x < 580 && left < 0; x++)
        for (int y = mid - 4; y <= mid + 4; y++)
            if (cv.at(x, y) != 0) left = x;
    ASSERT_GT(left, 300);
    ASSERT_GT(right, left + 100);
    struct {
        float x;
        int part;
    } cases[] = {
        {(float)left + 1, ROW_HIT_LOWER},  {(float)(left + right) / 2 - 8, ROW_HIT_LOWER},
        {(float)right - 1, ROW_HIT_HIGHER}, {(float)(left + right) / 2 + 8, ROW_HIT_HIGHER},
        {100, ROW_HIT_ROW},                 {(float)left - 12, ROW_HIT_ROW},
        {(float)right + 12, ROW_HIT_ROW},
    };
    for (auto &c : cases) {
        int part = -1;
        EXPECT_EQ(ui_rows_hit(c.x, (float)mid, &part), 0) << c.x;
        EXPECT_EQ(part, c.part) << c.x << " (arrows drawn from " << left << " to " << right << ")";
    }
    int part = -1;
    EXPECT_EQ(ui_rows_hit((float)left + 1, 164 + 42 + 5, &part), -1); // below the only row
    EXPECT_EQ(part, ROW_HIT_ROW);
}

TEST(UiWidgets, LabelsFocusAndRowsOfNoKnownKind)
{
    canvas cv(600, 60);
    const char *label = "Latency optimization for the network game and the rest";
    ui_row row{label, 99, "unused", 1, 50, 1, 0, 0, 0, 1, 3};
    cv.shot([&] { one_row(row, false); });
    keep(cv, "row_other_kind");
    // Only the label, cut to half the width.
    EXPECT_GT(count(cv, RX, RY, RX + RW, RY + RH, COL_TEXT), 0);
    EXPECT_EQ(lit_in(cv, RX + 0.4f * RH + 0.5f * RW + 1, 0, cv.w, cv.h), 0);
    EXPECT_EQ(lit_in(cv, 0, 0, RX + 0.4f * RH - 1, cv.h), 0);

    cv.shot([&] { one_row(row, true); });
    EXPECT_EQ(cv.at((int)(RX + RW / 2), (int)RY + 3), rgb(COL_BUTTON));
    EXPECT_EQ(cv.at((int)(RX + RW / 2), (int)RY + 1), 0u);
    EXPECT_EQ(cv.at((int)(RX + RW / 2), (int)(RY + RH - 1)), 0u);
    EXPECT_EQ(cv.at((int)RX + 1, (int)CY), rgb(COL_ACCENT));
    EXPECT_NE(cv.at((int)RX + 4, (int)CY), rgb(COL_ACCENT));

    struct {
        int warn, disabled;
        Uint32 colour;
    } looks[] = {{0, 0, COL_TEXT}, {1, 0, COL_BAD}, {1, 1, COL_DIM}, {0, 1, COL_DIM}};
    for (auto &l : looks) {
        ui_row r = text_row("Credits");
        r.warn = l.warn;
        r.disabled = l.disabled;
        cv.shot([&] { one_row(r, false); });
        EXPECT_GT(count(cv, RX, RY, RX + RW / 2, RY + RH, l.colour), 0) << l.warn << l.disabled;
        for (Uint32 other : {COL_TEXT, COL_BAD, COL_DIM})
            if (other != l.colour) {
                EXPECT_EQ(count(cv, RX, RY, RX + RW / 2, RY + RH, other), 0);
            }
    }
}

TEST(UiWidgets, ActionAndChoiceRows)
{
    canvas cv(600, 60);
    struct {
        bool focused;
        int disabled;
        Uint32 mark;
    } marks[] = {{false, 0, COL_DIM}, {true, 0, COL_ACCENT}, {true, 1, COL_LINE}};
    for (auto &m : marks) {
        ui_row r{"Test menu", ROW_ACTION, nullptr, 0, 0, 0, 0, m.disabled, 0, 0, 0};
        cv.shot([&] { one_row(r, m.focused); });
        float cx = RIGHT - 0.2f * RH;
        EXPECT_GT(count(cv, cx - 10, CY - 10, cx + 10, CY + 10, m.mark), 3);
        EXPECT_EQ(lit_in(cv, RX + RW / 2 + 40, 0, cx - 10, cv.h) - count(cv, RX + RW / 2 + 40, 0, cx - 10, cv.h, COL_BUTTON), 0);
    }

    // The value is centred between the arrows; a bit of ends dims that arrow.
    float a = SDL_min(0.42f * RW, 5.6f * RH), lx = RIGHT - a + 0.17f * RH, rx = RIGHT - 0.17f * RH;
    struct {
        Uint8 ends;
        Uint32 left, right;
    } ends[] = {{0, COL_ACCENT, COL_ACCENT}, {1, COL_LINE, COL_ACCENT}, {2, COL_ACCENT, COL_LINE}, {3, COL_LINE, COL_LINE}};
    for (auto &e : ends) {
        ui_row r{"Region", ROW_CHOICE, "Export", 0, 0, 0, 0, 0, 0, 0, e.ends};
        cv.shot([&] { one_row(r, true); });
        if (e.ends == 1) keep(cv, "row_choice");
        EXPECT_GT(count(cv, lx - 8, CY - 8, lx + 8, CY + 8, e.left), 3) << (int)e.ends;
        EXPECT_GT(count(cv, rx - 8, CY - 8, rx + 8, CY + 8, e.right), 3) << (int)e.ends;
    }
    ui_row r{"Region", ROW_CHOICE, "Export", 0, 0, 1, 0, 0, 0, 0, 0};
    cv.shot([&] { one_row(r, false); });
    int lo = cv.w, hi = -1;
    for (int y = (int)RY; y < (int)(RY + RH); y++)
        for (int x = (int)(lx + 8); x < (int)(rx - 8); x++)
            if (cv.at(x, y) == rgb(COL_TEXT)) lo = SDL_min(lo, x), hi = SDL_max(hi, x);
    ASSERT_GE(hi, lo);
    EXPECT_NEAR((lo + hi + 1) / 2.0f, RIGHT - a / 2, 1.5f);
    // The note's dot left of the area.
    float dx = RIGHT - a - 0.25f * RH;
    EXPECT_GT(count(cv, dx - 8, CY - 8, dx + 8, CY + 8, COL_ACCENT), 3);
    EXPECT_EQ(count(cv, dx + 8, 0, cv.w, cv.h, COL_ACCENT), 0);
}

TEST(UiWidgets, SwitchRows)
{
    canvas cv(600, 60);
    const float sw = 2.9f * RH, sx = RIGHT - sw, half = sw / 2;
    struct {
        int on, disabled;
        bool focused;
        Uint32 knob, word;
    } cases[] = {
        {1, 0, false, COL_FOCUS, COL_TEXT},
        {0, 0, false, COL_FOCUS, COL_TEXT},
        {1, 0, true, COL_ACCENT, COL_ON_ACCENT},
        {0, 0, true, COL_ACCENT, COL_ON_ACCENT},
        {1, 1, true, COL_LINE, COL_TEXT2},
    };
    for (auto &c : cases) {
        ui_row r{"Fullscreen", ROW_SWITCH, nullptr, c.on, 0, 0, 0, c.disabled, 0, 0, 0};
        cv.shot([&] { one_row(r, c.focused); });
        if (c.on && c.focused && !c.disabled) keep(cv, "row_switch");
        float knob_x = c.on ? sx + half : sx, other_x = c.on ? sx : sx + half;
        EXPECT_EQ(cv.at((int)(knob_x + 6), (int)CY), rgb(c.knob)) << c.on << c.focused;
        EXPECT_EQ(cv.at((int)(other_x + 6), (int)CY), rgb(COL_WELL)) << c.on << c.focused;
        // The border of the switch.
        EXPECT_EQ(cv.at((int)(sx + sw / 4), (int)SDL_roundf(CY - 0.31f * RH)), rgb(COL_LINE));
        EXPECT_GT(count(cv, knob_x, CY - 8, knob_x + half, CY + 8, c.word), 3);
        EXPECT_GT(count(cv, other_x, CY - 8, other_x + half, CY + 8, COL_DIM), 3);
        EXPECT_EQ(count(cv, other_x, CY - 8, other_x + half, CY + 8, c.word), 0);
    }
    ui_row r{"Fullscreen", ROW_SWITCH, nullptr, 1, 0, 1, 0, 0, 0, 0, 0};
    cv.shot([&] { one_row(r, false); });
    EXPECT_GT(count(cv, sx - 0.25f * RH - 8, CY - 8, sx - 0.25f * RH + 8, CY + 8, COL_ACCENT), 3);
}

TEST(UiWidgets, PercentRows)
{
    canvas cv(600, 60);
    float l = ui_text_w(FACE_MEDIUM, 0.37f * RH, "100%") + 4;
    float bw = 3.6f * RH, bx = RIGHT - l - 0.3f * RH - bw;
    struct {
        int percent, disabled;
        bool focused;
        Uint32 fill;
        float fill_w;
        const char *text;
    } cases[] = {
        {0, 0, true, COL_ACCENT, 0, "0%"},
        {1, 0, false, COL_TEXT2, 0.14f * RH, "1%"},
        {50, 0, true, COL_ACCENT, bw / 2, "50%"},
        {50, 0, false, COL_TEXT2, bw / 2, "50%"},
        {100, 0, false, COL_TEXT2, bw, "100%"},
        {50, 1, true, COL_ACCENT, 0, "-"},
    };
    for (auto &c : cases) {
        ui_row r{"Volume", ROW_PERCENT, nullptr, 0, c.percent, 0, 0, c.disabled, 0, 0, 0};
        cv.shot([&] { one_row(r, c.focused); });
        if (c.percent == 50 && c.focused && !c.disabled) keep(cv, "row_percent");
        int lit_fill = count(cv, bx, CY - 4, bx + bw + 1, CY + 4, c.fill);
        if (c.fill_w == 0) {
            EXPECT_EQ(lit_fill, 0) << c.percent;
            EXPECT_EQ(cv.at((int)(bx + 3), (int)CY), rgb(COL_LINE));
        } else {
            // Along the bar's middle line the fill ends where it should.
            int end = -1;
            for (int x = (int)bx; x < (int)(bx + bw) + 1; x++)
                if (cv.at(x, (int)CY) == rgb(c.fill)) end = x;
            EXPECT_NEAR((float)end + 1, bx + c.fill_w, 1.5f) << c.percent;
        }
        // The text: the percentage in its own column, right-aligned.
        Uint32 tc = c.disabled ? COL_DIM : COL_TEXT;
        int lo = cv.w, hi = -1;
        for (int y = (int)RY; y < (int)(RY + RH); y++)
            for (int x = (int)(bx + bw) + 1; x < cv.w; x++)
                if ((cv.at(x, y) & 0xFF) > 0x50) lo = SDL_min(lo, x), hi = SDL_max(hi, x); // text, not the background
        EXPECT_GT(count(cv, bx + bw + 1, RY, cv.w, RY + RH, tc), 0) << c.text;
        EXPECT_LE(hi, RIGHT) << c.text;
        EXPECT_GT(hi, RIGHT - 4) << c.text;
        EXPECT_NEAR(hi - lo + 1, ui_text_w(FACE_MEDIUM, 0.37f * RH, c.text), 3) << c.text;
        EXPECT_GE(lo, RIGHT - l) << c.text;
    }
}

TEST(UiWidgets, BindingRowsDrawTheirCapsRightToLeft)
{
    canvas cv(600, 60);
    device_guard guard(STYLE_KEYS);
    const float ch = 0.58f * RH, scan = CY - ch / 2 + 3; // inside the caps, above their texts
    auto caps = [&](const char *value, int kind) {
        ui_row r{"Punch", kind, value, 0, 0, 0, 0, 0, 0, 0, 0};
        cv.shot([&] { one_row(r, false); });
        return runs(cv, (int)scan, (int)(RX + RW / 2), cv.w, COL_FOCUS);
    };
    // The row's name and the caps, last first, placed by hand from the right edge.
    auto placed_by_hand = [&](std::initializer_list<const char *> right_to_left, int pad) {
        cv.shot([&] {
            ui_text_in(FACE_REGULAR, 0.39f * RH, RX + 0.4f * RH, CY, 0.5f * RW, ALIGN_LEFT, false, COL_TEXT, "Punch");
            float end = RIGHT;
            for (const char *name : right_to_left) {
                float w = ui_cap_input_w(ch, name, pad);
                ui_look look = input_look(name, pad);
                cap_box(end - w, CY, ch, look.text, look.icon, look.round, look.colour, 1);
                end -= w + 0.3f * ch;
            }
        });
    };
    struct {
        const char *value, *same_as;
        int caps;
    } cases[] = {
        {"A, -, , B", "A,B", 2},
        {"  A,B,", "A,B", 2},
        {"1,2,3,4,5,6,7,8,9,10", "1,2,3,4,5,6,7,8", 8},
        {"-", nullptr, 0},
        {"", nullptr, 0},
        {nullptr, nullptr, 0},
        {" , ,-", nullptr, 0},
    };
    for (auto &c : cases) {
        EXPECT_EQ(caps(c.value, ROW_KEYS), c.caps) << (c.value ? c.value : "(none)");
        auto px = cv.px;
        if (c.same_as) {
            caps(c.same_as, ROW_KEYS);
            EXPECT_EQ(px, cv.px) << c.value;
        }
        // "Not set" in the dim colour when nothing is bound.
        EXPECT_EQ(count(cv, RX + 0.45f * RW, RY, cv.w, RY + RH, COL_DIM) > 0, c.caps == 0) << (c.value ? c.value : "");
    }

    // The caps where they belong: the last ends at the right edge, each earlier
    // one 0.3 of a cap's height before the next.
    caps("Left,Backspace,X", ROW_KEYS);
    keep(cv, "row_keys");
    auto row_px = cv.px;
    placed_by_hand({"X", "Backspace", "Left"}, 0);
    EXPECT_EQ(row_px, cv.px);

    // Pad bindings use the pad's caps.
    {
        device_guard xbox(STYLE_XBOX);
        EXPECT_EQ(caps("a,leftshoulder,lefttrigger", ROW_PAD), 3);
        keep(cv, "row_pad");
        row_px = cv.px;
        placed_by_hand({"lefttrigger", "leftshoulder", "a"}, 1);
        EXPECT_EQ(row_px, cv.px);
    }

    // Waiting for an input: the prompt in the accent, no caps.
    for (int kind : {ROW_PAD, ROW_KEYS}) {
        ui_row r{"Punch", kind, "A,B", 0, 0, 0, 0, 0, 1, 0, 0};
        cv.shot([&] { one_row(r, true); });
        if (kind == ROW_KEYS) keep(cv, "row_capturing");
        EXPECT_EQ(runs(cv, (int)scan, (int)(RX + RW / 2), cv.w, COL_FOCUS), 0);
        EXPECT_GT(count(cv, RX + RW / 2, RY, RIGHT + 1, RY + RH, COL_ACCENT), 10);
        int right = rightmost(cv, (int)(RX + RW / 2), (int)RY, cv.w, (int)(RY + RH), COL_ACCENT);
        EXPECT_LE(right, RIGHT) << kind;
        EXPECT_GT(right, RIGHT - 9) << kind; // the ellipsis stands back a little
    }
}

TEST(UiWidgets, TextRows)
{
    canvas cv(600, 60);
    for (int strong : {0, 1}) {
        ui_row r{"cardname", ROW_TEXT, "Player 1", 0, 0, 0, 0, 0, 0, strong, 0};
        cv.shot([&] { one_row(r, false); });
        Uint32 want = strong ? COL_TEXT : COL_TEXT2, not_want = strong ? COL_TEXT2 : COL_TEXT;
        EXPECT_GT(count(cv, RX + 0.45f * RW, RY, cv.w, RY + RH, want), 0) << strong;
        EXPECT_EQ(count(cv, RX + 0.45f * RW, RY, cv.w, RY + RH, not_want), 0) << strong;
        int right = rightmost(cv, 0, 0, cv.w, cv.h, 0);
        EXPECT_LE(right, RIGHT) << strong;
        EXPECT_GT(right, RIGHT - 6) << strong;
    }
}

TEST(UiWidgets, AboutPanel)
{
    canvas cv(400, 400);
    const float x = 20, y = 20, w = 316, h = 336;
    // Only a note: the panel, the mark and the note at y + 32.
    cv.shot([&] { ui_about(x, y, w, h, nullptr, "", "Cards are off (the Game tab): the game uses none."); });
    keep(cv, "about_note");
    EXPECT_EQ(cv.at((int)(x + w / 2), (int)(y + h - 20)), rgb(COL_PANEL));
    EXPECT_EQ(cv.at((int)x, (int)y), 0u); // the corner is round
    EXPECT_EQ(cv.lit_outside((int)x, (int)y, (int)(x + w), (int)(y + h)), 0);
    EXPECT_GT(count(cv, x + 19, y + 25, x + 33, y + 39, COL_ACCENT), 10);
    EXPECT_GT(count(cv, x + 40, y + 24, x + w, y + 40, COL_ACCENT), 10);
    EXPECT_EQ(count(cv, x, y, x + w, y + 24, COL_ACCENT), 0);
    EXPECT_GT(count(cv, x, y + 50, x + w, y + 66, COL_ACCENT), 0); // a second line, 22 below
    EXPECT_EQ(count(cv, x, y + 68, x + w, y + h, COL_ACCENT), 0);

    // Title, a body of two lines and a note under them.
    const char *body = "Player 1's keys and a few more words that make it run on.";
    ASSERT_EQ(ui_wrap_lines(FACE_REGULAR, 15.5f, w - 44, body), 2);
    cv.shot([&] { ui_about(x, y, w, h, "Punch", body, "Press the key for it."); });
    keep(cv, "about_full");
    EXPECT_GT(count(cv, x + 22, y + 24, x + w, y + 40, COL_TEXT), 0);
    EXPECT_GT(count(cv, x + 22, y + 62, x + w, y + 78, COL_TEXT2), 0);
    EXPECT_GT(count(cv, x + 22, y + 85, x + w, y + 101, COL_TEXT2), 0);
    float note_y = y + 32 + 38 + 2 * 23 + 12;
    EXPECT_EQ(count(cv, x, y, x + w, note_y - 9, COL_ACCENT), 0);
    EXPECT_GT(count(cv, x + 19, note_y - 7, x + 33, note_y + 7, COL_ACCENT), 10);
    EXPECT_GT(count(cv, x + 40, note_y - 8, x + w, note_y + 8, COL_ACCENT), 10);

    // A title too long for the panel is cut inside it.
    cv.shot([&] { ui_about(x, y, w, 60, "A title much too long to fit into the panel at all, by far", nullptr, nullptr); });
    int right = rightmost(cv, 0, (int)y + 20, cv.w, (int)y + 44, COL_TEXT);
    EXPECT_LE(right, x + w - 22);
    EXPECT_GT(right, x + w - 60);
}
