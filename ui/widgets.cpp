// The tab strip, the settings rows and the description panel. Keeps only the
// geometry of the last tab strip and row list drawn, for the hit tests.
#include "ui/widgets.h"
#include "ui/icons.h"
#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"

// ui_tabs and ui_rows store their geometry here as they draw, and ui_tabs_hit and ui_rows_hit read
// it back, so a hit test always refers to the last strip and list drawn.
widgets_state widgets;

// TABS_MAX bounds the tabs recorded for hit tests, CAPS_MAX the caps shown for one binding, and
// BINDING_TEXT the copy of a binding's text, which SDL_strlcpy cuts when longer.
enum { TABS_MAX = 8, CAPS_MAX = 8, BINDING_TEXT = 160 };

// One cap of an input at left x, centred on y; answers its width.
static float input_cap(float x, float y, float s, const char *name, int pad)
{
    ui_look look = input_look(name, pad);
    return cap_box(x, y, s, look.text, look.icon, look.round, look.colour, 1);
}

void ui_tabs(float x, float y, float w, float h, const char *const *names, int count, int selected)
{
    // With a pad open the hints are its shoulder buttons, otherwise the keys Q and E.
    int pad = pads.dev != 0;
    const char *left_in = pad ? "leftshoulder" : "Q";
    const char *right_in = pad ? "rightshoulder" : "E";
    float ch = 0.62f * h, cy = y + 0.5f * h;
    float left_w = input_cap(x, cy, ch, left_in, pad);
    // The right cap is measured first so that it can be drawn ending exactly at the strip's right
    // edge.
    float right_w = ui_cap_input_w(ch, right_in, pad);
    input_cap(x + w - right_w, cy, ch, right_in, pad);

    // Each tab is its label plus padding on both sides; the row of tabs is centred, e.g. w 800 and
    // total 500 gives tx = x + 150, and a total wider than w starts left of x.
    float size = 0.4f * h, padding = 0.55f * h, total = 0;
    for (int i = 0; i < count; i++) total += ui_text_w(FACE_MEDIUM, size, names[i]) + 2 * padding;
    float tx = x + (w - total) / 2;
    // Clamped to 0..TABS_MAX: tabs past TABS_MAX are still drawn but are never hit.
    widgets.last_tabs.count = count < TABS_MAX ? (count > 0 ? count : 0) : TABS_MAX;
    for (int i = 0; i < count; i++) {
        float tw = ui_text_w(FACE_MEDIUM, size, names[i]) + 2 * padding;
        Uint32 colour = COL_TEXT2;
        if (i == selected) {
            ui_round(tx, y + 0.14f * h, tw, 0.72f * h, 0.36f * h, COL_ACCENT);
            colour = COL_ON_ACCENT;
        }
        ui_text(FACE_MEDIUM, size, tx + padding, cy, colour, names[i]);
        // Neighbouring tabs share an edge: the next tab writes the same tx as its left edge.
        if (i < TABS_MAX) {
            widgets.last_tabs.edges[i] = tx;
            widgets.last_tabs.edges[i + 1] = tx + tw;
        }
        tx += tw;
    }
    widgets.last_tabs.top = y;
    widgets.last_tabs.height = h;
    widgets.last_tabs.left = x;
    widgets.last_tabs.left_hint_end = x + left_w;
    widgets.last_tabs.right_hint_start = x + w - right_w;
    widgets.last_tabs.right = x + w;
}

int ui_tabs_hit(float x, float y)
{
    const ui_tabs_geom &g = widgets.last_tabs;
    // Outside the strip answers -1; the hint areas are tested before the tabs, so -2 (left hint)
    // or -3 (right hint) wins over a tab beneath it.
    if (y < g.top || y >= g.top + g.height || x < g.left || x >= g.right) return -1;
    if (x < g.left_hint_end) return -2;
    if (x >= g.right_hint_start) return -3;
    for (int i = 0; i < g.count; i++)
        if (g.edges[i] <= x && x < g.edges[i + 1]) return i;
    return -1;
}

// Kinds 4 and 5: the binding's caps right to left from right, or what
// stands for them.
static void binding_value(const ui_row &row, float x, float w, float right, float cy, float rh)
{
    // Pad rows show pad caps; key rows show key caps.
    int pad = row.kind == ROW_PAD;
    float from = x + 0.45f * w, size = 0.37f * rh;
    if (row.capturing) {
        ui_text_in(FACE_MEDIUM, size, from, cy, right - from, ALIGN_RIGHT, false, COL_ACCENT,
                   pad ? "Press a button\xE2\x80\xA6" : "Press a key\xE2\x80\xA6");
        return;
    }
    char copy[BINDING_TEXT];
    // The value is a comma-separated list; leading spaces are skipped and empty or "-" entries
    // dropped, so "A, -, B" shows the caps A and B.
    SDL_strlcpy(copy, row.value ? row.value : "", sizeof copy);
    const char *items[CAPS_MAX];
    int n = 0;
    // Entries past CAPS_MAX are left out.
    for (char *p = copy; *p && n < CAPS_MAX;) {
        char *end = SDL_strchr(p, ',');
        if (end) *end = 0;
        while (*p == ' ') p++;
        if (*p && SDL_strcmp(p, "-") != 0) items[n++] = p;
        if (!end) break;
        p = end + 1;
    }
    if (!n) {
        ui_text_in(FACE_REGULAR, size, from, cy, right - from, ALIGN_RIGHT, false, COL_DIM, "Not set");
        return;
    }
    float ch = 0.58f * rh, end = right;
    // Drawn from the last entry leftwards so the list ends at right, with a gap of 0.3 cap heights
    // between caps.
    for (int i = n - 1; i >= 0; i--) {
        float cw = ui_cap_input_w(ch, items[i], pad);
        input_cap(end - cw, cy, ch, items[i], pad);
        end -= cw + 0.3f * ch;
    }
}

static void switch_value(const ui_row &row, bool focused, float right, float cy, float rh)
{
    // The switch is split into two halves, Off and On; the knob, inset 2 pixels, covers the right
    // half when on.
    float sw = 2.9f * rh, sx = right - sw, sh = 0.62f * rh, top = cy - 0.31f * rh;
    ui_round_line(sx, top, sw, sh, 0.31f * rh, 1, COL_LINE, COL_WELL);
    // Disabled takes precedence over focused for the knob's colour.
    Uint32 knob = row.disabled ? COL_LINE : focused ? COL_ACCENT : COL_FOCUS;
    float half = sw / 2, kh = sh - 4;
    ui_round((row.on ? sx + half : sx) + 2, top + 2, half - 4, kh, kh / 2, knob);
    Uint32 chosen = row.disabled ? COL_TEXT2 : focused ? COL_ON_ACCENT : COL_TEXT;
    float size = 0.37f * 0.92f * rh;
    ui_text_in(FACE_MEDIUM, size, sx, cy, half, ALIGN_CENTRE, false, row.on ? COL_DIM : chosen, "Off");
    ui_text_in(FACE_MEDIUM, size, sx + half, cy, half, ALIGN_CENTRE, false, row.on ? chosen : COL_DIM, "On");
    if (row.note) ui_icon(ICON_DOT, sx - 0.25f * rh, cy, 0.36f * rh, COL_ACCENT);
}

static void percent_value(const ui_row &row, bool focused, float right, float cy, float rh)
{
    float size = 0.37f * rh;
    // Room for the widest text, "100%", is kept whatever is shown, so the bar does not move as the
    // number changes.
    float l = ui_text_w(FACE_MEDIUM, size, "100%") + 4;
    char text[16];
    if (row.disabled) SDL_strlcpy(text, "-", sizeof text);
    else SDL_snprintf(text, sizeof text, "%d%%", row.percent);
    ui_text_in(FACE_MEDIUM, size, right - l, cy, l, ALIGN_RIGHT, false, row.disabled ? COL_DIM : COL_TEXT, text);
    float bw = 3.6f * rh, bh = 0.14f * rh, bx = right - l - 0.3f * rh - bw, by = cy - bh / 2;
    ui_round(bx, by, bw, bh, 0.07f * rh, COL_LINE);
    if (!row.disabled && row.percent > 0) {
        // The fill is at least as wide as it is tall: 1% of 3.6 rh is 0.036 rh, under bh (0.14
        // rh), so it shows as a round dot.
        float fw = SDL_max(bh, (float)row.percent * bw / 100);
        ui_round(bx, by, fw, bh, 0.07f * rh, focused ? COL_ACCENT : COL_TEXT2);
    }
}

// Where a row's value ends, and how wide a choice's arrows and value are.
static float value_right(float x, float w, float rh) { return x + w - 0.35f * rh; }
// E.g. w 600 and rh 40 gives min(252, 224) = 224.
static float choice_width(float w, float rh) { return SDL_min(0.42f * w, 5.6f * rh); }

static void choice_value(const ui_row &row, float w, Uint32 mark, float right, float cy, float rh)
{
    float a = choice_width(w, rh);
    // Bit 1 of ends greys the left arrow, bit 2 the right one.
    ui_icon(ICON_LEFT, right - a + 0.17f * rh, cy, 0.34f * rh, (row.ends & 1) ? COL_LINE : mark);
    ui_icon(ICON_RIGHT, right - 0.17f * rh, cy, 0.34f * rh, (row.ends & 2) ? COL_LINE : mark);
    ui_text_in(FACE_MEDIUM, 0.37f * rh, right - a + 0.34f * rh, cy, a - 0.68f * rh, ALIGN_CENTRE, false,
               row.disabled ? COL_DIM : COL_TEXT, row.value);
    if (row.note) ui_icon(ICON_DOT, right - a - 0.25f * rh, cy, 0.36f * rh, COL_ACCENT);
}

int ui_rows_visible(float h, float rh)
{
    // Whole rows only, and at least one even when rh is not positive or h is below rh.
    int visible = rh > 0 ? (int)(h / rh) : 1;
    return visible < 1 ? 1 : visible;
}

int ui_rows_first(int first, int focus, int count, int visible)
{
    if (count < 0) count = 0;
    int top = first;
    // Scrolls only as far as the focus needs: first 0, focus 12, count 20, visible 8 gives top 5,
    // then clamped to 0..12.
    if (focus < top) top = focus; // no focus (-1) scrolls to the top
    if (focus >= top + visible) top = focus - visible + 1;
    return SDL_clamp(top, 0, SDL_max(0, count - visible));
}

void ui_rows(float x, float y, float w, float h, float rh, const ui_row *rows, int count, int focus, int first)
{
    int visible = ui_rows_visible(h, rh);
    if (count < 0) count = 0;
    int top = ui_rows_first(first, focus, count, visible);
    // Stored with the clamped top, which ui_rows_hit adds to the row under the point.
    widgets.last_rows = {x, y, w, rh, top, visible, count};

    float right = value_right(x, w, rh);
    for (int i = top; i < count && i < top + visible; i++) {
        const ui_row &row = rows[i];
        float ty = y + (float)(i - top) * rh, cy = ty + 0.5f * rh;
        bool focused = i == focus;
        if (focused) {
            ui_round(x, ty + 2, w, rh - 4, 0.2f * rh, COL_BUTTON);
            ui_round(x, ty + 0.26f * rh, 3, 0.48f * rh, 1.5f, COL_ACCENT);
        }
        Uint32 label = row.disabled ? COL_DIM : row.warn ? COL_BAD : COL_TEXT;
        ui_text_in(FACE_REGULAR, 0.39f * rh, x + 0.4f * rh, cy, 0.5f * w, ALIGN_LEFT, false, label, row.label);
        Uint32 mark = row.disabled ? COL_LINE : focused ? COL_ACCENT : COL_DIM;
        switch (row.kind) {
        case ROW_ACTION: ui_icon(ICON_CHEVRON, right - 0.2f * rh, cy, 0.42f * rh, mark); break;
        case ROW_CHOICE: choice_value(row, w, mark, right, cy, rh); break;
        case ROW_SWITCH: switch_value(row, focused, right, cy, rh); break;
        case ROW_PERCENT: percent_value(row, focused, right, cy, rh); break;
        case ROW_PAD:
        case ROW_KEYS: binding_value(row, x, w, right, cy, rh); break;
        case ROW_TEXT: {
            float from = x + 0.45f * w;
            ui_text_in(row.strong ? FACE_MEDIUM : FACE_REGULAR, 0.37f * rh, from, cy, right - from, ALIGN_RIGHT,
                       false, row.strong ? COL_TEXT : COL_TEXT2, row.value);
            break;
        }
        default: break;
        }
    }
    // The arrows tell that rows are hidden above or below the visible ones.
    if (top > 0) ui_icon(ICON_UP, x + w - 0.25f * rh, y - 0.08f * rh, 0.3f * rh, COL_DIM);
    if (top + visible < count) ui_icon(ICON_DOWN, x + w - 0.25f * rh, y + (float)visible * rh + 0.08f * rh, 0.3f * rh, COL_DIM);
}

int ui_rows_hit(float x, float y, int *part)
{
    const ui_rows_geom &g = widgets.last_rows;
    // Set before any early return so the caller never reads an unset part.
    if (part) *part = ROW_HIT_ROW;
    // Asked so that a point that is no number (NaN) or lies far off is
    // refused before the row's cast to int.
    if (!(x >= g.x && x < g.x + g.w && y >= g.y && g.rh > 0)) return -1;
    float at = (y - g.y) / g.rh;
    if (!(at < (float)g.visible)) return -1;
    int r = (int)at;
    // Space below the last row, when the list is shorter than the view, hits nothing.
    if (r + g.first >= g.count) return -1;
    if (part) {
        // The value control as choice_value places it, and a little past its
        // right arrow, which sits at the row's right edge.
        float right = value_right(g.x, g.w, g.rh), a = choice_width(g.w, g.rh);
        // The left half of the choice area lowers and the right half, to 4 pixels past right,
        // raises; this is answered for any row kind, and elsewhere part stays ROW_HIT_ROW.
        if (x >= right - a && x < right - a / 2) *part = ROW_HIT_LOWER;
        else if (x >= right - a / 2 && x <= right + 4) *part = ROW_HIT_HIGHER;
    }
    return r + g.first;
}

void ui_about(float x, float y, float w, float h, const char *title, const char *body, const char *note)
{
    ui_round(x, y, w, h, 14, COL_PANEL);
    // A 22-pixel margin on both sides; the title's middle of capitals sits 32 below the top.
    float left = x + 22, inner = w - 44, ly = y + 32;
    if (title && *title) {
        ui_text_in(FACE_BOLD, 19, left, ly, inner, ALIGN_LEFT, false, COL_TEXT, title);
        ly += 38;
    }
    if (body && *body) {
        int lines = ui_wrap(FACE_REGULAR, 15.5f, left, ly, inner, 23, COL_TEXT2, body);
        // The next block starts after the wrapped lines at the same step of 23, plus a gap of 12.
        ly += (float)lines * 23 + 12;
    }
    if (note && *note) {
        ui_icon(ICON_DOT, x + 26, ly, 14, COL_ACCENT);
        // The note starts 18 past left, after the dot, and is 18 narrower, so it keeps the same
        // right margin as the body.
        ui_wrap(FACE_MEDIUM, 15, x + 40, ly, inner - 18, 22, COL_ACCENT, note);
    }
}
