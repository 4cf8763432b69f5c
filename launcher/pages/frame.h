// What every page draws with: the button widget, which keeps the hit boxes
// of the buttons drawn for the mouse; the pieces the pages share (the title
// and lead, the action row, the hint bar, the Settings page's footer); the
// frame's timing and the redraw requests. The whole window is drawn by
// draw.h, above the pages.
#pragma once
#include <SDL3/SDL.h>

#include "ui/pad_faces.h"

// A frame's buttons get the first 24 hit boxes (a 25th is drawn but cannot
// be clicked); the list has room for the pad's keyboard's keys or the
// chooser's rows besides.
enum { BUTTON_HITS_MAX = 24, HITS_MAX = 96 };

// What a hit box stands for: an action's button, or an item of a widget by
// its id (the keyboard's kb_key_id, a listed folder's or a place's index,
// one of the folder chooser's CHOOSER_USE, _CANCEL or _UP_BUTTON).
enum { HIT_ACTION = 0, HIT_KEY, HIT_FOLDER, HIT_PLACE, HIT_CHOOSER };

// A clickable box over a logical rectangle.
struct hit_box {
    int action; // for HIT_ACTION
    float x, y, w, h;
    int kind = HIT_ACTION;
    int id = 0; // for the others
};
// What the frame keeps between frames.
struct frame_state {
    hit_box hits[HITS_MAX] = {}; // drawing order; only the popup's while one is open
    int nhits = 0;
    Uint64 draw_t0 = 0;          // when the last frame began (ns)
    Uint64 wake_due = 1;         // when the next animation frame is due (ns), 0 none; the first turn does not wait
    int present_failing = 0;     // presentations failed in a row
    double shot_elapsed = -1;    // the work page clock's fixed seconds in pictures, -1 the clock runs
};
extern frame_state frame;

// Draws one button (x, y its top-left; w <= 0 for automatic width; icon -1
// for none) and registers its hit box; answers its width.
float button(int action, float x, float y, float w, float h, const char *label, int primary, int icon);
// The same, drawn as though focus were the focused action (-1: none).
float button_as(int focus, int action, float x, float y, float w, float h, const char *label, int primary, int icon);
// The automatic width of a button: the larger of 120 and its content + 44.
float button_width(const char *label, int icon);
// Draws a button's face alone (w > 0): the look every button shares.
void button_face(float x, float y, float w, float h, const char *label, int primary, int icon, bool on, bool focused);
// Adds a hit box while fewer than HITS_MAX are registered: an action's, or
// a widget item's.
void add_hit(int action, float x, float y, float w, float h);
void add_item_hit(int kind, int id, float x, float y, float w, float h);
// The hit box of the last frame under a logical point (the topmost), or none.
const hit_box *hit_at(float lx, float ly);

// The main pages' title (face 2, size 32) and wrapped lead paragraph.
void page_head(const char *title, const char *lead);
// One button of an action row, listed right to left.
struct row_button {
    int action;
    const char *label;
    int primary;
};
// The action row at y 516: the first button ends at x 896, each next one
// 14 units left of the one before.
void action_row(const row_button *buttons, int count);
// The hint bar of pages 0, 1, 3 and 4: "Choose" and "Select" at (64, 540).
void hints_bottom();
// The footer under every tab of the Settings page: the line at the bottom,
// the tab's hints on the left (or the page's warning where they were), Done
// on the right with its "Save" hint.
void settings_footer(const ui_hint *hints, int n);

// The frame's timing (frame.draw_t0, frame.wake_due) tells the loop when to draw again.
// Asks for a redraw at time t (ns) unless one is due earlier.
void wake_at(Uint64 t);
// The next display refresh after the frame's start (60 Hz when unknown).
Uint64 next_refresh();
// Waits so that frames start at most about 90% of a refresh apart.
void frame_gap();

// The compositor watch's callback (platform.h) for a frame that cannot
// finish: logs it and answers 1, the launcher ends.
int frame_stuck(int seconds);
