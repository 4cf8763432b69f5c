// Window sizes: the width table, the window a setting gives on a screen, and
// the sizes offered and stepped through.
#include "settings/window_sizes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WindowSizes, WidthTable)
{
    // height, then the widths at 4:3 (and stretch), 16:10, 16:9, 21:9
    const int table[SETTINGS_WINDOW_HEIGHTS][5] = {
        {480, 640, 768, 854, 1148},     {576, 768, 922, 1024, 1376},    {600, 800, 960, 1068, 1434},
        {720, 960, 1152, 1280, 1720},   {768, 1024, 1230, 1366, 1836},  {800, 1068, 1280, 1422, 1912},
        {900, 1200, 1440, 1600, 2150},  {960, 1280, 1536, 1708, 2294},  {1050, 1400, 1680, 1868, 2508},
        {1080, 1440, 1728, 1920, 2560}, {1200, 1600, 1920, 2134, 2868}, {1440, 1920, 2304, 2560, 3440},
        {1536, 2048, 2458, 2732, 3670}, {1600, 2134, 2560, 2844, 3840}, {1920, 2560, 3072, 3414, 4588},
        {2160, 2880, 3456, 3840, 5120},
    };
    for (int i = 0; i < SETTINGS_WINDOW_HEIGHTS; i++) {
        int h = table[i][0];
        EXPECT_EQ(settings_window_heights[i], h);
        for (int shape = 0; shape < 4; shape++) EXPECT_EQ(settings_window_width(shape, h), table[i][1 + shape]) << h;
        EXPECT_EQ(settings_window_width(4, h), table[i][1]) << h;
    }
    EXPECT_EQ(settings_window_width(3, 1000), 2390);  // 21:9 off the fixed heights
    EXPECT_EQ(settings_window_width(7, 480), 640);     // not a shape: 4:3
}

TEST(WindowSizes, PictureWidths)
{
    const int want[] = {640, 768, 854, 1146, 640, 640};
    for (int shape = 0; shape < 6; shape++) EXPECT_EQ(settings_picture_width(shape), want[shape]);
    EXPECT_EQ(settings_picture_width(-1), 640);
}

TEST(WindowSizes, Fits)
{
    settings_screen none = {0, 0, 1};
    settings_screen laptop = {1280, 800, 1};
    settings_screen dense = {3840, 2160, 2};
    EXPECT_EQ(settings_window_fits(0, 480, &none), 1);
    EXPECT_EQ(settings_window_fits(0, 2160, &none), 1);
    EXPECT_EQ(settings_window_fits(0, 300, &none), 0);  // below the smallest window
    EXPECT_EQ(settings_window_fits(1, 800, &laptop), 1);
    EXPECT_EQ(settings_window_fits(2, 720, &laptop), 1);  // 1280 x 720
    EXPECT_EQ(settings_window_fits(2, 768, &laptop), 0);  // 1366 wide
    EXPECT_EQ(settings_window_fits(0, 900, &dense), 0);   // 1200 < 1280
    EXPECT_EQ(settings_window_fits(0, 960, &dense), 1);
}

struct size_case {
    int window, shape;
    settings_screen scr;
    int w, h;
};

TEST(WindowSizes, WindowForASetting)
{
    const size_case cases[] = {
        {0, 0, {0, 0, 1}, 960, 720},           // no screen: 720
        {0, 0, {-5, 900, 1}, 960, 720},        // no width: no size
        {0, 0, {1920, 1040, 1}, 1200, 900},    // within 1728 x 936
        {0, 1, {1280, 800, 1}, 1152, 720},     // within 1152 x 720
        {0, 0, {1920, 1080, 1}, 1280, 960},
        {0, 3, {2560, 1440, 1}, 2294, 960},    // 21:9 inside 2304 x 1296
        {0, 0, {600, 380, 1}, 640, 480},       // shrunk to 506 x 380, grown back
        {0, 0, {3840, 2160, 2}, 2560, 1920},
        {0, 0, {1300, 850, 2}, 1280, 960},     // nothing within the tenth: the smallest reaching the minimum
        {1000, 0, {1920, 1080, 1}, 1334, 1000},
        {1000, 0, {0, 0, 1}, 1334, 1000},
        {2160, 0, {1920, 1080, 1}, 1440, 1080},  // shrunk to the screen's height
        {2160, 3, {1920, 1080, 1}, 1920, 810},   // shrunk to the screen's width
        {240, 0, {0, 0, 1}, 640, 480},           // grown to the smallest window
        {240, 3, {0, 0, 1}, 956, 400},
        {0, 0, {1, 1000, 1}, 640, 400},          // a sliver of a screen
        {0, 0, {0, 0, 0}, 960, 720},             // density 0 counts as 1
        {0, 0, {1920, 1080, -3}, 1280, 960},
    };
    for (const size_case &c : cases) {
        settings s;
        settings_defaults(&s);
        s.window = c.window;
        s.picture = c.shape;
        int w = -1, h = -1;
        settings_window_size(&s, &c.scr, &w, &h);
        EXPECT_EQ(w, c.w) << c.window << " at " << c.shape << " on " << c.scr.width << " x " << c.scr.height;
        EXPECT_EQ(h, c.h) << c.window << " at " << c.shape << " on " << c.scr.width << " x " << c.scr.height;
    }
}

// The values offered, in order, found by stepping: down to the first, then up
// to the last.
std::vector<int> offered(settings s, const settings_screen &scr)
{
    for (int n = 0; n < 40; n++) {
        int v = window_step(&s, &scr, -1);
        if (v == s.window) break;
        s.window = v;
    }
    std::vector<int> list = {s.window};
    for (int n = 0; n < 40; n++) {
        int v = window_step(&s, &scr, +1);
        if (v == s.window) break;
        s.window = v;
        list.push_back(v);
    }
    return list;
}

settings with(int shape, int window)
{
    settings s;
    settings_defaults(&s);
    s.picture = shape;
    s.window = window;
    return s;
}

TEST(WindowSizes, ChoicesOffered)
{
    settings_screen none = {0, 0, 1};
    EXPECT_EQ(offered(with(0, 0), none),
              (std::vector<int>{480, 576, 600, 0, 768, 800, 900, 960, 1050, 1080, 1200, 1440, 1536, 1600, 1920, 2160}));
    settings_screen desk = {1920, 1040, 1};
    EXPECT_EQ(offered(with(0, 0), desk), (std::vector<int>{480, 576, 600, 720, 768, 800, 0, 960}));
    settings_screen laptop = {1280, 800, 1};
    EXPECT_EQ(offered(with(1, 0), laptop), (std::vector<int>{480, 576, 600, 0, 768, 800}));
    settings_screen tiny = {600, 380, 1};
    EXPECT_EQ(offered(with(0, 0), tiny), (std::vector<int>{0}));
    settings_screen dense = {3840, 2160, 2};
    EXPECT_EQ(offered(with(0, 0), dense), (std::vector<int>{960, 1050, 1080, 1200, 1440, 1536, 1600, 0, 2160}));
}

TEST(WindowSizes, Stepping)
{
    settings_screen none = {0, 0, 1};
    settings_screen desk = {1920, 1040, 1};
    settings_screen full = {1920, 1080, 1};
    settings s = with(0, 0);
    EXPECT_EQ(window_step(&s, &none, +1), 768);
    EXPECT_EQ(window_step(&s, &none, -1), 600);
    s.window = 900;  // in Auto's place on this screen: not offered
    EXPECT_EQ(window_step(&s, &desk, -1), 800);
    EXPECT_EQ(window_step(&s, &desk, +1), 960);
    s.window = 1000;  // set in the file: 1334 x 1000, between Auto (960) and 1050
    EXPECT_EQ(window_step(&s, &full, -1), 0);
    EXPECT_EQ(window_step(&s, &full, +1), 1050);
    s.window = 2160;  // too big for the screen: shrunk to 1080 high
    EXPECT_EQ(window_step(&s, &full, -1), 1050);
    EXPECT_EQ(window_step(&s, &full, +1), 2160);
    // No wrapping at either end.
    s.window = 480;
    EXPECT_EQ(window_step(&s, &desk, -1), 480);
    s.window = 960;
    EXPECT_EQ(window_step(&s, &desk, +1), 960);
    settings_screen tiny = {600, 380, 1};
    s.window = 0;
    EXPECT_EQ(window_step(&s, &tiny, -1), 0);
    EXPECT_EQ(window_step(&s, &tiny, +1), 0);
}

}  // namespace
