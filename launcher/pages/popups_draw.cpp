// Drawing the popups: the common box centred on the canvas, the body's
// paragraphs and bullets, the text field with its selection mark and
// caret, the error line, and each kind's title, body and buttons (the
// notes about Steam and Wine, the card popups and the two-PC popups).
#include "launcher/pages/frame.h"
#include "launcher/log.h"
#include "launcher/pages/popups_draw.h"

#include "cards/card_list.h"
#include "launcher/actions.h"
#include "launcher/flows/play.h"
#include "launcher/flows/steam.h"
#include "launcher/loop.h"
#include "launcher/paths.h"
#include "launcher/popups.h"
#include "launcher/settings_page.h"
#include "launcher/startup.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"

static const char WINE_NOTE[] =
    "This launcher runs under plain Wine, not Steam's Proton. The game is made and tested for Proton, so here:\n"
    "\xE2\x80\xA2 Controllers go through Wine, not Steam Input: no Steam controller layouts or overlay, and a pad "
    "Wine does not know may not work.\n"
    "\xE2\x80\xA2 The picture and sound depend on your Wine version and drivers: they may stutter, glitch or not "
    "start at all.\n"
    "\xE2\x80\xA2 This launcher's window can stop updating after it is resized (Wine's Direct3D 12). Closing and "
    "opening it again fixes it.\n"
    "For the supported way, choose Add to Steam, then play it from your Steam library.";

static const char TWO_PC_NOTE[] =
    "Play against someone on another PC on your network. One PC hosts, as player 1 or player 2: its game waits and "
    "shows that PC's address and a join code. The other PC joins that address with that code, as the other player. "
    "Both need this same build of the game. The host's settings and saves are used; each player's card stays on "
    "their own PC. If the joining player leaves, the host plays on alone, and another PC can join that game the "
    "same way, with a new code. If Windows asks, allow the game through its firewall.";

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

// One popup's texts and its buttons, right to left.
struct pop_look {
    const char *title;
    const char *body;
    row_button buttons[4];
    int count;
};

static bool same_name(const char *a, const char *b)
{
    return a[0] && SDL_strcasecmp(a, b) == 0;
}

// "Delete %s?" in the title's face; a name too wide for width is cut to whole
// characters with "…" before the question mark, which is never lost.
static void delete_title(char *title, size_t size, const char *name, float width)
{
    SDL_snprintf(title, size, "Delete %s?", name);
    size_t keep = SDL_strlen(name);
    while (keep > 0 && ui_text_w(FACE_BOLD, 22, title) > width) {
        keep--;
        while (keep > 0 && ((unsigned char)name[keep] & 0xC0) == 0x80) keep--;
        SDL_snprintf(title, size, "Delete %.*s\xE2\x80\xA6?", (int)keep, name);
    }
}

// The texts of kind `kind`, built into the given buffers where they vary; a
// built title fits title_w.
static pop_look look_of(int kind, char *title, size_t title_size, float title_w, char *body, size_t body_size)
{
    pop_look l = {};
    switch (kind) {
    case POP_STEAM_REOPEN:
        l = {"Close Steam first",
             "Steam takes a new shortcut only while it is closed, and Steam started this launcher. Exit Steam (in "
             "Steam's menu: Steam, Exit); this window closes with it. Then open corva-launcher.exe again from its "
             "folder, with Steam closed, and choose Add to Steam.",
             {{ACT_POP_CLOSE, "OK", 1}},
             1};
        break;
    case POP_STEAM_CLOSE:
        l = {"Close Steam first",
             "Steam takes a new shortcut only while it is closed. Exit Steam (in Steam's menu: Steam, Exit), then "
             "choose Try again.",
             {{ACT_POP_CLOSE, "Close", 0}, {ACT_POP_TRY_AGAIN, "Try again", 1}},
             2};
        break;
    case POP_STEAM_ADDED:
        SDL_snprintf(body, body_size, "Start Steam: Corvane is in your library%s%s.%s",
                     steam.art_made ? " with its pictures" : "", steam.steam_proton ? ", set to run with Proton" : "",
                     steam.art_made ? "" : log_refer(" Its pictures could not be made: launcher.log says why."));
        l = {"Added to Steam", body, {{ACT_POP_CLOSE, "OK", 1}}, 1};
        break;
    case POP_WINE:
        l = {"Playing under plain Wine",
             WINE_NOTE,
             {{ACT_POP_CLOSE, "Cancel", 0}, {ACT_PLAY_ANYWAY, "Play anyway", 0},
              {ACT_POP_ADD_TO_STEAM, "Add to Steam", 1}},
             3};
        break;
    case POP_RENAME:
        l = {"Rename the card",
             "Its new name, which is also its file's in user/cards (up to 31 characters).",
             {{ACT_POP_CLOSE, "Cancel", 0}, {ACT_POP_CONFIRM, "Rename", 1}},
             2};
        break;
    case POP_DELETE: {
        bool row_ok = settings_page.st_row >= 0 && settings_page.st_row < cp_n;
        const char *name = row_ok ? cp_names[settings_page.st_row] : "";
        delete_title(title, title_size, name, title_w);
        SDL_snprintf(body, body_size, "%s%s%s",
                     row_ok && cp_has[settings_page.st_row]
                         ? "The card's file moves to user/cards/Deleted, with the time in its name. To have it "
                           "back, move it into user/cards again."
                         : "This card is not made yet, so there is no file to move.",
                     same_name(name, settings_page.st.card1) ? "\nPlayer 1 has no card after this." : "",
                     same_name(name, settings_page.st.card2) ? "\nPlayer 2 has no card after this." : "");
        l = {title, body, {{ACT_POP_CLOSE, "Cancel", 0}, {ACT_POP_CONFIRM, "Delete", 0}}, 2};
        break;
    }
    case POP_RING_NAME:
        l = {"Ring name",
             "The name the game shows for this player: up to 20 letters (A to Z, without accents), numbers, "
             "spaces and marks.",
             {{ACT_POP_CLOSE, "Cancel", 0}, {ACT_POP_CONFIRM, "OK", 1}},
             2};
        break;
    case POP_TWO_PC:
        l = {"Two PCs",
             TWO_PC_NOTE,
             {{ACT_POP_CLOSE, "Cancel", 0}, {ACT_JOIN_ASK, "Join\xE2\x80\xA6", play.two_choice == 2},
              {ACT_HOST_P2, "Host as player 2", play.two_choice == 1},
              {ACT_HOST_P1, "Host as player 1", play.two_choice == 0}},
             4};
        break;
    case POP_JOIN_ADDR:
        l = {"Join a host",
             "The host's address: its game shows it while it waits for you.",
             {{ACT_POP_CLOSE, "Back", 0}, {ACT_JOIN_NEXT, "Next", 1}},
             2};
        break;
    case POP_JOIN_CODE:
        l = {"The join code",
             "The six digits the host's game shows with its address (and in its menu, Join code). Each code works "
             "once.",
             {{ACT_POP_CLOSE, "Back", 0}, {ACT_JOIN, "Join", 1}},
             2};
        break;
    default: break;
    }
    return l;
}

static const char *field_text(int kind)
{
    switch (kind) {
    case POP_JOIN_ADDR: return play.two_addr;
    case POP_JOIN_CODE: return play.two_code;
    default: return cp_text;
    }
}

// The one-line field at top f; its text keeps its end in view when it is
// wider than the field, and the caret stands right after what is drawn.
static void text_field(float x, float f, float t, const char *text)
{
    ui_round_line(x, f, t, 48, 10, 2, COL_ACCENT, COL_WELL);
    float room = t - 32;
    float tw = ui_text_in_w(FACE_MEDIUM, 18, room, true, text);
    if (cp_fresh && text[0]) ui_round(x + 12, f + 10, tw + 8, 28, 5, COL_FOCUS);
    ui_text_in(FACE_MEDIUM, 18, x + 16, f + 24, room, ALIGN_LEFT, true, COL_TEXT, text);
    Uint64 ms = draw_t0 / 1000000;
    if (shot_run || (ms / 530) % 2 == 0) ui_fill(x + 16 + tw + 2, f + 12, 2, 24, COL_ACCENT);
    wake_at((ms / 530 + 1) * 530 * 1000000);
}

// The line step of a popup's error. Under a text field each line past the
// first makes the popup taller, so that the whole message shows above the
// buttons.
static const float ERROR_STEP = 20;

void draw_pop()
{
    char title[96], body[400];
    title[0] = body[0] = 0;
    bool field = pop_has_text(pop);
    float w = pop == POP_WINE || pop == POP_TWO_PC ? 760 : 620;
    float t = w - 72;
    pop_look l = look_of(pop, title, sizeof title, t, body, sizeof body);
    if (!l.title) return;
    float bh = pop_text(0, 0, t, l.body, 0);
    // The name check runs on every frame, so its message follows the typing.
    if (pop == POP_RENAME) cp_rename_check(paths.game, settings_page.st_row);
    const char *error = log_refer(cp_error);
    int error_lines = error[0] ? ui_wrap_lines(FACE_REGULAR, 14.5f, t, error) : 0;
    float more = field && error_lines > 1 ? ERROR_STEP * (float)(error_lines - 1) : 0;
    // Delete says why it failed under its body (the text popups, under their field).
    bool failed = pop == POP_DELETE && error_lines;
    float eh = failed ? ERROR_STEP * (float)error_lines + 12 : 0;
    float h = bh + eh + 200 + (field ? 128 + more : 0);
    float x = (960 - w) / 2, y = (600 - h) / 2;
    ui_round_line(x, y, w, h, 16, 1, COL_LINE, COL_PANEL);
    ui_text(FACE_BOLD, 22, x + 36, y + 48, COL_TEXT, l.title);
    pop_text(x + 36, y + 88, t, l.body, 1);
    if (failed) ui_wrap(FACE_REGULAR, 14.5f, x + 36, y + 88 + bh + 12, t, ERROR_STEP, COL_BAD, error);
    if (field) {
        float f = y + 88 + bh + 12;
        text_field(x + 36, f, t, field_text(pop));
        if (error_lines) ui_wrap(FACE_REGULAR, 14.5f, x + 36, f + 70, t, ERROR_STEP, COL_BAD, error);
        ui_text_in(FACE_REGULAR, 14, x + 36, f + 94 + more, t, ALIGN_LEFT, false, COL_DIM,
                   "On a Steam Deck, Steam + X shows the keyboard.");
    }
    float right = x + w - 36;
    for (int i = 0; i < l.count; i++) {
        const row_button &b = l.buttons[i];
        float bw = button_width(b.label, -1);
        button(b.action, right - bw, y + h - 84, bw, 48, b.label, b.primary, -1);
        right -= bw + 14;
    }
}
