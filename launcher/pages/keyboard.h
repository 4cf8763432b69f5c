// The keyboard drawn in a text popup for a player with a pad alone: which
// keys each field offers (only what it takes), the focused key and how the
// pad's buttons, stick and held directions move and type with it, and the
// mouse (or a touch screen) over its keys. It shows while the last device
// used is a pad; everything it types goes through the field's own rule,
// as typed text does. Drawing is keyboard_draw.cpp's; what a pad button
// means is meanings.cpp's, and a held one repeats through repeat.h.
#pragma once
#include <SDL3/SDL.h>

// A held direction or erase repeats at REPEAT_HELD (repeat.h).
enum {
    KB_ROWS_MAX = 5,     // rows of keys, the row of shift, pages, space and erase included
    KB_KEYS_MAX = 12,    // keys in one row
};

// What a key does.
enum { KEY_CHAR = 0, KEY_SHIFT = 1, KEY_PAGE = 2, KEY_SPACE = 3, KEY_ERASE = 4 };

// One key as it stands now (page and shift applied).
struct kb_key {
    int kind;       // KEY_
    char text[8];   // what a KEY_CHAR types (one character), else empty
    float col;      // its left edge, in columns from the grid's left
    float span;     // its width in columns
    bool cased;     // a letter whose small and capital differ
};

// Where the keys stand: the grid's top-left (logical units), its keys' size
// and the gap between them.
struct kb_grid {
    float x, y, key_w, key_h, gap;
};

// The keyboard's state: the field it types into, what it shows, and whether
// the last frame showed it.
struct keyboard_state {
    int for_pop = 0;          // the popup the state below belongs to (a new one starts over)
    int keys = 0;             // its field's keys (KEYS_ of popups.h), 0 none
    int page = 0;             // the letter page shown
    bool shift = false;       // capitals, until a letter is typed
    int row = 0, at = 0;      // the focused key: its row and its place in the row
    bool seen = false;        // the last frame showed it: a pad press acts on what the player saw
};
extern keyboard_state keyboard;

// Whether the open popup shows the keyboard now: it has a field with keys
// and the last device used is a pad. Brings the state to the open popup.
bool keyboard_shown();
// The rows of keys now (0 when none shows) and the keys of one row.
int kb_rows();
int kb_row_keys(int row);
// Key i of a row as it stands now; false when there is none.
bool kb_key_at(int row, int i, kb_key *out);
// The number of columns of the grid, and of letter pages of the field.
int kb_cols();
int kb_pages();
// The name a page's key shows (a few of its letters).
const char *kb_page_name(int page);
// Moves the focus one key (dx, dy one of -1, 0, +1), wrapping at the ends;
// up and down go to the key nearest above or below.
void kb_move(int dx, int dy);
// Presses the focused key (or a given one): types its character, or shifts,
// turns the page, types a space, erases.
void kb_press();
void kb_press_key(const kb_key &k);
// The pad's own shortcuts: shift, the next page, a space where the field
// takes one.
void kb_shift();
void kb_next_page();
void kb_space();
// A pad event while a text popup is open: answers true when the keyboard
// took it (nothing else may act on it). now: the time (ns), for holds.
bool keyboard_event(const SDL_Event *e, Uint64 now);
// A held direction or erase (MEAN_ of meanings.h) repeats.
void keyboard_repeat(int what);
// The key a hit box stands for: its id, and back (row, place in the row).
int kb_key_id(int row, int at);
// The mouse over key id (a hit box of the last frame): the key is focused,
// and a press presses it. False when the keyboard did not show.
bool keyboard_hit(int id, bool press);
// A frame was shown: whether it showed the keyboard (a popup with a field
// open and the keyboard shown) is what the next pad press acts on.
void keyboard_frame_shown();

// Drawing (keyboard_draw.cpp). The height of the keys at the popup's width.
float keyboard_height();
// The keys placed with their top-left at (x, y) in a width (a pure function:
// the drawing and the mouse place them alike).
kb_grid kb_grid_in(float x, float y, float width);
// Draws the keys placed at g, each a hit box.
void keyboard_draw(const kb_grid &g);
// The hints of the keyboard (move, type, done, back), with the pad's faces,
// from x, their gaps narrowed where they would pass right.
void keyboard_hints(float x, float y, float right);
