// The folder chooser's model: opening, the places, listing a folder's
// subfolders in natural order, moving, and taking a folder through the same
// code as the folder dialog's answer.
#include "launcher/flows/chooser.h"

#include "launcher/flows/gamefiles.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "ui/pads.h"

#include <SDL3/SDL.h>

chooser_state chooser;

static bool is_sep(char c) { return c == '/' || c == '\\'; }

bool chooser_wanted() { return pads.dev != 0 || settings_big_screen(); }

// Natural order ---------------------------------------------------------

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

int natural_cmp(const char *a, const char *b)
{
    const char *p = a, *q = b;
    while (*p && *q) {
        if (is_digit(*p) && is_digit(*q)) {
            // By value: leading zeros skipped, then the longer run is larger.
            while (*p == '0' && is_digit(p[1])) p++;
            while (*q == '0' && is_digit(q[1])) q++;
            size_t np = 0, nq = 0;
            while (is_digit(p[np])) np++;
            while (is_digit(q[nq])) nq++;
            if (np != nq) return np < nq ? -1 : 1;
            int c = SDL_strncmp(p, q, np);
            if (c) return c;
            p += np;
            q += nq;
            continue;
        }
        size_t np = 0, nq = 0;
        while (p[np] && !is_digit(p[np])) np++;
        while (q[nq] && !is_digit(q[nq])) nq++;
        if (np == 0 || nq == 0) return np == 0 ? -1 : 1; // a number before letters
        // Without regard to case; where one run is the start of the other,
        // the shorter first. ASCII directly, the rest by SDL, which folds
        // every letter's case (the sort of thousands of names stays quick).
        size_t k = 0, common = SDL_min(np, nq);
        while (k < common && (unsigned char)p[k] < 0x80 && (unsigned char)q[k] < 0x80) {
            int x = SDL_tolower((unsigned char)p[k]), y = SDL_tolower((unsigned char)q[k]);
            if (x != y) return x < y ? -1 : 1;
            k++;
        }
        int c = k < common ? SDL_strncasecmp(p + k, q + k, common - k) : 0;
        if (c) return c;
        if (np != nq) return np < nq ? -1 : 1;
        p += np;
        q += nq;
    }
    if (*p || *q) return *p ? 1 : -1;
    return SDL_strcmp(a, b); // same to a person: a steady order all the same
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

// What the listing carries: whether hidden folders are shown.
struct list_walk {
    bool hidden_too;
};

static void list_one(void *userdata, const char *entry, bool folder, bool hidden)
{
    list_walk *w = (list_walk *)userdata;
    if (!folder || (hidden && !w->hidden_too)) return;
    size_t len = SDL_strlen(entry) + 1;
    if (chooser.count >= CHOOSER_MAX || chooser.pool_used + len > sizeof chooser.pool) {
        chooser.not_listed++;
        return;
    }
    SDL_memcpy(chooser.pool + chooser.pool_used, entry, len);
    chooser.name_at[chooser.count++] = chooser.pool_used;
    chooser.pool_used += (int)len;
}

static int SDLCALL by_name(void *, const void *a, const void *b)
{
    return natural_cmp(chooser.pool + *(const int *)a, chooser.pool + *(const int *)b);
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
    chooser.reason[0] = 0;
    chooser.note[0] = 0;
    chooser.set_line = chooser_set_line(dir, &chooser.set_holds);
    // Inside a hidden folder its hidden folders are shown too.
    char above[PATH_MAX_LEN];
    bool hidden_here = chooser_parent(dir, above, sizeof above) && plat_hidden(dir, last_part(dir));
    list_walk w = {hidden_here};
    if (!plat_list_folder(dir, list_one, &w)) {
        chooser.count = chooser.not_listed = chooser.pool_used = 0;
        chooser.unreadable = true;
        SDL_strlcpy(chooser.reason, plat_error(), sizeof chooser.reason);
        say("folder chooser: %s cannot be read (%s)", plat_shown(dir), chooser.reason);
        return false;
    }
    SDL_qsort_r(chooser.name_at, (size_t)chooser.count, sizeof chooser.name_at[0], by_name, nullptr);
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

bool chooser_gone() { return chooser.dir[0] && !chooser.unreadable && !is_dir(chooser.dir); }

// Places -----------------------------------------------------------------

static void add_place(const char *label, const char *path)
{
    if (!path || !path[0] || chooser.nplaces >= CHOOSER_PLACES_MAX || !is_dir(path)) return;
    char norm[PATH_MAX_LEN];
    plat_normalise_path(path, norm, sizeof norm);
    for (int i = 0; i < chooser.nplaces; i++)
        if (SDL_strcmp(chooser.places[i].path, norm) == 0) return;
    chooser_place &p = chooser.places[chooser.nplaces++];
    SDL_strlcpy(p.label, label, sizeof p.label);
    SDL_strlcpy(p.path, norm, sizeof p.path);
}

// A user folder: SDL's, else the usual name below home.
static void add_user_place(const char *label, SDL_Folder which, const char *home, const char *name)
{
    const char *f = SDL_GetUserFolder(which);
    char below[PATH_MAX_LEN];
    if (!f && home && path_join(below, sizeof below, home, name)) f = below;
    add_place(label, f);
}

static SDL_EnumerationResult SDLCALL volume_one(void *, const char *folder, const char *entry)
{
    char path[PATH_MAX_LEN];
    if (path_join(path, sizeof path, folder, entry)) add_place(entry, path);
    return SDL_ENUM_CONTINUE;
}

// Each removable volume the set search looks in: the media root's entries,
// and the volumes in an entry named after a user (a folder of that name in
// the homes' root), which is how recent systems mount them.
struct media_walk {
    const char *home_root;
};

static SDL_EnumerationResult SDLCALL media_one(void *userdata, const char *folder, const char *entry)
{
    const media_walk *w = (const media_walk *)userdata;
    char path[PATH_MAX_LEN], home[PATH_MAX_LEN];
    if (!path_join(path, sizeof path, folder, entry)) return SDL_ENUM_CONTINUE;
    if (path_join(home, sizeof home, w->home_root, entry) && is_dir(home)) SDL_EnumerateDirectory(path, volume_one, nullptr);
    else add_place(entry, path);
    return SDL_ENUM_CONTINUE;
}

void chooser_places_in(const char *home_root, const char *media_root)
{
    chooser.nplaces = 0;
    chooser.place_sel = 0;
    const char *home = SDL_GetUserFolder(SDL_FOLDER_HOME);
    add_place("Home", home);
    add_user_place("Downloads", SDL_FOLDER_DOWNLOADS, home, "Downloads");
    add_user_place("Desktop", SDL_FOLDER_DESKTOP, home, "Desktop");
    add_user_place("Documents", SDL_FOLDER_DOCUMENTS, home, "Documents");
    media_walk w = {home_root};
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
    chooser.held = -1;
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

void chooser_keep_in_view(int rows)
{
    if (rows < 1) rows = 1;
    if (chooser.sel < chooser.top) chooser.top = chooser.sel;
    if (chooser.sel >= chooser.top + rows) chooser.top = chooser.sel - rows + 1;
    int most = SDL_max(chooser.count - rows, 0);
    chooser.top = SDL_clamp(chooser.top, 0, most);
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
    say("folder chooser: %s chosen", plat_shown(folder));
    SDL_strlcpy(chooser.last_chosen, folder, sizeof chooser.last_chosen);
    chooser.open = false;
    chooser.held = -1;
    if (chooser.purpose == CHOOSER_SET) take_set_folder(folder);
    else choose_game_dir(folder);
}

void chooser_cancel()
{
    say("folder chooser: closed, nothing chosen");
    chooser.open = false;
    chooser.held = -1;
}
