// The text layer: the glyph sheets and single lines of UTF-8 text, drawn and
// measured. Keeps the sheet cache (20, oldest first) in the toolkit's record.
#include "ui/text.h"
#include "ui/canvas.h"
#include "ui/sheet_pack.h"
#include "ui/toolkit.h"

// The kerning of pairs of a sheet's own glyphs, looked up once: every line
// measures many pairs, and the fonts' kerning tables grew deeper with the
// further letters (toolkit.kern_own). The fonts are the program's own, so
// what is found stays true.
enum { KERN_BIAS = 0x4000 };

static int kern(int face, int a, int b)
{
    if (a < UI_GLYPHS && b < UI_GLYPHS) {
        Sint16 &k = toolkit.kern_own[face][a][b];
        if (!k) k = (Sint16)(stbtt_GetGlyphKernAdvance(&toolkit.face_info[face], toolkit.face_gid[face][a], toolkit.face_gid[face][b]) + KERN_BIAS);
        return k - KERN_BIAS;
    }
    return stbtt_GetGlyphKernAdvance(&toolkit.face_info[face], ui_glyph_id(face, a), ui_glyph_id(face, b));
}

static void free_sheet(ui_sheet *s)
{
    if (!s) return;
    if (s->texture) SDL_DestroyTexture(s->texture);
    ui_more_free(s->more);
    SDL_free(s);
}

void ui_sheets_release()
{
    for (int i = 0; i < toolkit.nsheets; i++) free_sheet(toolkit.sheets[i]);
    toolkit.nsheets = 0;
}

void ui_sheet_tint(ui_sheet *s, Uint32 colour)
{
    ui_tint(s->texture, colour);
    s->tint = colour; // the pages of glyphs made on demand take it when drawn from
}

int ui_sheet_side(int px)
{
    int side = UI_ATLAS_MIN;
    while ((double)side * side < 1.1 * px * px * UI_GLYPHS && side < UI_ATLAS_MAX) side *= 2;
    return side;
}

// One thread per core for an atlas of 1024 or more; a smaller one is done
// before a thread would have started.
static int sheet_threads(int side)
{
    if (toolkit.ui_sheet_threads > 0) return toolkit.ui_sheet_threads;
    return side >= 1024 ? SDL_max(SDL_GetNumLogicalCPUCores(), 1) : 1;
}

// The format SDL_CreateTextureFromSurface gives white ABGR8888 pixels with
// alpha on this renderer: that one when the renderer has it, else its first
// format with alpha; none when it has no such format.
static SDL_PixelFormat sheet_format()
{
    SDL_PropertiesID props = SDL_GetRendererProperties(ui_canvas.ren);
    const SDL_PixelFormat *f =
        (const SDL_PixelFormat *)SDL_GetPointerProperty(props, SDL_PROP_RENDERER_TEXTURE_FORMATS_POINTER, nullptr);
    SDL_PixelFormat first = SDL_PIXELFORMAT_UNKNOWN;
    for (; f && *f != SDL_PIXELFORMAT_UNKNOWN; f++) {
        if (*f == SDL_PIXELFORMAT_ABGR8888) return *f;
        if (!first && !SDL_ISPIXELFORMAT_FOURCC(*f) && SDL_ISPIXELFORMAT_ALPHA(*f)) first = *f;
    }
    return first;
}

// The texture of a sheet, its pixels made straight into what it is made
// from, in the renderer's own format so that nothing converts them. The
// software renderer's streaming texture is its own pixels, so it is filled
// in place; other renderers keep a copy of a streaming texture for good, so
// they get one upload from a buffer that goes at once. A renderer without a
// 32-bit format with alpha gets white ABGR8888 converted by SDL.
static SDL_Texture *sheet_texture(int face, const ui_sheet_plan *plan)
{
    // As tall as the glyphs reach: the atlas rows below them are empty and
    // never drawn from.
    const int side = plan->side, rows = plan->rows;
    const SDL_PixelFormat fmt = sheet_format();
    const SDL_PixelFormatDetails *d = SDL_GetPixelFormatDetails(fmt);
    const bool own = d && d->bits_per_pixel == 32 && d->Amask == 0xFFu << d->Ashift;
    const ui_white_format white = own ? ui_white_format{d->Rmask | d->Gmask | d->Bmask, d->Ashift}
                                      : ui_white_format{0x00FFFFFFu, 24};
    const char *name = SDL_GetRendererName(ui_canvas.ren);
    SDL_Texture *t = nullptr;
    if (own && name && SDL_strcmp(name, SDL_SOFTWARE_RENDERER) == 0) {
        t = SDL_CreateTexture(ui_canvas.ren, fmt, SDL_TEXTUREACCESS_STREAMING, side, rows);
        void *px = nullptr;
        int pitch = 0;
        if (!t || !SDL_LockTexture(t, nullptr, &px, &pitch)) return t ? SDL_DestroyTexture(t), nullptr : nullptr;
        int made = ui_raster_sheet(&toolkit.face_info[face], plan, white, (Uint32 *)px, pitch, sheet_threads(side));
        SDL_UnlockTexture(t);
        if (made != 0) return SDL_DestroyTexture(t), nullptr;
    } else {
        Uint32 *px = (Uint32 *)SDL_malloc((size_t)side * (size_t)rows * 4);
        if (!px) return nullptr;
        if (ui_raster_sheet(&toolkit.face_info[face], plan, white, px, side * 4, sheet_threads(side)) == 0) {
            if (own) {
                t = SDL_CreateTexture(ui_canvas.ren, fmt, SDL_TEXTUREACCESS_STATIC, side, rows);
                if (t && !SDL_UpdateTexture(t, nullptr, px, side * 4)) SDL_DestroyTexture(t), t = nullptr;
            } else {
                SDL_Surface *s = SDL_CreateSurfaceFrom(side, rows, SDL_PIXELFORMAT_ABGR8888, px, side * 4);
                t = s ? SDL_CreateTextureFromSurface(ui_canvas.ren, s) : nullptr;
                SDL_DestroySurface(s);
            }
        }
        SDL_free(px);
    }
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_SCALEMODE_NEAREST);
    }
    return t;
}

// Places every glyph of the ranges in an atlas that starts at the side their
// area asks for and doubles until all fit or it reaches 4096, then makes it.
static ui_sheet *make_sheet(int face, int px)
{
    static ui_sheet_plan plan; // scratch, static for its size: holds nothing between calls
    ui_sheet *s = (ui_sheet *)SDL_calloc(1, sizeof *s);
    if (!s) return nullptr;
    s->face = face;
    s->px = px;
    s->tint = 0xFFFFFFFFu;
    s->scale = stbtt_ScaleForMappingEmToPixels(&toolkit.face_info[face], (float)px);
    int side = ui_sheet_side(px);
    for (;;) {
        SDL_memset(s->glyphs, 0, sizeof s->glyphs); // glyphs that do not fit draw and advance nothing
        int fit = ui_plan_sheet(&toolkit.face_info[face], glyph_ranges, UI_RANGES, px, side, s->glyphs, &plan);
        if (fit < 0) return SDL_free(s), nullptr;
        if (fit > 0 || side >= UI_ATLAS_MAX) break;
        side *= 2;
    }
    s->texture = sheet_texture(face, &plan);
    if (!s->texture) return SDL_free(s), nullptr;
    return s;
}

ui_sheet *get_sheet(int face, float size)
{
    if (!ui_canvas.ren || face < 0 || face >= UI_FACES) return nullptr;
    float v = SDL_roundf(size * ui_canvas.sc);
    int px = !(v >= 6.0f) ? UI_PX_MIN : v > (float)UI_PX_MAX ? UI_PX_MAX : (int)v;
    for (int i = 0; i < toolkit.nsheets; i++)
        if (toolkit.sheets[i]->face == face && toolkit.sheets[i]->px == px) return toolkit.sheets[i];
    if (toolkit.nsheets == UI_SHEETS) {
        free_sheet(toolkit.sheets[0]);
        SDL_memmove(toolkit.sheets, toolkit.sheets + 1, sizeof toolkit.sheets[0] * (UI_SHEETS - 1));
        toolkit.nsheets--;
    }
    ui_sheet *s = make_sheet(face, px);
    if (s) toolkit.sheets[toolkit.nsheets++] = s;
    return s;
}

// A glyph made on demand, or '?' (g becomes its index) when there is none;
// kept out of the way of the sheet's own glyphs, which most texts are.
static const stbtt_packedchar *more_or_question(ui_sheet *s, int *g, SDL_Texture **from)
{
    const stbtt_packedchar *q = ui_more_glyph(s, *g, from);
    if (q) return q;
    *g = UI_GLYPH_QUESTION;
    return &s->glyphs[UI_GLYPH_QUESTION];
}

void ui_run_cp(ui_sheet *s, ui_run *run, Uint32 cp, bool draw, float baseline)
{
    int g = ui_glyph_index(cp);
    SDL_Texture *from = s->texture;
    const stbtt_packedchar *q = g < UI_GLYPHS ? &s->glyphs[g] : more_or_question(s, &g, &from);
    if (run->prev >= 0 && toolkit.face_kern[s->face]) run->pen += (float)kern(s->face, run->prev, g) * s->scale;
    if (draw && q->x1 > q->x0) {
        float w = (float)(q->x1 - q->x0), h = (float)(q->y1 - q->y0);
        SDL_FRect src = {(float)q->x0, (float)q->y0, w, h};
        SDL_FRect dst = {SDL_roundf(run->pen + q->xoff), baseline + SDL_roundf(q->yoff), w, h};
        SDL_RenderTexture(ui_canvas.ren, from, &src, &dst);
    }
    run->pen += q->xadvance;
    run->prev = g;
}

float run_text(ui_sheet *s, float x, float baseline, const char *text, size_t len, bool draw)
{
    if (!s || !text || len == 0) return 0;
    const char *p = text, *end = text + len;
    ui_run run = {x, -1};
    while (p < end && *p) ui_run_cp(s, &run, next_cp(&p), draw, baseline);
    return run.pen - x;
}

float ui_baseline(const ui_sheet *s, float y)
{
    return SDL_roundf((float)s->px * toolkit.face_cap[s->face] * 0.5f + y * ui_canvas.sc + ui_canvas.oy);
}

float ui_text(int face, float size, float x, float y, Uint32 colour, const char *text)
{
    ui_sheet *s = get_sheet(face, size);
    if (!s || !text) return 0;
    ui_sheet_tint(s, colour);
    return run_text(s, ui_pen_x(x), ui_baseline(s, y), text, SDL_strlen(text), true) / ui_canvas.sc;
}

float ui_text_w(int face, float size, const char *text)
{
    ui_sheet *s = get_sheet(face, size);
    if (!s || !text) return 0;
    return run_text(s, 0, 0, text, SDL_strlen(text), false) / ui_canvas.sc;
}

Uint32 next_cp(const char **cursor)
{
    const unsigned char *p = (const unsigned char *)*cursor;
    Uint32 v = p[0];
    int more;
    if (v < 0x80) more = 0;
    else if ((v & 0xE0) == 0xC0) more = 1, v &= 0x1F;
    else if ((v & 0xF0) == 0xE0) more = 2, v &= 0x0F;
    else if ((v & 0xF8) == 0xF0) more = 3, v &= 0x07;
    else return *cursor += 1, 0xFFFD;
    // One continuation byte at a time: a zero byte stops the sequence here.
    for (int i = 1; i <= more; i++) {
        if ((p[i] & 0xC0) != 0x80) return *cursor += 1, 0xFFFD;
        v = (v << 6) | (p[i] & 0x3F);
    }
    *cursor += 1 + more;
    return v;
}
