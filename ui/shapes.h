// The toolkit's filled shapes: rectangles, anti-aliased rounded rectangles
// (with or without a border) and the progress bar. Logical units in, pixels
// by ui/text.h's scale; colours 0xAABBGGRR. Keeps the disk cache: one small
// anti-aliased disk texture per pixel radius (32, first made first evicted)
// whose quarters make every rounded corner in any colour.
#pragma once
#include <SDL3/SDL.h>

enum { UI_DISKS = 32 };

struct ui_disk {
    int r;               // radius in pixels
    SDL_Texture *texture; // 2r x 2r, white with the disk's coverage as alpha
};
// The disk cache.
struct shapes_state {
    ui_disk disks[UI_DISKS] = {}; // creation order
    int ndisks = 0;
};
extern shapes_state shapes;

void ui_fill(float x, float y, float w, float h, Uint32 colour);
void ui_round(float x, float y, float w, float h, float radius, Uint32 colour);
// A rounded box given by pixel edges; the radius is rounded and limited to
// half of each side. Its pieces never overlap, so translucent colours blend once.
void px_round(int x0, int y0, int x1, int y1, float radius, Uint32 colour);
// A rounded box in the border colour with the box inset by the thickness (at
// least one pixel) drawn over it in the fill colour.
void ui_round_line(float x, float y, float w, float h, float radius, float thickness, Uint32 border, Uint32 fill);
// The progress bar: a fraction from 0 to 1, or below 0 for a segment that
// sweeps along the track with the time t (seconds).
void ui_bar(float x, float y, float w, float h, float fraction, double t);
// Empties the disk cache (ui_quit does, before a renderer goes).
void ui_shapes_release();
