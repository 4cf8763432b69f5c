// The twenty icons as signed distance functions, their rasteriser and the
// icon cache. Distances are in unit-square units, negative inside.
#include "ui/icons.h"
#include "ui/canvas.h"

icons_state ui_icons;

namespace {

struct vec { float x, y; };

float len(float x, float y) { return SDL_sqrtf(x * x + y * y); }

float seg_dist(vec p, vec a, vec b)
{
    // Projects p onto ab and clamps the fraction h to 0..1, so past either end the distance is to
    // that endpoint: p = (2, 0) against (0, 0)-(1, 0) gives h = 1 and distance 1.
    float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    float h = SDL_clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return len(px - bx * h, py - by * h);
}

// A path of n points (open), or n points closed into a polygon's edges.
float path_dist(vec p, const vec *pts, int n, bool closed)
{
    // With fewer than two points on an open path, no segment is measured and the far value 1e9 is
    // returned.
    float d = 1e9f;
    for (int i = 0; i + 1 < n; i++) d = SDL_min(d, seg_dist(p, pts[i], pts[i + 1]));
    if (closed) d = SDL_min(d, seg_dist(p, pts[n - 1], pts[0]));
    return d;
}

// Distance to the nearest edge, negative inside by the even-odd rule.
float polygon(vec p, const vec *pts, int n)
{
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const vec &a = pts[i], &b = pts[j];
        // A ray from p towards +x flips inside at each edge it crosses. The y test skips
        // horizontal edges, so b.y - a.y is never zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    float d = path_dist(p, pts, n, true);
    return inside ? -d : d;
}

float circle(vec p, vec c, float r) { return len(p.x - c.x, p.y - c.y) - r; }

float round_rect(vec p, vec c, float hx, float hy, float r)
{
    // hx and hy are half sizes and r is the corner radius. q is how far p lies beyond the
    // rectangle shrunk by r, so the centre with hx = hy = 0.24 and r = 0 gives -0.24.
    float qx = SDL_fabsf(p.x - c.x) - (hx - r), qy = SDL_fabsf(p.y - c.y) - (hy - r);
    return len(SDL_max(qx, 0.0f), SDL_max(qy, 0.0f)) + SDL_min(SDL_max(qx, qy), 0.0f) - r;
}

float seg(vec p, float ax, float ay, float bx, float by) { return seg_dist(p, {ax, ay}, {bx, by}); }

} // namespace

float ui_icon_distance(int id, float u, float v)
{
    const vec p = {u, v};
    switch (id) {
    case ICON_LEFT: {
        static const vec t[] = {{0.22f, 0.5f}, {0.7f, 0.2f}, {0.7f, 0.8f}};
        return polygon(p, t, 3);
    }
    case ICON_RIGHT: {
        static const vec t[] = {{0.3f, 0.2f}, {0.78f, 0.5f}, {0.3f, 0.8f}};
        return polygon(p, t, 3);
    }
    case ICON_UP: {
        static const vec t[] = {{0.2f, 0.7f}, {0.5f, 0.22f}, {0.8f, 0.7f}};
        return polygon(p, t, 3);
    }
    case ICON_DOWN: {
        static const vec t[] = {{0.2f, 0.3f}, {0.8f, 0.3f}, {0.5f, 0.78f}};
        return polygon(p, t, 3);
    }
    case ICON_CHECK: {
        static const vec s[] = {{0.2f, 0.52f}, {0.42f, 0.73f}, {0.81f, 0.29f}};
        // Subtracting a half width from an unsigned distance turns the line into a stroke 0.14
        // wide.
        return path_dist(p, s, 3, false) - 0.07f;
    }
    case ICON_CHEVRON: {
        static const vec s[] = {{0.38f, 0.2f}, {0.64f, 0.5f}, {0.38f, 0.8f}};
        return path_dist(p, s, 3, false) - 0.055f;
    }
    case ICON_CLOSE:
        return SDL_min(seg(p, 0.27f, 0.27f, 0.73f, 0.73f), seg(p, 0.73f, 0.27f, 0.27f, 0.73f)) - 0.07f;
    case ICON_DOT:
        return circle(p, {0.5f, 0.5f}, 0.22f);
    case ICON_CROSS:
        return SDL_min(seg(p, 0.25f, 0.25f, 0.75f, 0.75f), seg(p, 0.75f, 0.25f, 0.25f, 0.75f)) - 0.045f;
    case ICON_CIRCLE:
        // The absolute value makes a ring 0.09 wide, centred on radius 0.26.
        return SDL_fabsf(circle(p, {0.5f, 0.5f}, 0.26f)) - 0.045f;
    case ICON_SQUARE: // sharp corners: the outline's outer corners come out round
        return SDL_fabsf(round_rect(p, {0.5f, 0.5f}, 0.24f, 0.24f, 0)) - 0.045f;
    case ICON_TRIANGLE: {
        static const vec t[] = {{0.5f, 0.2f}, {0.81f, 0.73f}, {0.19f, 0.73f}};
        return SDL_fabsf(polygon(p, t, 3)) - 0.045f;
    }
    case ICON_PLAY: {
        static const vec t[] = {{0.3f, 0.17f}, {0.84f, 0.5f}, {0.3f, 0.83f}};
        return polygon(p, t, 3);
    }
    case ICON_VIEW: {
        // Two windows; the back one's outline stops 0.08 inside the front one.
        float a = round_rect(p, {0.415f, 0.415f}, 0.195f, 0.155f, 0.04f);
        float b = round_rect(p, {0.585f, 0.585f}, 0.195f, 0.155f, 0.04f);
        // min joins shapes and max intersects them, so the back ring is kept only where b is above
        // -0.08.
        return SDL_min(SDL_max(SDL_fabsf(a) - 0.04f, -(b + 0.08f)), SDL_fabsf(b) - 0.04f);
    }
    case ICON_MENU: {
        float d = SDL_min(seg(p, 0.27f, 0.32f, 0.73f, 0.32f), seg(p, 0.27f, 0.5f, 0.73f, 0.5f));
        return SDL_min(d, seg(p, 0.27f, 0.68f, 0.73f, 0.68f)) - 0.045f;
    }
    case ICON_PLUS:
        return SDL_min(seg(p, 0.26f, 0.5f, 0.74f, 0.5f), seg(p, 0.5f, 0.26f, 0.5f, 0.74f)) - 0.05f;
    case ICON_MINUS:
        return seg(p, 0.26f, 0.5f, 0.74f, 0.5f) - 0.05f;
    case ICON_HOME: {
        static const vec h[] = {{0.5f, 0.17f},   {0.83f, 0.48f}, {0.735f, 0.48f}, {0.735f, 0.8f},
                                {0.265f, 0.8f}, {0.265f, 0.48f}, {0.17f, 0.48f}};
        return polygon(p, h, 7);
    }
    case ICON_CAPTURE:
        return SDL_min(SDL_fabsf(round_rect(p, {0.5f, 0.5f}, 0.32f, 0.32f, 0.08f)) - 0.05f,
                       circle(p, {0.5f, 0.5f}, 0.14f));
    case ICON_MORE:
        return SDL_min(SDL_min(circle(p, {0.22f, 0.5f}, 0.09f), circle(p, {0.5f, 0.5f}, 0.09f)),
                       circle(p, {0.78f, 0.5f}, 0.09f));
    default:
        // This is never within half a pixel of any centre, so the texture comes out fully
        // transparent.
        return 1e9f;
    }
}

void ui_icons_release()
{
    // Only the count is reset; searches and eviction read only the entries below it.
    for (int i = 0; i < ui_icons.nicons; i++) SDL_DestroyTexture(ui_icons.icons[i].texture);
    ui_icons.nicons = 0;
}

// One evaluation per pixel centre; a one-pixel anti-aliased edge, half a
// pixel each side of the boundary.
static SDL_Texture *make_icon(int id, int n)
{
    SDL_Surface *s = ui_white_surface(n, n);
    if (!s) return nullptr;
    float fn = (float)n;
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            float d = ui_icon_distance(id, ((float)i + 0.5f) / fn, ((float)j + 0.5f) / fn);
            // At 16 pixels, a centre on the boundary (d = 0) gets alpha 128, one half a pixel
            // inside (d = -1/32) gets 255, and one half a pixel outside gets 0.
            float cov = SDL_clamp(0.5f - d * fn, 0.0f, 1.0f);
            ui_put_alpha(s, i, j, (Uint8)SDL_roundf(cov * 255));
        }
    return ui_surface_texture(s);
}

void ui_icon(int id, float x, float y, float size, Uint32 colour)
{
    // Without a renderer, nothing is drawn or cached.
    if (!ui_canvas.ren) return;
    enum { MIN_PX = 4, MAX_PX = 16384 };
    float want = SDL_roundf(size * ui_canvas.sc);
    // Written as !(want > MIN_PX) so that a NaN size also falls to 4 pixels. Size 24 at scale 1.5
    // wants 36.
    int n = !(want > MIN_PX) ? MIN_PX : want > MAX_PX ? MAX_PX : (int)want;
    SDL_Texture *t = nullptr;
    // Entries match on both id and pixel size, so each size of an icon is its own texture.
    for (int i = 0; i < ui_icons.nicons && !t; i++)
        if (ui_icons.icons[i].id == id && ui_icons.icons[i].px == n) t = ui_icons.icons[i].texture;
    if (!t) {
        // A full cache destroys the oldest entry and shifts the rest down, which keeps creation
        // order.
        if (ui_icons.nicons == UI_ICONS) {
            SDL_DestroyTexture(ui_icons.icons[0].texture);
            SDL_memmove(ui_icons.icons, ui_icons.icons + 1, sizeof ui_icons.icons[0] * (UI_ICONS - 1));
            ui_icons.nicons--;
        }
        t = make_icon(id, n);
        // On failure nothing is drawn and nothing is added.
        if (!t) return;
        ui_icons.icons[ui_icons.nicons++] = {id, n, t};
    }
    // The tint is set on each draw because one white texture serves every colour.
    ui_tint(t, colour);
    float half = (float)n / 2;
    // Drawn at n x n, one texel per pixel, with its corner rounded to whole pixels around the
    // centre.
    SDL_FRect dst = {SDL_roundf(x * ui_canvas.sc + ui_canvas.ox - half), SDL_roundf(y * ui_canvas.sc + ui_canvas.oy - half), (float)n, (float)n};
    SDL_RenderTexture(ui_canvas.ren, t, nullptr, &dst);
}
