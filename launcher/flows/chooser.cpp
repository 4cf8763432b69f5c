// The folder chooser's model: opening, the places, listing a folder's
// subfolders in natural order, moving, and taking a folder through the same
// code as the folder dialog's answer.
#include "launcher/flows/chooser.h"

#include "launcher/flows/gamefiles.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "platform/platform.h"
#include "settings/case_fold.h"
#include "settings/settings.h"
#include "settings/utf8.h"
#include "ui/pads.h"

#include <SDL3/SDL.h>

chooser_state chooser;

static bool is_sep(char c) { return c == '/' || c == '\\'; }

bool chooser_wanted() { return pads.dev != 0 || settings_big_screen(); }

// Natural order ---------------------------------------------------------

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One unit of a name as a person reads it: a run of digits, compared by its
// value, or one letter, compared by its folded code point (a byte that is
// not UTF-8 by its own value, after every letter). Each name is a sequence
// of units that depends on that name alone, so that comparing the sequences
// is an order whatever the names hold.
struct name_unit {
    bool number;        // a run of digits
    const char *digits; // its digits without leading zeros (one zero for 0)
    size_t ndigits;     // how many
    Uint32 code;        // a letter's folded code point
};

// The unit at p (not at the end) into u; answers where the next one starts.
static const char *next_unit(const char *p, name_unit *u)
{
    if (is_digit(*p)) {
        const char *end = p;
        while (is_digit(*end)) end++;
        while (p + 1 < end && *p == '0') p++;
        *u = {true, p, (size_t)(end - p), 0};
        return end;
    }
    const unsigned char *b = (const unsigned char *)p;
    int n = b[0] < 0x80 ? 1 : utf8_char(p, nullptr);
    if (n == 0) {
        *u = {false, nullptr, 0, 0x110000u + b[0]}; // past every code point
        return p + 1;
    }
    // The lead byte's bits, then six of each byte after it.
    Uint32 c = n == 1 ? b[0] : b[0] & (0x7Fu >> n);
    for (int i = 1; i < n; i++) c = c << 6 | (b[i] & 0x3Fu);
    *u = {false, nullptr, 0, case_fold(c)};
    return p + n;
}

static int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

static int unit_cmp(const name_unit &a, const name_unit &b)
{
    if (a.number != b.number) return a.number ? -1 : 1; // a number before letters
    if (!a.number) return a.code < b.code ? -1 : a.code > b.code ? 1 : 0;
    if (a.ndigits != b.ndigits) return a.ndigits < b.ndigits ? -1 : 1;
    return sign(SDL_memcmp(a.digits, b.digits, a.ndigits));
}

int natural_cmp(const char *a, const char *b)
{
    const char *p = a, *q = b;
    while (*p && *q) {
        name_unit u, v;
        p = next_unit(p, &u);
        q = next_unit(q, &v);
        int c = unit_cmp(u, v);
        if (c) return c;
    }
    if (*p || *q) return *p ? 1 : -1; // where one is the start of the other, the shorter first
    return sign(SDL_strcmp(a, b));    // same to a person: a steady order all the same
}

void chooser_sort(int *items, int n, int *scratch, int (*cmp)(int a, int b))
{
    for (int width = 1; width < n; width *= 2) {
        for (int lo = 0; lo < n; lo += 2 * width) {
            int mid = SDL_min(lo + width, n), hi = SDL_min(lo + 2 * width, n);
            int i = lo, j = mid, k = lo;
            // The left run's item first unless the right one's comes before it.
            while (i < mid && j < hi) scratch[k++] = cmp(items[j], items[i]) < 0 ? items[j++] : items[i++];
            while (i < mid) scratch[k++] = items[i++];
            while (j < hi) scratch[k++] = items[j++];
        }
        SDL_memcpy(items, scratch, sizeof *items * (size_t)n);
    }
}

// Paths ------------------------------------------------------------------

bool chooser_parent(const char *path, char *out, size_t size)
{
    size_t n = SDL_strlen(path);
    while (n > 1 && is_sep(path[n - 1])) n--;
    size_t cut = n;
    while (cut > 0 && !is_sep(path[cut - 1])) cut--;
    if (cut == 0 || cut == n) return false; // a bare name, or a root ("/", "C:\")
    // Keep the root's own separator: "/x" goes to "/", "C:\x" to "C:\".
    size_t keep = cut - 1;
    bool root = keep == 0 || (keep == 2 && path[1] == ':');
    if (root) keep++;
    if (keep + 1 > size) return false;
    SDL_snprintf(out, size, "%.*s", (int)keep, path);
    return true;
}

// The last part of a path, for the folder come back from.
static const char *last_part(const char *path)
{
    const char *at = path;
    for (const char *p = path; *p; p++)
        if (is_sep(*p) && p[1]) at = p + 1;
    return at;
}

// Listing ----------------------------------------------------------------

// What the listing carries: whether hidden folders are shown, and whether
// the list has had to leave names out (from then on it is a heap with the
// last name by the order on top, so that it keeps the first ones).
struct list_walk {
    bool hidden_too;
    bool contest;
    int garbage; // bytes of the pool that names left out still take
};

static int by_order(int a, int b) { return natural_cmp(chooser.pool + a, chooser.pool + b); }
// Two listed names (by their places in the list) by where they lie in the pool.
static int by_offset(int a, int b)
{
    return chooser.name_at[a] < chooser.name_at[b] ? -1 : chooser.name_at[a] > chooser.name_at[b] ? 1 : 0;
}

static void swap_at(int i, int j)
{
    int t = chooser.name_at[i];
    chooser.name_at[i] = chooser.name_at[j];
    chooser.name_at[j] = t;
}

static void sift_down(int i)
{
    for (;;) {
        int l = 2 * i + 1, r = l + 1, top = i;
        if (l < chooser.count && by_order(chooser.name_at[l], chooser.name_at[top]) > 0) top = l;
        if (r < chooser.count && by_order(chooser.name_at[r], chooser.name_at[top]) > 0) top = r;
        if (top == i) return;
        swap_at(i, top);
        i = top;
    }
}

static void make_heap()
{
    for (int i = chooser.count / 2 - 1; i >= 0; i--) sift_down(i);
}

// Leaves out the last listed name by the order (the heap's top).
static void drop_last(list_walk *w)
{
    w->garbage += (int)SDL_strlen(chooser.pool + chooser.name_at[0]) + 1;
    chooser.name_at[0] = chooser.name_at[--chooser.count];
    sift_down(0);
    chooser.not_listed++;
}

// The listed names moved together at the start of the pool, in the order
// they lie there, so that what left names took is free again. The list
// keeps its order (the heap stays a heap).
static void compact(list_walk *w)
{
    int *slots = chooser.slots;
    for (int i = 0; i < chooser.count; i++) slots[i] = i;
    chooser_sort(slots, chooser.count, chooser.scratch, by_offset);
    int used = 0;
    for (int k = 0; k < chooser.count; k++) {
        int i = slots[k], len = (int)SDL_strlen(chooser.pool + chooser.name_at[i]) + 1;
        SDL_memmove(chooser.pool + used, chooser.pool + chooser.name_at[i], (size_t)len);
        chooser.name_at[i] = used;
        used += len;
    }
    chooser.pool_used = used;
    w->garbage = 0;
}

static bool room_for(size_t len) { return (size_t)chooser.pool_used + len <= sizeof chooser.pool; }

static void add_name(const char *entry, size_t len)
{
    SDL_memcpy(chooser.pool + chooser.pool_used, entry, len);
    chooser.name_at[chooser.count++] = chooser.pool_used;
    chooser.pool_used += (int)len;
}

// More folders than the list holds: it keeps the first ones by the order,
// whatever order the system gives them in.
static void contest(list_walk *w, const char *entry, size_t len)
{
    if (!w->contest) {
        w->contest = true;
        make_heap();
    }
    // After the last name listed it is left out: the list is full, or has
    // left out names that may come before it.
    if (chooser.count > 0 && natural_cmp(entry, chooser.pool + chooser.name_at[0]) > 0) {
        chooser.not_listed++;
        return;
    }
    // It comes before every name left out so far: names after it make room.
    for (;;) {
        if (chooser.count < CHOOSER_MAX && room_for(len)) break;
        size_t freed = sizeof chooser.pool - (size_t)chooser.pool_used + (size_t)w->garbage;
        if (chooser.count < CHOOSER_MAX && freed >= len) compact(w);
        else drop_last(w);
    }
    add_name(entry, len);
    for (int i = chooser.count - 1; i > 0 && by_order(chooser.name_at[i], chooser.name_at[(i - 1) / 2]) > 0;
         i = (i - 1) / 2)
        swap_at(i, (i - 1) / 2);
}

static void list_one(void *userdata, const char *entry, bool folder, bool hidden)
{
    list_walk *w = (list_walk *)userdata;
    if (!folder || (hidden && !w->hidden_too)) return;
    size_t len = SDL_strlen(entry) + 1;
    if (len > sizeof chooser.pool) {
        chooser.not_listed++;
        return;
    }
    if (!w->contest && chooser.count < CHOOSER_MAX && room_for(len)) add_name(entry, len);
    else contest(w, entry, len);
}

// Whether each subfolder of the rows in view holds a set, looked at once,
// for the set's chooser.
static void mark_view(int rows)
{
    if (chooser.purpose != CHOOSER_SET) return;
    for (int i = chooser.top; i < chooser.count && i < chooser.top + rows; i++) {
        if (chooser.mark[i] != MARK_UNKNOWN) continue;
        char path[PATH_NAME_LEN];
        bool set = path_join(path, sizeof path, chooser.dir, chooser_name(i)) && is_set(path);
        chooser.mark[i] = set ? MARK_SET : MARK_NONE;
    }
}

bool chooser_list(const char *folder)
{
    char dir[PATH_MAX_LEN];
    plat_normalise_path(folder, dir, sizeof dir);
    SDL_strlcpy(chooser.dir, dir, sizeof chooser.dir);
    chooser.count = chooser.not_listed = chooser.pool_used = 0;
    chooser.sel = chooser.top = 0;
    chooser.unreadable = false;
    chooser.gone = false;
    chooser.gone_looked_at = SDL_GetTicks();
    chooser.reason[0] = 0;
    chooser.note[0] = 0;
    chooser.set_line = chooser_set_line(dir, &chooser.set_holds);
    // Inside a hidden folder its hidden folders are shown too.
    char above[PATH_MAX_LEN];
    bool hidden_here = chooser_parent(dir, above, sizeof above) && plat_hidden(dir, last_part(dir));
    list_walk w = {hidden_here, false, 0};
    if (!plat_list_folder(dir, list_one, &w)) {
        chooser.count = chooser.not_listed = chooser.pool_used = 0;
        chooser.unreadable = true;
        SDL_strlcpy(chooser.reason, plat_error(), sizeof chooser.reason);
        say("folder chooser: %s cannot be read (%s)", plat_shown(dir), chooser.reason);
        return false;
    }
    chooser_sort(chooser.name_at, chooser.count, chooser.scratch, by_order);
    SDL_memset(chooser.mark, MARK_UNKNOWN, (size_t)chooser.count);
    mark_view(CHOOSER_ROWS);
    if (chooser.not_listed) say("folder chooser: %s has %d more folders than are listed", plat_shown(dir), chooser.not_listed);
    return true;
}

const char *chooser_name(int i)
{
    return i >= 0 && i < chooser.count ? chooser.pool + chooser.name_at[i] : "";
}

int chooser_mark(int i) { return i >= 0 && i < chooser.count ? (int)chooser.mark[i] : (int)MARK_NONE; }

const char *chooser_set_line(const char *folder, bool *holds)
{
    // Indexed by what the folder lacks (SET_).
    static const char *const said[] = {
        "This folder holds the set",
        "This folder has no corvaset set: corvaset.zip is not in it",
        "This folder has no corvaset set: corvadisc.chd is not beside corvaset.zip nor in corvaset",
    };
    int missing = set_missing(folder);
    *holds = missing == SET_HELD;
    return said[missing];
}

bool chooser_gone() { return chooser.gone; }

void chooser_look_due(Uint64 now)
{
    if (!chooser.open || !chooser.dir[0] || chooser.unreadable || !look_due(chooser.gone_looked_at, now)) return;
    chooser.gone = !is_dir(chooser.dir);
    chooser.gone_looked_at = now;
}

// Places -----------------------------------------------------------------

// Adds a place that is a folder and not in the column yet; answers whether it did.
static bool add_place(const char *label, const char *path)
{
    if (!path || !path[0] || chooser.nplaces >= CHOOSER_PLACES_MAX || !is_dir(path)) return false;
    char norm[PATH_MAX_LEN];
    plat_normalise_path(path, norm, sizeof norm);
    for (int i = 0; i < chooser.nplaces; i++)
        if (SDL_strcmp(chooser.places[i].path, norm) == 0) return false;
    chooser_place &p = chooser.places[chooser.nplaces++];
    SDL_strlcpy(p.label, label, sizeof p.label);
    SDL_strlcpy(p.path, norm, sizeof p.path);
    return true;
}

// A user folder: SDL's, else the usual name below home.
static void add_user_place(const char *label, SDL_Folder which, const char *home, const char *name)
{
    const char *f = SDL_GetUserFolder(which);
    char below[PATH_MAX_LEN];
    if (!f && home && path_join(below, sizeof below, home, name)) f = below;
    add_place(label, f);
}

// Each removable volume the set search looks in: the media root's entries,
// and the volumes in an entry named after a user (a folder of that name in
// the homes' root), which is how recent systems mount them. Up to
// CHOOSER_VOLUMES_MAX of them, so that the drives and the last folder
// chosen always have their places.
struct media_walk {
    const char *home_root;
    int volumes; // volumes in the column so far
};

static void add_volume(media_walk *w, const char *label, const char *path)
{
    if (w->volumes < CHOOSER_VOLUMES_MAX && add_place(label, path)) w->volumes++;
}

static SDL_EnumerationResult SDLCALL volume_one(void *userdata, const char *folder, const char *entry)
{
    char path[PATH_MAX_LEN];
    if (path_join(path, sizeof path, folder, entry)) add_volume((media_walk *)userdata, entry, path);
    return SDL_ENUM_CONTINUE;
}

static SDL_EnumerationResult SDLCALL media_one(void *userdata, const char *folder, const char *entry)
{
    media_walk *w = (media_walk *)userdata;
    char path[PATH_MAX_LEN], home[PATH_MAX_LEN];
    if (!path_join(path, sizeof path, folder, entry)) return SDL_ENUM_CONTINUE;
    if (path_join(home, sizeof home, w->home_root, entry) && is_dir(home)) SDL_EnumerateDirectory(path, volume_one, w);
    else add_volume(w, entry, path);
    return SDL_ENUM_CONTINUE;
}

void chooser_places_in(const char *home_root, const char *media_root)
{
    chooser.nplaces = 0;
    chooser.place_sel = chooser.place_top = 0;
    const char *home = SDL_GetUserFolder(SDL_FOLDER_HOME);
    add_place("Home", home);
    add_user_place("Downloads", SDL_FOLDER_DOWNLOADS, home, "Downloads");
    add_user_place("Desktop", SDL_FOLDER_DESKTOP, home, "Desktop");
    add_user_place("Documents", SDL_FOLDER_DOCUMENTS, home, "Documents");
    media_walk w = {home_root, 0};
    if (is_dir(media_root)) SDL_EnumerateDirectory(media_root, media_one, &w);
    char roots[26][4];
    int n = plat_drive_roots(roots, 26);
    for (int i = 0; i < n; i++) {
        char label[8];
        SDL_strlcpy(label, roots[i], sizeof label);
        size_t len = SDL_strlen(label);
        if (len > 1 && is_sep(label[len - 1])) label[len - 1] = 0; // "C:"
        add_place(label, roots[i]);
    }
    add_place("Last chosen", chooser.last_chosen);
}

// Opening and moving ------------------------------------------------------

void chooser_open_at(int purpose, const char *folder)
{
    chooser.open = true;
    chooser.purpose = purpose;
    chooser.zone = CHOOSER_LIST;
    char start[PATH_MAX_LEN] = "";
    if (folder && folder[0]) nearest_folder(folder, start, sizeof start);
    if (!start[0]) {
        const char *home = SDL_GetUserFolder(SDL_FOLDER_HOME);
        SDL_strlcpy(start, home ? home : "", sizeof start);
    }
    if (!start[0]) {
        char roots[1][4];
        if (plat_drive_roots(roots, 1)) SDL_strlcpy(start, roots[0], sizeof start);
    }
    plat_normalise_path(start, chooser.start, sizeof chooser.start);
    chooser_places_in(plat_home_root, plat_media_root);
    say("folder chooser: opened for %s in %s", purpose == CHOOSER_SET ? "the set" : "the install folder",
        plat_shown(chooser.start));
    chooser_list(chooser.start);
}

void chooser_open(int purpose)
{
    chooser_open_at(purpose, purpose == CHOOSER_SET ? paths.set_path : paths.game);
}

void chooser_move(int delta, bool wrap)
{
    if (chooser.zone == CHOOSER_PLACES) {
        int n = chooser.nplaces;
        if (n <= 0) return;
        int to = chooser.place_sel + delta;
        if (wrap && (delta == 1 || delta == -1)) to = (to + n) % n;
        chooser.place_sel = SDL_clamp(to, 0, n - 1);
        return;
    }
    int n = chooser.count;
    if (n <= 0) return;
    int to = chooser.sel + delta;
    // One step past an end goes round; a page or a held button stops there.
    if (wrap && (delta == 1 || delta == -1)) to = (to + n) % n;
    chooser.sel = SDL_clamp(to, 0, n - 1);
}

// The first row in view of a list of n rows, rows at a time, that shows sel.
static int in_view(int top, int sel, int n, int rows)
{
    if (sel < top) top = sel;
    if (sel >= top + rows) top = sel - rows + 1;
    return SDL_clamp(top, 0, SDL_max(n - rows, 0));
}

void chooser_keep_in_view(int rows)
{
    if (rows < 1) rows = 1;
    chooser.top = in_view(chooser.top, chooser.sel, chooser.count, rows);
    chooser.place_top = in_view(chooser.place_top, chooser.place_sel, chooser.nplaces, rows);
    mark_view(rows);
}

void chooser_enter()
{
    if (chooser.sel < 0 || chooser.sel >= chooser.count) return;
    char path[PATH_MAX_LEN];
    if (!path_join(path, sizeof path, chooser.dir, chooser_name(chooser.sel))) {
        // Deeper than a path the launcher keeps (a link that loops, say).
        say("folder chooser: %s in %s: its path would be too long", chooser_name(chooser.sel), plat_shown(chooser.dir));
        SDL_snprintf(chooser.note, sizeof chooser.note, "\"%s\" cannot be opened: its path would be too long.",
                     chooser_name(chooser.sel));
        return;
    }
    chooser_list(path);
}

void chooser_up()
{
    char up[PATH_MAX_LEN], came[PATH_MAX_LEN];
    if (!chooser_parent(chooser.dir, up, sizeof up)) return;
    SDL_strlcpy(came, last_part(chooser.dir), sizeof came);
    size_t n = SDL_strlen(came);
    while (n > 0 && is_sep(came[n - 1])) came[--n] = 0;
    chooser_list(up);
    for (int i = 0; i < chooser.count; i++)
        if (SDL_strcmp(chooser_name(i), came) == 0) chooser.sel = i;
}

void chooser_go_place(int i)
{
    if (i < 0 || i >= chooser.nplaces) return;
    chooser.place_sel = i;
    chooser_list(chooser.places[i].path);
}

void chooser_back()
{
    char up[PATH_MAX_LEN];
    if (SDL_strcmp(chooser.dir, chooser.start) == 0 || !chooser_parent(chooser.dir, up, sizeof up)) chooser_cancel();
    else chooser_up();
}

void chooser_take()
{
    char folder[PATH_MAX_LEN];
    SDL_strlcpy(folder, chooser.dir, sizeof folder);
    if (!is_dir(folder)) {
        // Its card taken out, say: saving it would name nothing, and a build
        // would make the folder anew where the card was.
        say("folder chooser: %s is not there any more: nothing chosen", plat_shown(folder));
        SDL_strlcpy(chooser.note, "This folder is not there any more: choose another one.", sizeof chooser.note);
        return;
    }
    say("folder chooser: %s chosen", plat_shown(folder));
    SDL_strlcpy(chooser.last_chosen, folder, sizeof chooser.last_chosen);
    chooser.open = false;
    if (chooser.purpose == CHOOSER_SET) take_set_folder(folder);
    else choose_game_dir(folder);
}

void chooser_cancel()
{
    say("folder chooser: closed, nothing chosen");
    chooser.open = false;
}
