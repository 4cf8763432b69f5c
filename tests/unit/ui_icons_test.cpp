// The icons: their shapes, sizes, placement and cache, checked by what they
// draw on SDL's software renderer.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <vector>
#include "ui/icons.h"
#include "ui/text.h"
#include "ui_canvas.h"

namespace {

// Opaque white; the shots' px keeps only its low 24 bits, so a fully covered pixel reads 0xFFFFFF.
const Uint32 white = 0xFFFFFFFF;

} // namespace

TEST(UiIcons, SizesInPixelsAndTheCache)
{
    canvas cv(64, 64);
    cv.shot([&] { ui_icon(ICON_CAPTURE, 20, 20, 2, white); }); // at least 4 pixels
    ASSERT_EQ(ui_icons.nicons, 1);
    EXPECT_EQ(ui_icons.icons[0].px, 4);
    float tw, th;
    ASSERT_TRUE(SDL_GetTextureSize(ui_icons.icons[0].texture, &tw, &th));
    EXPECT_EQ((int)tw, 4);
    EXPECT_EQ((int)th, 4);
    EXPECT_GT(cv.lit(), 0);
    // The 4-pixel box centred on (20, 20) spans [18, 22) both ways, since 20 - 2 = 18.
    EXPECT_EQ(cv.lit_outside(18, 18, 22, 22), 0);

    // An odd size: the box starts at round(centre - 4.5), 36 for both centres.
    cv.shot([&] { ui_icon(ICON_CAPTURE, 40, 40, 9, white); });
    // Copied before the next shot overwrites px; 40.6 - 4.5 = 36.1 and 40.4 - 4.5 = 35.9 both
    // round to 36, so the two pictures must match.
    auto centred = cv.px;
    cv.shot([&] { ui_icon(ICON_CAPTURE, 40.6f, 40.4f, 9, white); });
    EXPECT_EQ(cv.px, centred);
    // The 9-pixel box is [36, 45), as 36 + 9 = 45.
    EXPECT_EQ(cv.lit_outside(36, 36, 45, 45), 0);

    // The two capture sizes made two entries; 14 and 14.4 both round to 14 pixels, so the second
    // call reuses the third entry.
    ui_icon(ICON_MENU, 30, 30, 14, white);
    ui_icon(ICON_MENU, 30, 30, 14.4f, white);
    EXPECT_EQ(ui_icons.nicons, 3);
    // 14.6 rounds to 15 pixels, a new pair, appended fourth.
    ui_icon(ICON_MENU, 30, 30, 14.6f, white);
    EXPECT_EQ(ui_icons.nicons, 4);
    EXPECT_EQ(ui_icons.icons[3].px, 15);
    ui_fit(32, 32, 64, 64); // scale 2: size 7 is 14 pixels again
    ui_icon(ICON_MENU, 15, 15, 7, white);
    // Still four: entries are matched by pixel size, so 7 at scale 2 finds the 14-pixel menu.
    EXPECT_EQ(ui_icons.nicons, 4);

    // One texture serves every colour.
    ui_fit(64, 64, 64, 64);
    // Pixels read as 0xAABBGGRR, so 0xFF0000FF is red and 0xFFFF0000 is blue.
    cv.shot([&] {
        ui_icon(ICON_CHECK, 16, 32, 24, 0xFF0000FF);
        ui_icon(ICON_CHECK, 48, 32, 24, 0xFFFF0000);
    });
    // Only one entry more for two colours: colour is not part of what the cache matches.
    EXPECT_EQ(ui_icons.nicons, 5);
    bool red = false, blue = false;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            Uint32 p = cv.at(x, y);
            if (!p) continue;
            if (x < 32) {
                // Left half: green and blue bytes must be zero.
                EXPECT_EQ(p & 0xFFFF00, 0u);
                red = true;
            } else {
                // Right half: red and green bytes must be zero.
                EXPECT_EQ(p & 0x00FFFF, 0u);
                blue = true;
            }
        }
    // Both halves must have lit, or the checks above would pass on an empty picture.
    EXPECT_TRUE(red && blue);
}

TEST(UiIcons, TheCacheKeepsSixtyFour)
{
    canvas cv(32, 32);
    // Each i gives a distinct pair, id i % ICON_COUNT at 8 + i / ICON_COUNT pixels, so all 64
    // calls add an entry.
    for (int i = 0; i < 64; i++) ui_icon(i % ICON_COUNT, 16, 16, 8 + (float)(i / ICON_COUNT), white);
    ASSERT_EQ(ui_icons.nicons, 64);
    EXPECT_EQ(ui_icons.icons[0].id, 0);
    EXPECT_EQ(ui_icons.icons[0].px, 8);
    // A 65th pair drops the oldest entry; the rest shift down one and the new one lands last.
    ui_icon(ICON_DOT, 16, 16, 30, white);
    EXPECT_EQ(ui_icons.nicons, 64);
    EXPECT_EQ(ui_icons.icons[0].id, 1);
    EXPECT_EQ(ui_icons.icons[63].id, ICON_DOT);
    EXPECT_EQ(ui_icons.icons[63].px, 30);
}

TEST(UiIcons, TheDotAtFortyEightPixels)
{
    canvas cv(80, 80);
    cv.shot([&] { ui_icon(ICON_DOT, 40, 40, 48, white); });
    int across = 0; // radius 0.22 of 48 pixels: 21.1 across
    // Counts centre-row pixels whose red, and so coverage, is at least half.
    for (int x = 0; x < cv.w; x++) across += (cv.at(x, 40) & 0xFF) >= 128;
    EXPECT_GE(across, 20);
    EXPECT_LE(across, 22);
    double area = 0;
    // Summed coverage approximates the disc's area: radius 0.22 × 48 = 10.56, π × 10.56² ≈ 350,
    // within 8.
    for (Uint32 p : cv.px) area += (p & 0xFF) / 255.0;
    EXPECT_NEAR(area, 3.14159 * 10.56 * 10.56, 8);
    EXPECT_EQ(cv.at(40, 40), 0xFFFFFFu & 0xFFFFFF);
}

TEST(UiIcons, EveryIconStaysInsideItsBox)
{
    canvas cv(80, 80);
    for (int n : {48, 24, 16, 9})
        for (int id = 0; id < ICON_COUNT; id++) {
            cv.shot([&] { ui_icon(id, 40, 40, (float)n, white); });
            int x0 = 40 - n / 2, y0 = x0; // the box: round(40 - n / 2)
            // For odd n, 40 - n / 2.0 ends in .5 and rounds up, e.g. 9 gives round(35.5) = 36.
            if (n % 2) x0 = y0 = (int)SDL_roundf(40 - n / 2.0f);
            EXPECT_GT(cv.lit(), 0) << "icon " << id << " at " << n;
            // Not even the box's own edge pixels are touched.
            EXPECT_EQ(cv.lit_outside(x0 + 1, y0 + 1, x0 + n - 1, y0 + n - 1), 0) << "icon " << id << " at " << n;
        }
}

TEST(UiIcons, UnknownIdsDrawNothing)
{
    canvas cv(64, 64);
    cv.shot([&] {
        // ICON_COUNT is one past the last id; -1 and 1000 try both sides of the range.
        ui_icon(ICON_COUNT, 32, 32, 48, white);
        ui_icon(-1, 32, 32, 48, white);
        ui_icon(1000, 32, 32, 48, white);
    });
    EXPECT_EQ(cv.lit(), 0);
}

TEST(UiIcons, ShapesFollowTheirDistanceFunctions)
{
    // Points are in units of the icon's box, u across and v down, and inside means a negative
    // distance.
    struct { int id; float u, v; bool inside; } points[] = {
        {ICON_LEFT, 0.5f, 0.5f, true},     {ICON_LEFT, 0.75f, 0.5f, false},  {ICON_LEFT, 0.25f, 0.5f, true},
        {ICON_RIGHT, 0.75f, 0.5f, true},   {ICON_UP, 0.5f, 0.25f, true},     {ICON_UP, 0.5f, 0.75f, false},
        {ICON_DOWN, 0.5f, 0.75f, true},    {ICON_CHECK, 0.42f, 0.73f, true}, {ICON_CHECK, 0.6f, 0.7f, false},
        {ICON_CHEVRON, 0.64f, 0.5f, true}, {ICON_CHEVRON, 0.45f, 0.5f, false}, {ICON_CLOSE, 0.5f, 0.5f, true},
        {ICON_CLOSE, 0.5f, 0.3f, false},   {ICON_DOT, 0.5f, 0.7f, true},     {ICON_DOT, 0.5f, 0.74f, false},
        {ICON_CROSS, 0.3f, 0.3f, true},    {ICON_CIRCLE, 0.5f, 0.5f, false}, {ICON_CIRCLE, 0.5f, 0.76f, true},
        {ICON_SQUARE, 0.5f, 0.5f, false},  {ICON_SQUARE, 0.26f, 0.5f, true}, {ICON_SQUARE, 0.29f, 0.29f, true},
        {ICON_SQUARE, 0.23f, 0.23f, true},  {ICON_SQUARE, 0.22f, 0.22f, false}, // rounded outer corner
        {ICON_TRIANGLE, 0.5f, 0.73f, true}, {ICON_TRIANGLE, 0.5f, 0.55f, false}, {ICON_PLAY, 0.8f, 0.5f, true},
        {ICON_PLAY, 0.2f, 0.5f, false},    {ICON_VIEW, 0.3f, 0.57f, true},   {ICON_VIEW, 0.55f, 0.57f, false},
        {ICON_VIEW, 0.585f, 0.74f, true},  {ICON_VIEW, 0.5f, 0.5f, false},   {ICON_MENU, 0.5f, 0.68f, true},
        {ICON_MENU, 0.5f, 0.41f, false},   {ICON_PLUS, 0.5f, 0.3f, true},    {ICON_MINUS, 0.5f, 0.3f, false},
        {ICON_MINUS, 0.3f, 0.5f, true},    {ICON_HOME, 0.5f, 0.3f, true},    {ICON_HOME, 0.2f, 0.6f, false},
        {ICON_HOME, 0.7f, 0.75f, true},    {ICON_CAPTURE, 0.5f, 0.5f, true}, {ICON_CAPTURE, 0.5f, 0.3f, false},
        {ICON_CAPTURE, 0.18f, 0.5f, true}, {ICON_MORE, 0.78f, 0.5f, true},   {ICON_MORE, 0.36f, 0.5f, false},
    };
    for (auto &p : points)
        EXPECT_EQ(ui_icon_distance(p.id, p.u, p.v) < 0, p.inside) << "icon " << p.id << " at " << p.u << "," << p.v;
    // At its centre the dot's distance is minus its radius, 0.22.
    EXPECT_NEAR(ui_icon_distance(ICON_DOT, 0.5f, 0.5f), -0.22f, 1e-6);
    // Positive at the centre: the circle is hollow, as the table's centre point also says.
    EXPECT_NEAR(ui_icon_distance(ICON_CIRCLE, 0.5f, 0.5f), 0.26f - 0.045f, 1e-6);
    // (0.7, 0.5) lies exactly on the left arrow's edge.
    EXPECT_NEAR(ui_icon_distance(ICON_LEFT, 0.7f, 0.5f), 0.0f, 1e-6);
    EXPECT_NEAR(ui_icon_distance(ICON_MINUS, 0.5f, 0.6f), 0.05f, 1e-6);

    // Drawn, the view icon's back window breaks where it runs inside the front one.
    canvas cv(120, 120);
    // At size 100 the box starts at 60 - 50 = 10, so (u, v) lands at pixel (10 + 100u, 10 + 100v):
    // the table's (0.3, 0.57) and (0.55, 0.57) become (40, 67) and (65, 67).
    cv.shot([&] { ui_icon(ICON_VIEW, 60, 60, 100, white); });
    EXPECT_EQ(cv.at(10 + 30, 10 + 57), 0xFFFFFFu); // the back window's lower edge
    EXPECT_EQ(cv.at(10 + 55, 10 + 57), 0u);        // ...cut inside the front window
}
