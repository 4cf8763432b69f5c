// The model behind the Settings page's tabs: the options table (labels, help
// texts, which the game reads only when it starts), the rows of each tab,
// each row's text and how its value steps, the notes about missing GPUs and
// displays, the binding rows (capture, clear, default), and the file halves
// of opening and closing the page. Draws nothing and touches no page state:
// the settings record, the tab and the row come in as parameters.
// Keeps nothing: the device lists and the usable screen come in with each call.
#pragma once
#include "settings/settings.h"
#include "settings/window_sizes.h"

#include <cstddef>

// The Settings page's tabs, in the order of its tab strip.
enum {
    TAB_GAME = 0,
    TAB_CARDS = 1,
    TAB_PICTURE = 2,
    TAB_SOUND = 3,
    TAB_GAMEPAD = 4,
    TAB_KEYS1 = 5,
    TAB_KEYS2 = 6,
    SETTINGS_TABS = 7,
};

// Option numbers, as the options table is indexed.
enum {
    OPT_CREDITS = 0,
    OPT_CARD_UNITS = 1,
    OPT_FULLSCREEN = 2,
    OPT_WINDOW = 3,
    OPT_PICTURE = 4,
    OPT_SCALING = 5,
    OPT_RENDERER = 6,
    OPT_RESOLUTION = 7,
    OPT_SOUND = 8,
    OPT_VOLUME = 9,
    OPT_NETWORK = 10,
    OPT_REGION = 11,
    OPT_CARD1 = 12,
    OPT_CARD2 = 13,
    OPT_DISPLAY = 14,
    OPT_GPU = 15,
    OPT_LATENCY = 16,
    OPTIONS = 17,
};

// Row kinds, numbered as the toolkit's row record numbers them.
enum { OPT_KIND_VALUE = 1, OPT_KIND_SWITCH = 2, OPT_KIND_SLIDER = 3 };

// Sizes: option numbers per tab in tab_rows, a row's value text, a note.
enum { TAB_ROWS = 10, OPTION_TEXT = 160, OPTION_NOTE = 484 };

struct option_info {
    const char *label;
    const char *help;
    int at_start; // the game reads it only when it starts
};

extern const option_info options[OPTIONS];
extern const char *const tab_names[SETTINGS_TABS];
// The option numbers of the Game, Cards, Picture and Sound tabs, each list
// ending at -1 (the Cards tab's is empty).
extern const int tab_rows[4][TAB_ROWS];

// What the page needs of one option row to fill the toolkit's row record.
struct option_rec {
    const char *label;
    int kind;          // OPT_KIND_*
    const char *value; // points into the caller's buffer (value rows)
    int on;            // switch rows
    int percent;       // slider rows
    int disabled;      // dimmed
    int ends;          // value rows: bit 0 no lower value, bit 1 no higher
};

// A tab that lists bindings (Gamepad, Keyboard 1, Keyboard 2).
bool options_binding_tab(int tab);
// Rows on a tab: 5, 8 and 2 on the option tabs, 15 on the binding tabs, 0
// on the Cards tab (its rows are the card list's).
int options_tab_count(int tab);
// The option on a row of an option tab, or -1.
int options_tab_option(int tab, int row);
// The tab s steps away (+1 next, -1 previous), wrapping both ways.
int options_tab_step(int tab, int s);

// The device lists and the usable screen that the GPU, Display and Window
// rows read; the page gathers them (when it or a tab opens, and when a
// display or device changes). A count of 0 or less means no list.
struct option_lists {
    const char *const *gpu_names = nullptr;     // the GPUs the GPU row offers
    int gpu_n = 0;                              // how many; none listed yet
    const char *const *display_names = nullptr; // the displays of the Display row
    int display_n = 0;                          // how many
    settings_screen screen = {0, 0, 1.0f};      // the usable screen; 0 x 0 when not measured
};

// The row of option o: label, kind, value text (written into text), the
// dimming and the arrow-end marks.
void option_row(const settings *s, const option_lists *lists, int o, option_rec *row, char *text, size_t text_size);
// Steps option o by d (+1 or -1) as its rule says.
void option_change(settings *s, const option_lists *lists, int o, int d);
// The note of option o (missing GPU or display) written into buf, or nullptr
// when it has none.
const char *option_note(const settings *s, const option_lists *lists, int o, char *buf, size_t buf_size);

// The binding list a binding tab edits (pad, key1 or key2), or nullptr.
binding *options_bindings(settings *s, int tab);
// Capture: the row's binding becomes exactly the one input `name`.
void options_capture(settings *s, int tab, int row, const char *name);
// Clear: the row's binding is emptied.
void options_clear(settings *s, int tab, int row);
// Default: the row's binding becomes the action's default (Keyboard 2: none).
void options_default(settings *s, int tab, int row);

// Opening's file half: path = "<game>/user/settings.txt", s = the defaults
// here, then the file's values. -1 when the path does not fit (s then holds
// the defaults and path is empty). When the file is there but cannot be
// read, s holds the defaults and `unread` the reason (else it is empty).
// seen (may be null): what the file was, for the check before a save.
int options_open(settings *s, char *path, size_t path_size, const char *game, char *unread, size_t unread_size,
                 settings_seen *seen = nullptr);
// Closing's file half: makes <game> and <game>/user when missing and writes
// s to path through a temporary file and a rename, so a failure leaves the
// old file as it was. 0 written; -1 with the reason in err.
int options_save(const settings *s, const char *path, const char *game, char *err, size_t err_size);
