// The text layer, checked by what it draws on SDL's software renderer: the
// faces, the scale, the glyph sheets and their cache, the letters made on
// demand beside them, the code point map, kerning and the UTF-8 reader.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <string>
#include <vector>
#include "ui/icons.h"
#include "ui/shapes.h"
#include "ui/sheet_pack.h"
#include "ui/text.h"
#include "ui/toolkit.h"
#include "ui_canvas.h"

namespace {

// The lit columns and rows: {left, top, right, bottom}, inclusive; left -1 when none.
struct box { int x0 = -1, y0 = -1, x1 = -1, y1 = -1; };
box lit_box(const std::vector<Uint32> &px, int w)
{
    box b;
    for (size_t i = 0; i < px.size(); i++) {
        if (!(px[i] & 0xFFFFFF)) continue;
        int x = (int)(i % (size_t)w), y = (int)(i / (size_t)w);
        if (b.x0 < 0) b = {x, y, x, y};
        b.x0 = SDL_min(b.x0, x), b.y0 = SDL_min(b.y0, y), b.x1 = SDL_max(b.x1, x), b.y1 = SDL_max(b.y1, y);
    }
    return b;
}

} // namespace

TEST(UiText, FitsTheCanvasIntoTheWindow)
{
    struct { int pw, ph; float sc, ox, oy; } cases[] = {
        {1920, 1080, 1.8f, 96, 0}, {960, 1200, 1.0f, 0, 300}, {960, 600, 1.0f, 0, 0}, {961, 600, 1.0f, 0, 0},
        {963, 600, 1.0f, 1, 0}, {0, 0, 0.05f, 0, 0},
    };
    for (auto &c : cases) {
        ui_fit(960, 600, c.pw, c.ph);
        EXPECT_FLOAT_EQ(ui_get_scale(), c.sc) << c.pw << "x" << c.ph;
        EXPECT_FLOAT_EQ(ui_canvas.ox, c.ox) << c.pw << "x" << c.ph;
        EXPECT_FLOAT_EQ(ui_canvas.oy, c.oy) << c.pw << "x" << c.ph;
    }
    ui_fit(960, 600, 1920, 1080);
    float lx, ly;
    ui_to_logical(96 + 1.8f * 480, 1.8f * 300.5f, &lx, &ly);
    EXPECT_NEAR(lx, 480, 1e-3);
    EXPECT_NEAR(ly, 300.5f, 1e-3); // not rounded
    ui_fit(960, 600, 960, 600);
}

TEST(UiText, SheetPixelSizesAndAtlasSides)
{
    canvas cv(64, 64);
    struct { float size; int px; } sizes[] = {{3, 5}, {4.9f, 5}, {5.1f, 5}, {5.5f, 6}, {-2, 5}, {159.4f, 159}, {200, 160}};
    for (auto &c : sizes) {
        ui_sheet *s = get_sheet(FACE_REGULAR, c.size);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->px, c.px) << c.size;
    }
    EXPECT_EQ(get_sheet(FACE_REGULAR, 4.9f), get_sheet(FACE_REGULAR, 5.1f));
    ui_fit(960, 600, 1920, 1200); // scale 2: size 20 is a 40-pixel sheet
    EXPECT_EQ(get_sheet(FACE_BOLD, 20)->px, 40);
    ui_fit(64, 64, 64, 64);

    struct { int px, side; } atlas[] = {{5, 128}, {15, 256}, {32, 512}, {33, 1024}, {160, 4096}};
    for (auto &a : atlas) {
        ui_sheet *s = get_sheet(FACE_MEDIUM, (float)a.px);
        ASSERT_NE(s, nullptr);
        float tw = 0, th = 0;
        ASSERT_TRUE(SDL_GetTextureSize(s->texture, &tw, &th));
        EXPECT_EQ((int)tw, a.side) << a.px;
        // only as tall as the lowest glyph reaches
        EXPECT_LE((int)th, a.side) << a.px;
        int missing = 0, below = 0, lowest = 0; // every glyph packed and advancing, and in the texture
        for (const stbtt_packedchar &g : s->glyphs) {
            missing += !(g.xadvance > 0);
            below += g.y1 > th;
            lowest = SDL_max(lowest, (int)g.y1);
        }
        EXPECT_EQ(missing, 0) << a.px;
        EXPECT_EQ(below, 0) << a.px;
        EXPECT_EQ(lowest, (int)th) << a.px;
        EXPECT_GT(s->glyphs['A' - 32].x1, s->glyphs['A' - 32].x0);
    }
}

TEST(UiText, PackingTellsWhenGlyphsDoNotFit)
{
    canvas cv(16, 16);
    static const ui_glyph_range ranges[] = {{0x20, 95, 0}, {0xA0, 96, 95}};
    static ui_sheet_plan plan;
    stbtt_packedchar glyphs[191] = {};
    // 40 pixels to the em: a 128 atlas holds a few rows, 512 holds them all.
    EXPECT_EQ(ui_plan_sheet(&toolkit.face_info[0], ranges, 2, 40, 128, glyphs, &plan), 0);
    EXPECT_GT(glyphs['!' - 32].x1, glyphs['!' - 32].x0);
    EXPECT_EQ(glyphs[190].x1, 0); // never placed: its record is left as it was
    EXPECT_EQ(glyphs[190].xadvance, 0);
    EXPECT_LT(plan.n, 191);
    EXPECT_EQ(ui_plan_sheet(&toolkit.face_info[0], ranges, 2, 40, 512, glyphs, &plan), 1);
    EXPECT_GT(glyphs[190].x1, glyphs[190].x0);
    EXPECT_LE(glyphs[190].y1, 512);
}

namespace {

// A sheet as stb_truetype's own packing makes it in one pass on one thread:
// the coverage atlas and the records, at the side make_sheet would settle on.
struct reference_sheet {
    int side = 0, fit = 0;
    std::vector<unsigned char> atlas;
    stbtt_packedchar glyphs[UI_GLYPHS] = {};
};

int library_pack(int face, int px, int side, unsigned char *atlas, stbtt_packedchar *glyphs)
{
    stbtt_pack_range pr[UI_RANGES];
    for (int i = 0; i < UI_RANGES; i++) {
        SDL_zero(pr[i]);
        pr[i].font_size = STBTT_POINT_SIZE((float)px);
        pr[i].first_unicode_codepoint_in_range = glyph_ranges[i].first;
        pr[i].num_chars = glyph_ranges[i].count;
        pr[i].chardata_for_range = glyphs + glyph_ranges[i].index;
    }
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, atlas, side, side, side, 1, nullptr)) return -1;
    stbtt_PackSetOversampling(&pc, 1, 1);
    int fit = stbtt_PackFontRanges(&pc, face_data[face], 0, pr, UI_RANGES);
    stbtt_PackEnd(&pc);
    return fit;
}

void make_reference(int face, int px, reference_sheet *r)
{
    for (r->side = ui_sheet_side(px);; r->side *= 2) {
        r->atlas.assign((size_t)r->side * (size_t)r->side, 0);
        SDL_memset(r->glyphs, 0, sizeof r->glyphs);
        r->fit = library_pack(face, px, r->side, r->atlas.data(), r->glyphs);
        if (r->fit != 0 || r->side >= UI_ATLAS_MAX) return;
    }
}

} // namespace

TEST(UiText, SheetsMadeOnSeveralThreadsMatchTheLibrarysOwnPackingByteForByte)
{
    canvas cv(16, 16);
    static ui_sheet_plan plan;
    static reference_sheet ref;
    std::vector<Uint32> pixels;
    const int sizes[] = {5, 9, 16, 33, 64, 115, 160};
    const int threads[] = {1, 2, 7};
    for (int face = 0; face < UI_FACES; face++)
        for (int px : sizes) {
            make_reference(face, px, &ref);
            ASSERT_EQ(ref.fit, 1) << face << " " << px;
            for (int n : threads) {
                stbtt_packedchar glyphs[UI_GLYPHS] = {};
                ASSERT_EQ(ui_plan_sheet(&toolkit.face_info[face], glyph_ranges, UI_RANGES, px, ref.side, glyphs, &plan), 1);
                EXPECT_EQ(SDL_memcmp(glyphs, ref.glyphs, sizeof glyphs), 0) << "records, face " << face << " px " << px;
                // Whatever the memory held before, every pixel of the plan's
                // rows is written; the library's rows below them are empty
                // (the texture leaves them out) and are not touched.
                pixels.assign((size_t)ref.side * (size_t)ref.side, 0xDEADBEEFu);
                // Alpha in the high byte (ABGR8888, ARGB8888) or the low one (RGBA8888, BGRA8888).
                const ui_white_format fmt = n == 2 ? ui_white_format{0xFFFFFF00u, 0} : ui_white_format{0x00FFFFFFu, 24};
                ASSERT_EQ(ui_raster_sheet(&toolkit.face_info[face], &plan, fmt, pixels.data(), ref.side * 4, n), 0);
                ASSERT_TRUE(plan.rows > 0 && plan.rows <= ref.side);
                const size_t made = (size_t)plan.rows * (size_t)ref.side;
                size_t wrong = 0, first = 0;
                for (size_t i = 0; i < pixels.size(); i++)
                    if ((i < made ? pixels[i] != ((Uint32)ref.atlas[i] << fmt.alpha_shift | fmt.white)
                                  : pixels[i] != 0xDEADBEEFu || ref.atlas[i] != 0) && !wrong++)
                        first = i;
                EXPECT_EQ(wrong, 0u) << "face " << face << " px " << px << " threads " << n << ", first at x "
                                     << first % (size_t)ref.side << " y " << first / (size_t)ref.side;
            }
        }
    // The mono face lacks U+00AD: its record is the missing-glyph shape's own box.
    EXPECT_GT(ref.glyphs[95 + 0xD].x1, ref.glyphs[95 + 0xD].x0);
}

TEST(UiText, SheetsTooBigForTheirAtlasKeepWhatFits)
{
    // The sides the sheets double to match too, glyphs that do not fit at
    // the side tried included; one thread or several.
    canvas cv(16, 16);
    static ui_sheet_plan plan;
    static reference_sheet ref;
    std::vector<Uint32> pixels;
    for (int face : {FACE_REGULAR, FACE_MONO}) {
        const int px = 40, side = 256; // a quarter of the glyphs fit
        ref.side = side;
        ref.atlas.assign((size_t)side * side, 0);
        SDL_memset(ref.glyphs, 0, sizeof ref.glyphs);
        ASSERT_EQ(library_pack(face, px, side, ref.atlas.data(), ref.glyphs), 0);
        for (int n : {1, 3}) {
            stbtt_packedchar glyphs[UI_GLYPHS] = {};
            ASSERT_EQ(ui_plan_sheet(&toolkit.face_info[face], glyph_ranges, UI_RANGES, px, side, glyphs, &plan), 0);
            EXPECT_EQ(SDL_memcmp(glyphs, ref.glyphs, sizeof glyphs), 0) << face;
            pixels.assign((size_t)side * side, 0xDEADBEEFu);
            ASSERT_EQ(ui_raster_sheet(&toolkit.face_info[face], &plan, {0x00FFFFFFu, 24}, pixels.data(), side * 4, n), 0);
            const size_t made = (size_t)plan.rows * side;
            size_t wrong = 0;
            for (size_t i = 0; i < pixels.size(); i++)
                wrong += i < made ? pixels[i] != ((Uint32)ref.atlas[i] << 24 | 0x00FFFFFFu)
                                  : pixels[i] != 0xDEADBEEFu || ref.atlas[i] != 0;
            EXPECT_EQ(wrong, 0u) << face << " threads " << n;
        }
    }
}

TEST(UiText, FurtherLettersAreMadeWhenATextNeedsThem)
{
    canvas cv(120, 60);
    ui_sheet *s = get_sheet(FACE_REGULAR, 24);
    ASSERT_NE(s, nullptr);
    static stbtt_packedchar before[UI_GLYPHS];
    SDL_memcpy(before, s->glyphs, sizeof before);
    SDL_Texture *own = s->texture;
    ui_text_w(FACE_REGULAR, 24, "Latin only: caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(s->more, nullptr); // a text within the sheet's own glyphs makes nothing more
    auto px = cv.shot([&] { ui_text(FACE_REGULAR, 24, 10, 40, 0xFFFFFFFF, "\xC5\x81"); }); // L with stroke
    ASSERT_NE(s->more, nullptr);
    // the sheet's own glyphs stay where they were, in the same texture
    EXPECT_EQ(s->texture, own);
    EXPECT_EQ(SDL_memcmp(before, s->glyphs, sizeof before), 0);
    // White on black, the letter is the library's own rendering of it, placed as the sheet's are.
    int w, h, xo, yo;
    unsigned char *bm = stbtt_GetCodepointBitmap(&toolkit.face_info[FACE_REGULAR], 0, s->scale, 0x141, &w, &h, &xo, &yo);
    ASSERT_NE(bm, nullptr);
    const int x0 = 10 + xo, y0 = (int)ui_baseline(s, 40) + yo;
    int wrong = 0, ink = 0;
    for (int y = 0; y < cv.h; y++)
        for (int x = 0; x < cv.w; x++) {
            bool in = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
            int want = in ? bm[(y - y0) * w + (x - x0)] : 0, got = (int)(px[(size_t)y * (size_t)cv.w + (size_t)x] & 0xFF);
            wrong += SDL_abs(want - got) > 1;
            ink += want > 0;
        }
    stbtt_FreeBitmap(bm, nullptr);
    EXPECT_GT(ink, 20);
    EXPECT_EQ(wrong, 0);
}

TEST(UiText, EveryLetterOfTheFurtherRangesIsShownInEveryFace)
{
    canvas cv(16, 16);
    struct placed { SDL_Texture *t; int x0, y0, x1, y1; };
    for (int face = 0; face < UI_FACES; face++) {
        ui_sheet *s = get_sheet(face, 64); // big enough to fill several pages
        ASSERT_NE(s, nullptr);
        std::vector<placed> boxes;
        int shown = 0;
        for (const ui_glyph_range &r : more_ranges)
            for (int i = 0; i < r.count; i++) {
                const int cp = r.first + i, g = ui_glyph_index((Uint32)cp);
                ASSERT_EQ(g, r.index + i);
                SDL_Texture *t = nullptr;
                const stbtt_packedchar *q = ui_more_glyph(s, g, &t);
                const bool has = stbtt_FindGlyphIndex(&toolkit.face_info[face], cp) != 0;
                EXPECT_EQ(q != nullptr, has) << "face " << face << " U+" << std::hex << cp;
                if (!q) continue;
                shown++;
                const bool mark = cp >= 0x483 && cp <= 0x489; // Cyrillic combining marks advance nothing
                EXPECT_EQ(q->xadvance > 0, !mark) << "face " << face << " U+" << std::hex << cp;
                if (q->x1 > q->x0) {
                    ASSERT_TRUE(t && t != s->texture) << std::hex << cp;
                    boxes.push_back({t, q->x0, q->y0, q->x1, q->y1});
                }
            }
        EXPECT_EQ(shown, UI_MORE_GLYPHS - 23) << face; // all but unassigned code points and Coptic
        // every box inside its page, none over another
        int pages = 0, over = 0, outside = 0;
        for (size_t i = 0; i < boxes.size(); i++) {
            const placed &a = boxes[i];
            float tw = 0, th = 0;
            SDL_GetTextureSize(a.t, &tw, &th);
            outside += a.x1 > (int)tw || a.y1 > (int)th;
            bool first = true;
            for (size_t j = 0; j < i; j++) {
                const placed &b = boxes[j];
                first = first && b.t != a.t;
                over += a.t == b.t && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
            }
            pages += first;
        }
        EXPECT_EQ(outside, 0) << face;
        EXPECT_EQ(over, 0) << face;
        EXPECT_GT(pages, 1) << face;
    }
}

TEST(UiText, FurtherLettersGoWithTheirSheet)
{
    canvas cv(64, 64);
    auto page_of = [](ui_sheet *s, Uint32 cp) {
        SDL_Texture *t = nullptr;
        ui_more_glyph(s, ui_glyph_index(cp), &t);
        return t;
    };
    ui_sheet *first = get_sheet(FACE_REGULAR, 10);
    ui_text(FACE_REGULAR, 10, 2, 30, 0xFFFFFFFF, "\xD0\x96"); // Cyrillic zhe
    SDL_Texture *page = page_of(first, 0x416);
    ASSERT_NE(page, nullptr);
    bool gone = false;
    watch_destroyed(page, &gone);
    for (int px = 11; px < 31; px++) get_sheet(FACE_REGULAR, (float)px); // the first sheet is evicted
    EXPECT_EQ(toolkit.nsheets, 20);
    EXPECT_TRUE(gone);
    ui_sheet *s = get_sheet(FACE_BOLD, 30);
    ui_text_w(FACE_BOLD, 30, "\xCE\xA9");
    page = page_of(s, 0x3A9);
    ASSERT_NE(page, nullptr);
    watch_destroyed(page, &gone);
    ui_quit();
    EXPECT_TRUE(gone);
    ASSERT_EQ(ui_init(cv.ren), 0);
}

TEST(UiText, TheTwentyFirstSheetEvictsTheFirst)
{
    canvas cv(64, 64);
    ui_sheet *first = get_sheet(FACE_REGULAR, 10);
    for (int px = 11; px < 30; px++) get_sheet(FACE_REGULAR, (float)px);
    ASSERT_EQ(toolkit.nsheets, 20);
    EXPECT_EQ(get_sheet(FACE_REGULAR, 10), first); // a hit keeps the order
    EXPECT_EQ(toolkit.sheets[0], first);
    get_sheet(FACE_MONO, 10); // the 21st pair
    EXPECT_EQ(toolkit.nsheets, 20);
    for (int i = 0; i < toolkit.nsheets; i++) EXPECT_FALSE(toolkit.sheets[i]->face == FACE_REGULAR && toolkit.sheets[i]->px == 10);
    EXPECT_EQ(toolkit.sheets[0]->px, 11);
    ui_sheet *again = get_sheet(FACE_REGULAR, 10); // made again, newest
    EXPECT_EQ(toolkit.sheets[19], again);
    EXPECT_EQ(again->px, 10);
    EXPECT_EQ(toolkit.sheets[0]->px, 12);
    EXPECT_GT(ui_text(FACE_REGULAR, 10, 2, 30, 0xFFFFFFFF, "drawn"), 0);
    EXPECT_GT(lit_count(cv.read()), 0);
}

TEST(UiText, CodePointsOutsideTheRangesDrawAsQuestionMarks)
{
    canvas cv(160, 60);
    auto text = [&](int face, const char *t) { return cv.shot([&] { ui_text(face, 24, 10, 30, 0xFFFFFFFF, t); }); };
    const auto question = text(FACE_REGULAR, "?");
    ASSERT_GT(lit_count(question), 0);
    // Shown glyphs: each draws something of its own, those made on demand
    // (the long s, a Greek omega, a Cyrillic zhe) too.
    for (const char *t : {"\xC3\xA9", "\xE2\x80\x93", "\xE2\x80\xA6", "\xE2\x82\xAC", "\xE2\x84\xA2", "~", "\xC2\xA0x",
                          "\xC5\xBF", "\xCE\xA9", "\xD0\x96"}) {
        auto px = text(FACE_REGULAR, t);
        EXPECT_GT(lit_count(px), 0) << t;
        EXPECT_NE(px, question) << t;
    }
    EXPECT_NE(text(FACE_REGULAR, "\xC3\xA9"), text(FACE_REGULAR, "e"));
    // Not shown: a tab, DEL, a C1 control, U+FFFD itself, an emoji, a CJK
    // letter, and inside the ranges made on demand a code point no letter has
    // (U+0378) and a Coptic letter the face lacks (U+03E2).
    for (const char *t : {"\t", "\x7F", "\xC2\x85", "\xEF\xBF\xBD", "\xF0\x9F\x98\x80", "\xE5\x90\x8D", "\xCD\xB8",
                          "\xCF\xA2"})
        EXPECT_EQ(text(FACE_REGULAR, t), question) << (int)(unsigned char)t[0];
    // A bad byte is one '?', and the byte after it is read again.
    EXPECT_EQ(text(FACE_REGULAR, "\xC3" "A"), text(FACE_REGULAR, "?A"));
    // A lead byte short of continuation bytes is one '?', its stray continuation another.
    EXPECT_EQ(text(FACE_REGULAR, "\xE2\x82" "A"), text(FACE_REGULAR, "??A"));
}

TEST(UiText, ReadsUtf8OneCodePointAtATime)
{
    struct { std::string bytes; Uint32 cp; int step; } cases[] = {
        {"A", 'A', 1},
        {std::string("\0", 1), 0, 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x80\xA6", 0x2026, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC0\x80", 0, 2},               // overlong forms are not rejected
        {"\xED\xA0\x80", 0xD800, 3},      // nor surrogates
        {"\xF4\x90\x80\x80", 0x110000, 4}, // nor values past U+10FFFF
        {"\x80" "A", 0xFFFD, 1},          // a stray continuation byte
        {"\xC3" "A", 0xFFFD, 1},
        {"\xE2\x80" "A", 0xFFFD, 1},
        {"\xF0\x9F\x98" "A", 0xFFFD, 1},
        {"\xF8\x80\x80\x80\x80", 0xFFFD, 1},
        {"\xFF", 0xFFFD, 1},
        {std::string("\xE2\0\x80", 3), 0xFFFD, 1}, // stops at the zero byte
        {std::string("\xF0\x9F\0", 3), 0xFFFD, 1},
    };
    for (auto &c : cases) {
        const char *p = c.bytes.c_str();
        EXPECT_EQ(next_cp(&p), c.cp) << c.bytes;
        EXPECT_EQ(p - c.bytes.c_str(), c.step) << c.bytes;
    }
    // A sequence cut by the end of the text never steps over its zero byte.
    const char cut[] = "\xF0\x9F";
    const char *p = cut;
    EXPECT_EQ(next_cp(&p), 0xFFFDu);
    EXPECT_EQ(next_cp(&p), 0xFFFDu);
    EXPECT_EQ(p, cut + 2);
    EXPECT_EQ(*p, 0);
}

TEST(UiText, EndsAtAZeroByteAndDrawsNothingForNoText)
{
    canvas cv(160, 60);
    ui_sheet *s = get_sheet(FACE_REGULAR, 24);
    ASSERT_NE(s, nullptr);
    const char text[] = "AB\0CD";
    EXPECT_FLOAT_EQ(run_text(s, 0, 0, text, 5, false), run_text(s, 0, 0, text, 2, false));
    auto two = cv.shot([&] { run_text(s, 10, 40, "AB", 2, true); });
    auto five = cv.shot([&] { run_text(s, 10, 40, text, 5, true); });
    EXPECT_EQ(two, five);
    EXPECT_GT(lit_count(two), 0);
    EXPECT_EQ(run_text(s, 10, 40, text, 0, true), 0);
    auto none = cv.shot([&] {
        EXPECT_EQ(ui_text(FACE_REGULAR, 24, 10, 30, 0xFFFFFFFF, ""), 0);
        EXPECT_EQ(ui_text(FACE_REGULAR, 24, 10, 30, 0xFFFFFFFF, nullptr), 0);
        EXPECT_EQ(ui_text(7, 24, 10, 30, 0xFFFFFFFF, "no such face"), 0);
    });
    EXPECT_EQ(lit_count(none), 0);
    EXPECT_EQ(ui_text_w(FACE_REGULAR, 24, nullptr), 0);
    EXPECT_EQ(ui_text_w(FACE_REGULAR, 24, ""), 0);
}

TEST(UiText, KernsPairsWhereTheFaceHasKerning)
{
    canvas cv(200, 80);
    // Noto Sans kerns A,V by -40 units: 1.6 pixels at 40 pixels to the em.
    float a = ui_text_w(FACE_REGULAR, 40, "A"), v = ui_text_w(FACE_REGULAR, 40, "V");
    EXPECT_NEAR(ui_text_w(FACE_REGULAR, 40, "AV"), a + v - 1.6f, 1e-3);
    EXPECT_LT(ui_text_w(FACE_REGULAR, 40, "To"), ui_text_w(FACE_REGULAR, 40, "T") + ui_text_w(FACE_REGULAR, 40, "o"));
    // The mono face has no kerning: widths add up.
    float ma = ui_text_w(FACE_MONO, 40, "A"), mv = ui_text_w(FACE_MONO, 40, "V");
    EXPECT_FLOAT_EQ(ui_text_w(FACE_MONO, 40, "AV"), ma + mv);
    // Drawn, the kerned V sits closer: its ink ends left of an unkerned V's.
    auto kerned = cv.shot([&] { ui_text(FACE_REGULAR, 40, 10, 40, 0xFFFFFFFF, "AV"); });
    auto apart = cv.shot([&] {
        ui_text(FACE_REGULAR, 40, 10, 40, 0xFFFFFFFF, "A");
        ui_text(FACE_REGULAR, 40, 10 + a, 40, 0xFFFFFFFF, "V");
    });
    EXPECT_LT(lit_box(kerned, cv.w).x1, lit_box(apart, cv.w).x1);
    // A substituted code point kerns as '?'.
    EXPECT_FLOAT_EQ(ui_text_w(FACE_REGULAR, 40, "A\xE5\x90\x8D"), ui_text_w(FACE_REGULAR, 40, "A?"));
    // Letters made on demand kern as the font says, with each other and with
    // the sheet's own: Cyrillic Te, A; Latin T, o with a caron.
    for (const char *pair : {"\xD0\xA2\xD0\x90", "T\xC5\x8F", "\xCE\xA4\xCE\xBF"}) {
        const char *p = pair;
        Uint32 a = next_cp(&p);
        const char *second = p;
        Uint32 b = next_cp(&p);
        std::string first(pair, (size_t)(second - pair));
        int k = stbtt_GetCodepointKernAdvance(&toolkit.face_info[FACE_REGULAR], (int)a, (int)b);
        EXPECT_NE(k, 0) << pair;
        EXPECT_NEAR(ui_text_w(FACE_REGULAR, 40, pair),
                    ui_text_w(FACE_REGULAR, 40, first.c_str()) + ui_text_w(FACE_REGULAR, 40, second) + k * 0.04f, 1e-3)
            << pair;
    }
}

TEST(UiText, PlacesTextByTheMiddleOfItsCapitalsInTheScaledCanvas)
{
    canvas cv(400, 200);
    ui_fit(200, 100, 400, 200); // scale 2
    auto px = cv.shot([&] {
        float adv = ui_text(FACE_BOLD, 20, 10, 50, 0xFFFFFFFF, "HHH");
        EXPECT_NEAR(adv, ui_text_w(FACE_BOLD, 20, "HHH"), 1e-4);
        EXPECT_NEAR(adv * 2, run_text(get_sheet(FACE_BOLD, 20), 0, 0, "HHH", 3, false), 1e-3);
    });
    box b = lit_box(px, cv.w);
    ASSERT_GE(b.x0, 0);
    // The capitals' middle is at logical 50, pixel 100; their height is the cap ratio of 40 pixels.
    EXPECT_NEAR((b.y0 + b.y1 + 1) / 2.0, 100, 1.0);
    EXPECT_NEAR(b.y1 + 1 - b.y0, 40 * toolkit.face_cap[FACE_BOLD], 1.0);
    EXPECT_NEAR(b.x0, 20, 4); // H's left bearing is a few pixels
}

TEST(UiText, TintsWithTheColour)
{
    canvas cv(120, 60);
    auto px = cv.shot([&] { ui_text(FACE_BOLD, 30, 5, 30, 0xFF0000FF, "I"); });
    Uint32 brightest = 0;
    for (Uint32 p : px) {
        EXPECT_EQ(p & 0x00FFFF00, 0u); // red only
        brightest = SDL_max(brightest, p & 0xFF);
    }
    EXPECT_EQ(brightest, 0xFFu);
    auto half = cv.shot([&] { ui_text(FACE_BOLD, 30, 5, 30, 0x80FFFFFF, "I"); });
    brightest = 0;
    for (Uint32 p : half) brightest = SDL_max(brightest, p & 0xFF);
    EXPECT_NEAR((int)brightest, 128, 2);
    // Letters made on demand take the colour too, whichever text made them.
    for (Uint32 colour : {0xFF0000FFu, 0xFF00FF00u}) {
        auto both = cv.shot([&] { ui_text(FACE_BOLD, 30, 5, 30, colour, "I\xD0\x96"); });
        int lit = 0, other = 0;
        for (Uint32 p : both) lit += (p & colour & 0xFFFFFF) != 0, other += (p & ~colour & 0xFFFFFF) != 0;
        EXPECT_GT(lit, 50) << std::hex << colour;
        EXPECT_EQ(other, 0) << std::hex << colour;
    }
}

TEST(UiText, ADamagedFontFailsTheStart)
{
    canvas cv(32, 32);
    static const unsigned char zeros[256] = {};
    const unsigned char *kept = face_data[2];
    face_data[2] = zeros;
    EXPECT_EQ(ui_init(cv.ren), -1);
    EXPECT_STREQ(SDL_GetError(), "the UI font 2 is damaged");
    face_data[2] = kept;
    EXPECT_EQ(ui_init(cv.ren), 0);
    for (int f = 0; f < UI_FACES; f++) EXPECT_GT(toolkit.face_cap[f], 0.6f) << f;
}

TEST(UiText, QuitReleasesEveryTextureOfTheToolkit)
{
    canvas cv(64, 64);
    ui_text(FACE_REGULAR, 12, 2, 20, 0xFFFFFFFF, "x");
    ui_round(2, 2, 40, 40, 6, 0xFFFFFFFF);
    ui_icon(ICON_CHECK, 20, 20, 16, 0xFFFFFFFF);
    ASSERT_EQ(toolkit.nsheets, 1);
    ASSERT_EQ(shapes.ndisks, 1);
    ASSERT_EQ(ui_icons.nicons, 1);
    SDL_Texture *made[] = {toolkit.sheets[0]->texture, shapes.disks[0].texture, ui_icons.icons[0].texture};
    bool gone[3];
    for (int i = 0; i < 3; i++) watch_destroyed(made[i], &gone[i]);
    ui_quit();
    EXPECT_EQ(toolkit.nsheets, 0);
    EXPECT_EQ(shapes.ndisks, 0);
    EXPECT_EQ(ui_icons.nicons, 0);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(gone[i]) << i;
    // Without a renderer nothing is drawn or made.
    EXPECT_EQ(ui_text(FACE_REGULAR, 12, 2, 20, 0xFFFFFFFF, "x"), 0);
    ui_round(2, 2, 40, 40, 6, 0xFFFFFFFF);
    ui_icon(ICON_CHECK, 20, 20, 16, 0xFFFFFFFF);
    EXPECT_EQ(toolkit.nsheets + shapes.ndisks + ui_icons.nicons, 0);
    // A new start begins with empty caches.
    ASSERT_EQ(ui_init(cv.ren), 0);
    EXPECT_EQ(toolkit.nsheets + shapes.ndisks + ui_icons.nicons, 0);
}
