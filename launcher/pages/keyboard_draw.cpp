// Drawing the pad's keyboard: its keys as the window's buttons (the same
// face, size, ground and focus ring), the keys that a pad button also does
// with that button's cap beside their name, and the hints of the buttons
// that have no key (move, type, the popup's primary and Back); each key a
// hit box for the mouse.
#include "launcher/pages/frame.h"
#include "launcher/pages/keyboard.h"

#include "launcher/shell/popups.h"
#include "launcher/shell/shell.h"
#include "ui/pad_faces.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"

// The keys' height and the gap between them; caps as tall as the hint bar's.
static const float KEY_H = 34, KEY_GAP = 8, KEY_W_MAX = 96, CAP = 24;

float keyboard_height()
{
    int rows = kb_rows();
    return rows > 0 ? (float)rows * KEY_H + (float)(rows - 1) * KEY_GAP : 0;
}

// The pad button a key also is, by SDL's name; none for a letter.
static const char *key_button(int kind)
{
    switch (kind) {
    case KEY_SHIFT: return "leftshoulder";
    case KEY_PAGE: return "rightshoulder";
    case KEY_SPACE: return ui_pad_face_name(IN_Y);
    case KEY_ERASE: return ui_pad_face_name(IN_X);
    default: return nullptr;
    }
}

static const char *key_label(const kb_key &k)
{
    switch (k.kind) {
    case KEY_SHIFT: return "Shift";
    case KEY_PAGE: return kb_page_name((keyboard.page + 1) % SDL_max(kb_pages(), 1));
    case KEY_SPACE: return "Space";
    case KEY_ERASE: return "Erase";
    default: return k.text;
    }
}

static void draw_key(const kb_key &k, float x, float y, float w, bool focused)
{
    bool on = k.kind == KEY_SHIFT && keyboard.shift;
    if (focused) ui_round_line(x - 4, y - 4, w + 8, KEY_H + 8, 12, 2, COL_TEXT, COL_WELL);
    ui_round(x, y, w, KEY_H, 8, on ? COL_ACCENT : focused ? COL_FOCUS : COL_BUTTON);
    Uint32 ink = on ? COL_ON_ACCENT : COL_TEXT;
    const char *label = key_label(k);
    const char *cap = key_button(k.kind);
    ui_look look = input_look(cap, 1);
    float lw = ui_text_w(FACE_MEDIUM, 16, label);
    float cw = cap ? cap_box(0, 0, CAP, look.text, look.icon, look.round, look.colour, 0) : 0;
    float all = lw + (cap ? 8 + cw : 0);
    float lx = x + (w - all) / 2, cy = y + KEY_H / 2;
    ui_text(FACE_MEDIUM, 16, lx, cy, ink, label);
    if (cap) cap_box(lx + lw + 8, cy, CAP, look.text, look.icon, look.round, look.colour, 1);
}

kb_grid kb_grid_in(float x, float y, float width)
{
    int cols = kb_cols();
    if (cols <= 0) return kb_grid{x, y, 0, KEY_H, KEY_GAP};
    float key_w = SDL_min(KEY_W_MAX, (width - (float)(cols - 1) * KEY_GAP) / (float)cols);
    float grid = (float)cols * key_w + (float)(cols - 1) * KEY_GAP;
    return kb_grid{x + (width - grid) / 2, y, key_w, KEY_H, KEY_GAP};
}

void keyboard_draw(const kb_grid &g)
{
    if (kb_cols() <= 0) return;
    float pitch = g.key_w + g.gap;
    kb_key focused;
    bool has_focus = kb_key_at(keyboard.row, keyboard.at, &focused);
    for (int r = 0; r < kb_rows(); r++)
        for (int i = 0; i < kb_row_keys(r); i++) {
            kb_key k;
            if (!kb_key_at(r, i, &k)) continue;
            float x = g.x + k.col * pitch, y = g.y + (float)r * (g.key_h + g.gap), w = k.span * pitch - g.gap;
            add_item_hit(HIT_KEY, kb_key_id(r, i), x, y, w, g.key_h);
            if (!(r == keyboard.row && i == keyboard.at)) draw_key(k, x, y, w, false);
        }
    // The focused key last, so that its ring lies over its neighbours' gaps.
    if (has_focus)
        draw_key(focused, g.x + focused.col * pitch, g.y + (float)keyboard.row * (g.key_h + g.gap),
                 focused.span * pitch - g.gap, true);
}

// The label of the open popup's button for an action ("Rename", "Back", …).
static const char *button_label(int action)
{
    const pop_kind *k = pop_row(shell.pop);
    for (int i = 0; k && i < pop_buttons(*k); i++)
        if (k->buttons[i].action == action) return k->buttons[i].label;
    return "";
}

void keyboard_hints(float x, float y, float right)
{
    const ui_named_hint hints[] = {
        {"Move", {"dpleft", "dpright"}},
        {"Type", {ui_pad_face_name(IN_CONFIRM)}},
        {button_label(pop_primary(shell.pop)), {"start"}},
        {button_label(ACT_POP_CLOSE), {ui_pad_face_name(IN_BACK)}},
    };
    ui_named_hints(x, y, CAP, hints, (int)SDL_arraysize(hints), 1, right);
}
