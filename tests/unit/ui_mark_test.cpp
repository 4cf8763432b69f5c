// The mark's own surface: drawn by the toolkit on a software renderer of its
// own, only while the toolkit serves no window.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include "ui/mark.h"
#include "ui/palette.h"
#include "ui/toolkit.h"
#include "ui_canvas.h"

namespace {

Uint32 at(SDL_Surface *s, int x, int y)
{
    Uint8 r, g, b, a;
    SDL_ReadSurfacePixel(s, x, y, &r, &g, &b, &a);
    return (Uint32)r | (Uint32)g << 8 | (Uint32)b << 16 | (Uint32)a << 24;
}

} // namespace

TEST(UiMark, ASurfaceOfItsOwnLeavesTheToolkitStopped)
{
    SDL_Surface *s = ui_mark_surface(32);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 32);
    EXPECT_EQ(at(s, 0, 0) >> 24, 0u);         // the corner is clear
    EXPECT_EQ(at(s, 12, 12), (Uint32)COL_ACCENT); // the ball
    EXPECT_EQ(at(s, 26, 6), (Uint32)COL_PANEL);
    EXPECT_EQ(ui_canvas.ren, nullptr);
    SDL_DestroySurface(s);
}

TEST(UiMark, NotWhileTheToolkitServesAWindow)
{
    canvas cv(64, 64);
    SDL_Renderer *serving = ui_canvas.ren;
    ASSERT_NE(serving, nullptr);
    EXPECT_EQ(ui_mark_surface(32), nullptr);
    EXPECT_STREQ(SDL_GetError(), "mark: the toolkit is in use");
    EXPECT_EQ(ui_canvas.ren, serving); // the window still draws
}
