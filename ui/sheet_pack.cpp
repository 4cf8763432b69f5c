// stb_truetype's code, compiled once for the toolkit, and the making of a
// glyph sheet's pixels. No stb_rect_pack: the library's own packer places the
// boxes in rows, left to right, opening a new row below the tallest box of
// the row. The records are those the library's packing would give; the
// glyphs are rasterised one by one with the library's own glyph renderer, so
// the pixels are those its packing would give too, whichever thread made them.
#include "ui/sheet_pack.h" // first: the implementation must come in only once
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

int ui_plan_sheet(const stbtt_fontinfo *info, const ui_glyph_range *ranges, int nranges, int px, int side,
                  stbtt_packedchar *glyphs, ui_sheet_plan *plan)
{
    enum { MAX_RANGES = 8 };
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
    if (n > UI_PLAN_GLYPHS) return -1;
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, nullptr, side, side, side, 1, nullptr)) return -1;
    stbtt_PackSetOversampling(&pc, 1, 1);
    stbrp_rect rects[UI_PLAN_GLYPHS];
    n = stbtt_PackFontRangesGatherRects(&pc, info, pr, nranges, rects);
    stbtt_PackFontRangesPackRects(&pc, rects, n);
    stbtt_PackEnd(&pc);

    // The records as the library's rendering step leaves them (one pixel of
    // padding on the left and top, no oversampling), and the boxes it would
    // rasterise; a glyph the font lacks after the first is a copy of it.
    const float recip = 1.0f, sub = -0.0f; // no oversampling: no shift
    plan->side = side;
    plan->rows = 1;
    plan->scale = stbtt_ScaleForMappingEmToPixels(info, (float)px);
    plan->n = 0;
    int k = 0, missing = -1, fit = 1;
    for (int i = 0; i < nranges; i++) {
        float scale = stbtt_ScaleForMappingEmToPixels(info, -pr[i].font_size);
        for (int j = 0; j < pr[i].num_chars; j++) {
            stbrp_rect *r = &rects[k++];
            if (!r->was_packed) fit = 0;
            if (r->was_packed && r->w != 0 && r->h != 0) {
                int glyph = stbtt_FindGlyphIndex(info, pr[i].first_unicode_codepoint_in_range + j);
                int x = r->x + 1, y = r->y + 1, w = r->w - 1, h = r->h - 1;
                int advance, lsb, x0, y0, x1, y1;
                stbtt_GetGlyphHMetrics(info, glyph, &advance, &lsb);
                stbtt_GetGlyphBitmapBox(info, glyph, scale, scale, &x0, &y0, &x1, &y1);
                plan->box[plan->n++] = {glyph, x, y, w, h, r->y};
                plan->rows = SDL_max(plan->rows, y + h);
                stbtt_packedchar *bc = &pr[i].chardata_for_range[j];
                bc->x0 = (stbtt_int16)x;
                bc->y0 = (stbtt_int16)y;
                bc->x1 = (stbtt_int16)(x + w);
                bc->y1 = (stbtt_int16)(y + h);
                bc->xadvance = scale * advance;
                bc->xoff = (float)x0 * recip + sub;
                bc->yoff = (float)y0 * recip + sub;
                bc->xoff2 = (x0 + w) * recip + sub;
                bc->yoff2 = (y0 + h) * recip + sub;
                if (glyph == 0) missing = j;
            } else if (r->was_packed && r->w == 0 && r->h == 0 && missing >= 0) {
                pr[i].chardata_for_range[j] = pr[i].chardata_for_range[missing];
            }
        }
    }
    return fit;
}

namespace {

enum { MAX_UNITS = UI_PLAN_GLYPHS + 4096 / 64 + 2, FILL_ROWS = 64, MAX_THREADS = 64 };

// A band of whole atlas rows and the boxes inside it: one packer row, or a
// stretch of the empty rows below the last one.
struct raster_unit {
    int y0, y1;
    int first, count;
};

struct raster_work {
    const stbtt_fontinfo *info;
    const ui_sheet_plan *plan;
    ui_white_format fmt;
    Uint32 *pixels;
    int pitch;
    raster_unit units[MAX_UNITS];
    int nunits;
    int scratch;          // bytes of the largest box
    SDL_AtomicInt next;   // the next unit to take
};

void do_unit(const raster_work *w, const raster_unit &u, unsigned char *cov)
{
    const ui_sheet_plan *p = w->plan;
    const int side = p->side, shift = w->fmt.alpha_shift;
    const Uint32 white = w->fmt.white;
    for (int y = u.y0; y < u.y1; y++) {
        Uint32 *row = (Uint32 *)((Uint8 *)w->pixels + (size_t)y * (size_t)w->pitch);
        for (int x = 0; x < side; x++) row[x] = white;
    }
    for (int i = u.first; i < u.first + u.count; i++) {
        const ui_glyph_box &b = p->box[i];
        if (b.w <= 0 || b.h <= 0) continue;
        // a glyph without an outline writes nothing: its box stays clear
        SDL_memset(cov, 0, (size_t)b.w * (size_t)b.h);
        stbtt_MakeGlyphBitmapSubpixel(w->info, cov, b.w, b.h, b.w, p->scale, p->scale, 0, 0, b.glyph);
        for (int j = 0; j < b.h; j++) {
            Uint32 *row = (Uint32 *)((Uint8 *)w->pixels + (size_t)(b.y + j) * (size_t)w->pitch) + b.x;
            const unsigned char *c = cov + (size_t)j * (size_t)b.w;
            for (int x = 0; x < b.w; x++) row[x] = (Uint32)c[x] << shift | white;
        }
    }
}

// Takes units until none is left; answers false when it had no scratch
// memory (and then took none).
bool take_units(raster_work *w)
{
    unsigned char *cov = (unsigned char *)SDL_malloc((size_t)SDL_max(w->scratch, 1));
    if (!cov) return false;
    for (;;) {
        int u = SDL_AddAtomicInt(&w->next, 1);
        if (u >= w->nunits) break;
        do_unit(w, w->units[u], cov);
    }
    SDL_free(cov);
    return true;
}

int SDLCALL helper(void *data)
{
    take_units((raster_work *)data);
    return 0;
}

} // namespace

int ui_raster_sheet(const stbtt_fontinfo *info, const ui_sheet_plan *plan, ui_white_format fmt, Uint32 *pixels,
                    int pitch, int threads)
{
    raster_work *w = (raster_work *)SDL_calloc(1, sizeof *w);
    if (!w) return -1;
    w->info = info, w->plan = plan, w->fmt = fmt, w->pixels = pixels, w->pitch = pitch;
    // Packer rows, top to bottom: each reaches down to where the next begins,
    // which is below every box of its own.
    int y = 0;
    for (int i = 0; i < plan->n && w->nunits < MAX_UNITS;) {
        int row = plan->box[i].row, j = i, bottom = row;
        for (; j < plan->n && plan->box[j].row == row; j++) {
            bottom = SDL_max(bottom, plan->box[j].y + plan->box[j].h);
            w->scratch = SDL_max(w->scratch, plan->box[j].w * plan->box[j].h);
        }
        int end = j < plan->n ? plan->box[j].row : bottom;
        w->units[w->nunits++] = {y, end, i, j - i};
        y = end;
        i = j;
    }
    for (; y < plan->rows && w->nunits < MAX_UNITS; y += FILL_ROWS)
        w->units[w->nunits++] = {y, SDL_min(y + FILL_ROWS, plan->rows), 0, 0};
    if (y < plan->rows) return SDL_free(w), -1; // cannot happen with a plan of at most 4096 rows

    SDL_Thread *started[MAX_THREADS];
    int nstarted = 0;
    threads = SDL_clamp(threads, 1, MAX_THREADS);
    for (int t = 1; t < threads && t < w->nunits; t++) {
        started[nstarted] = SDL_CreateThread(helper, "corva-sheet", w);
        if (!started[nstarted]) break; // the threads there are share the rest
        nstarted++;
    }
    take_units(w);
    for (int t = 0; t < nstarted; t++) SDL_WaitThread(started[t], nullptr);
    // A thread without scratch memory took nothing: if this one had none
    // either, units are left, and it tries once more.
    if (SDL_GetAtomicInt(&w->next) < w->nunits) take_units(w);
    bool ok = SDL_GetAtomicInt(&w->next) >= w->nunits;
    SDL_free(w);
    return ok ? 0 : -1;
}
