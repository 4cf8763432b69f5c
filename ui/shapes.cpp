// Rectangles, rounded rectangles from cached disk quarters, bordered boxes
// and the progress bar. Keeps the disk cache.
#include "ui/shapes.h"
#include "ui/canvas.h"

shapes_state shapes;

static const Uint32 bar_track = 0xFF392B26;  // the button colour
static const Uint32 bar_accent = 0xFF3DB3F2;

void ui_shapes_release()
{
    for (int i = 0; i < shapes.ndisks; i++) SDL_DestroyTexture(shapes.disks[i].texture);
    shapes.ndisks = 0;
}


static void fill_px(int x0, int y0, int x1, int y1)
{
    if (x1 <= x0 || y1 <= y0) return;
    SDL_FRect r = {(float)x0, (float)y0, (float)(x1 - x0), (float)(y1 - y0)};
    SDL_RenderFillRect(ui_canvas.ren, &r);
}

static void draw_colour(Uint32 c)
{
    SDL_SetRenderDrawColor(ui_canvas.ren, (Uint8)c, (Uint8)(c >> 8), (Uint8)(c >> 16), (Uint8)(c >> 24));
}

void ui_fill(float x, float y, float w, float h, Uint32 colour)
{
    if (!ui_canvas.ren) return;
    int x0, y0, x1, y1;
    ui_px_box(x, y, w, h, &x0, &y0, &x1, &y1);
    if (x0 >= x1 || y0 >= y1) return;
    draw_colour(colour);
    fill_px(x0, y0, x1, y1);
}

// The disk of radius r: coverage r - d + 0.5 of each pixel, d the distance
// of its centre from (r, r).
static SDL_Texture *make_disk(int r)
{
    SDL_Surface *s = ui_white_surface(2 * r, 2 * r);
    if (!s) return nullptr;
    for (int i = 0; i < 2 * r; i++)
        for (int j = 0; j < 2 * r; j++) {
            float dx = (float)j + 0.5f - (float)r, dy = (float)i + 0.5f - (float)r;
            float cov = SDL_clamp((float)r - SDL_sqrtf(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            ui_put_alpha(s, j, i, (Uint8)SDL_roundf(cov * 255));
        }
    return ui_surface_texture(s);
}

static SDL_Texture *get_disk(int r)
{
    for (int i = 0; i < shapes.ndisks; i++)
        if (shapes.disks[i].r == r) return shapes.disks[i].texture;
    if (shapes.ndisks == UI_DISKS) {
        SDL_DestroyTexture(shapes.disks[0].texture);
        SDL_memmove(shapes.disks, shapes.disks + 1, sizeof shapes.disks[0] * (UI_DISKS - 1));
        shapes.ndisks--;
    }
    SDL_Texture *t = make_disk(r);
    if (t) shapes.disks[shapes.ndisks++] = {r, t};
    return t;
}

void px_round(int x0, int y0, int x1, int y1, float radius, Uint32 colour)
{
    if (!ui_canvas.ren || x1 - x0 <= 0 || y1 - y0 <= 0) return;
    int lim = SDL_min((x1 - x0) / 2, (y1 - y0) / 2);
    float want = SDL_roundf(radius);
    int r = !(want > 0) ? 0 : want >= (float)lim ? lim : (int)want;
    draw_colour(colour);
    SDL_Texture *disk = r > 0 ? get_disk(r) : nullptr;
    if (!disk) { // no radius, or no memory for its disk: square corners
        fill_px(x0, y0, x1, y1);
        return;
    }
    ui_tint(disk, colour);
    float f = (float)r;
    const SDL_FRect quarter[4][2] = {
        {{0, 0, f, f}, {(float)x0, (float)y0, f, f}},
        {{f, 0, f, f}, {(float)(x1 - r), (float)y0, f, f}},
        {{0, f, f, f}, {(float)x0, (float)(y1 - r), f, f}},
        {{f, f, f, f}, {(float)(x1 - r), (float)(y1 - r), f, f}},
    };
    for (const auto &q : quarter) SDL_RenderTexture(ui_canvas.ren, disk, &q[0], &q[1]);
    fill_px(x0 + r, y0, x1 - r, y1);     // the middle column, full height
    fill_px(x0, y0 + r, x0 + r, y1 - r); // the left column between the corners
    fill_px(x1 - r, y0 + r, x1, y1 - r); // the right column
}

void ui_round(float x, float y, float w, float h, float radius, Uint32 colour)
{
    int x0, y0, x1, y1;
    ui_px_box(x, y, w, h, &x0, &y0, &x1, &y1);
    px_round(x0, y0, x1, y1, radius * ui_canvas.sc, colour);
}

void ui_round_line(float x, float y, float w, float h, float radius, float thickness, Uint32 border, Uint32 fill)
{
    int x0, y0, x1, y1;
    ui_px_box(x, y, w, h, &x0, &y0, &x1, &y1);
    int t = (int)SDL_max(SDL_roundf(thickness * ui_canvas.sc), 1.0f);
    float r = radius * ui_canvas.sc;
    px_round(x0, y0, x1, y1, r, border);
    px_round(x0 + t, y0 + t, x1 - t, y1 - t, SDL_max(r - (float)t, 0.0f), fill);
}

void ui_bar(float x, float y, float w, float h, float fraction, double t)
{
    ui_round(x, y, w, h, h / 2, bar_track);
    float a, b; // the lit part, as fractions of the width
    if (fraction >= 0) {
        a = 0;
        b = SDL_min(fraction, 1.0f);
        if (!(b > 0)) return;
    } else {
        // The segment sweeps left to right every 1.3 / 0.55 s, entering and
        // leaving at the ends.
        double m = SDL_fmod(t * 0.55, 1.3);
        a = (float)SDL_max(m - 0.3, 0.0);
        b = (float)SDL_min(m, 1.0);
        if (!(b > a)) return;
    }
    float fx = x + a * w, fw = SDL_max((b - a) * w, h); // at least a full circle
    // A segment widened to a circle at the right end stays on the track.
    if (fx + fw > x + w) fx = SDL_max(x + w - fw, x);
    ui_round(fx, y, fw, h, h / 2, bar_accent);
}
