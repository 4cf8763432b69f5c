// The folder chooser drawn in the launcher's own window, for a player with a
// pad alone (the system's folder dialog takes no pad input, and in Steam's
// gaming mode a second window may not show): where it opens, the places
// beside the list, the current folder's subfolders sorted as a person sorts
// names, moving in them, and taking a folder exactly as the dialog's answer
// is taken. Browsing only reads: nothing is created, moved or written.
// Keeps the chooser's state in one record.
#pragma once

#include <SDL3/SDL.h>

#include "platform/platform.h"

// What the chooser is choosing.
enum { CHOOSER_SET = 0, CHOOSER_INSTALL = 1 };
// Where the focus is inside it; the Up button beside the path takes no focus.
enum { CHOOSER_PLACES = 0, CHOOSER_LIST = 1, CHOOSER_USE = 2, CHOOSER_CANCEL = 3, CHOOSER_UP_BUTTON = 4 };
// Whether a listed folder holds a set, looked at when it first comes into view.
enum { MARK_UNKNOWN = 0, MARK_NONE = 1, MARK_SET = 2 };
// Subfolder rows in view at once: a shoulder button moves a page of them.
enum { CHOOSER_ROWS = 10 };

enum {
    CHOOSER_MAX = 12000,        // subfolders listed at most; the rest are counted
    CHOOSER_POOL = 768 * 1024,  // bytes of their names
    CHOOSER_VOLUMES_MAX = 32,   // removable volumes in the column at most
    CHOOSER_PLACES_MAX = 64,    // places in the column: home's four, the volumes, 26 drives, the last chosen
    CHOOSER_PLACE_LABEL = 64,
};

// One place of the column: its label and its folder.
struct chooser_place {
    char label[CHOOSER_PLACE_LABEL];
    char path[PATH_MAX_LEN];
};

struct chooser_state {
    bool open = false;                      // the chooser is shown instead of the page
    int purpose = CHOOSER_SET;              // CHOOSER_SET or CHOOSER_INSTALL
    char start[PATH_MAX_LEN] = {};          // the folder it opened in (East there leaves)
    char dir[PATH_MAX_LEN] = {};            // the folder shown
    char last_chosen[PATH_MAX_LEN] = {};    // the folder the chooser last gave, for this run
    int count = 0;                          // subfolders listed
    int not_listed = 0;                     // subfolders past CHOOSER_MAX or the name pool
    int name_at[CHOOSER_MAX] = {};          // each listed name's offset in pool, sorted
    int scratch[CHOOSER_MAX] = {};          // the sort's room
    int slots[CHOOSER_MAX] = {};            // the listing's room: the list's names by where they lie in pool
    Uint8 mark[CHOOSER_MAX] = {};           // MARK_ of each listed name, in the sorted order
    char pool[CHOOSER_POOL] = {};           // the names, each ended by a 0
    int pool_used = 0;                      // bytes of pool in use
    bool unreadable = false;                // the folder shown could not be listed
    bool gone = false;                      // the folder shown was not there when last looked at
    Uint64 gone_looked_at = 0;              // when that was (ms)
    char reason[300] = {};                  // why, as the system says it
    char note[400] = {};                    // a subfolder that could not be opened, until the next listing
    // What the folder shown holds of the set, looked at as it is listed
    // (chooser_set_line), not at every frame.
    bool set_holds = false;
    const char *set_line = "";
    int sel = 0;                            // the focused subfolder
    int top = 0;                            // the first subfolder in view
    int zone = CHOOSER_LIST;                // CHOOSER_PLACES, _LIST, _USE or _CANCEL
    chooser_place places[CHOOSER_PLACES_MAX] = {}; // the places column
    int nplaces = 0;
    int place_sel = 0;                      // the focused place
    int place_top = 0;                      // the first place in view
};
extern chooser_state chooser;

// Whether pressing a folder button opens the chooser rather than the
// system's dialog: the last device is a pad, or this is the Deck or Steam's
// Big Picture.
bool chooser_wanted();
// Opens the chooser where the dialog would start (the set's folder; the
// nearest existing folder up from the install folder), else at home.
void chooser_open(int purpose);
// Opens it at a given folder (falling back as above when it is not one).
void chooser_open_at(int purpose, const char *folder);
// The places column: home, Downloads, Desktop, Documents, each removable
// volume below media_root (and below its entries named after a user of
// home_root; CHOOSER_VOLUMES_MAX at most, so that the rest always fit), each
// drive's root, the last folder chosen. chooser_open uses the system's roots.
void chooser_places_in(const char *home_root, const char *media_root);
// Lists folder into the record: its subfolders, natural order, hidden ones
// left out unless folder is hidden itself; of more than the list holds, the
// first ones by that order. False when it cannot be read (unreadable and
// reason say why; the list is then empty).
bool chooser_list(const char *folder);
// The name of listed subfolder i.
const char *chooser_name(int i);
// Whether subfolder i holds a set, as looked at when it came into view
// (MARK_UNKNOWN before that; the install folder's chooser does not look).
int chooser_mark(int i);

// Moving: by delta rows (wrap: a single step past an end goes round), the
// list and the places kept in view of rows rows each (the list's rows come
// into view: whether each holds the set is looked at); into the focused
// subfolder; up one folder (the folder come from is focused); to a place.
void chooser_move(int delta, bool wrap);
void chooser_keep_in_view(int rows);
void chooser_enter();
void chooser_up();
void chooser_go_place(int i);
// East: up one folder, or leaves with nothing when at the folder it opened
// in or at a root.
void chooser_back();
// Takes the folder shown, as the dialog's answer is taken (a folder that is
// not there any more is not taken: the chooser says so and stays); or
// leaves with nothing changed.
void chooser_take();
void chooser_cancel();

// The folder shown is gone (its drive or card taken out after listing), as
// last looked at: when it was listed, then at most once a second while the
// chooser shows it (at now, ms), so that a card pulled out shows within a
// second and a frame asks nothing of the disk.
bool chooser_gone();
void chooser_look_due(Uint64 now);
// What the set line says of a folder: it holds the set, or what is missing.
const char *chooser_set_line(const char *folder, bool *holds);

// Names as a person sorts them: letters without regard to case (folded one
// by one), runs of digits by their value ("disc 9" before "disc 10"), bytes
// that are not UTF-8 by their value after every letter; names that differ
// only there by their bytes. An order for any names: never a before b, b
// before c and c before a.
int natural_cmp(const char *a, const char *b);
// Sorts n items by cmp (below 0: a before b), keeping equal ones as they
// were: a merge sort that stays within items and scratch (n items each)
// whatever cmp answers.
void chooser_sort(int *items, int n, int *scratch, int (*cmp)(int a, int b));
// The folder above path (its last part cut; a root stays whole); false at a root.
bool chooser_parent(const char *path, char *out, size_t size);
