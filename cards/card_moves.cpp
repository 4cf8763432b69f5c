// The record of card renames and deletes that the players' card lines may
// not show yet, the mending of those lines from it, and the cards put back
// from temporary files (see card_moves.h).
#include "cards/card_moves.h"

#include "cards/card.h"
#include "cards/card_files.h"
#include "cards/cards_log.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>

enum { MOVES_MAX = 16384, RECOVER_MAX = 16 };

static const char *const moves_name = "launcher-card-moves.txt";
static const char *const moves_head =
    "# Card renames and deletes that the players' card lines in settings.txt may not show\n"
    "# yet (old name, a tab, new name; none after a delete). The launcher removes this file\n"
    "# once they do.\n";

// The record as it was before the last add, so that a change that did not
// happen can be taken out again.
static struct {
    char text[MOVES_MAX]; // the record's text then
    size_t len;           // its length
    bool had;             // there was a record then
} moves_before;

static bool moves_path(char *out, size_t size, const char *game)
{
    char dir[PATH_MAX_LEN];
    if (!cards_folder(dir, sizeof dir, game)) return false;
    int n = SDL_snprintf(out, size, "%s%c%s", dir, plat_sep, moves_name);
    return n >= 0 && (size_t)n < size;
}

// The record's text into buf (NUL-terminated); false when there is none or
// it cannot be read.
static bool moves_load(const char *game, char *buf, size_t size, size_t *len)
{
    char path[PATH_MAX_LEN];
    *len = 0;
    buf[0] = 0;
    SDL_PathInfo info;
    if (!moves_path(path, sizeof path, game) || !SDL_GetPathInfo(path, &info)) {
        SDL_ClearError();
        return false;
    }
    size_t n = 0;
    char *text = (char *)SDL_LoadFile(path, &n);
    if (!text) return false;
    *len = SDL_min(n, size - 1);
    SDL_memcpy(buf, text, *len);
    buf[*len] = 0;
    SDL_free(text);
    return true;
}

int cards_moves_add(const char *game, const char *from, const char *to)
{
    static char text[MOVES_MAX]; // scratch, static for its size: holds nothing between calls
    char path[PATH_MAX_LEN];
    if (!moves_path(path, sizeof path, game)) return SDL_SetError("the path is too long"), -1;
    size_t len = 0;
    moves_before.had = moves_load(game, text, sizeof text, &len);
    SDL_memcpy(moves_before.text, text, len + 1);
    moves_before.len = len;
    if (!moves_before.had) len = SDL_strlcpy(text, moves_head, sizeof text);
    char line[2 * 32 + 4];
    int n = SDL_snprintf(line, sizeof line, "%s\t%s\n", from, to ? to : "");
    if (n < 0 || (size_t)n >= sizeof line || len + (size_t)n >= sizeof text)
        return SDL_SetError("too many card changes wait for the settings to be saved"), -1;
    SDL_memcpy(text + len, line, (size_t)n + 1);
    // A crash leaves the old record or the new, never a part.
    return settings_write_whole(path, text, len + (size_t)n);
}

void cards_moves_undo(const char *game)
{
    char path[PATH_MAX_LEN];
    if (!moves_path(path, sizeof path, game)) return;
    if (moves_before.had) settings_write_whole(path, moves_before.text, moves_before.len);
    else SDL_RemovePath(path);
    SDL_ClearError();
}

int cards_moves_apply(const char *game, settings *s)
{
    static char text[MOVES_MAX]; // scratch, static for its size: holds nothing between calls
    size_t len = 0;
    if (!s || !moves_load(game, text, sizeof text, &len)) return 0;
    int changed = 0;
    // In the order the changes were made: a card renamed twice is followed
    // through both.
    for (char *line = text; line && *line;) {
        char *nl = SDL_strchr(line, '\n');
        if (nl) *nl = 0;
        char *next = nl ? nl + 1 : nullptr;
        char *tab = SDL_strchr(line, '\t');
        if (line[0] != '#' && tab) {
            *tab = 0;
            const char *from = line, *to = tab + 1;
            bool usable = settings_card_name_ok(from) && (!to[0] || settings_card_name_ok(to));
            bool case_only = to[0] && !SDL_strcasecmp(from, to);
            char *lines[2] = {s->card1, s->card2};
            for (char *l : lines) {
                if (!usable || !l[0] || SDL_strcasecmp(l, from) != 0) continue;
                char real[CP_NAME];
                if (!cards_find(game, l, real)) {
                    SDL_strlcpy(l, to, sizeof s->card1);
                    changed++;
                } else if (case_only && SDL_strcmp(l, real) != 0) {
                    SDL_strlcpy(l, real, sizeof s->card1);
                    changed++;
                }
            }
        }
        line = next;
    }
    return changed;
}

void cards_mend(const char *game)
{
    if (!game || !game[0]) return;
    cards_recover(game);
    char moves[PATH_MAX_LEN], path[PATH_MAX_LEN];
    SDL_PathInfo info;
    if (!moves_path(moves, sizeof moves, game) || !SDL_GetPathInfo(moves, &info)) {
        SDL_ClearError();
        return;
    }
    // The settings file, where the Settings page reads and writes it.
    int n = SDL_snprintf(path, sizeof path, "%s/user/settings.txt", game);
    if (n < 0 || (size_t)n >= sizeof path) return;
    if (!SDL_GetPathInfo(path, &info)) {
        // No card lines to mend yet; the record waits for the file.
        SDL_ClearError();
        return;
    }
    settings s;
    settings_defaults_here(&s);
    if (settings_load(&s, path, nullptr) != 0) {
        cards_say("cards: the players' card lines cannot follow the last card changes yet: %s",
                  plat_error());
        return;
    }
    if (cards_moves_apply(game, &s) > 0) {
        if (settings_save(&s, path) != 0) {
            cards_say("cards: cannot write %s: %s (the players' card lines follow the last card changes later)",
                      plat_shown(path), plat_error());
            return;
        }
        cards_say("cards: the players' card lines follow a card change cut short: player 1 %s, player 2 %s",
                  s.card1[0] ? s.card1 : "none", s.card2[0] ? s.card2 : "none");
    }
    // The settings file agrees with every change: the record has done its work.
    SDL_RemovePath(moves);
    SDL_ClearError();
}

namespace {

struct tmp_walk {
    char names[RECOVER_MAX][CP_NAME + 16]; // the temporary files' names
    int n;
};

bool ends_with(const char *s, size_t len, const char *end)
{
    size_t e = SDL_strlen(end);
    if (len <= e) return false;
    return plat_names_any_case ? !SDL_strcasecmp(s + len - e, end) : !SDL_strcmp(s + len - e, end);
}

SDL_EnumerationResult SDLCALL take_tmp(void *data, const char *, const char *entry)
{
    tmp_walk *w = (tmp_walk *)data;
    size_t len = SDL_strlen(entry);
    if (len >= sizeof w->names[0]) return SDL_ENUM_CONTINUE;
    if (!ends_with(entry, len, CARDS_CASE_TMP) && !ends_with(entry, len, ".card.tmp")) return SDL_ENUM_CONTINUE;
    SDL_strlcpy(w->names[w->n++], entry, sizeof w->names[0]);
    return w->n < RECOVER_MAX ? SDL_ENUM_CONTINUE : SDL_ENUM_SUCCESS;
}

} // namespace

int cards_recover(const char *game)
{
    char dir[PATH_MAX_LEN];
    if (!cards_folder(dir, sizeof dir, game)) return 0;
    static tmp_walk w; // scratch, static for its size: holds nothing between calls
    w.n = 0;
    if (!SDL_EnumerateDirectory(dir, take_tmp, &w)) SDL_ClearError();
    int put_back = 0;
    for (int i = 0; i < w.n; i++) {
        const char *entry = w.names[i];
        size_t len = SDL_strlen(entry);
        bool case_tmp = ends_with(entry, len, CARDS_CASE_TMP);
        char name[CP_NAME + 16];
        SDL_strlcpy(name, entry, sizeof name);
        name[len - SDL_strlen(case_tmp ? CARDS_CASE_TMP : ".card.tmp")] = 0;
        // Beside its own card a temporary file is a leftover, not the only copy.
        if (!settings_card_name_ok(name) || cards_find(game, name, nullptr)) continue;
        char tmp[PATH_MAX_LEN + 64], path[PATH_MAX_LEN];
        int n = SDL_snprintf(tmp, sizeof tmp, "%s%c%s", dir, plat_sep, entry);
        if (n < 0 || (size_t)n >= sizeof tmp || !cards_path_in(path, sizeof path, game, name)) continue;
        // A write's temporary file counts only when whole; the middle step of
        // a rename holds the card file as it was, whatever it held.
        unsigned char card[CARD_SIZE];
        if (!case_tmp && cards_load(tmp, card) != 0) continue;
        if (!SDL_RenamePath(tmp, path)) {
            cards_say("cards: cannot put %s back as %s: %s", plat_shown(tmp), plat_shown(path), plat_error());
            continue;
        }
        cards_say("cards: %s is put back from %s, where a change cut short had left it", plat_shown(path),
                  plat_shown(tmp));
        put_back++;
    }
    SDL_ClearError();
    return put_back;
}
