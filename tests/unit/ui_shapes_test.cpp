// Rectangles, rounded boxes, bordered boxes and the progress bar, checked
// by the pixels they leave on SDL's software renderer.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <vector>
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui_canvas.h"

namespace {

const Uint32 white = 0xFFFFFFFF;
const Uint32 track = 0x392B26, accent = 0x3DB3F2; // the bar's colours without alpha

bool has_disk(int r)
{
    for (int i = 0; i < shapes.ndisks; i++)
        if (shapes.disks[i].r == r) return true;
    return false;
}

// Coverage of a disk of radius r at the pixel (j, i) of its 2r x 2r square.
int disk_alpha(int r, int j, int i)
{
    float d = SDL_sqrtf(((float)j + 0.5f - (float)r) * ((float)j + 0.5f - (float)r) +
                        ((float)i + 0.5f - (float)r) * ((float)i + 0.5f - (float)r));
    return (int)SDL_roundf(SDL_clamp((float)r - d + 0.5f, 0.0f, 1.0f) * 255);
}

} // namespace

TEST(UiShapes, LimitsAndRoundsTheRadius)
{
    canvas cv(64, 64);
    struct { int x1, y1; float radius; int r; } cases[] = {
        {10, 4, 6, 2}, {10, 1, 5, 0}, {20, 20, 0.4f, 0}, {20, 20, 6.5f, 7}, {9, 30, 10, 4}, {20, 20, -3, 0},
    };
    for (auto &c : cases) {
        ui_quit();
        ui_init(cv.ren);
        cv.shot([&] { px_round(0, 0, c.x1, c.y1, c.radius, white); });
        EXPECT_EQ(shapes.ndisks, c.r > 0 ? 1 : 0) << c.x1 << "x" << c.y1 << " asked " << c.radius;
        EXPECT_EQ(has_disk(c.r), c.r > 0) << c.x1 << "x" << c.y1 << " asked " << c.radius;
        // Corners follow the disk of that radius; square corners are fully lit.
        EXPECT_NEAR(cv.red(0, 0), c.r > 0 ? disk_alpha(c.r, 0, 0) : 255, 1) << c.radius;
        EXPECT_EQ(cv.red(c.x1 / 2, c.y1 / 2), 255);
        EXPECT_EQ(cv.red(c.x1, 0), 0);
        EXPECT_EQ(cv.red(0, c.y1), 0);
    }
    cv.shot([&] {
        px_round(10, 10, 10, 30, 4, white); // empty boxes draw nothing
        px_round(10, 10, 30, 9, 4, white);
        ui_fill(10, 10, 0, 20, white);
    });
    for (Uint32 p : cv.px) EXPECT_EQ(p, 0u);
}

TEST(UiShapes, CornersAreTheDiskQuarters)
{
    canvas cv(40, 40);
    cv.shot([&] { px_round(4, 4, 20, 20, 8, white); }); // exactly 2r: corners only
    for (int i = 0; i < 16; i++)
        for (int j = 0; j < 16; j++) EXPECT_NEAR(cv.red(4 + j, 4 + i), disk_alpha(8, j, i), 1) << j << "," << i;
    EXPECT_EQ(cv.red(3, 12), 0);
    EXPECT_EQ(cv.red(20, 12), 0);
}

TEST(UiShapes, ATranslucentBoxBlendsOnceEverywhere)
{
    canvas cv(120, 90);
    struct { int x0, y0, x1, y1; float r; } boxes[] = {{20, 20, 80, 60, 10}, {10, 10, 30, 70, 10}, {5, 5, 115, 16, 5}};
    for (auto &b : boxes) {
        cv.shot([&] { px_round(b.x0, b.y0, b.x1, b.y1, b.r, 0x80FFFFFF); });
        int r = (int)b.r;
        for (int y = 0; y < cv.h; y++)
            for (int x = 0; x < cv.w; x++) {
                bool inside = x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                if (!inside) {
                    ASSERT_EQ(cv.red(x, y), 0) << x << "," << y;
                    continue;
                }
                // Fully covered unless in a corner square outside its disk's full part.
                float cx = x < b.x0 + r ? (float)(b.x0 + r) : x >= b.x1 - r ? (float)(b.x1 - r) : -1;
                float cy = y < b.y0 + r ? (float)(b.y0 + r) : y >= b.y1 - r ? (float)(b.y1 - r) : -1;
                if (cx >= 0 && cy >= 0 &&
                    SDL_sqrtf(((float)x + 0.5f - cx) * ((float)x + 0.5f - cx) + ((float)y + 0.5f - cy) * ((float)y + 0.5f - cy)) >
                        (float)r - 0.5f)
                    continue;
                ASSERT_NEAR(cv.red(x, y), 128, 2) << x << "," << y; // twice blended would be 192
            }
    }
}

TEST(UiShapes, BoxesThatShareALogicalEdgeShareItInPixels)
{
    canvas cv(80, 40);
    ui_fit(80, 40, 104, 52); // scale 1.3
    cv.shot([&] {
        ui_fill(10.3f, 10, 10.3f, 10, 0x80FFFFFF);
        ui_fill(20.6f, 10, 10.3f, 10, 0x80FFFFFF);
    });
    // Pixel edges round(13.39) = 13, round(26.78) = 27, round(40.17) = 40.
    EXPECT_EQ(cv.red(12, 15), 0);
    for (int x = 13; x < 40; x++) EXPECT_NEAR(cv.red(x, 15), 128, 2) << x;
    EXPECT_EQ(cv.red(40, 15), 0);
}

TEST(UiShapes, TheThirtyThirdRadiusEvictsTheFirst)
{
    canvas cv(100, 100);
    for (int r = 1; r <= 32; r++) px_round(0, 0, 100, 100, (float)r, white);
    ASSERT_EQ(shapes.ndisks, 32);
    SDL_Texture *first = shapes.disks[0].texture;
    bool first_gone;
    watch_destroyed(first, &first_gone);
    px_round(0, 0, 100, 100, 5, 0xFF00FF00); // a hit in another colour makes nothing
    EXPECT_EQ(shapes.ndisks, 32);
    EXPECT_EQ(shapes.disks[0].texture, first);
    px_round(0, 0, 100, 100, 33, white);
    EXPECT_EQ(shapes.ndisks, 32);
    EXPECT_FALSE(has_disk(1));
    EXPECT_EQ(shapes.disks[0].r, 2);
    EXPECT_EQ(shapes.disks[31].r, 33);
    EXPECT_TRUE(first_gone);
    cv.shot([&] { px_round(0, 0, 40, 40, 1, white); });
    EXPECT_TRUE(has_disk(1));
    EXPECT_EQ(shapes.disks[31].r, 1);
    EXPECT_NEAR(cv.red(0, 0), disk_alpha(1, 0, 0), 1);
}

TEST(UiShapes, ABorderIsAtLeastOnePixel)
{
    canvas cv(480, 300);
    struct { float sc_w; float thickness; int t; } cases[] = {{480, 1, 1}, {480, 0.6f, 1}, {960, 2, 2}, {960, 0.4f, 1}};
    for (auto &c : cases) {
        ui_fit(960, 600, (int)c.sc_w, (int)(c.sc_w * 0.625f)); // scale 0.5 or 1
        float s = ui_get_scale();
        cv.shot([&] { ui_round_line(40, 40, 200, 100, 8, c.thickness, white, 0xFF202020); });
        int x0 = (int)(40 * s), y0 = (int)(40 * s), x1 = (int)(240 * s), y1 = (int)(140 * s);
        int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        for (int k = 0; k < c.t; k++) {
            EXPECT_EQ(cv.red(mx, y0 + k), 255) << c.thickness << " at scale " << s;
            EXPECT_EQ(cv.red(mx, y1 - 1 - k), 255);
            EXPECT_EQ(cv.red(x0 + k, my), 255);
            EXPECT_EQ(cv.red(x1 - 1 - k, my), 255);
        }
        EXPECT_EQ(cv.at(mx, y0 + c.t), 0x202020u) << c.thickness << " at scale " << s;
        EXPECT_EQ(cv.at(x0 + c.t, my), 0x202020u);
        EXPECT_EQ(cv.red(mx, y0 - 1), 0);
    }
}

TEST(UiShapes, TheProgressBar)
{
    canvas cv(400, 40);
    const int y = 25; // the middle row of the bar at (100, 20), 200 x 10
    auto row = [&](float fraction, double t) {
        cv.shot([&] { ui_bar(100, 20, 200, 10, fraction, t); });
        std::vector<Uint32> r;
        for (int x = 0; x < cv.w; x++) r.push_back(cv.at(x, y));
        return r;
    };
    auto lit_span = [](const std::vector<Uint32> &r, int &first, int &last) {
        first = last = -1;
        for (int x = 0; x < (int)r.size(); x++)
            if (r[x] == accent) {
                if (first < 0) first = x;
                last = x;
            }
    };
    int a, b;
    for (auto f : {0.0f, -1.0f}) { // no fill, and the sweep before it enters (t = 0)
        auto r = row(f, 0);
        lit_span(r, a, b);
        EXPECT_EQ(a, -1) << f;
        for (int x = 105; x < 295; x++) EXPECT_EQ(r[x], track) << x;
        EXPECT_EQ(r[99], 0u);
        EXPECT_EQ(r[300], 0u);
    }
    lit_span(row(-1, 1.0), a, b); // lit from 0.25 to 0.55 of the width
    EXPECT_NEAR(a, 150, 1);
    EXPECT_NEAR(b, 209, 1);
    lit_span(row(1.5f, 0), a, b); // the whole track
    EXPECT_NEAR(a, 100, 1);
    EXPECT_NEAR(b, 299, 1);
    lit_span(row(0.5f, 0), a, b);
    EXPECT_NEAR(b, 199, 1);
    lit_span(row(0.01f, 0), a, b); // at least a full circle
    EXPECT_NEAR(a, 100, 1);
    EXPECT_NEAR(b, 109, 1);
    // Leaving at the right end, the segment widened to a circle stays on the track.
    auto r = row(-1, 1.29 / 0.55);
    lit_span(r, a, b);
    EXPECT_NEAR(b, 299, 1);
    EXPECT_NEAR(a, 290, 1);
    for (int x = 300; x < cv.w; x++) EXPECT_EQ(r[x], 0u) << x;
}
