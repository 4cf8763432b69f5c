// Figures for the UI toolkit's drawing layer, on SDL's software renderer:
// glyph sheet making, warm text drawing, fitting and wrapping, icon
// rasterising. With --picture FILE.bmp [WIDTH HEIGHT] it instead draws a
// sample page of text, shapes and every icon into a BMP for a person to look at.
#include <SDL3/SDL.h>
#include <cstdio>
#include <cstdlib>
#include "ui/icons.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/sheet_pack.h"
#include "ui/toolkit.h"

// Milliseconds since SDL started, as a double, so the difference of two reads gives elapsed time.
static double now_ms() { return (double)SDL_GetTicksNS() / 1e6; }

static int cmp_double(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    // The comparison x > y gives 1 or 0, so the result is -1, 1 or 0, as SDL_qsort needs.
    return x < y ? -1 : x > y;
}

static double median(double *v, int n)
{
    // Sorts the caller's array in place and returns element n/2: with RUNS of 7 that is index 3,
    // the true middle.
    SDL_qsort(v, (size_t)n, sizeof v[0], cmp_double);
    return v[n / 2];
}

static void picture(SDL_Renderer *r, int w, int h, const char *out)
{
    // The sample is laid out in the same 960 x 600 units the timings use, with the picture's own
    // size passed as the target.
    ui_fit(960, 600, w, h);
    SDL_SetRenderDrawColor(r, 0x0E, 0x10, 0x16, 0xFF);
    SDL_RenderClear(r);
    // Colours are 32-bit values with alpha in the top byte, so 0xFF is opaque, and the 0x80 and
    // 0x40 fills further down are translucent.
    const Uint32 text = 0xFFF2EEEA, dim = 0xFFA0958C, accent = 0xFF3DB3F2;
    ui_text(FACE_BOLD, 26, 40, 40, text, "Corvane launcher: toolkit sample");
    ui_text(FACE_REGULAR, 15.5f, 40, 80, text, "Regular 15.5: The quick brown fox jumps over the lazy dog. AV To Wa");
    ui_text(FACE_MEDIUM, 15.5f, 40, 104, text, "Medium 15.5: caf\xC3\xA9 \xE2\x80\x93 \xE2\x80\x9Cquotes\xE2\x80\x9D \xE2\x80\xA6 "
                                                "\xE2\x82\xAC 12 \xE2\x84\xA2 \xC2\xA9 \xC3\x9F\xC3\xBC \xE2\x80\xA0");
    // The literal is split after \xC3 because a hex escape takes every hex digit that follows it;
    // written as "\xC3A", it would be one escape and the A would be lost.
    ui_text(FACE_BOLD, 15.5f, 40, 128, text, "Bold 15.5: bad bytes \xC3" "A, long s \xC5\xBF, tab\tend");
    ui_text(FACE_MONO, 12.5f, 40, 150, dim, "Mono 12.5: [   12.3] builder: stage 3/7 unpacking corvadisc.chd");
    ui_text(FACE_REGULAR, 6, 40, 166, dim, "Tiny 6 px text at the smallest sheets");
    ui_text(FACE_BOLD, 48, 560, 150, accent, "Big 48");

    ui_round_line(40, 180, 420, 34, 8, 1, 0xFF4A3832, 0xFF16100E);
    // The true argument here, and false in the next box, choose which end of an overlong string
    // stays inside the 400-unit box.
    ui_text_in(FACE_MONO, 14, 50, 197, 400, ALIGN_LEFT, true, text,
               "C:\\Users\\someone\\Games\\Arcade\\sets\\really\\long\\folder\\corvaset.zip");
    ui_round_line(40, 222, 420, 34, 8, 1, 0xFF4A3832, 0xFF16100E);
    ui_text_in(FACE_REGULAR, 15, 50, 239, 400, ALIGN_LEFT, false, text,
               "A name far too long for its box, cut at its end with an ellipsis");
    ui_round_line(40, 264, 420, 34, 8, 1, 0xFF4A3832, 0xFF16100E);
    ui_text_in(FACE_MEDIUM, 15, 50, 281, 400, ALIGN_CENTRE, false, text, "Centred");
    // Both labels share one box, so centre and right alignment can be compared on one line.
    ui_text_in(FACE_MEDIUM, 15, 50, 281, 400, ALIGN_RIGHT, false, dim, "right");

    ui_round(490, 180, 430, 118, 14, 0xFF2A201C);
    ui_wrap(FACE_REGULAR, 14, 506, 198, 398, 19, 0xFFD8D0C8,
            "Word wrapping: this paragraph breaks between words to fit its width. A line feed\nstarts a new line, "
            "and two\n\nleave an empty one. Averyveryverylongwordwithoutspacesrunspasttheedge then goes on.");

    // Shapes: radii, a translucent box over others, borders, bars.
    ui_round(40, 316, 120, 60, 0, 0xFF392B26);
    ui_round(170, 316, 120, 60, 10, 0xFF392B26);
    ui_round(300, 316, 60, 60, 30, accent);
    ui_round(370, 316, 90, 60, 6, 0xFF5A8F3C);
    ui_round(130, 336, 180, 60, 14, 0x80F0F0F0);
    ui_round_line(480, 316, 200, 60, 16, 2, text, 0xFF16100E);
    ui_round_line(700, 316, 220, 60, 30, 4, accent, 0x40FFFFFF);
    ui_bar(40, 410, 420, 8, 0.62f, 0);
    ui_bar(40, 430, 420, 8, -1, 1.0);
    ui_bar(40, 450, 420, 8, -1, 2.3);
    ui_bar(40, 470, 420, 8, 0.005f, 0);
    ui_bar(480, 410, 440, 14, 1.5f, 0);
    ui_fill(480, 440, 440, 1, 0xFF4A3832);

    // Every icon at 48 and at 24, then 20 (nothing) at the end.
    for (int id = 0; id <= ICON_COUNT; id++) {
        // Icons step 44 units from x = 40, and each one is drawn at 40, 24 and 14 pixels down a
        // single column.
        float x = 40 + 44 * (float)id;
        ui_round(x - 20, 476, 40, 40, 4, 0xFF241C19);
        ui_icon(id, x + 0, 496, 40, text);
        // At 24 pixels, odd ids take the accent colour so that neighbouring icons are easy to tell
        // apart.
        ui_icon(id, x + 0, 540, 24, id % 2 ? accent : text);
        ui_icon(id, x + 0, 574, 14, dim);
    }
    // Reads the whole render target back; on failure the error is printed and no file is written.
    SDL_Surface *s = SDL_RenderReadPixels(r, nullptr);
    if (!s || !SDL_SaveBMP(s, out)) std::fprintf(stderr, "picture: %s\n", SDL_GetError());
    SDL_DestroySurface(s);
}

int main(int argc, char **argv)
{
    int w = 960, h = 600;
    const char *out = nullptr;
    // Only "--picture FILE" switches modes, and WIDTH HEIGHT are read only when both are given; a
    // non-number gives 0 from atoi, so the surface cannot be made and the run ends with 1.
    if (argc >= 3 && SDL_strcmp(argv[1], "--picture") == 0) {
        out = argv[2];
        if (argc >= 5) w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    }
    SDL_Surface *target = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer *r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r || ui_init(r) != 0) {
        std::fprintf(stderr, "ui_bench: %s\n", SDL_GetError());
        return 1;
    }
    // Picture mode draws once and ends with 0 without running any of the timings.
    if (out) {
        picture(r, w, h, out);
        ui_quit();
        SDL_DestroyRenderer(r);
        SDL_DestroySurface(target);
        return 0;
    }
    ui_fit(960, 600, 960, 600);
    enum { RUNS = 7 };
    double t[RUNS];

    // One sheet of each face at each size: the packing and the pixels alone
    // (into memory already touched), and the whole sheet with its texture
    // (whose fresh memory the system must map in); on one thread, then on
    // one per core.
    const int sizes[] = {15, 32, 64, 115, 160};
    // Clamped to at least one, so the thread count and the ratios below never rest on zero.
    const int cores = SDL_max(SDL_GetNumLogicalCPUCores(), 1);
    static ui_sheet_plan plan;
    static stbtt_packedchar glyphs[UI_GLYPHS];
    // One buffer sized for the largest sheet, at 4 bytes a pixel, serves every face and size; rows
    // are written with a pitch of side * 4.
    Uint32 *pixels = (Uint32 *)SDL_malloc((size_t)UI_ATLAS_MAX * UI_ATLAS_MAX * 4);
    if (!pixels) return 1;
    SDL_memset(pixels, 0, (size_t)UI_ATLAS_MAX * UI_ATLAS_MAX * 4);
    std::printf("glyph sheets (ms, median of %d)       pixels alone: 1 thread, %d, ratio    whole sheet: 1 thread, %d, ratio\n",
                RUNS, cores, cores);
    for (int px : sizes)
        for (int face = 0; face < UI_FACES; face++) {
            double alone[2], whole[2];
            // Starts from ui_sheet_side's side and doubles it while planning returns 0 and the
            // side is below UI_ATLAS_MAX; the timed runs then use that side, which the atlas
            // column prints.
            int side = ui_sheet_side(px);
            while (ui_plan_sheet(&toolkit.face_info[face], glyph_ranges, UI_RANGES, px, side, glyphs, &plan) == 0 &&
                   side < UI_ATLAS_MAX)
                side *= 2;
            for (int k = 0; k < 2; k++) {
                int threads = k == 0 ? 1 : cores;
                for (int i = 0; i < RUNS; i++) {
                    double t0 = now_ms();
                    // Planning is repeated inside the timed span, so "pixels alone" covers both
                    // packing and rasterising.
                    ui_plan_sheet(&toolkit.face_info[face], glyph_ranges, UI_RANGES, px, side, glyphs, &plan);
                    ui_raster_sheet(&toolkit.face_info[face], &plan, {0x00FFFFFFu, 24}, pixels, side * 4, threads);
                    t[i] = now_ms() - t0;
                }
                alone[k] = median(t, RUNS);
                // get_sheet is timed with the toolkit set to the same thread count; once both
                // counts are done, the setting goes back to 0.
                toolkit.ui_sheet_threads = threads;
                for (int i = 0; i < RUNS; i++) {
                    // Because the caches are emptied, each get_sheet call builds its sheet and
                    // texture anew.
                    ui_init(r); // empty caches
                    double t0 = now_ms();
                    get_sheet(face, (float)px);
                    t[i] = now_ms() - t0;
                }
                whole[k] = median(t, RUNS);
            }
            toolkit.ui_sheet_threads = 0;
            // Each ratio is the one-thread time over the all-cores time: 8 ms against 2 ms prints
            // 4.00.
            std::printf("  face %d at %3d px (atlas %4d)          %8.2f %8.2f  %5.2f             %8.2f %8.2f  %5.2f\n", face,
                        px, side, alone[0], alone[1], alone[0] / alone[1], whole[0], whole[1], whole[0] / whole[1]);
        }
    SDL_free(pixels);

    // The text timings start from empty caches after the sheet loop.
    ui_init(r);
    const char *line = "Build the game from your set 1"; // 30 characters
    // This untimed first pass makes the sheets of faces 0, 1 and 2 at 15.5, so the timed runs find
    // them warm.
    for (int i = 0; i < 40; i++) ui_text(i % 3, 15.5f, 20, 20 + 14 * (float)i, 0xFFFFFFFF, line);
    // Flushing here keeps the warm-up's queued drawing out of the first timed run.
    SDL_FlushRenderer(r);
    for (int i = 0; i < RUNS; i++) {
        double t0 = now_ms();
        for (int k = 0; k < 40; k++) ui_text(k % 3, 15.5f, 20, 20 + 14 * (float)k, 0xFFFFFFFF, line);
        // t1 is read before the flush, so this figure counts the calls alone; the next loop reads
        // the clock after the flush and so includes the renderer's drawing.
        double t1 = now_ms();
        SDL_FlushRenderer(r);
        t[i] = t1 - t0;
    }
    std::printf("40 ui_text calls of 30 characters, warm (calls only): %8.3f ms\n", median(t, RUNS));
    for (int i = 0; i < RUNS; i++) {
        double t0 = now_ms();
        for (int k = 0; k < 40; k++) ui_text(k % 3, 15.5f, 20, 20 + 14 * (float)k, 0xFFFFFFFF, line);
        SDL_FlushRenderer(r);
        t[i] = now_ms() - t0;
    }
    std::printf("40 ui_text calls of 30 characters, warm (with the software renderer's drawing): %8.3f ms\n",
                median(t, RUNS));
    for (int i = 0; i < RUNS; i++) {
        double t0 = now_ms();
        // No flush follows these calls, so only their own time is counted.
        for (int k = 0; k < 40; k++) ui_text_w(k % 3, 15.5f, line);
        t[i] = now_ms() - t0;
    }
    std::printf("40 ui_text_w calls of 30 characters: %8.3f ms\n", median(t, RUNS));

    // Players' own letters: the first line of 60 Cyrillic and Polish letters
    // on a sheet made already, at 66 pixels (16.5 units at scale 4, the lead
    // paragraphs' size on a 4K screen), against the same line in Latin
    // letters; the first makes its letters' glyphs, drawing included.
    const char *own = "\xD0\x9B\xD1\x8E\xD0\xB4\xD0\xBC\xD0\xB8\xD0\xBB\xD0\xB0 \xD0\xA9\xD1\x83\xD0\xBA\xD0\xB8"
                      "\xD0\xBD\xD0\xB0 \xD0\xA4\xD1\x91\xD0\xB4\xD0\xBE\xD1\x80 \xD0\xAE\xD1\x80\xD1\x8C\xD0\xB5"
                      "\xD0\xB2\xD0\xB8\xD1\x87 \xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2 \xD0\xA6"
                      "\xD1\x8B\xD0\xB3\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xBE\xD0\xB2 \xD0\xAD\xD0\xBB\xD1\x8C\xD0\xB2"
                      "\xD0\xB8\xD1\x80\xD0\xB0 \xD0\x96\xD0\xB3\xD1\x83\xD1\x82\xD0\xBE\xD0\xB2\xD0\xB0 "
                      "\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 \xC5\x81\xC4\x85\xC5\x9B";
    // The Latin line is timed the same way, and its median is subtracted to give the printed
    // "more" figure.
    const char *latin = "Lyudmil Shukina Fedor Yurevich Yaroslv Tsygankv Elvirra Zhgutova Zolc Las";
    double first[2];
    for (int k = 0; k < 2; k++) {
        for (int i = 0; i < RUNS; i++) {
            ui_init(r); // empty caches
            // Drawing "x" first makes the 66-pixel sheet before the clock starts, so the timed
            // line measures only its own letters and their drawing.
            ui_text(FACE_REGULAR, 66, 20, 300, 0xFFFFFFFF, "x"); // the sheet itself
            SDL_FlushRenderer(r);
            double t0 = now_ms();
            ui_text(FACE_REGULAR, 66, 20, 300, 0xFFFFFFFF, k ? latin : own);
            SDL_FlushRenderer(r);
            t[i] = now_ms() - t0;
        }
        first[k] = median(t, RUNS);
    }
    std::printf("first line of 60 Cyrillic and Polish letters at 66 px: %8.3f ms; in Latin letters: %8.3f ms; "
                "more: %8.3f ms\n", first[0], first[1], first[0] - first[1]);

    char path[1024];
    int n = 0;
    while (n < 1000) n += SDL_snprintf(path + n, sizeof path - (size_t)n, "/folder%03d", n);
    for (int i = 0; i < RUNS; i++) {
        double t0 = now_ms();
        // This run uses the mono face with the flag true; the next loop repeats it with the
        // regular face and the flag false.
        ui_text_in(FACE_MONO, 14, 164, 316, 704, ALIGN_LEFT, true, 0xFFFFFFFF, path);
        t[i] = now_ms() - t0;
    }
    std::printf("ui_text_in keep-end of a %d-byte path in 704 units: %8.3f ms\n", (int)SDL_strlen(path),
                median(t, RUNS));
    for (int i = 0; i < RUNS; i++) {
        double t0 = now_ms();
        ui_text_in(FACE_REGULAR, 14, 164, 316, 704, ALIGN_LEFT, false, 0xFFFFFFFF, path);
        t[i] = now_ms() - t0;
    }
    std::printf("ui_text_in cut at the end of the same path (regular face): %8.3f ms\n", median(t, RUNS));
    const char *para = "Update builds the game again with it. Your saves and settings stay. The builder reads "
                       "your set, unpacks the disc image and writes the game into the install folder, which "
                       "takes a few minutes on most computers.";
    for (int i = 0; i < RUNS; i++) {
        double t0 = now_ms();
        // Wraps at 832 units with 25 units between lines.
        ui_wrap(FACE_REGULAR, 16.5f, 64, 172, 832, 25, 0xFFFFFFFF, para);
        t[i] = now_ms() - t0;
    }
    std::printf("ui_wrap of a %d-byte paragraph in 832 units: %8.3f ms\n", (int)SDL_strlen(para), median(t, RUNS));

    for (int i = 0; i < RUNS; i++) {
        // Emptying the caches on each run makes every icon rasterise and upload again; the total
        // is then divided by ICON_COUNT.
        ui_init(r);
        double t0 = now_ms();
        for (int id = 0; id < ICON_COUNT; id++) ui_icon(id, 100, 100, 48, 0xFFFFFFFF);
        t[i] = (now_ms() - t0) / ICON_COUNT;
    }
    std::printf("icon rasterising at 48 px (texture included), per icon: %8.3f ms\n", median(t, RUNS));
    for (int i = 0; i < RUNS; i++) {
        double t0 = now_ms();
        // volatile makes each running sum a real store, so the distance calls cannot be dropped as
        // unused.
        volatile float sink = 0;
        // Samples each pixel centre as a fraction of the icon's side: x = 0 gives 0.0104 and x =
        // 47 gives 0.9896.
        for (int id = 0; id < ICON_COUNT; id++)
            for (int y = 0; y < 48; y++)
                for (int x = 0; x < 48; x++) sink = sink + ui_icon_distance(id, (x + 0.5f) / 48, (y + 0.5f) / 48);
        t[i] = (now_ms() - t0) / ICON_COUNT;
    }
    std::printf("icon distance field alone at 48 px, per icon: %8.3f ms\n", median(t, RUNS));
    for (int i = 0; i < RUNS; i++) {
        ui_init(r);
        double t0 = now_ms();
        // Radii 1 to 24 in a 100 x 100 box, after fresh caches, so each radius makes its disk
        // texture; the total is divided by 24.
        for (int rad = 1; rad <= 24; rad++) px_round(0, 0, 100, 100, (float)rad, 0xFFFFFFFF);
        t[i] = (now_ms() - t0) / 24;
    }
    std::printf("disk texture for a rounded corner (radii 1 to 24), per radius: %8.3f ms\n", median(t, RUNS));

    // The toolkit is shut down before the renderer and surface it drew with are destroyed.
    ui_quit();
    SDL_DestroyRenderer(r);
    SDL_DestroySurface(target);
    return 0;
}
