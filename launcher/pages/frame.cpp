// What every page draws with: the button widget with its hit boxes, the
// shared page pieces (title and lead, action row, hint bar, the Settings
// page's footer), the frame's timing and redraw requests.
#include "launcher/pages/frame.h"

#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/shell/actions.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/shell.h"
#include "launcher/base/startup.h"
#include "platform/platform.h"
#include "ui/icons.h"
#include "ui/pad_faces.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"

// The one frame state every page draws into; draw() empties the hit list at the start of each
// frame, so the mouse handlers always test the boxes left by the last frame drawn.
frame_state frame;

// Counts the action boxes already listed, so a 25th button is drawn but gets no box, while widget
// items keep their own room up to HITS_MAX; each call walks the whole list to count.
void add_hit(int action, float x, float y, float w, float h)
{
    int buttons = 0;
    for (int i = 0; i < frame.nhits; i++) buttons += frame.hits[i].kind == HIT_ACTION;
    if (buttons < BUTTON_HITS_MAX && frame.nhits < HITS_MAX) frame.hits[frame.nhits++] = {action, x, y, w, h};
}

void add_item_hit(int kind, int id, float x, float y, float w, float h)
{
    // Item boxes carry action -1 and ignore the buttons' cap; only HITS_MAX bounds them.
    if (frame.nhits < HITS_MAX) frame.hits[frame.nhits++] = {-1, x, y, w, h, kind, id};
}

const hit_box *hit_at(float lx, float ly)
{
    // Walks from the last box added back to the first, so a box drawn later, on top, wins. Edges
    // are half-open: a box at x 100 with w 20 takes x 100 up to but not including 120.
    for (int i = frame.nhits - 1; i >= 0; i--) {
        const hit_box &b = frame.hits[i];
        if (b.x <= lx && lx < b.x + b.w && b.y <= ly && ly < b.y + b.h) return &b;
    }
    return nullptr;
}

void wake_at(Uint64 t)
{
    // Keeps the earliest request; 0 means none pending, so the first request always sets it.
    // Requests for 500 then 300 leave 300, and 300 then 500 leave 300 too.
    if (frame.wake_due == 0 || frame.wake_due > t) frame.wake_due = t;
}

// The window's display refresh in ns (60 Hz when unknown).
static Uint64 refresh_period()
{
    float rate = 0;
    const SDL_DisplayMode *m = startup.win ? SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(startup.win)) : nullptr;
    if (m) rate = m->refresh_rate;
    // A missing window, an unknown mode or a rate below 1 all fall back to 60 Hz, so the division
    // never meets zero; 60 Hz gives 16,666,666 ns.
    if (rate < 1) rate = 60;
    return (Uint64)(1e9 / rate);
}

Uint64 next_refresh() { return frame.draw_t0 + refresh_period(); }

void frame_gap()
{
    // Ninety per cent of a refresh after the last frame began: 15,000,000 ns at 60 Hz. Before any
    // frame draw_t0 is 0 and there is no wait, nor is there once that point has passed.
    Uint64 next = frame.draw_t0 + refresh_period() * 9 / 10;
    Uint64 now = SDL_GetTicksNS();
    if (frame.draw_t0 && now < next) SDL_DelayNS(next - now);
}

int frame_stuck(int seconds)
{
    // Always answers 1, so the watch ends the launcher; the seconds only appear in the log line.
    say("window: the compositor has closed its connection and the frame being drawn has not finished in %d s: "
        "the launcher ends", seconds);
    return 1;
}

float button_width(const char *label, int icon)
{
    // The label's width plus 26 for an icon, the same shift button_face makes. A 50-unit label
    // without icon gives 94, raised to 120; a 100-unit one gives 144.
    float o = ui_text_w(FACE_MEDIUM, 16, label) + (icon >= 0 ? 26.0f : 0.0f);
    return SDL_max(120.0f, o + 44);
}

float button(int action, float x, float y, float w, float h, const char *label, int primary, int icon)
{
    return button_as(shell.focus, action, x, y, w, h, label, primary, icon);
}

float button_as(int focus, int action, float x, float y, float w, float h, const char *label, int primary, int icon)
{
    // A disabled action is drawn dim and never shows the focus ring, yet its hit box is added all
    // the same.
    if (w <= 0) w = button_width(label, icon);
    bool e = enabled(action);
    button_face(x, y, w, h, label, primary, icon, e, e && focus == action);
    add_hit(action, x, y, w, h);
    return w;
}

void button_face(float x, float y, float w, float h, const char *label, int primary, int icon, bool e, bool focused)
{
    // Recomputed as in button_width so the content centres in any width: w 144 with o 100 starts
    // the content 22 right of x.
    float o = ui_text_w(FACE_MEDIUM, 16, label) + (icon >= 0 ? 26.0f : 0.0f);
    Uint32 plain = COL_BUTTON;
    // The ring is an outline 4 units outside every side, drawn before the body so the body covers
    // its inside.
    if (focused) {
        ui_round_line(x - 4, y - 4, w + 8, h + 8, 14, 2, COL_TEXT, COL_WELL);
        plain = COL_FOCUS;
    }
    // A primary button keeps its accent only while enabled; disabled it takes COL_BUTTON whatever
    // the focus.
    Uint32 body = primary ? (e ? COL_ACCENT : COL_BUTTON) : plain;
    ui_round(x, y, w, h, 10, body);
    Uint32 ink = !e ? COL_DIM : primary ? COL_ON_ACCENT : COL_TEXT;
    float sx = x + (w - o) / 2, cy = y + h / 2;
    if (icon >= 0) {
        ui_icon(icon, sx + 9, cy, 20, ink);
        sx += 26;
    }
    ui_text(FACE_MEDIUM, 16, sx, cy, ink, label);
}

void page_head(const char *title, const char *lead)
{
    ui_text(FACE_BOLD, 32, 64, 128, COL_TEXT, title);
    ui_wrap(FACE_REGULAR, 16.5f, 64, 172, 832, 25, COL_TEXT2, lead);
}

void action_row(const row_button *b, int count)
{
    // Laid out right to left from x 896: widths 144 then 120 span 752 to 896 and 618 to 738.
    float right = 896;
    for (int i = 0; i < count; i++) {
        float w = button_width(b[i].label, -1);
        button(b[i].action, right - w, 516, w, 48, b[i].label, b[i].primary, -1);
        right -= w + 14;
    }
}

void hints_bottom()
{
    static const ui_hint hints[] = {{"Choose", IN_LEFTRIGHT, IN_NONE}, {"Select", IN_CONFIRM, IN_NONE}};
    ui_hints(64, 540, 24, hints, (int)SDL_arraysize(hints), 0);
}

static const ui_hint done_hint = {"Save", IN_BACK, IN_NONE};
// Done that will write nothing: over a file it could not read (it leaves it
// as it is), and again after a save that failed or came after the game's.
static const ui_hint leave_hint = {"Back", IN_BACK, IN_NONE};

void settings_footer(const ui_hint *hints, int n)
{
    // Only one text takes the hint area, in this order: a failed save, an unreachable link, an
    // unread file, else the tab's hints.
    ui_fill(40, 516, 880, 1, COL_LINE);
    // A save that failed says so where the hints were, until it is settled;
    // so does a settings file that could not be read, while the page is open.
    if (settings_page.st_error[0])
        ui_wrap(FACE_MEDIUM, 14, 40, 548, 560, 20, COL_BAD, log_refer(settings_page.st_error));
    else if (settings_page.st_unreached)
        ui_wrap(FACE_MEDIUM, 14, 40, 548, 560, 20, COL_BAD,
                log_refer("The settings file is a link to a place out of reach now, such as a drive not mounted "
                          "yet: Done leaves it as it is. See launcher.log."));
    else if (settings_page.st_unread)
        ui_wrap(FACE_MEDIUM, 14, 40, 548, 560, 20, COL_BAD,
                log_refer("The settings file could not be read (launcher.log says why): Done leaves it as it is."));
    else ui_hints(40, 558, 24, hints, n, 0);
    // Done is drawn on every tab, right-aligned at x 920, and its hint ends 24 units left of it.
    float w = button_width("Done", -1);
    button(ACT_DONE, 920 - w, 536, w, 44, "Done", 1, -1);
    // An unread file or a failed save turns Done's hint from Save to Back.
    bool writes_nothing = settings_page.st_unread || settings_page.st_error[0];
    ui_hints(920 - w - 24, 558, 24, writes_nothing ? &leave_hint : &done_hint, 1, 2);
}
