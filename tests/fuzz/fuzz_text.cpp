// Text over arbitrary bytes: the UTF-8 reader (one to four bytes a step,
// never over a zero byte, U+FFFD for a bad sequence), and wrapping, fitting
// and measuring drawn by a software renderer on a surface. The first bytes
// pick the face, the size, the width and the fitting; the rest is the text.
#include "fuzz_util.h"
#include "ui/text.h"
#include "ui/text_fit.h"

static SDL_Renderer *ren;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    SDL_Surface *surface = SDL_CreateSurface(960, 600, SDL_PIXELFORMAT_RGBA32);
    ren = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!ren || ui_init(ren) != 0) {
        fprintf(stderr, "fuzz_text: no software renderer: %s\n", SDL_GetError());
        abort();
    }
    ui_fit(960, 600, 960, 600);
    return 0;
}

static void walk(const char *t, size_t size)
{
    const char *c = t, *end = t + size;
    while (c < end) {
        const char *at = c;
        Uint32 cp = next_cp(&c);
        size_t step = (size_t)(c - at);
        FUZZ_CHECK(step >= 1 && step <= 4 && c <= end);
        for (size_t i = 1; i < step; i++) FUZZ_CHECK(at[i] != 0);
        unsigned char lead = (unsigned char)at[0];
        if (lead < 0x80) FUZZ_CHECK(step == 1 && cp == lead);
        else if (step == 1) FUZZ_CHECK(cp == 0xFFFD);
        else FUZZ_CHECK(cp <= 0x1FFFFF); // overlong forms are read as they come
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Four sizes and four faces: sixteen glyph sheets, all kept.
    static const float sizes[] = {7, 13, 16, 28};
    if (size < 3) return 0;
    int face = data[0] & 3;
    float fsize = sizes[data[0] >> 2 & 3];
    bool keep_end = data[0] & 16;
    int align = (data[0] >> 5) % 3;
    float width = (float)(data[1] | data[2] << 8) / 64.0f - 40.0f; // -40 to 984
    char *t = fuzz_text(data + 3, size - 3);
    walk(t, size - 3);

    size_t len = strlen(t);
    int drawn = ui_wrap(face, fsize, 10, 20, width, 18, 0xFFFFFFFF, t);
    int counted = ui_wrap_lines(face, fsize, width, t);
    FUZZ_CHECK(drawn == counted);
    FUZZ_CHECK(len == 0 ? drawn == 0 : drawn >= 1 && (size_t)drawn <= len);
    ui_text_in(face, fsize, 10, 300, width, align, keep_end, 0xFF00FFFF, t);
    float w = ui_text_w(face, fsize, t);
    FUZZ_CHECK(w >= 0 && w < 1e7f);
    // The software renderer draws what was queued.
    SDL_RenderPresent(ren);
    free(t);
    return 0;
}
