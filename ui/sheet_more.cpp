// The glyphs a sheet makes on demand: the letters of Latin Extended-A and B,
// Greek and Cyrillic that players' names and folders carry. A sheet's own
// 228 glyphs are made with it in one go; these are rasterised one at a time,
// the first time a text needs one, onto pages beside the sheet's texture
// (rows left to right, one pixel apart, a new row below the tallest box of
// the row, a new page when one is full), each glyph sent to its page alone.
// They go with their sheet, so the sheet cache's rules hold for them too.
#include "ui/toolkit.h"

enum { MORE_PAGES = 12 };

struct ui_sheet_more {
    SDL_Texture *pages[MORE_PAGES];
    Uint32 tinted[MORE_PAGES];  // the colour each page was last set to
    bool tint_set[MORE_PAGES];
    int npages;
    int page_w, page_h;
    int x, y, row_h;              // where the newest page's row goes on
    Uint8 state[UI_MORE_GLYPHS];  // MORE_* below
    Uint8 page[UI_MORE_GLYPHS];   // the page a made glyph is on
    stbtt_packedchar glyphs[UI_MORE_GLYPHS];
};

enum { MORE_UNTRIED = 0, MORE_MADE = 1, MORE_NONE = 2 };

void ui_more_free(ui_sheet_more *m)
{
    if (!m) return;
    for (int i = 0; i < m->npages; i++) SDL_DestroyTexture(m->pages[i]);
    SDL_free(m);
}

// A page about four rows of a dozen or more glyphs: big enough that a name
// or a path fits on one, small enough that it costs little to make.
static ui_sheet_more *more_of(ui_sheet *s)
{
    if (s->more) return s->more;
    ui_sheet_more *m = (ui_sheet_more *)SDL_calloc(1, sizeof *m);
    if (!m) return nullptr;
    int w = UI_ATLAS_MIN;
    while (w < 12 * s->px && w < UI_ATLAS_MAX) w *= 2;
    m->page_w = w;
    m->page_h = SDL_min(4 * (s->px * 3 / 2 + 2), UI_ATLAS_MAX);
    return s->more = m;
}

// A new page to place glyphs on; false when no more may be made.
static bool new_page(ui_sheet_more *m)
{
    if (m->npages == MORE_PAGES) return false;
    SDL_Texture *t = SDL_CreateTexture(ui_canvas.ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, m->page_w, m->page_h);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_SCALEMODE_NEAREST);
    m->pages[m->npages++] = t;
    m->x = m->y = m->row_h = 0;
    return true;
}

// Finds the place of a w x h box (one pixel apart from the others); false
// when it cannot have one.
static bool place(ui_sheet_more *m, int w, int h, int *px, int *py)
{
    if (w + 1 > m->page_w || h + 1 > m->page_h) return false;
    if (m->npages && m->x + w + 1 > m->page_w) m->y += m->row_h, m->x = 0, m->row_h = 0;
    if (!m->npages || m->y + h + 1 > m->page_h) {
        if (!new_page(m)) return false;
    }
    *px = m->x + 1;
    *py = m->y + 1;
    m->x += w + 1;
    m->row_h = SDL_max(m->row_h, h + 1);
    return true;
}

// Rasterises one glyph as a sheet's own would be (no oversampling, the
// library's renderer) and sends it to its page; false when it cannot.
static bool make(ui_sheet *s, ui_sheet_more *m, int i, int glyph)
{
    const stbtt_fontinfo *info = &toolkit.face_info[s->face];
    int advance, lsb, x0, y0, x1, y1;
    stbtt_GetGlyphHMetrics(info, glyph, &advance, &lsb);
    stbtt_GetGlyphBitmapBox(info, glyph, s->scale, s->scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    stbtt_packedchar &q = m->glyphs[i];
    SDL_zero(q);
    q.xadvance = s->scale * (float)advance;
    q.xoff = (float)x0, q.yoff = (float)y0, q.xoff2 = (float)x1, q.yoff2 = (float)y1;
    if (w <= 0 || h <= 0) return true; // nothing to draw: it only advances
    int x, y;
    if (!place(m, w, h, &x, &y)) return false;
    Uint32 *px = (Uint32 *)SDL_malloc((size_t)w * (size_t)h * 5);
    if (!px) return false;
    unsigned char *cov = (unsigned char *)(px + (size_t)w * (size_t)h);
    SDL_memset(cov, 0, (size_t)w * (size_t)h);
    stbtt_MakeGlyphBitmapSubpixel(info, cov, w, h, w, s->scale, s->scale, 0, 0, glyph);
    for (size_t k = 0; k < (size_t)w * (size_t)h; k++) px[k] = (Uint32)cov[k] << 24 | 0x00FFFFFFu;
    const SDL_Rect box = {x, y, w, h};
    bool sent = SDL_UpdateTexture(m->pages[m->npages - 1], &box, px, w * 4);
    SDL_free(px);
    if (!sent) return false;
    q.x0 = (unsigned short)x, q.y0 = (unsigned short)y, q.x1 = (unsigned short)(x + w), q.y1 = (unsigned short)(y + h);
    m->page[i] = (Uint8)(m->npages - 1);
    return true;
}

const stbtt_packedchar *ui_more_glyph(ui_sheet *s, int index, SDL_Texture **texture)
{
    const int i = index - UI_GLYPHS;
    if (i < 0 || i >= UI_MORE_GLYPHS) return nullptr;
    ui_sheet_more *m = more_of(s);
    if (!m) return nullptr;
    if (m->state[i] == MORE_UNTRIED) {
        int glyph = ui_glyph_id(s->face, index);
        // A code point the face has no letter for is '?', as outside the
        // ranges; one that could not be made now (no memory, no room) is
        // '?' this time and tried again the next.
        if (glyph <= 0) m->state[i] = MORE_NONE;
        else if (make(s, m, i, glyph)) m->state[i] = MORE_MADE;
    }
    if (m->state[i] != MORE_MADE) return nullptr;
    const stbtt_packedchar *q = &m->glyphs[i];
    if (q->x1 > q->x0) {
        int p = m->page[i];
        if (!m->tint_set[p] || m->tinted[p] != s->tint) {
            ui_tint(m->pages[p], s->tint);
            m->tinted[p] = s->tint, m->tint_set[p] = true;
        }
        *texture = m->pages[p];
    }
    return q;
}
