// Fitting a line into a width and word-wrapping, checked by comparing what
// they draw with the pieces drawn one by one where they must land.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <vector>
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/toolkit.h"
#include "ui_canvas.h"

namespace {

const Uint32 white = 0xFFFFFFFF;
const char *const ell = "\xE2\x80\xA6";
const int F = FACE_REGULAR;
const float S = 20;

// Draws the pieces one after another from pixel pen x on the line at logical y.
float pieces(float pen, float y, std::initializer_list<const char *> parts)
{
    ui_sheet *s = get_sheet(F, S);
    ui_tint(s->texture, white);
    for (const char *p : parts) pen += run_text(s, pen, ui_baseline(s, y), p, SDL_strlen(p), true);
    return pen;
}

} // namespace

TEST(UiTextFit, AlignsTextThatFits)
{
    canvas cv(300, 60);
    ui_fit(150, 30, 300, 60); // scale 2, so the room is not whole pixels of text
    const char *t = "Fits";
    float w = run_text(get_sheet(F, S), 0, 0, t, 4, false), room = 100.3f * 2;
    float adv = 0;
    auto left = cv.shot([&] { adv = ui_text_in(F, S, 10, 15, 100.3f, ALIGN_LEFT, false, white, t); });
    EXPECT_FLOAT_EQ(adv, ui_text_w(F, S, t));
    EXPECT_FLOAT_EQ(ui_text_in_w(F, S, 100.3f, true, t), ui_text_w(F, S, t));
    EXPECT_EQ(left, cv.shot([&] { ui_text(F, S, 10, 15, white, t); }));
    EXPECT_GT(lit_count(left), 0);
    auto centre = cv.shot([&] { ui_text_in(F, S, 10, 15, 100.3f, ALIGN_CENTRE, false, white, t); });
    EXPECT_EQ(centre, cv.shot([&] { pieces(20 + SDL_roundf((room - w) / 2), 15, {t}); }));
    auto right = cv.shot([&] { ui_text_in(F, S, 10, 15, 100.3f, ALIGN_RIGHT, true, white, t); });
    EXPECT_EQ(right, cv.shot([&] {
        float end = pieces(20 + room - w, 15, {t});
        EXPECT_NEAR(end, 20 + room, 1e-3); // the advance ends at x + width
    }));
    EXPECT_NE(centre, left);
    EXPECT_NE(right, centre);
}

TEST(UiTextFit, CutsWholeCodePointsAndAddsTheEllipsis)
{
    canvas cv(400, 60);
    float e = ui_text_w(F, S, ell);
    struct {
        const char *text;
        bool keep_end;
        const char *fits;  // the part that should stay
        const char *more;  // one code point more, which should not
    } cases[] = {
        {"abcdefghij", false, "abcd", "abcde"},
        {"/home/someone/sets/corvaset.zip", true, "corvaset.zip", "/corvaset.zip"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false, "\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94", true, "\xE2\x80\x94\xE2\x80\x94",
         "\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94"},
    };
    for (auto &c : cases) {
        float fits = ui_text_w(F, S, c.fits), more = ui_text_w(F, S, c.more);
        ASSERT_LT(fits + e, more + e - 1);
        float width = (fits + e + more + e) / 2;
        for (int align : {ALIGN_LEFT, ALIGN_CENTRE, ALIGN_RIGHT}) { // a cut line ignores the alignment
            float adv = 0, end = 0;
            auto got = cv.shot([&] { adv = ui_text_in(F, S, 10, 30, width, align, c.keep_end, white, c.text); });
            auto want = cv.shot([&] {
                if (c.keep_end) end = pieces(10, 30, {ell, c.fits});
                else end = pieces(10, 30, {c.fits, ell});
            });
            EXPECT_EQ(got, want) << c.text << " align " << align;
            // The advance answered ends where the drawing ends (a caret goes
            // there), and measuring alone gives the same.
            EXPECT_NEAR(adv, end - 10, 1e-3) << c.text;
            EXPECT_NEAR(ui_text_in_w(F, S, width, c.keep_end, c.text), adv, 1e-3) << c.text;
            EXPECT_LE(adv, width) << c.text;
        }
    }
}

TEST(UiTextFit, DrawsTheEllipsisAloneWhenNothingFits)
{
    canvas cv(200, 60);
    auto alone = cv.shot([&] { pieces(10, 30, {ell}); });
    ASSERT_GT(lit_count(alone), 0);
    for (bool keep_end : {false, true}) {
        float adv = 0;
        auto got = cv.shot([&] { adv = ui_text_in(F, S, 10, 30, 1, ALIGN_LEFT, keep_end, white, "Wide words"); });
        EXPECT_EQ(got, alone) << keep_end;
        EXPECT_FLOAT_EQ(adv, ui_text_w(F, S, ell)) << keep_end;
    }
    auto none = cv.shot([&] {
        ui_text_in(F, S, 10, 30, 100, ALIGN_LEFT, false, white, nullptr);
        ui_text_in(F, S, 10, 30, 100, ALIGN_LEFT, false, white, "");
    });
    EXPECT_EQ(lit_count(none), 0);
}

TEST(UiTextFit, CountsWrappedLinesTheSameWayItDrawsThem)
{
    canvas cv(300, 200);
    float two = ui_text_w(F, S, "one two") + 2;
    struct { const char *text; float width; int lines; } cases[] = {
        {"one two three", two, 2},
        {"one two three", 1000, 1},
        {"a\n\nb", 1000, 3},
        {"word\n", 1000, 1},
        {"word\n\n", 1000, 2},
        {"", 1000, 0},
        {nullptr, 1000, 0},
        {"a Averyveryverylongword b", 40, 3},
        {"  lead", 1000, 1},
        {"   ", 1000, 1},
        {"one   \n   two", 1000, 2},
        {"tab\tis part of a word", ui_text_w(F, S, "tab\tis part") + 1, 2},
        {"one two three", 1, 3},
    };
    for (auto &c : cases) {
        EXPECT_EQ(ui_wrap_lines(F, S, c.width, c.text), c.lines) << (c.text ? c.text : "(null)");
        EXPECT_EQ(ui_wrap(F, S, 10, 20, c.width, 25, white, c.text), c.lines) << (c.text ? c.text : "(null)");
    }
}

TEST(UiTextFit, WrapsBetweenWordsAndPlacesEachLine)
{
    canvas cv(300, 200);
    float two = ui_text_w(F, S, "one two") + 2;
    auto got = cv.shot([&] { EXPECT_EQ(ui_wrap(F, S, 10, 20, two, 25, white, "one two three"), 2); });
    auto want = cv.shot([&] {
        ui_text(F, S, 10, 20, white, "one two");
        ui_text(F, S, 10, 45, white, "three");
    });
    EXPECT_EQ(got, want);
    // Spaces before a break do not start the next line; spaces that lead the text do.
    got = cv.shot([&] { ui_wrap(F, S, 10, 20, ui_text_w(F, S, "  aaa") + 2, 25, white, "  aaa     bbb"); });
    want = cv.shot([&] {
        ui_text(F, S, 10, 20, white, "  aaa");
        ui_text(F, S, 10, 45, white, "bbb");
    });
    EXPECT_EQ(got, want);
    // A word wider than the room runs past the edge, uncut, on a line of its own.
    got = cv.shot([&] { ui_wrap(F, S, 10, 20, 30, 25, white, "x Unbreakable y"); });
    want = cv.shot([&] {
        ui_text(F, S, 10, 20, white, "x");
        ui_text(F, S, 10, 45, white, "Unbreakable");
        ui_text(F, S, 10, 70, white, "y");
    });
    EXPECT_EQ(got, want);
    // Two line feeds leave an empty line between.
    got = cv.shot([&] { ui_wrap(F, S, 10, 20, 200, 30, white, "a\n\nb"); });
    want = cv.shot([&] {
        ui_text(F, S, 10, 20, white, "a");
        ui_text(F, S, 10, 80, white, "b");
    });
    EXPECT_EQ(got, want);
}
