// The palette read as a player reads it: the contrast (WCAG's relative
// luminance ratio) of every text colour against each ground the pages draw
// it on, the dimmer labels of disabled controls and the steps between main,
// secondary and dim text, and the letters of pad face buttons on their caps.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <cmath>

#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "ui/palette.h"

namespace {

double channel(Uint32 c, int shift)
{
    double v = (double)((c >> shift) & 0xFF) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(Uint32 c) { return 0.2126 * channel(c, 0) + 0.7152 * channel(c, 8) + 0.0722 * channel(c, 16); }

double contrast(Uint32 a, Uint32 b)
{
    double la = luminance(a), lb = luminance(b);
    return (SDL_max(la, lb) + 0.05) / (SDL_min(la, lb) + 0.05);
}

struct pair {
    const char *what;
    Uint32 ink, ground;
};

} // namespace

TEST(UiPalette, TextsAPlayerReadsStandOutFromTheirGrounds)
{
    const pair pairs[] = {
        {"titles, paths, labels of buttons", COL_TEXT, COL_WELL},
        {"panel titles, paths on panels", COL_TEXT, COL_PANEL},
        {"labels of buttons, focused rows", COL_TEXT, COL_BUTTON},
        {"focused buttons, key caps, the field's picked text", COL_TEXT, COL_FOCUS},
        {"lead paragraphs, hints, tabs, log lines", COL_TEXT2, COL_WELL},
        {"panel and popup bodies, folders", COL_TEXT2, COL_PANEL},
        {"numbers of steps ahead, row values when focused", COL_TEXT2, COL_BUTTON},
        {"notes, the builder's version, steps ahead, the whole log's path", COL_DIM, COL_WELL},
        {"the Build page's labels, the offer line, the popups' Deck note", COL_DIM, COL_PANEL},
        {"\"Not set\" on a focused row", COL_DIM, COL_BUTTON},
        {"install folder notes, errors of the Settings and card pages", COL_BAD, COL_WELL},
        {"errors in popups", COL_BAD, COL_PANEL},
        {"a card in trouble on its focused row", COL_BAD, COL_BUTTON},
        {"the row's note, a binding being captured", COL_ACCENT, COL_PANEL},
        {"a binding being captured on its focused row", COL_ACCENT, COL_BUTTON},
        {"primary buttons, the current tab and step", COL_ON_ACCENT, COL_ACCENT},
    };
    for (const pair &p : pairs) EXPECT_GE(contrast(p.ink, p.ground), 4.5) << p.what;
}

TEST(UiPalette, DimmerTextsStayReadableAndApart)
{
    // A disabled button's label (and a disabled row's) against an enabled one's.
    const double off = contrast(COL_DIM, COL_BUTTON);
    EXPECT_GE(off, 3.0);
    EXPECT_GE(contrast(COL_TEXT, COL_BUTTON) / off, 2.0);
    EXPECT_GE(contrast(COL_TEXT, COL_FOCUS) / off, 2.0);
    EXPECT_GE(contrast(COL_ON_ACCENT, COL_ACCENT) / off, 2.0);
    // the chosen side of a disabled switch, on its grey knob
    EXPECT_GE(contrast(COL_TEXT2, COL_LINE), 3.0);
    // main, secondary and dim text keep their steps on every ground
    for (Uint32 ground : {COL_WELL, COL_PANEL, COL_BUTTON}) {
        double main = contrast(COL_TEXT, ground), second = contrast(COL_TEXT2, ground), dim = contrast(COL_DIM, ground);
        EXPECT_GE(main / second, 1.4) << std::hex << ground;
        EXPECT_GE(second / dim, 1.4) << std::hex << ground;
    }
}

TEST(UiPalette, FaceLettersReadOnTheirCaps)
{
    // Caps are filled with COL_FOCUS; letters come in the pad's own colours.
    const int kept = pads.last_pad_style;
    for (int style : {STYLE_XBOX, STYLE_XBOX360, STYLE_PS5, STYLE_SWITCH, STYLE_GAMECUBE, STYLE_STEAM, STYLE_GENERIC}) {
        pads.last_pad_style = style;
        for (const char *name : {"a", "b", "x", "y"}) {
            ui_look l = input_look(name, 1);
            if (!l.text) continue; // a symbol, not a letter
            EXPECT_GE(contrast(l.colour, COL_FOCUS), 4.5) << "style " << style << " " << l.text;
        }
    }
    pads.last_pad_style = kept;
}
