// Packing and rendering the glyphs of one sheet into its coverage atlas.
#pragma once
#include <SDL3/SDL.h>
#include <stb_truetype.h>

struct ui_glyph_range {
    int first;  // first code point
    int count;
    int index;  // sheet index of its first glyph
};

// Packs every glyph of the ranges at px pixels to the em into a cleared
// side x side atlas (padding 1, no oversampling) and fills their records;
// glyphs that do not fit keep their records as they were. 1 when all fit,
// 0 when some did not, -1 when out of memory.
int ui_pack_sheet(const stbtt_fontinfo *info, const ui_glyph_range *ranges, int nranges, int px,
                  unsigned char *atlas, int side, stbtt_packedchar *glyphs);
