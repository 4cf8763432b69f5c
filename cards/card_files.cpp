// The card files in an install folder's user/cards: their paths, the
// folder's listing, finding a card in any case, and reading one.
#include "cards/card_files.h"

#include "cards/card.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <SDL3/SDL.h>

int cards_user_folder(char *out, size_t out_size, const char *game)
{
    return SDL_snprintf(out, out_size, "%s%cuser%c", game ? game : "", plat_sep, plat_sep);
}

int cards_path(char *out, size_t out_size, const char *user, const char *name)
{
    return SDL_snprintf(out, out_size, "%scards%c%s.card", user, plat_sep, name);
}

bool cards_folder(char *out, size_t out_size, const char *game)
{
    out[0] = 0;
    if (!game || !game[0]) return false;
    int n = SDL_snprintf(out, out_size, "%s%cuser%ccards", game, plat_sep, plat_sep);
    return n >= 0 && (size_t)n < out_size;
}

bool cards_path_in(char *out, size_t out_size, const char *game, const char *name)
{
    out[0] = 0;
    char user[PATH_MAX_LEN];
    int n = cards_user_folder(user, sizeof user, game);
    if (n < 0 || (size_t)n >= sizeof user) return false;
    n = cards_path(out, out_size, user, name);
    return n >= 0 && (size_t)n < out_size;
}

static int by_name(const void *a, const void *b)
{
    return SDL_strcasecmp((const char *)a, (const char *)b);
}

namespace {

struct list_walk {
    char (*names)[CP_NAME];
    int capacity;
    int n;
};

// The card name of a folder entry "NAME.card" into name (CP_NAME bytes);
// false for any other entry. A card is opened as NAME.card, so ".CARD" counts
// only where names ignore case: elsewhere that file could be listed but never
// read, renamed or deleted.
static bool entry_card_name(const char *entry, char *name)
{
    size_t elen = SDL_strlen(entry);
    if (elen < 6 || elen > 36) return false;
    const char *ext = entry + elen - 5;
    if ((plat_names_any_case ? SDL_strcasecmp(ext, ".card") : SDL_strcmp(ext, ".card")) != 0) return false;
    SDL_memcpy(name, entry, elen - 5);
    name[elen - 5] = 0;
    return true;
}

// One folder entry: a "*.card" name whose card name passes the rule is kept;
// the walk stops once the list is full, so that a folder of thousands of
// files costs no more than the few entries read.
SDL_EnumerationResult SDLCALL take_entry(void *data, const char *, const char *entry)
{
    list_walk *w = (list_walk *)data;
    char name[CP_NAME];
    if (!entry_card_name(entry, name)) return SDL_ENUM_CONTINUE;
    if (settings_card_name_ok(name)) SDL_strlcpy(w->names[w->n++], name, CP_NAME);
    return w->n < w->capacity ? SDL_ENUM_CONTINUE : SDL_ENUM_SUCCESS;
}

} // namespace

int cards_list(const char *user, char (*names)[CP_NAME], int capacity)
{
    char dir[PATH_MAX_LEN];
    int len = SDL_snprintf(dir, sizeof dir, "%scards", user);
    if (len < 0 || (size_t)len >= sizeof dir || capacity <= 0) return 0;
    list_walk w = {names, capacity, 0};
    if (!SDL_EnumerateDirectory(dir, take_entry, &w)) SDL_ClearError();
    SDL_qsort(names, (size_t)w.n, CP_NAME, by_name);
    return w.n;
}

int cards_load(const char *path, unsigned char *card)
{
    SDL_IOStream *io = SDL_IOFromFile(path, "rb");
    if (!io) return -1;
    // One byte more than a card tells a longer file without reading it all.
    unsigned char buf[CARD_SIZE + 1];
    size_t got = 0;
    while (got < sizeof buf) {
        size_t n = SDL_ReadIO(io, buf + got, sizeof buf - got);
        if (!n) break;
        got += n;
    }
    SDL_CloseIO(io);
    if (got != CARD_SIZE) return -1;
    SDL_memcpy(card, buf, CARD_SIZE);
    return 0;
}

namespace {

struct find_walk {
    const char *name; // the name looked for
    char *real;       // out: the file's spelling (CP_NAME bytes)
    bool found;
};

SDL_EnumerationResult SDLCALL find_card(void *data, const char *, const char *entry)
{
    find_walk *w = (find_walk *)data;
    char name[CP_NAME];
    if (!entry_card_name(entry, name)) return SDL_ENUM_CONTINUE;
    if (SDL_strcasecmp(name, w->name) != 0 || !settings_card_name_ok(name)) return SDL_ENUM_CONTINUE;
    SDL_strlcpy(w->real, name, CP_NAME);
    w->found = true;
    return SDL_ENUM_SUCCESS;
}

} // namespace

bool cards_find(const char *game, const char *name, char *real)
{
    char path[PATH_MAX_LEN], spelling[CP_NAME];
    if (!game || !game[0] || !name || !name[0] || !cards_path_in(path, sizeof path, game, name)) return false;
    SDL_PathInfo info;
    bool hit = SDL_GetPathInfo(path, &info);
    if (!hit) SDL_ClearError();
    // Where names ignore case, only the folder knows the file's own spelling,
    // and that is read only when it is asked for.
    if (hit && (!plat_names_any_case || !real)) {
        if (real) SDL_strlcpy(real, name, CP_NAME);
        return true;
    }
    if (!hit && plat_names_any_case) return false;
    // Where names keep their case the list still takes "p081" for "P081.card".
    char dir[PATH_MAX_LEN];
    if (!cards_folder(dir, sizeof dir, game)) return false;
    find_walk w = {name, spelling, false};
    if (!SDL_EnumerateDirectory(dir, find_card, &w)) SDL_ClearError();
    if (!w.found && hit) {
        SDL_strlcpy(spelling, name, sizeof spelling);
        w.found = true;
    }
    if (w.found && real) SDL_strlcpy(real, spelling, CP_NAME);
    return w.found;
}
