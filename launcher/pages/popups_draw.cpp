// Drawing the popups from their table's rows: the common box centred on the
// canvas, the body's paragraphs and bullets, the text field with its
// selection mark and caret, the error line, the buttons, and the selected
// card's name in Delete's title.
#include "launcher/pages/frame.h"
#include "launcher/base/log.h"
#include "launcher/pages/keyboard.h"
#include "launcher/pages/popups_draw.h"

#include "cards/card_list.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/shell.h"
#include "launcher/base/startup.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"

static const char BULLET[] = "\xE2\x80\xA2 ";

float pop_text(float x, float y, float width, const char *text, int draw)
{
    float h = 0;
    int paragraphs = 0;
    const char *p = text;
    while (p && *p) {
        const char *nl = SDL_strchr(p, '\n');
        size_t len = nl ? (size_t)(nl - p) : SDL_strlen(p);
        // Each paragraph is cut to 599 bytes, at a character's start.
        char para[600];
        size_t keep = SDL_min(len, sizeof para - 1);
        if (keep < len)
            while (keep > 0 && ((unsigned char)p[keep] & 0xC0) == 0x80) keep--;
        SDL_memcpy(para, p, keep);
        para[keep] = 0;
        if (paragraphs++ > 0) h += 10;
        float top = y + h;
        int lines;
        if (SDL_strncmp(para, BULLET, sizeof BULLET - 1) == 0) {
            const char *rest = para + sizeof BULLET - 1;
            if (draw) {
                ui_text(FACE_REGULAR, 16, x + 2, top, COL_TEXT2, "\xE2\x80\xA2");
                lines = ui_wrap(FACE_REGULAR, 16, x + 16, top, width - 16, 24, COL_TEXT2, rest);
            } else {
                lines = ui_wrap_lines(FACE_REGULAR, 16, width - 16, rest);
            }
        } else {
            lines = draw ? ui_wrap(FACE_REGULAR, 16, x, top, width, 24, COL_TEXT2, para)
                         : ui_wrap_lines(FACE_REGULAR, 16, width, para);
        }
        h += 24.0f * (float)lines;
        p += len;
        if (*p == '\n') p++;
    }
    return h;
}

// The row's title; a "%s" in it becomes the selected card's name, cut to
// whole characters with "…" where the title would be wider than width (what
// follows the name, Delete's question mark, is never lost).
static const char *title_of(const pop_kind &k, char *title, size_t size, float width)
{
    const char *at = SDL_strstr(k.title, "%s");
    if (!at) return k.title;
    int head = (int)(at - k.title);
    const char *tail = at + 2;
    const char *name = settings_page.st_row >= 0 && settings_page.st_row < card_list.cp_n ? card_list.cp_names[settings_page.st_row] : "";
    SDL_snprintf(title, size, "%.*s%s%s", head, k.title, name, tail);
    size_t keep = SDL_strlen(name);
    while (keep > 0 && ui_text_w(FACE_BOLD, 22, title) > width) {
        keep--;
        while (keep > 0 && ((unsigned char)name[keep] & 0xC0) == 0x80) keep--;
        SDL_snprintf(title, size, "%.*s%.*s\xE2\x80\xA6%s", head, k.title, (int)keep, name, tail);
    }
    return title;
}

// The one-line field at top f; its text keeps its end in view when it is
// wider than the field, and the caret stands right after what is drawn.
static void text_field(float x, float f, float t, const char *text)
{
    ui_round_line(x, f, t, 48, 10, 2, COL_ACCENT, COL_WELL);
    float room = t - 32;
    float tw = ui_text_in_w(FACE_MEDIUM, 18, room, true, text);
    if (shell.cp_fresh && text[0]) ui_round(x + 12, f + 10, tw + 8, 28, 5, COL_FOCUS);
    ui_text_in(FACE_MEDIUM, 18, x + 16, f + 24, room, ALIGN_LEFT, true, COL_TEXT, text);
    Uint64 ms = frame.draw_t0 / 1000000;
    if (startup.shot_run || (ms / 530) % 2 == 0) ui_fill(x + 16 + tw + 2, f + 12, 2, 24, COL_ACCENT);
    wake_at((ms / 530 + 1) * 530 * 1000000);
}

// The line step of a popup's error. Under a text field each line past the
// first makes the popup taller, so that the whole message shows above the
// buttons.
static const float ERROR_STEP = 20;
// With the pad's keyboard the popup is as wide as the window's other wide
// popups, and the keys stand between the field's lines and the buttons
// (which stood 144 units below the field's top).
static const float KEYS_WIDTH = 760, KEYS_TOP = 118, KEYS_BOTTOM = 20;

// Where the open popup stands and what it holds: measured from the state
// alone (nothing is drawn or changed).
struct pop_layout {
    const pop_kind *k;      // the row
    bool field, keys;       // it has a field; the pad's keyboard shows in it
    float x, y, w, h, t;    // the box, and its text's width
    float bh;               // the body's height
    int error_lines;        // lines of the error
    float more;             // what an error of more lines adds under the field
    bool failed;            // Delete says why it failed under its body
    float field_top;        // the field's top (with a field)
};

static pop_layout layout_of(const pop_kind &k, const char *body, const char *error)
{
    pop_layout L = {};
    L.k = &k;
    L.field = k.field.text != nullptr;
    L.keys = L.field && keyboard_shown();
    L.w = L.keys ? SDL_max(k.width, KEYS_WIDTH) : k.width;
    L.t = L.w - 72;
    L.bh = pop_text(0, 0, L.t, body, 0);
    L.error_lines = error[0] ? ui_wrap_lines(FACE_REGULAR, 14.5f, L.t, error) : 0;
    L.more = L.field && L.error_lines > 1 ? ERROR_STEP * (float)(L.error_lines - 1) : 0;
    L.failed = shell.pop == POP_DELETE && L.error_lines;
    float eh = L.failed ? ERROR_STEP * (float)L.error_lines + 12 : 0;
    float kh = L.keys ? KEYS_TOP + keyboard_height() + KEYS_BOTTOM - 144 : 0;
    L.h = L.bh + eh + 200 + (L.field ? 128 + L.more : 0) + kh;
    L.x = (960 - L.w) / 2;
    L.y = (600 - L.h) / 2;
    L.field_top = L.y + 88 + L.bh + 12;
    return L;
}

// The open popup's body, made from the state where its row has none.
static const char *body_of(const pop_kind &k, char *buf, size_t size)
{
    return k.body ? k.body : k.make_body ? k.make_body(buf, size) : "";
}

void draw_pop()
{
    const pop_kind *k = pop_row(shell.pop);
    if (!k) return;
    char title_buf[96], body_buf[400];
    const char *body = body_of(*k, body_buf, sizeof body_buf);
    const char *error = log_refer(shell.cp_error);
    pop_layout L = layout_of(*k, body, error);
    float x = L.x, y = L.y, w = L.w, h = L.h, t = L.t;
    const char *title = title_of(*k, title_buf, sizeof title_buf, t);
    ui_round_line(x, y, w, h, 16, 1, COL_LINE, COL_PANEL);
    ui_text(FACE_BOLD, 22, x + 36, y + 48, COL_TEXT, title);
    pop_text(x + 36, y + 88, t, body, 1);
    if (L.failed) ui_wrap(FACE_REGULAR, 14.5f, x + 36, y + 88 + L.bh + 12, t, ERROR_STEP, COL_BAD, error);
    if (L.field) {
        float f = L.field_top;
        text_field(x + 36, f, t, k->field.text);
        if (L.error_lines) ui_wrap(FACE_REGULAR, 14.5f, x + 36, f + 70, t, ERROR_STEP, COL_BAD, error);
        // A full field says so on its line, where an error would stand.
        else if (shell.field_full && k->field.full)
            ui_text_in(FACE_REGULAR, 14.5f, x + 36, f + 70, t, ALIGN_LEFT, false, COL_TEXT2, k->field.full);
        ui_text_in(FACE_REGULAR, 14, x + 36, f + 94 + L.more, t, ALIGN_LEFT, false, COL_DIM,
                   "On a Steam Deck, Steam + X shows the keyboard.");
        if (L.keys) {
            keyboard_draw(kb_grid_in(x + 36, f + KEYS_TOP + L.more, t));
            // The hints end a cap's width short of the leftmost button.
            float buttons_left = x + w - 36 + 14;
            for (int i = 0; i < pop_buttons(*k); i++) buttons_left -= button_width(k->buttons[i].label, -1) + 14;
            keyboard_hints(x + 36, y + h - 60, buttons_left - 24);
        }
    }
    // Right to left: the last of the focus's order stands rightmost.
    float right = x + w - 36;
    int primary = pop_primary(shell.pop);
    // While the keyboard shows, its focused key holds the focus ring.
    int focus = L.keys ? -1 : shell.focus;
    for (int i = pop_buttons(*k) - 1; i >= 0; i--) {
        const pop_button &b = k->buttons[i];
        float bw = button_width(b.label, -1);
        button_as(focus, b.action, right - bw, y + h - 84, bw, 48, b.label, b.action == primary, -1);
        right -= bw + 14;
    }
}
