// The folder chooser's drawing and input: the places column, the path, the
// subfolders scrolling with the focus, the set line, "Cancel" and "Use this
// folder", the hint bar in the device's own caps; what each meaning does in
// it, the clicks on its hit boxes, and the wheel.
#include "launcher/pages/chooser_page.h"

#include "launcher/flows/chooser.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/meanings.h"
#include "launcher/pages/repeat.h"
#include "platform/platform.h"
#include "ui/icons.h"
#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"

// The layout (logical units).
static constexpr float PLACES_X = 64, PLACES_W = 192, LIST_X = 272, LIST_W = 624;
// The rows start at 200, 4 below the panel's top at 196. Each highlight is ROW_H - 2 tall, which
// leaves a 2-unit gap between rows.
static constexpr float PANEL_Y = 196, PANEL_H = 304, ROW_Y = 200, ROW_H = 28;
static constexpr float UP_X = 272, UP_Y = 129, UP_W = 34, UP_H = 32;
static constexpr float BUTTONS_Y = 516, BUTTONS_H = 48;
// The places column has as many rows as the list, and scrolls as it does.
enum { PLACE_ROWS = CHOOSER_ROWS };


// The labels come from functions because both button_boxes and draw_chooser use them, so the
// measured widths always match the drawn text.
static const char *use_label() { return "Use this folder"; }
static const char *cancel_label() { return "Cancel"; }

// The two buttons' boxes, right to left as on the pages: Use this folder, then Cancel.
static void button_boxes(float *use_x, float *use_w, float *cancel_x, float *cancel_w)
{
    *use_w = button_width(use_label(), -1);
    *use_x = 896 - *use_w;
    *cancel_w = button_width(cancel_label(), -1);
    *cancel_x = *use_x - 14 - *cancel_w;
}

static void hint_bar()
{
    // pad is true when a gamepad device is set. It chooses the pad or the keyboard hints and is
    // passed on to ui_named_hints.
    int pad = pads.dev != 0;
    const float s = 24;
    float use_x, use_w, cancel_x, cancel_w;
    button_boxes(&use_x, &use_w, &cancel_x, &cancel_w);
    // The hints must end 24 before Cancel so that they do not run into the buttons.
    float right = cancel_x - s;
    if (pad) {
        // The pad hints name controller buttons; the confirm and back faces come from
        // ui_pad_face_name.
        const ui_named_hint hints[] = {
            {"Places", {"dpleft", "dpright"}},
            {"Open", {ui_pad_face_name(IN_CONFIRM), nullptr}},
            {"Up", {ui_pad_face_name(IN_BACK), nullptr}},
            {"Use this", {"start", nullptr}},
            {"Page", {"leftshoulder", "rightshoulder"}},
        };
        ui_named_hints(64, 540, s, hints, (int)SDL_arraysize(hints), pad, right);
    } else {
        // The keyboard set has Tab for the buttons in place of the pad's Use this and Page hints.
        const ui_named_hint hints[] = {
            {"Places", {"Left", "Right"}},
            {"Open", {"Return", nullptr}},
            {"Up", {"Backspace", nullptr}},
            {"Buttons", {"Tab", nullptr}},
        };
        ui_named_hints(64, 540, s, hints, (int)SDL_arraysize(hints), pad, right);
    }
}

// The line under the path: whether the folder holds the set, or what the
// install folder's choice does.
static void folder_line(bool gone)
{
    // A chooser note takes precedence over everything else on this line and is drawn in the error
    // colour.
    if (chooser.note[0]) {
        ui_text_in(FACE_REGULAR, 14, LIST_X, 176, LIST_W, ALIGN_LEFT, false, COL_BAD, chooser.note);
        return;
    }
    if (chooser.unreadable || gone) return; // nothing known of it
    // With the install purpose there is no set check to show, only what choosing does.
    if (chooser.purpose != CHOOSER_SET) {
        ui_text_in(FACE_REGULAR, 14, LIST_X, 176, LIST_W, ALIGN_LEFT, false, COL_DIM,
                   "The game goes in the folder you use (in a folder of its own there when it holds other files).");
        return;
    }
    bool holds = chooser.set_holds;
    const char *line = chooser.set_line;
    // A disc with a check or a cross shows whether the current folder holds the set, and the
    // line's colour follows it.
    ui_round(LIST_X, 168, 16, 16, 8, holds ? COL_OK : COL_BUTTON);
    ui_icon(holds ? ICON_CHECK : ICON_CLOSE, LIST_X + 8, 176, 12, holds ? COL_ON_ACCENT : COL_DIM);
    ui_text_in(FACE_REGULAR, 14, LIST_X + 26, 176, LIST_W - 26, ALIGN_LEFT, false, holds ? COL_OK : COL_TEXT2, line);
}

// Where the rows in view stand in a longer list, at the panel's right edge x.
static void scroll_bar(float x, int top, int count, int rows)
{
    // No bar is drawn when every item fits in the rows.
    if (count <= rows) return;
    float track = PANEL_H - 16;
    // The thumb's length follows the share of items in view, with a minimum of 12. Example: the
    // track is 304 - 16 = 288; with 40 items and 10 rows, h = 72; at top 15 of a maximum top of
    // 30, y = 204 + 216 * 0.5 = 312.
    float h = SDL_max(track * (float)rows / (float)count, 12.0f);
    float y = PANEL_Y + 8 + (track - h) * (float)top / (float)(count - rows);
    ui_round(x, PANEL_Y + 8, 4, track, 2, COL_LINE);
    ui_round(x, y, 4, h, 2, COL_DIM);
}

static void places_column()
{
    ui_text(FACE_MEDIUM, 14, PLACES_X + 4, 145, COL_DIM, "Places");
    ui_round(PLACES_X, PANEL_Y, PLACES_W, PANEL_H, 12, COL_PANEL);
    // When the places outnumber the rows, each row loses 10 of width to make room for the scroll
    // bar.
    bool bar = chooser.nplaces > PLACE_ROWS;
    float row_w = PLACES_W - 8 - (bar ? 10 : 0);
    // At most PLACE_ROWS rows are drawn, starting at place_top and stopping at the last place.
    for (int k = 0; k < PLACE_ROWS && chooser.place_top + k < chooser.nplaces; k++) {
        int i = chooser.place_top + k;
        const chooser_place &p = chooser.places[i];
        float y = ROW_Y + ROW_H * (float)k;
        // here marks the place whose path equals the current folder exactly, with case counted.
        bool here = SDL_strcmp(p.path, chooser.dir) == 0;
        // The focus outline wins over the here fill; when both apply, only the outline is drawn.
        if (chooser.zone == CHOOSER_PLACES && i == chooser.place_sel)
            ui_round_line(PLACES_X + 4, y, row_w, ROW_H - 2, 8, 2, COL_TEXT, COL_FOCUS);
        else if (here)
            ui_round(PLACES_X + 4, y, row_w, ROW_H - 2, 8, COL_BUTTON);
        ui_text_in(FACE_REGULAR, 15, PLACES_X + 16, y + (ROW_H - 2) / 2, row_w - 20, ALIGN_LEFT, false,
                   here ? COL_TEXT : COL_TEXT2, p.label);
        // The hit box spans the whole column width, even where the scroll bar narrows the row.
        add_item_hit(HIT_PLACE, i, PLACES_X, y, PLACES_W, ROW_H);
    }
    scroll_bar(PLACES_X + PLACES_W - 10, chooser.place_top, chooser.nplaces, PLACE_ROWS);
}

static void folder_list(bool gone)
{
    ui_round(LIST_X, PANEL_Y, LIST_W, PANEL_H, 12, COL_PANEL);
    const char *empty = nullptr;
    char why[400];
    Uint32 ink = COL_DIM;
    // The checks run in order (gone, then unreadable, then no folders), and each one replaces the
    // whole list with a message.
    if (gone) {
        empty = "This folder is not there any more: its drive or card may have been taken out. Choose a place.";
        ink = COL_BAD;
    } else if (chooser.unreadable) {
        // SDL_snprintf cuts the reason short if it would overflow the 400-byte buffer.
        SDL_snprintf(why, sizeof why, "This folder cannot be read: %s", chooser.reason);
        empty = why;
        ink = COL_BAD;
    } else if (chooser.count == 0) {
        empty = "No folders in here.";
    }
    if (empty) {
        ui_wrap(FACE_REGULAR, 15, LIST_X + 24, ROW_Y + 24, LIST_W - 48, 22, ink, empty);
        return;
    }
    for (int k = 0; k < CHOOSER_ROWS && chooser.top + k < chooser.count; k++) {
        int i = chooser.top + k;
        float y = ROW_Y + ROW_H * (float)k, cy = y + (ROW_H - 2) / 2;
        // The selected row is outlined when the list has focus and filled otherwise, so the
        // selection stays visible while focus is elsewhere.
        if (i == chooser.sel) {
            if (chooser.zone == CHOOSER_LIST) ui_round_line(LIST_X + 4, y, LIST_W - 20, ROW_H - 2, 8, 2, COL_TEXT, COL_FOCUS);
            else ui_round(LIST_X + 4, y, LIST_W - 20, ROW_H - 2, 8, COL_BUTTON);
        }
        float name_w = LIST_W - 60;
        // In set mode, a folder that holds the set gets a right-aligned mark. Its name is narrowed
        // to end 28 before the mark's text, and the check icon at mx - 12 sits in that gap.
        if (chooser.purpose == CHOOSER_SET && chooser_mark(i) == MARK_SET) {
            const char *mark = "holds the set";
            float mw = ui_text_w(FACE_MEDIUM, 13, mark);
            float mx = LIST_X + LIST_W - 28 - mw;
            ui_icon(ICON_CHECK, mx - 12, cy, 16, COL_OK);
            ui_text(FACE_MEDIUM, 13, mx, cy, COL_OK, mark);
            name_w = mx - 28 - (LIST_X + 20);
        }
        ui_text_in(FACE_REGULAR, 15, LIST_X + 20, cy, name_w, ALIGN_LEFT, false, COL_TEXT, chooser_name(i));
        add_item_hit(HIT_FOLDER, i, LIST_X, y, LIST_W, ROW_H);
    }
    scroll_bar(LIST_X + LIST_W - 10, chooser.top, chooser.count, CHOOSER_ROWS);
    // Folders left out of the list are counted on a line under the panel.
    if (chooser.not_listed) {
        char more[96];
        SDL_snprintf(more, sizeof more, "%d more folders are not listed.", chooser.not_listed);
        ui_text(FACE_REGULAR, 13, LIST_X + 20, PANEL_Y + PANEL_H + 8, COL_DIM, more);
    }
}

void draw_chooser()
{
    ui_text(FACE_BOLD, 26, 64, 104,  COL_TEXT,
            chooser.purpose == CHOOSER_SET ? "Choose the folder of your set" : "Choose the install folder");
    places_column();
    ui_round(UP_X, UP_Y, UP_W, UP_H, 8, COL_BUTTON);
    ui_icon(ICON_UP, UP_X + UP_W / 2, UP_Y + UP_H / 2, 18, COL_TEXT);
    add_item_hit(HIT_CHOOSER, CHOOSER_UP_BUTTON, UP_X, UP_Y, UP_W, UP_H);
    ui_text_in(FACE_MONO, 14, UP_X + UP_W + 12, 145, LIST_W - UP_W - 12, ALIGN_LEFT, true, COL_TEXT,
               plat_shown(chooser.dir));
    // Whether a card was pulled out, as last looked at.
    bool gone = chooser_gone();
    // Both calls get the same gone value, so the line and the list agree within the frame.
    folder_line(gone);
    folder_list(gone);
    float ux, uw, cx, cw;
    button_boxes(&ux, &uw, &cx, &cw);
    // The hit boxes reuse the exact boxes from button_boxes, so the drawing, the clicks and
    // hint_bar's right edge share one layout.
    button_face(cx, BUTTONS_Y, cw, BUTTONS_H, cancel_label(), 0, -1, true, chooser.zone == CHOOSER_CANCEL);
    add_item_hit(HIT_CHOOSER, CHOOSER_CANCEL, cx, BUTTONS_Y, cw, BUTTONS_H);
    button_face(ux, BUTTONS_Y, uw, BUTTONS_H, use_label(), 1, -1, true, chooser.zone == CHOOSER_USE);
    add_item_hit(HIT_CHOOSER, CHOOSER_USE, ux, BUTTONS_Y, uw, BUTTONS_H);
    hint_bar();
}

// Input ------------------------------------------------------------------

static void activate()
{
    // Confirming a place opens it and moves focus to the list, so the next Confirm acts on its
    // folders.
    switch (chooser.zone) {
    case CHOOSER_PLACES:
        chooser_go_place(chooser.place_sel);
        chooser.zone = CHOOSER_LIST;
        break;
    case CHOOSER_LIST: chooser_enter(); break;
    case CHOOSER_USE: chooser_take(); break;
    case CHOOSER_CANCEL: chooser_cancel(); break;
    default: break;
    }
}

// Up (-1) or down (+1) in whichever column has the focus; from the buttons, back to the list.
static void step(int dir, bool wrap)
{
    // From either button, Up returns to the list and Down does nothing.
    if (chooser.zone == CHOOSER_USE || chooser.zone == CHOOSER_CANCEL) {
        if (dir < 0) chooser.zone = CHOOSER_LIST;
        return;
    }
    chooser_move(dir, wrap);
}

static void sideways(int dir)
{
    switch (chooser.zone) {
    // Left and right move between places and list, or between Cancel and Use. Any other direction
    // leaves the focus where it is.
    case CHOOSER_PLACES: if (dir > 0) chooser.zone = CHOOSER_LIST; break;
    case CHOOSER_LIST: if (dir < 0) chooser.zone = CHOOSER_PLACES; break;
    case CHOOSER_USE: if (dir < 0) chooser.zone = CHOOSER_CANCEL; break;
    case CHOOSER_CANCEL: if (dir > 0) chooser.zone = CHOOSER_USE; break;
    default: break;
    }
}

static void page(int dir)
{
    // A page is the visible row count of the focused column; on the buttons, paging does nothing.
    if (chooser.zone == CHOOSER_PLACES) chooser_move(dir * PLACE_ROWS, false);
    else if (chooser.zone == CHOOSER_LIST) chooser_move(dir * CHOOSER_ROWS, false);
}

// The focus round of Tab: places, list, Use this folder, Cancel.
static void round_step(int d)
{
    static const int order[] = {CHOOSER_PLACES, CHOOSER_LIST, CHOOSER_USE, CHOOSER_CANCEL};
    int at = 0;
    // If the zone is none of the four, at stays 0, so Tab goes to the list and a backward step
    // goes to Cancel.
    for (int i = 0; i < 4; i++)
        if (order[i] == chooser.zone) at = i;
    // Adding 4 keeps the modulo from going negative: from places (0) with d = -1, (0 - 1 + 4) % 4
    // = 3, which is Cancel.
    chooser.zone = order[(at + d + 4) % 4];
}

static void act(const meaning &m, Uint64 now)
{
    switch (m.what) {
    case MEAN_UP:
    case MEAN_DOWN:
        // A key's own repeats stop at the ends; a pad holds the button instead.
        step(m.what == MEAN_UP ? -1 : +1, m.fresh);
        // A pad press starts a hold, and its repeats come back through chooser_repeat.
        if (!m.from_key) hold_start(m.what, m.button, m.pad, now);
        break;
    case MEAN_PAGE_UP: page(-1); break;
    case MEAN_PAGE_DOWN: page(+1); break;
    // Home and End page by the folder count, a step of that many pages.
    case MEAN_HOME: page(-chooser.count); break;
    case MEAN_END: page(+chooser.count); break;
    case MEAN_LEFT: sideways(-1); break;
    case MEAN_RIGHT: sideways(+1); break;
    case MEAN_NEXT: round_step(+1); break;
    case MEAN_PREV: round_step(-1); break;
    case MEAN_CONFIRM:
        // Confirm and Cancel act only on a fresh press, so holding them down does not repeat the
        // action.
        if (m.fresh) activate();
        break;
    case MEAN_PARENT: chooser_up(); break;
    case MEAN_CANCEL:
        if (m.fresh) chooser_cancel();
        break;
    case MEAN_BACK: chooser_back(); break;
    case MEAN_DONE: chooser_take(); break;
    default: break;
    }
}

void chooser_repeat(int what)
{
    // Only up and down repeat; any other held meaning is ignored.
    if (what != MEAN_UP && what != MEAN_DOWN) return;
    step(what == MEAN_UP ? -1 : +1, false);
    // The view is updated after each repeat because drawing never scrolls it.
    chooser_keep_in_view(CHOOSER_ROWS);
}

void chooser_hit(const hit_box &b, bool press, int clicks)
{
    // A hover without a press only moves focus, and only onto the two buttons.
    if (!press) {
        // The mouse over a button focuses it.
        if (b.kind == HIT_CHOOSER && (b.id == CHOOSER_USE || b.id == CHOOSER_CANCEL)) chooser.zone = b.id;
        return;
    }
    switch (b.kind) {
    case HIT_CHOOSER:
        if (b.id == CHOOSER_USE) chooser_take();
        else if (b.id == CHOOSER_CANCEL) chooser_cancel();
        else if (b.id == CHOOSER_UP_BUTTON) chooser_up();
        break;
    case HIT_PLACE:
        // The index is checked against the current place count, which may have changed since the
        // frame that recorded the box.
        if (b.id >= chooser.nplaces) break;
        chooser.zone = CHOOSER_PLACES;
        chooser.place_sel = b.id;
        activate();
        break;
    case HIT_FOLDER:
        if (b.id >= chooser.count) break;
        chooser.zone = CHOOSER_LIST;
        chooser.sel = b.id;
        // One click selects a folder, and a second click opens it.
        if (clicks >= 2) chooser_enter();
        break;
    default: break;
    }
    chooser_keep_in_view(CHOOSER_ROWS);
}

void chooser_event(const SDL_Event *e)
{
    switch (e->type) {
    case SDL_EVENT_GAMEPAD_BUTTON_UP: hold_release(e->gbutton.button); break;
    case SDL_EVENT_MOUSE_WHEEL: {
        // A flipped wheel is reversed first. Each event then moves 3 rows, upward for a positive
        // dy, whatever its size.
        float dy = e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e->wheel.y : e->wheel.y;
        int rows = dy > 0 ? -3 : dy < 0 ? 3 : 0;
        // The wheel is ignored while places has focus; otherwise it pulls focus to the list.
        if (rows && chooser.zone != CHOOSER_PLACES) {
            chooser.zone = CHOOSER_LIST;
            chooser_move(rows, false);
        }
        break;
    }
    // Every other event is turned into a chooser meaning and stamped with the time in nanoseconds,
    // for holds.
    default: act(event_meaning(e, CTX_CHOOSER), SDL_GetTicksNS()); break;
    }
    // The rows in view follow the focus here, not in the drawing.
    chooser_keep_in_view(CHOOSER_ROWS);
}
