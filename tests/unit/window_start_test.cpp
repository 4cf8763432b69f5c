// The window's size at start for a display's content scale and usable area.
#include "launcher/base/startup.h"

#include <gtest/gtest.h>

TEST(WindowStartSize, TableOfDisplays)
{
    // Each row gives the usable area uw x uh and the content scale, then the expected size,
    // minimum, scale used and usable width. The minimum is 640 x 400 times that scale, so 1.5
    // gives 960 x 600.
    struct { int uw, uh; float scale; int w, h, min_w, min_h; float s; int usable_w; } cases[] = {
        {1920, 1040, 1.0f, 960, 600, 640, 400, 1.0f, 1920},
        {3840, 2100, 1.0f, 1680, 1050, 640, 400, 1.0f, 3840},
        {1280, 720, 1.5f, 1036, 648, 960, 600, 1.5f, 1280},
        {1920, 1080, 2.0f, 1555, 972, 1280, 800, 2.0f, 1920},
        {300, 600, 1.0f, 960, 600, 640, 400, 1.0f, 0},     // too narrow: not usable
        {1920, 1040, 9.0f, 960, 600, 640, 400, 1.0f, 1920},  // a scale out of range counts as 1
        {1920, 1040, 0.25f, 960, 600, 640, 400, 1.0f, 1920},
        {1280, 800, 1.0f, 960, 600, 640, 400, 1.0f, 1280},
    };
    for (auto &c : cases) {
        // Both flags are true, so only the area and the scale vary. The streamed values name a
        // failing row.
        start_size r = window_start_size(true, c.scale, true, SDL_Rect{0, 0, c.uw, c.uh});
        EXPECT_EQ(r.w, c.w) << c.uw << "x" << c.uh << "@" << c.scale;
        EXPECT_EQ(r.h, c.h) << c.uw << "x" << c.uh << "@" << c.scale;
        EXPECT_EQ(r.min_w, c.min_w) << c.uw << "x" << c.uh << "@" << c.scale;
        EXPECT_EQ(r.min_h, c.min_h) << c.uw << "x" << c.uh << "@" << c.scale;
        EXPECT_FLOAT_EQ(r.scale, c.s);
        EXPECT_EQ(r.usable.w, c.usable_w);
    }
}

TEST(WindowStartSize, NoDisplayOrNoUsableArea)
{
    // With the first flag false, the 4000 x 3000 area and scale 2 are ignored: the result is 960 x
    // 600 at scale 1, with no usable width.
    start_size r = window_start_size(false, 2.0f, true, SDL_Rect{0, 0, 4000, 3000});
    EXPECT_EQ(r.w, 960);
    EXPECT_EQ(r.h, 600);
    EXPECT_EQ(r.min_w, 640);
    EXPECT_EQ(r.min_h, 400);
    EXPECT_FLOAT_EQ(r.scale, 1.0f);
    EXPECT_EQ(r.usable.w, 0);
    // With only the second flag false, scale 2 still doubles every size, so 960 x 600 becomes 1920
    // x 1200.
    r = window_start_size(true, 2.0f, false, SDL_Rect{});
    EXPECT_EQ(r.w, 1920);
    EXPECT_EQ(r.h, 1200);
    EXPECT_EQ(r.min_w, 1280);
    EXPECT_EQ(r.min_h, 800);
}
