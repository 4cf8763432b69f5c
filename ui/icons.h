// The launcher's icons: shapes in a unit square given as signed distance
// functions, rasterised anti-aliased at the exact pixel size they are drawn
// at and cached as white textures that every colour tints. Keeps the icon
// cache (64 entries of id and pixel size, first made first evicted).
#pragma once
#include <SDL3/SDL.h>

enum {
    ICON_LEFT = 0, ICON_RIGHT, ICON_UP, ICON_DOWN, ICON_CHECK, ICON_CHEVRON, ICON_CLOSE, ICON_DOT,
    ICON_CROSS, ICON_CIRCLE, ICON_SQUARE, ICON_TRIANGLE, ICON_PLAY, ICON_VIEW, ICON_MENU, ICON_PLUS,
    ICON_MINUS, ICON_HOME, ICON_CAPTURE, ICON_MORE,
    ICON_COUNT // any other id draws nothing
};
enum { UI_ICONS = 64 };

struct ui_icon_entry {
    int id;
    int px;               // side in pixels
    SDL_Texture *texture;
};
// The icon cache.
struct icons_state {
    ui_icon_entry icons[UI_ICONS] = {}; // creation order
    int nicons = 0;
};
extern icons_state ui_icons;

// Draws icon id centred on (x, y), size units square, in colour (0xAABBGGRR).
void ui_icon(int id, float x, float y, float size, Uint32 colour);
// The icon's signed distance at (u, v) of its unit square, negative inside;
// far outside for an unknown id.
float ui_icon_distance(int id, float u, float v);
// Empties the icon cache (ui_quit does, before a renderer goes).
void ui_icons_release();
