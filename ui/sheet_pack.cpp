// stb_truetype's code, compiled once for the toolkit, and the packing of a
// glyph sheet, which needs the library's rectangle records. No stb_rect_pack:
// the library's own packer places the boxes in rows, left to right, opening a
// new row below the tallest box of the row.
#include "ui/sheet_pack.h" // first: the implementation must come in only once
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

int ui_pack_sheet(const stbtt_fontinfo *info, const ui_glyph_range *ranges, int nranges, int px,
                  unsigned char *atlas, int side, stbtt_packedchar *glyphs)
{
    enum { MAX_RANGES = 8, MAX_GLYPHS = 256 };
    if (nranges > MAX_RANGES) return -1;
    stbtt_pack_range pr[MAX_RANGES];
    int n = 0;
    for (int i = 0; i < nranges; i++) {
        SDL_zero(pr[i]);
        pr[i].font_size = STBTT_POINT_SIZE((float)px); // px pixels to the em
        pr[i].first_unicode_codepoint_in_range = ranges[i].first;
        pr[i].num_chars = ranges[i].count;
        pr[i].chardata_for_range = glyphs + ranges[i].index;
        n += ranges[i].count;
    }
    if (n > MAX_GLYPHS) return -1;
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, atlas, side, side, side, 1, nullptr)) return -1;
    stbtt_PackSetOversampling(&pc, 1, 1);
    stbrp_rect rects[MAX_GLYPHS];
    n = stbtt_PackFontRangesGatherRects(&pc, info, pr, nranges, rects);
    stbtt_PackFontRangesPackRects(&pc, rects, n);
    stbtt_PackFontRangesRenderIntoRects(&pc, info, pr, nranges, rects);
    stbtt_PackEnd(&pc);
    for (int i = 0; i < n; i++)
        if (!rects[i].was_packed) return 0;
    return 1;
}
