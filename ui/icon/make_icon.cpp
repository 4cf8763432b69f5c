// corva-make-icon: draws the program's mark at every size of the Windows icon
// and writes them into one .ico (the sizes up to 64 as 32-bit bitmaps, 256 as
// PNG, as Windows expects), and on request a contact sheet of the sizes on a
// dark and a light ground, as a BMP. Run by scripts/make-icon.
//
//   corva-make-icon ICO [--sheet SHEET.bmp]
#include "ui/mark.h"

#include <SDL3/SDL.h>

namespace {

// Growing output bytes; a failed growth is remembered and reported at the end.
struct bytes {
    Uint8 *data;
    size_t n, cap;
    bool failed;
};

void put(bytes *b, const void *src, size_t n)
{
    if (b->failed || n == 0) return;
    if (b->n + n > b->cap) {
        size_t cap = SDL_max(b->cap * 2, b->n + n + 4096);
        Uint8 *p = (Uint8 *)SDL_realloc(b->data, cap);
        if (!p) {
            b->failed = true;
            return;
        }
        b->data = p;
        b->cap = cap;
    }
    SDL_memcpy(b->data + b->n, src, n);
    b->n += n;
}

void put8(bytes *b, Uint8 v) { put(b, &v, 1); }
void put16(bytes *b, Uint16 v) { Uint8 t[2] = {(Uint8)v, (Uint8)(v >> 8)}; put(b, t, 2); }
void put32(bytes *b, Uint32 v)
{
    Uint8 t[4] = {(Uint8)v, (Uint8)(v >> 8), (Uint8)(v >> 16), (Uint8)(v >> 24)};
    put(b, t, 4);
}
void put32be(bytes *b, Uint32 v)
{
    Uint8 t[4] = {(Uint8)(v >> 24), (Uint8)(v >> 16), (Uint8)(v >> 8), (Uint8)v};
    put(b, t, 4);
}

Uint32 crc32(const Uint8 *p, size_t n, Uint32 crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < n; i++) {
        crc ^= p[i];
        for (int k = 0; k < 8; k++) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

void png_chunk(bytes *out, const char *kind, const bytes *data)
{
    put32be(out, (Uint32)data->n);
    size_t at = out->n;
    put(out, kind, 4);
    put(out, data->data, data->n);
    if (!out->failed) put32be(out, crc32(out->data + at, 4 + data->n));
}

// Deflate with the fixed codes, looking for repeats only one pixel back and
// one row up: the mark is flat colour, so that is nearly all there is to find.
struct bit_writer {
    bytes *out;
    Uint32 acc;
    int n;
};

void put_bits(bit_writer *w, Uint32 v, int n) // least significant bit first
{
    w->acc |= v << w->n;
    w->n += n;
    while (w->n >= 8) {
        put8(w->out, (Uint8)w->acc);
        w->acc >>= 8;
        w->n -= 8;
    }
}

void put_code(bit_writer *w, Uint32 code, int len) // Huffman codes go most significant bit first
{
    Uint32 r = 0;
    for (int i = 0; i < len; i++) r |= ((code >> i) & 1) << (len - 1 - i);
    put_bits(w, r, len);
}

void put_symbol(bit_writer *w, int c)
{
    if (c < 144) put_code(w, 0x30 + c, 8);
    else if (c < 256) put_code(w, 0x190 + c - 144, 9);
    else if (c < 280) put_code(w, c - 256, 7);
    else put_code(w, 0xC0 + c - 280, 8);
}

void put_match(bit_writer *w, int len, int dist)
{
    static const int len_base[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59,
                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int len_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                      4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int dist_base[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385,
                                      513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int l = 28;
    while (len_base[l] > len) l--;
    put_symbol(w, 257 + l);
    put_bits(w, (Uint32)(len - len_base[l]), len_extra[l]);
    int d = 29;
    while (dist_base[d] > dist) d--;
    put_code(w, (Uint32)d, 5);
    put_bits(w, (Uint32)(dist - dist_base[d]), d < 4 ? 0 : d / 2 - 1);
}

void deflate_fixed(bytes *out, const Uint8 *p, size_t n, size_t row)
{
    bit_writer w = {out, 0, 0};
    put_bits(&w, 1, 1); // the last block
    put_bits(&w, 1, 2); // fixed codes
    const size_t dists[2] = {4, row};
    for (size_t i = 0; i < n;) {
        size_t best = 0, best_d = 0;
        for (size_t d : dists) {
            if (d > i) continue;
            size_t m = 0;
            while (m < 258 && i + m < n && p[i + m] == p[i + m - d]) m++;
            if (m > best) best = m, best_d = d;
        }
        if (best >= 3) {
            put_match(&w, (int)best, (int)best_d);
            i += best;
        } else {
            put_symbol(&w, p[i++]);
        }
    }
    put_symbol(&w, 256);
    put_bits(&w, 0, 7); // out to a whole byte
}

// RGBA, 8 bits a channel, no filtering, deflated as above.
void png_of(bytes *out, const SDL_Surface *s)
{
    static const Uint8 sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put(out, sig, 8);
    bytes hdr = {};
    put32be(&hdr, (Uint32)s->w);
    put32be(&hdr, (Uint32)s->h);
    const Uint8 ihdr_rest[5] = {8, 6, 0, 0, 0}; // depth, RGBA, deflate, no filter, no interlace
    put(&hdr, ihdr_rest, 5);
    png_chunk(out, "IHDR", &hdr);

    bytes raw = {};
    for (int y = 0; y < s->h; y++) {
        put8(&raw, 0);
        // ABGR8888 is R, G, B, A in memory, as PNG has it
        put(&raw, (const Uint8 *)s->pixels + (size_t)y * (size_t)s->pitch, (size_t)s->w * 4);
    }
    bytes z = {};
    put8(&z, 0x78);
    put8(&z, 0x01);
    Uint32 a = 1, b = 0;
    for (size_t i = 0; i < raw.n; i++) {
        a = (a + raw.data[i]) % 65521;
        b = (b + a) % 65521;
    }
    if (!raw.failed) deflate_fixed(&z, raw.data, raw.n, (size_t)s->w * 4 + 1);
    put32be(&z, (b << 16) | a);
    png_chunk(out, "IDAT", &z);
    bytes none = {};
    png_chunk(out, "IEND", &none);
    out->failed |= hdr.failed || raw.failed || z.failed;
    SDL_free(hdr.data);
    SDL_free(raw.data);
    SDL_free(z.data);
}

// A 32-bit icon bitmap: the header with twice the height, the pixels bottom
// up as B, G, R, A, then the AND mask (set where nothing is drawn).
void bitmap_of(bytes *out, const SDL_Surface *s)
{
    int w = s->w, h = s->h;
    int mask_row = ((w + 31) / 32) * 4;
    put32(out, 40);
    put32(out, (Uint32)w);
    put32(out, (Uint32)(h * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, (Uint32)(w * h * 4 + mask_row * h));
    for (int i = 0; i < 4; i++) put32(out, 0);
    for (int y = h - 1; y >= 0; y--) {
        const Uint8 *p = (const Uint8 *)s->pixels + (size_t)y * (size_t)s->pitch;
        for (int x = 0; x < w; x++, p += 4) {
            const Uint8 bgra[4] = {p[2], p[1], p[0], p[3]};
            put(out, bgra, 4);
        }
    }
    for (int y = h - 1; y >= 0; y--) {
        const Uint8 *p = (const Uint8 *)s->pixels + (size_t)y * (size_t)s->pitch;
        Uint8 row[64] = {};
        for (int x = 0; x < w; x++)
            if (p[x * 4 + 3] == 0) row[x / 8] |= (Uint8)(0x80 >> (x % 8));
        put(out, row, (size_t)mask_row);
    }
}

int write_ico(const char *path, SDL_Surface *const *marks)
{
    bytes images[UI_MARK_SIZES] = {};
    for (int i = 0; i < UI_MARK_SIZES; i++) {
        if (marks[i]->w > 255) png_of(&images[i], marks[i]);
        else bitmap_of(&images[i], marks[i]);
    }
    bytes ico = {};
    put16(&ico, 0);
    put16(&ico, 1); // icon
    put16(&ico, UI_MARK_SIZES);
    Uint32 at = 6 + 16 * UI_MARK_SIZES;
    for (int i = 0; i < UI_MARK_SIZES; i++) {
        int px = marks[i]->w;
        put8(&ico, (Uint8)(px > 255 ? 0 : px)); // 0 stands for 256
        put8(&ico, (Uint8)(px > 255 ? 0 : px));
        put8(&ico, 0);
        put8(&ico, 0);
        put16(&ico, 1);
        put16(&ico, 32);
        put32(&ico, (Uint32)images[i].n);
        put32(&ico, at);
        at += (Uint32)images[i].n;
    }
    bool failed = false;
    for (int i = 0; i < UI_MARK_SIZES; i++) {
        put(&ico, images[i].data, images[i].n);
        failed |= images[i].failed;
        SDL_free(images[i].data);
    }
    failed |= ico.failed;
    int rc = 0;
    if (failed) {
        SDL_Log("make-icon: out of memory");
        rc = -1;
    } else if (!SDL_SaveFile(path, ico.data, ico.n)) {
        SDL_Log("make-icon: cannot write %s: %s", path, SDL_GetError());
        rc = -1;
    }
    SDL_free(ico.data);
    return rc;
}

// Every size at its own size on a dark and a light ground (the upper half),
// and each small one enlarged without smoothing to about 128 pixels below,
// so that single pixels can be judged.
int write_sheet(const char *path, SDL_Surface *const *marks)
{
    enum { PAD = 16 };
    int w = PAD, big_w = PAD;
    for (int i = 0; i < UI_MARK_SIZES; i++) {
        int px = marks[i]->w;
        w += px + PAD;
        big_w += px * SDL_max(1, 128 / px) + PAD;
    }
    w = SDL_max(w, big_w);
    int row_h = 256 + 2 * PAD;
    SDL_Surface *sheet = SDL_CreateSurface(w, 4 * row_h, SDL_PIXELFORMAT_XRGB8888);
    if (!sheet) {
        SDL_Log("make-icon: %s", SDL_GetError());
        return -1;
    }
    const Uint8 grounds[2][3] = {{14, 16, 22}, {236, 238, 243}}; // the window's well, a light page
    for (int row = 0; row < 4; row++) {
        const Uint8 *g = grounds[row % 2];
        SDL_Rect band = {0, row * row_h, w, row_h};
        SDL_FillSurfaceRect(sheet, &band, SDL_MapSurfaceRGB(sheet, g[0], g[1], g[2]));
        bool enlarged = row >= 2;
        int x = PAD;
        for (int i = 0; i < UI_MARK_SIZES; i++) {
            int px = marks[i]->w, k = enlarged ? SDL_max(1, 128 / px) : 1;
            SDL_Rect dst = {x, row * row_h + PAD + (256 - px * k), px * k, px * k};
            SDL_SetSurfaceBlendMode(marks[i], SDL_BLENDMODE_BLEND);
            SDL_BlitSurfaceScaled(marks[i], nullptr, sheet, &dst, SDL_SCALEMODE_NEAREST);
            x += px * k + PAD;
        }
    }
    bool ok = SDL_SaveBMP(sheet, path);
    if (!ok) SDL_Log("make-icon: cannot write %s: %s", path, SDL_GetError());
    SDL_DestroySurface(sheet);
    return ok ? 0 : -1;
}

} // namespace

int main(int argc, char **argv)
{
    const char *ico = nullptr, *sheet = nullptr;
    for (int i = 1; i < argc; i++) {
        if (SDL_strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) sheet = argv[++i];
        else if (!ico && argv[i][0] != '-') ico = argv[i];
        else {
            SDL_Log("make-icon: usage: corva-make-icon ICO [--sheet SHEET.bmp]");
            return 2;
        }
    }
    if (!ico) {
        SDL_Log("make-icon: usage: corva-make-icon ICO [--sheet SHEET.bmp]");
        return 2;
    }
    SDL_Surface *marks[UI_MARK_SIZES] = {};
    int rc = 0;
    for (int i = 0; i < UI_MARK_SIZES && rc == 0; i++) {
        marks[i] = ui_mark_surface(ui_mark_sizes[i]);
        if (!marks[i]) {
            SDL_Log("make-icon: the mark at %d pixels: %s", ui_mark_sizes[i], SDL_GetError());
            rc = 1;
        }
    }
    if (rc == 0 && write_ico(ico, marks) != 0) rc = 1;
    if (rc == 0 && sheet && write_sheet(sheet, marks) != 0) rc = 1;
    for (SDL_Surface *s : marks) SDL_DestroySurface(s);
    return rc;
}
