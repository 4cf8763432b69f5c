// Fitting one line into a width and word-wrapping paragraphs. Keeps nothing
// of its own: it measures and draws through the glyph sheets of ui/text.cpp.
// Measures that grow a run (a prefix, a line's words) carry the run on
// instead of measuring again, which gives the very same figures.
#include "ui/text_fit.h"
#include "ui/toolkit.h"

static const char ell[] = "\xE2\x80\xA6"; // U+2026, the ellipsis of a cut line
static const size_t ell_len = sizeof ell - 1;

// The line ui_text_in draws, drawn or only measured; answers its advance in
// pixels from where it starts.
static float fit(int face, float size, float x, float y, float width, int align, bool keep_end, Uint32 colour,
                 const char *text, bool draw)
{
    ui_sheet *s = get_sheet(face, size);
    if (!s || !text) return 0;
    size_t len = SDL_strlen(text);
    float w = run_text(s, 0, 0, text, len, false);
    float room = width * ui_canvas.sc;
    float pen = 0, base = 0;
    if (draw) {
        ui_sheet_tint(s, colour);
        pen = ui_pen_x(x), base = ui_baseline(s, y);
    }
    if (w <= room) {
        if (align == ALIGN_RIGHT) pen = pen + room - w;
        else if (align == ALIGN_CENTRE) pen += SDL_roundf((room - w) / 2);
        if (draw) run_text(s, pen, base, text, len, true);
        return w;
    }
    float e = run_text(s, 0, 0, ell, ell_len, false);
    if (keep_end) {
        // Paths: their end matters most, so drop whole code points in front.
        const char *p = text;
        float r = w;
        while (*p && (r = run_text(s, 0, 0, p, len - (size_t)(p - text), false)) + e > room) next_cp(&p);
        if (!*p) r = 0;
        if (draw) {
            pen += run_text(s, pen, base, ell, ell_len, true);
            run_text(s, pen, base, p, len - (size_t)(p - text), true);
        }
        return e + r;
    }
    ui_run run = {0, -1};
    const char *p = text; // the end of the prefix that leaves room for the ellipsis
    while (*p) {
        const char *q = p;
        ui_run longer = run;
        ui_run_cp(s, &longer, next_cp(&q), false, 0);
        if (longer.pen + e > room) break;
        run = longer;
        p = q;
    }
    float adv = run_text(s, pen, base, text, (size_t)(p - text), draw);
    if (draw) run_text(s, pen + adv, base, ell, ell_len, true);
    return adv + e;
}

float ui_text_in(int face, float size, float x, float y, float width, int align, bool keep_end, Uint32 colour,
                 const char *text)
{
    return fit(face, size, x, y, width, align, keep_end, colour, text, true) / ui_canvas.sc;
}

float ui_text_in_w(int face, float size, float width, bool keep_end, const char *text)
{
    return fit(face, size, 0, 0, width, ALIGN_LEFT, keep_end, 0, text, false) / ui_canvas.sc;
}

static bool word_byte(char c) { return c != 0 && c != '\n' && c != ' '; }

// Carries a measuring run on over the bytes [p, end).
static void measure_on(ui_sheet *s, ui_run *run, const char *p, const char *end)
{
    while (p < end && *p) ui_run_cp(s, run, next_cp(&p), false, 0);
}

int wrap(int face, float size, float x, float y, float width, float step, Uint32 colour, const char *text, bool draw)
{
    ui_sheet *s = get_sheet(face, size);
    if (!s || !text || !*text) return 0;
    float room = width * ui_canvas.sc;
    float pen = 0;
    if (draw) {
        ui_sheet_tint(s, colour);
        pen = ui_pen_x(x);
    }
    const char *p = text;
    int lines = 0;
    for (;;) {
        const char *start = p;
        // The first word is always taken, with the spaces that lead the line.
        const char *end = start;
        while (*end == ' ') end++;
        while (word_byte(*end)) end++;
        ui_run run = {0, -1};
        measure_on(s, &run, start, end);
        for (;;) {
            const char *w0 = end;
            while (*w0 == ' ') w0++;
            if (!word_byte(*w0)) break; // a line feed or the end of the text
            const char *w1 = w0;
            while (word_byte(*w1)) w1++;
            ui_run longer = run;
            measure_on(s, &longer, end, w1);
            if (longer.pen > room) break; // the line ends before this word's spaces
            run = longer;
            end = w1;
        }
        if (draw) run_text(s, pen, ui_baseline(s, y + (float)lines * step), start, (size_t)(end - start), true);
        p = end;
        while (*p == ' ') p++;
        if (*p == '\n') p++;
        lines++;
        if (!*p) return lines;
    }
}

int ui_wrap(int face, float size, float x, float y, float width, float step, Uint32 colour, const char *text)
{
    return wrap(face, size, x, y, width, step, colour, text, true);
}

int ui_wrap_lines(int face, float size, float width, const char *text)
{
    return wrap(face, size, 0, 0, width, 0, 0, text, false);
}
