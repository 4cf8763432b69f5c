// The card list over the card files (card_files.h): refreshing, free names,
// safe writes, New, Copy, Rename, Delete, giving cards to players, opening
// and closing the editor, and the availability of the Cards tab's actions.
#include "cards/card_list.h"

#include "cards/card_moves.h"
#include "platform/platform.h"
#include "settings/utf8.h"

#include <SDL3/SDL.h>

card_list_state card_list;

static bool has_game(const char *game) { return game && game[0]; }

// The room a name takes is said as it is typed: the rule is only its letters.
static const char *const name_rule_text = "A name has letters, numbers, spaces and marks, but none of "
                                          "/ \\ : * ? \" < > | #, and no space or dot at either end.";

int cp_file_state(int i)
{
    if (i < 0 || i >= card_list.cp_n || !card_list.cp_has[i]) return CARD_FILE_NONE;
    return card_list.cp_bad[i] ? CARD_FILE_BAD : CARD_FILE_OK;
}

static bool file_exists(const char *game, const char *name) { return cards_find(game, name, nullptr); }

static int find_entry(const char *name)
{
    for (int i = 0; i < card_list.cp_n; i++)
        if (!SDL_strcasecmp(card_list.cp_names[i], name)) return i;
    return -1;
}

void cp_refresh(const char *game, const settings *st, const char *select, int *row)
{
    static char found[CP_FILES][CP_NAME]; // scratch, static for its size: holds nothing between calls
    // The name to select may be one of the entries about to be replaced.
    char wanted[CP_NAME] = "";
    if (select) SDL_strlcpy(wanted, select, sizeof wanted);
    char user[PATH_MAX_LEN];
    int n = 0;
    if (has_game(game)) {
        cards_recover(game);
        int len = cards_user_folder(user, sizeof user, game);
        if (len >= 0 && (size_t)len < sizeof user) n = cards_list(user, found, CP_FILES);
    }
    card_list.cp_n = 0;
    for (int i = 0; i < n; i++) {
        SDL_strlcpy(card_list.cp_names[card_list.cp_n], found[i], CP_NAME);
        card_list.cp_has[card_list.cp_n++] = 1;
    }
    if (st) {
        const char *players[2] = {st->card1, st->card2};
        for (const char *p : players) {
            if (p[0] && find_entry(p) < 0 && card_list.cp_n < CP_MAX) {
                // A player's card may be one of the files past the 64 listed:
                // it is that file (named as the listed ones are), never a
                // card to be made.
                char real[CP_NAME];
                bool has = cards_find(game, p, real);
                SDL_strlcpy(card_list.cp_names[card_list.cp_n], has ? real : p, CP_NAME);
                card_list.cp_has[card_list.cp_n++] = has ? 1 : 0;
            }
        }
    }
    for (int i = 0; i < card_list.cp_n; i++) {
        SDL_zero(card_list.cp_view[i]);
        card_list.cp_bad[i] = 0;
        if (!card_list.cp_has[i]) continue;
        char path[PATH_MAX_LEN];
        unsigned char card[CARD_SIZE];
        if (cards_path_in(path, sizeof path, game, card_list.cp_names[i]) && cards_load(path, card) == 0)
            card_view_of(card, &card_list.cp_view[i]);
        else
            card_list.cp_bad[i] = 1;
    }
    if (!row) return;
    if (select) {
        int i = find_entry(wanted);
        if (i >= 0) *row = i;
    }
    if (*row >= card_list.cp_n) *row = card_list.cp_n > 0 ? card_list.cp_n - 1 : 0;
}

void cp_give(const char *game, settings *st, int player, int *row)
{
    if (!st || !row || !cp_selected(*row)) return;
    char name[CP_NAME];
    SDL_strlcpy(name, card_list.cp_names[*row], sizeof name);
    char *mine = player == 2 ? st->card2 : st->card1;
    char *other = player == 2 ? st->card1 : st->card2;
    if (!SDL_strcasecmp(mine, name)) {
        mine[0] = 0;
    } else {
        if (!SDL_strcasecmp(other, name)) SDL_strlcpy(other, mine, sizeof st->card1);
        SDL_strlcpy(mine, name, sizeof st->card1);
    }
    cards_say("cards: player 1 %s, player 2 %s", st->card1[0] ? st->card1 : "none",
              st->card2[0] ? st->card2 : "none");
    cp_refresh(game, st, name, row);
}

void cp_unique(char *out, const char *base, const char *game)
{
    char cand[CP_NAME] = "";
    for (int i = 1; i <= 999; i++) {
        char suffix[8] = "";
        if (i > 1) SDL_snprintf(suffix, sizeof suffix, " %d", i);
        size_t keep = CP_NAME - 1 - SDL_strlen(suffix);
        size_t n = SDL_strlen(base);
        if (n > keep) {
            n = keep;
            // never inside a character: a cut name must stay valid UTF-8
            while (n > 0 && ((unsigned char)base[n] & 0xC0) == 0x80) n--;
        }
        SDL_memcpy(cand, base, n);
        while (n > 0 && (cand[n - 1] == '.' || cand[n - 1] == ' ')) n--;
        cand[n] = 0;
        SDL_strlcat(cand, suffix, sizeof cand);
        if (find_entry(cand) < 0 && !file_exists(game, cand)) break;
    }
    SDL_strlcpy(out, cand, CP_NAME);
}

static int write_failed(const char *path, const char *why)
{
    cards_say("cards: cannot write %s: %s", plat_shown(path), why);
    return -1;
}

int cp_write(const char *game, const char *name, const unsigned char *card)
{
    char path[PATH_MAX_LEN], dir[PATH_MAX_LEN];
    if (!has_game(game)) return write_failed(name, "no install folder");
    if (!cards_path_in(path, sizeof path, game, name)) return write_failed(path, "the path is too long");
    SDL_snprintf(dir, sizeof dir, "%s%cuser", game, plat_sep);
    if (!SDL_CreateDirectory(dir)) return write_failed(path, plat_error());
    cards_folder(dir, sizeof dir, game); // fits: the card's path did
    if (!SDL_CreateDirectory(dir)) return write_failed(path, plat_error());
    // The card is replaced only by a complete, flushed file (NAME.card.tmp first).
    if (settings_write_whole(path, (const char *)card, CARD_SIZE) != 0) return write_failed(path, plat_error());
    cards_say("cards: %s", plat_shown(path));
    return 0;
}

int cp_new(const char *game, const settings *st, int *row)
{
    char name[CP_NAME];
    cp_unique(name, "Card", game);
    unsigned char card[CARD_SIZE];
    card_starter(card, card_new_number());
    if (cp_write(game, name, card) != 0) return -1;
    int at = row ? *row : 0;
    cp_refresh(game, st, name, &at);
    if (row) *row = at;
    // Open only the card just made, never whichever entry the row fell on.
    if (find_entry(name) != at) return -1;
    return ed_open(game, at);
}

int cp_copy(const char *game, const settings *st, int *row)
{
    if (!row || !cp_selected(*row) || !card_list.cp_has[*row]) return -1;
    char path[PATH_MAX_LEN];
    unsigned char card[CARD_SIZE];
    if (!cards_path_in(path, sizeof path, game, card_list.cp_names[*row]) || cards_load(path, card) != 0) {
        cards_say("cards: cannot copy %s: it cannot be read as a card", plat_shown(path));
        return -1;
    }
    // The number lies outside both checks, so they still hold.
    card_set_number(card, card_new_number());
    char base[40], name[CP_NAME];
    SDL_snprintf(base, sizeof base, "%s copy", card_list.cp_names[*row]);
    cp_unique(name, base, game);
    if (cp_write(game, name, card) != 0) return -1;
    cp_refresh(game, st, name, row);
    return 0;
}

bool cp_rename_check(const char *game, int row, const char *name, char *why, size_t why_size)
{
    why[0] = 0;
    if (!settings_card_name_ok(name)) {
        SDL_strlcpy(why, name[0] ? name_rule_text : "Type a name.", why_size);
        return false;
    }
    // The name becomes a file's: bytes that are no text (from a paste or a
    // broken input method) could stand for another card's file on Windows.
    if (!utf8_text(name)) {
        SDL_strlcpy(why, name_rule_text, why_size);
        return false;
    }
    bool own = cp_selected(row) && !SDL_strcasecmp(name, card_list.cp_names[row]);
    for (int i = 0; i < card_list.cp_n; i++) {
        if (i != row && !SDL_strcasecmp(card_list.cp_names[i], name)) {
            SDL_strlcpy(why, "Another card has that name.", why_size);
            return false;
        }
    }
    // A file the list does not show (beyond the 64 listed) would be replaced
    // by the rename.
    if (!own && file_exists(game, name)) {
        SDL_strlcpy(why, "Another card has that name.", why_size);
        return false;
    }
    return true;
}

static void players_rename(settings *st, const char *from, const char *to)
{
    if (!st) return;
    char *players[2] = {st->card1, st->card2};
    for (char *p : players)
        if (!SDL_strcasecmp(p, from)) SDL_strlcpy(p, to, sizeof st->card1);
}

// A rename that changes only the case goes through a temporary name: Wine
// reports such a rename done yet keeps the old case. That name is one no
// write opens (a write's own temporary name, where names ignore case, is
// this card's too), and a file already there is never replaced: it may be
// the only copy of a card.
static bool rename_card_file(const char *from, const char *to, bool case_only)
{
    if (!case_only) return SDL_RenamePath(from, to);
    char tmp[PATH_MAX_LEN + 16];
    SDL_snprintf(tmp, sizeof tmp, "%s%s", to, CARDS_CASE_TMP + 5);
    // Anything at that name, a link that leads nowhere too, is in the way.
    if (!plat_path_absent(tmp)) return SDL_SetError("%s is in the way", plat_shown(tmp));
    if (!SDL_RenamePath(from, tmp)) return false;
    if (SDL_RenamePath(tmp, to)) return true;
    char err[256];
    SDL_strlcpy(err, plat_error(), sizeof err);
    SDL_RenamePath(tmp, from);
    SDL_SetError("%s", err);
    return false;
}

int cp_rename(const char *game, settings *st, int *row, const char *name, char *why_out, size_t why_size)
{
    why_out[0] = 0;
    if (!row || !cp_selected(*row)) return -1;
    if (!cp_rename_check(game, *row, name, why_out, why_size)) return -1;
    char from[CP_NAME], to[CP_NAME], real[CP_NAME];
    SDL_strlcpy(from, card_list.cp_names[*row], sizeof from);
    SDL_strlcpy(to, name, sizeof to);
    bool has = cards_find(game, from, real);
    if (has || card_list.cp_has[*row]) {
        const char *file = has ? real : from;
        char old_path[PATH_MAX_LEN], new_path[PATH_MAX_LEN], why[256] = "";
        bool fits = cards_path_in(old_path, sizeof old_path, game, file) &&
                    cards_path_in(new_path, sizeof new_path, game, to);
        bool case_only = SDL_strcmp(file, to) && !SDL_strcasecmp(file, to);
        // The record comes first: whenever the launcher ends, the card lines
        // can follow the file.
        bool ok = fits && cards_moves_add(game, file, to) == 0;
        if (ok && !rename_card_file(old_path, new_path, case_only)) {
            ok = false;
            SDL_strlcpy(why, plat_error(), sizeof why);
            cards_moves_undo(game);
        } else if (!ok) {
            SDL_strlcpy(why, fits ? plat_error() : "the path is too long", sizeof why);
        }
        if (!ok) {
            cards_say("cards: cannot rename %s to %s: %s", plat_shown(old_path), plat_shown(new_path), why);
            SDL_snprintf(why_out, why_size, "It cannot be renamed: %s", why);
            return -1;
        }
        cards_say("cards: %s is now %s", plat_shown(old_path), plat_shown(new_path));
    }
    players_rename(st, from, to);
    cp_refresh(game, st, to, row);
    return 0;
}

bool cards_now(SDL_DateTime *dt)
{
    SDL_zerop(dt);
    SDL_Time t;
    if (SDL_GetCurrentTime(&t) && SDL_TimeToDateTime(t, dt, true)) return true;
    SDL_zerop(dt);
    SDL_ClearError();
    return false;
}

// The backup's path in Deleted: the name and the time, then " 2", " 3"...
// while that is taken (two deletes within a second, or a clock that cannot
// be read), since the rename would replace an earlier backup. Answers why
// there is none, or null.
static const char *deleted_path(char *out, size_t size, const char *dir, const char *name, const SDL_DateTime &t)
{
    for (int i = 1; i <= 999; i++) {
        char suffix[8] = "";
        if (i > 1) SDL_snprintf(suffix, sizeof suffix, " %d", i);
        int n = SDL_snprintf(out, size, "%s%c%s %04d-%02d-%02d %02d%02d%02d%s.card", dir, plat_sep, name, t.year,
                             t.month, t.day, t.hour, t.minute, t.second, suffix);
        if (n < 0 || (size_t)n >= size) return "the path is too long";
        // Free only when nothing is there: a link that leads nowhere is the
        // player's, and the rename would replace it.
        if (plat_path_absent(out)) return nullptr;
    }
    return "every backup name of it is taken";
}

int cp_delete(const char *game, settings *st, int *row, const SDL_DateTime *now)
{
    if (!row || !cp_selected(*row)) return -1;
    char name[CP_NAME], real[CP_NAME];
    SDL_strlcpy(name, card_list.cp_names[*row], sizeof name);
    bool has = cards_find(game, name, real);
    if (has || card_list.cp_has[*row]) {
        const char *file = has ? real : name;
        SDL_DateTime t;
        if (now) t = *now;
        else SDL_zero(t);
        char path[PATH_MAX_LEN], dir[PATH_MAX_LEN], dest[PATH_MAX_LEN] = "";
        const char *why = nullptr;
        int n = SDL_snprintf(dir, sizeof dir, "%s%cuser%ccards%cDeleted", game, plat_sep, plat_sep, plat_sep);
        char err[256];
        if (!cards_path_in(path, sizeof path, game, file) || n < 0 || (size_t)n >= sizeof dir)
            why = "the path is too long";
        else
            why = deleted_path(dest, sizeof dest, dir, file, t);
        if (!why && !SDL_CreateDirectory(dir)) why = plat_error();
        // Recorded first, as a rename.
        if (!why && cards_moves_add(game, file, "") != 0) why = plat_error();
        if (!why && !SDL_RenamePath(path, dest)) {
            SDL_strlcpy(err, plat_error(), sizeof err);
            why = err;
            cards_moves_undo(game);
        }
        if (why) {
            cards_say("cards: cannot move %s to %s: %s", plat_shown(path), plat_shown(dest), why);
            return -1;
        }
        cards_say("cards: %s moved to %s", plat_shown(path), plat_shown(dest));
    }
    players_rename(st, name, "");
    cp_refresh(game, st, nullptr, row);
    return 0;
}

int ed_open(const char *game, int row)
{
    if (!cp_selected(row)) return -1;
    int ready = 1;
    char path[PATH_MAX_LEN];
    unsigned char card[CARD_SIZE];
    // The disk decides, not the list: a file there is the card, whatever the
    // list last showed, and one that cannot be read is never replaced.
    char real[CP_NAME];
    bool on_disk = cards_find(game, card_list.cp_names[row], real);
    const char *name = on_disk ? real : card_list.cp_names[row];
    if (on_disk && (!cards_path_in(path, sizeof path, game, name) || cards_load(path, card) != 0)) {
        cards_say("cards: cannot edit %s: it cannot be read as a card", plat_shown(path));
        return -1;
    }
    SDL_strlcpy(card_list.ed_name, name, sizeof card_list.ed_name);
    card_list.ed_without_file = !on_disk;
    if (on_disk) {
        card_view v;
        card_view_of(card, &v);
        if (v.blank) {
            card_starter(card_list.ed_card, v.number);
        } else {
            SDL_memcpy(card_list.ed_card, card, CARD_SIZE);
            ready = 0;
        }
    } else {
        card_starter(card_list.ed_card, card_new_number());
    }
    ced_open(&ed, card_list.ed_card, ready);
    cards_say("card editor: %s%s", card_list.ed_name, ready ? " (made a ready card on Save)" : "");
    return 0;
}

int ed_close(const char *game, const settings *st, int *row, int save)
{
    int rc = 0;
    if (!save) {
        cards_say("card editor: %s %s", card_list.ed_name, "left as it was (Cancel)");
    } else if (card_list.ed_without_file && file_exists(game, card_list.ed_name)) {
        char path[PATH_MAX_LEN];
        cards_path_in(path, sizeof path, game, card_list.ed_name);
        cards_say("cards: cannot write %s: a card file appeared there meanwhile, and it is kept", plat_shown(path));
        rc = -1;
    } else if (ed.ready || ced_changed(&ed)) {
        card_fields_put(card_list.ed_card, &ed.current);
        rc = cp_write(game, card_list.ed_name, card_list.ed_card);
    } else {
        cards_say("card editor: %s %s", card_list.ed_name, "unchanged");
    }
    cp_refresh(game, st, card_list.ed_name, row);
    return rc;
}

bool cp_selected(int row) { return row >= 0 && row < card_list.cp_n; }

bool cp_can_edit(int row)
{
    return cp_selected(row) && ced_editable(&card_list.cp_view[row], cp_file_state(row));
}

bool cp_can_new() { return card_list.cp_n < CP_FILES; }

bool cp_can_copy(int row) { return cp_selected(row) && card_list.cp_has[row] && !card_list.cp_bad[row]; }

int cp_bar_move(const int *bar, int focus, int d, cp_enabled_fn available)
{
    int p = 0;
    for (int i = 0; i < CP_BAR_N; i++)
        if (bar[i] == focus) p = i;
    for (int k = 1; k <= CP_BAR_N; k++) {
        int q = ((p + k * d) % CP_BAR_N + CP_BAR_N) % CP_BAR_N;
        if (available(bar[q])) return bar[q];
    }
    return focus;
}

int cp_focus_fix(const int *bar, int focus, cp_enabled_fn available)
{
    bool on_bar = false;
    for (int i = 0; i < CP_BAR_N; i++)
        if (bar[i] == focus) on_bar = true;
    if (!on_bar) focus = bar[0];
    if (!available(focus)) focus = cp_bar_move(bar, focus, +1, available);
    return focus;
}
