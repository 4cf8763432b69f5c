// The composite widgets of the Settings page and the card editor: the tab
// strip with shoulder hints, the scrolling list of settings rows and the
// description panel. Drawn each frame from their arguments; the tab strip
// and the rows keep the geometry of their last draw for hit-testing.
#pragma once
#include <SDL3/SDL.h>

enum {
    ROW_ACTION = 0, ROW_CHOICE = 1, ROW_SWITCH = 2, ROW_PERCENT = 3, ROW_PAD = 4, ROW_KEYS = 5, ROW_TEXT = 6,
};

// One settings row; the caller owns it and its texts.
struct ui_row {
    const char *label;
    int kind;
    const char *value;
    int on;
    int percent;
    int note;
    int warn;
    int disabled;
    int capturing;
    int strong;
    Uint8 ends; // kind 1: bit 0 first choice, bit 1 last choice
};

struct ui_tabs_geom {
    float top, height, left, left_hint_end, right_hint_start, right;
    float edges[9];
    int count;
};
struct ui_rows_geom {
    float x, y, w, rh;
    int first, visible, count;
};
// What the widgets remember of the last frame, for the mouse and the page.
struct widgets_state {
    ui_tabs_geom last_tabs = {}; // the last tab strip drawn
    ui_rows_geom last_rows = {}; // the last list of rows drawn
};
extern widgets_state widgets;

void ui_tabs(float x, float y, float w, float h, const char *const *names, int count, int selected);
// Tab 0..7; -2 on the left hint; -3 on the right hint; -1 elsewhere.
int ui_tabs_hit(float x, float y);
// How many rows of height rh a list h high shows at once (at least one).
int ui_rows_visible(float h, float rh);
// The first row in view of a list of count rows of which visible show, kept
// from first as far as the focused row stays in view (no focus, -1, scrolls
// to the top). A pure function: the input that moves the focus keeps its
// list's first row with it, and the drawing shows the same.
int ui_rows_first(int first, int focus, int count, int visible);
// Draws the rows from the first in view (ui_rows_first of first) and keeps
// their places for ui_rows_hit.
void ui_rows(float x, float y, float w, float h, float rh, const ui_row *rows, int count, int focus, int first);
// Where on a row a point lies: on a value's lower half (its left arrow's
// side), its higher half (the right arrow's), or elsewhere on the row.
enum { ROW_HIT_ROW = 0, ROW_HIT_LOWER = 1, ROW_HIT_HIGHER = 2 };
// Row index, or -1; part (may be null): where on the row, as the last draw
// placed the value control.
int ui_rows_hit(float x, float y, int *part = nullptr);
void ui_about(float x, float y, float w, float h, const char *title, const char *body, const char *note);
