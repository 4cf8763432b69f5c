// Packing and rasterising the glyphs of one sheet. The boxes are packed once
// on the calling thread; the glyphs are then rasterised on several threads,
// each into rows of the atlas no other thread touches, straight into the
// 32-bit pixels the texture is made from.
#pragma once
#include <SDL3/SDL.h>
#include <stb_truetype.h>

struct ui_glyph_range {
    int first;  // first code point
    int count;
    int index;  // sheet index of its first glyph
};

enum { UI_PLAN_GLYPHS = 256 };

// One glyph to rasterise: its font glyph and its box in the atlas, padding
// left out; row is the top of the packer's row it stands in.
struct ui_glyph_box {
    int glyph;
    int x, y, w, h;
    int row;
};

// Where every glyph of a sheet goes, decided before any pixel is made.
struct ui_sheet_plan {
    int side;
    int rows;     // atlas rows down to the lowest glyph: all below stay empty
    float scale;  // font units to pixels
    int n;        // boxes to rasterise, in packing order (rows top to bottom)
    ui_glyph_box box[UI_PLAN_GLYPHS];
};

// Packs every glyph of the ranges at px pixels to the em into a side x side
// atlas (padding 1, no oversampling) and fills their records as
// stb_truetype's packing would; glyphs that do not fit keep their records as
// they were. 1 when all fit, 0 when some did not, -1 when out of memory or
// given too many glyphs.
int ui_plan_sheet(const stbtt_fontinfo *info, const ui_glyph_range *ranges, int nranges, int px, int side,
                  stbtt_packedchar *glyphs, ui_sheet_plan *plan);

// A 32-bit pixel format with 8 bits of alpha: white is every colour bit
// set, and the alpha (the coverage) goes alpha_shift bits up.
struct ui_white_format {
    Uint32 white;
    int alpha_shift;
};

// Fills the plan's first rows of its side x side atlas at pixels (pitch in
// bytes): white whose alpha is the glyphs' coverage, 0 around them. The rows
// below hold no glyph, so a texture need not have them. Uses up to
// threads threads, this one included; fewer when a thread cannot start.
// 0, or -1 when out of memory (the pixels are then incomplete).
int ui_raster_sheet(const stbtt_fontinfo *info, const ui_sheet_plan *plan, ui_white_format fmt, Uint32 *pixels,
                    int pitch, int threads);
