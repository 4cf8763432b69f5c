// The opened faces: the embedded fonts, their capital heights and kerning,
// and which of a face's glyphs each sheet index stands for. Keeps them in the
// toolkit's record (toolkit.h).
#include "ui/fonts.h"
#include "ui/toolkit.h"

toolkit_state toolkit;
const unsigned char *face_data[UI_FACES] = {ui_font_regular, ui_font_medium, ui_font_bold, ui_font_mono};

// The characters every sheet holds from the start; sheet indices follow
// this order.
const ui_glyph_range glyph_ranges[UI_RANGES] = {
    {0x0020, 95, 0}, {0x00A0, 96, 95}, {0x2010, 24, 191},
    {0x2030, 11, 215}, {0x20AC, 1, 226}, {0x2122, 1, 227},
};
// Players' names and folders in their own letters: made one by one, the
// first time a text needs them, so that a first picture costs no more.
const ui_glyph_range more_ranges[UI_MORE_RANGES] = {
    {0x0100, 336, UI_GLYPHS}, {0x0370, 144, UI_GLYPHS + 336}, {0x0400, 256, UI_GLYPHS + 480},
};


int ui_glyph_index(Uint32 cp)
{
    for (const ui_glyph_range &r : glyph_ranges)
        if (cp >= (Uint32)r.first && cp < (Uint32)(r.first + r.count)) return r.index + (int)(cp - (Uint32)r.first);
    for (const ui_glyph_range &r : more_ranges)
        if (cp >= (Uint32)r.first && cp < (Uint32)(r.first + r.count)) return r.index + (int)(cp - (Uint32)r.first);
    return UI_GLYPH_QUESTION;
}

int ui_glyph_id(int face, int index)
{
    int &id = toolkit.face_gid[face][index];
    if (id < 0) {
        for (const ui_glyph_range &r : more_ranges)
            if (index >= r.index && index < r.index + r.count) id = stbtt_FindGlyphIndex(&toolkit.face_info[face], r.first + index - r.index);
        if (id < 0) id = 0;
    }
    return id;
}

int ui_faces_open()
{
    for (int f = 0; f < UI_FACES; f++) {
        int off = stbtt_GetFontOffsetForIndex(face_data[f], 0);
        if (off < 0 || !stbtt_InitFont(&toolkit.face_info[f], face_data[f], off)) {
            SDL_SetError("the UI font %d is damaged", f);
            return -1;
        }
        const unsigned char *head = toolkit.face_info[f].data + toolkit.face_info[f].head;
        int upem = head[18] << 8 | head[19];
        int x0, y0, x1, y1;
        bool box = stbtt_GetCodepointBox(&toolkit.face_info[f], 'H', &x0, &y0, &x1, &y1) != 0;
        toolkit.face_cap[f] = box && upem > 0 ? (float)y1 / (float)upem : 0.7f;
        toolkit.face_kern[f] = toolkit.face_info[f].kern || toolkit.face_info[f].gpos;
        for (const ui_glyph_range &g : glyph_ranges)
            for (int i = 0; i < g.count; i++) toolkit.face_gid[f][g.index + i] = stbtt_FindGlyphIndex(&toolkit.face_info[f], g.first + i);
        for (int i = UI_GLYPHS; i < UI_GLYPHS + UI_MORE_GLYPHS; i++) toolkit.face_gid[f][i] = -1;
    }
    return 0;
}
