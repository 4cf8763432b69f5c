// What the toolkit's text files share (not for callers outside ui/): the
// opened faces (faces.cpp), the glyph sheets and the single run of text that
// drawing, measuring, fitting and wrapping all go through (text.cpp).
#pragma once
#include <SDL3/SDL.h>
#include <stb_truetype.h>
#include <cstddef>
#include "ui/canvas.h"
#include "ui/sheet_pack.h"
#include "ui/text.h"

enum {
    UI_GLYPHS = 228,      // glyphs in a sheet, the six ranges one after another
    UI_GLYPH_QUESTION = 31, // '?', shown for every other code point
    UI_SHEETS = 20,
    UI_PX_MIN = 5,
    UI_PX_MAX = 160,
    UI_ATLAS_MIN = 128,
    UI_ATLAS_MAX = 4096,
    UI_RANGES = 6,
    UI_MORE_GLYPHS = 736, // Latin Extended-A and B, Greek, Cyrillic: made when a text needs them
    UI_MORE_RANGES = 3,
};

// The code point ranges a sheet holds, in sheet order.
extern const ui_glyph_range glyph_ranges[UI_RANGES];
// The ranges whose glyphs a sheet makes the first time a text needs them;
// their indices follow the sheet's own (from UI_GLYPHS on).
extern const ui_glyph_range more_ranges[UI_MORE_RANGES];
// The atlas side a sheet of px pixels starts from (it doubles while glyphs
// do not fit, up to 4096).
int ui_sheet_side(int px);

struct ui_sheet_more; // the glyphs made on demand, in pages of their own

// One face at one pixel size: every glyph of the ranges in one texture, and
// the further glyphs that texts have needed so far beside it.
struct ui_sheet {
    int face;
    int px;                 // 5 to 160
    float scale;            // font units to pixels
    SDL_Texture *texture;
    stbtt_packedchar glyphs[UI_GLYPHS]; // atlas boxes and metrics, sheet order
    Uint32 tint;            // the colour texts are drawn in now
    ui_sheet_more *more;    // none until a text needs a further glyph
};

extern const unsigned char *face_data[UI_FACES]; // the embedded faces' bytes (a test may put a damaged one in)

// The text layer's state: the opened faces and the caches made on the
// canvas's renderer.
struct toolkit_state {
    stbtt_fontinfo face_info[UI_FACES] = {}; // the opened faces
    float face_cap[UI_FACES] = {};        // capital height per em
    bool face_kern[UI_FACES] = {};        // the face has kerning data
    // The font's glyph of each sheet index; -1 for one made on demand until it is looked up.
    int face_gid[UI_FACES][UI_GLYPHS + UI_MORE_GLYPHS] = {};
    ui_sheet *sheets[UI_SHEETS] = {};     // oldest first
    int nsheets = 0;
    // The kerning of pairs of a sheet's own glyphs, looked up once: 0 is
    // "not looked up yet"; a value is kept plus KERN_BIAS (text.cpp).
    Sint16 kern_own[UI_FACES][UI_GLYPHS][UI_GLYPHS] = {};
    // How many threads make a sheet's pixels: 0 (the default) for one per
    // logical core when the atlas is 1024 or more, else one; the benchmarks
    // set it to weigh one thread against several.
    int ui_sheet_threads = 0;
};
extern toolkit_state toolkit;

// Opens the embedded faces: 0, or -1 with SDL's error set ("the UI font %d
// is damaged").
int ui_faces_open();
// Frees every sheet with the glyphs made on demand beside it.
void ui_sheets_release();

// The sheet of a face at size x sc pixels (5 to 160), made when missing;
// none when out of memory or before ui_init.
ui_sheet *get_sheet(int face, float size);
// Runs len bytes of text (ending early at a zero byte) from pen x on the
// baseline, in pixels; draws when asked. Answers the advance in pixels.
float run_text(ui_sheet *s, float x, float baseline, const char *text, size_t len, bool draw);

// The sheet index of a code point: its range's first index plus its offset
// (UI_GLYPHS and up for the ranges made on demand), '?' for anything else.
int ui_glyph_index(Uint32 cp);
// The font's glyph of a sheet index in a face (0 when the face lacks it).
int ui_glyph_id(int face, int index);
// The record of a glyph made on demand (index UI_GLYPHS and up) and the
// texture it is drawn from, made the first time it is asked for; none when
// the face lacks it or it cannot be made, and it is then shown as '?'.
const stbtt_packedchar *ui_more_glyph(ui_sheet *s, int index, SDL_Texture **texture);
// Frees the glyphs made on demand with their textures.
void ui_more_free(ui_sheet_more *m);

// A run in progress: the pen and the previous glyph (-1 before the first).
// Stepping one code point at a time gives exactly run_text's pen, so a
// measure can be carried on where a shorter one stopped.
struct ui_run {
    float pen;
    int prev;
};
void ui_run_cp(ui_sheet *s, ui_run *run, Uint32 cp, bool draw, float baseline);

// The colour a sheet's glyphs are drawn in, those made on demand included.
void ui_sheet_tint(ui_sheet *s, Uint32 colour);
// Whole-pixel baseline of a line whose logical y is the middle of the capitals.
float ui_baseline(const ui_sheet *s, float y);
