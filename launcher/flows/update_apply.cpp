// Putting a downloaded release in place with a way back: the moves, the record
// that lets a later start finish or undo them, the old launcher's finisher,
// and the start of the new launcher.
#include "launcher/flows/update_apply.h"

#include "launcher/flows/outside.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/updates.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "platform/platform.h"

update_apply_state update_apply;

int move_path(const char *from, const char *to)
{
    for (int i = 0; i < MOVE_TRIES; i++) {
        if (i > 0) {
            if (update_apply.move_pause) update_apply.move_pause(MOVE_PAUSE_MS);
            else SDL_Delay(MOVE_PAUSE_MS);
        }
        if (update_apply.move_rename ? update_apply.move_rename(from, to) : SDL_RenamePath(from, to)) return 1;
    }
    return 0;
}

// An entry is moved to base + name and its old one to the old folder + name:
// a name must stay one plain component of the launcher's own folder, and it
// must not be the update folder that holds the download itself.
static bool entry_name_ok(const char *name)
{
    size_t n = SDL_strlen(name);
    if (n == 0 || n >= APPLY_NAME_LEN) return false;
    if (SDL_strpbrk(name, "/\\:\"")) return false; // the record holds names between quotes, joined by "/"
    for (size_t i = 0; i < n; i++)
        if ((unsigned char)name[i] < 0x20) return false;
    if (SDL_strcmp(name, ".") == 0 || SDL_strcmp(name, "..") == 0) return false;
    // Windows drops trailing dots and spaces, so "update." is "update" there.
    while (n > 0 && (name[n - 1] == '.' || name[n - 1] == ' ')) n--;
    return !(n == 6 && SDL_strncasecmp(name, "update", 6) == 0);
}

SDL_EnumerationResult SDLCALL entry_one(void *list, const char *, const char *entry)
{
    apply_list *l = (apply_list *)list;
    if (l->n >= APPLY_MAX_ENTRIES) {
        SDL_SetError("it has more than %d entries", APPLY_MAX_ENTRIES);
        return SDL_ENUM_FAILURE;
    }
    if (!entry_name_ok(entry)) {
        SDL_SetError("it holds an entry named \"%.40s\" that cannot be put in place", entry);
        return SDL_ENUM_FAILURE;
    }
    SDL_strlcpy(l->names[l->n++], entry, APPLY_NAME_LEN);
    return SDL_ENUM_CONTINUE;
}

static int fail(const char *reason)
{
    SDL_strlcpy(updates.upd_error, reason, sizeof updates.upd_error);
    say("update: %s", updates.upd_error);
    return APPLY_FAILED;
}

static const char RECORD[] = "update/applying.json";

static void record_path(char *out, size_t size, bool tmp)
{
    SDL_snprintf(out, size, "%s%s%s", paths.base, RECORD, tmp ? ".tmp" : "");
}

// The record's names joined by "/": every entry, or (aside) those that had
// an old one here.
static void record_names(const apply_record &r, bool aside, char *out, size_t size)
{
    out[0] = 0;
    for (int i = 0; i < r.list.n; i++) {
        if (aside && !r.aside[i]) continue;
        if (out[0]) SDL_strlcat(out, "/", size);
        SDL_strlcat(out, r.list.names[i], size);
    }
}

// Through a temporary file, flushed, and a rename: the record is whole or
// it is the one before.
static bool record_write(const apply_record &r)
{
    char names[APPLY_MAX_ENTRIES * APPLY_NAME_LEN], aside[APPLY_MAX_ENTRIES * APPLY_NAME_LEN], text[5000];
    char path[PATH_MAX_LEN], tmp[PATH_MAX_LEN];
    record_names(r, false, names, sizeof names);
    record_names(r, true, aside, sizeof aside);
    int len = SDL_snprintf(text, sizeof text,
                           "{\n  \"from\": \"%s\",\n  \"to\": \"%s\",\n  \"old\": \"%s\",\n  \"step\": \"%s\",\n"
                           "  \"entries\": \"%s\",\n  \"aside\": \"%s\"\n}\n",
                           r.from, r.to, r.old_name, r.swap ? "swap" : "moving", names, aside);
    if (len < 0 || (size_t)len >= sizeof text) return SDL_SetError("the record would be too long");
    record_path(path, sizeof path, false);
    record_path(tmp, sizeof tmp, true);
    SDL_IOStream *io = SDL_IOFromFile(tmp, "wb");
    if (!io) return false;
    bool ok = SDL_WriteIO(io, text, (size_t)len) == (size_t)len && SDL_FlushIO(io);
    ok = SDL_CloseIO(io) && ok;
    return ok && SDL_RenamePath(tmp, path);
}

static void record_remove()
{
    char path[PATH_MAX_LEN];
    record_path(path, sizeof path, false);
    SDL_RemovePath(path);
    record_path(path, sizeof path, true);
    SDL_RemovePath(path);
}

bool apply_record_stands()
{
    char path[PATH_MAX_LEN];
    record_path(path, sizeof path, false);
    return path_exists(path);
}

// The index of name among the record's entries, or -1.
static int entry_index(const apply_record &r, const char *name)
{
    for (int i = 0; i < r.list.n; i++)
        if (SDL_strcmp(r.list.names[i], name) == 0) return i;
    return -1;
}

// The record's "aside" names into its flags; false when one is not an entry.
static bool aside_read(apply_record *r, char *names)
{
    SDL_memset(r->aside, 0, sizeof r->aside);
    for (char *p = names; *p;) {
        size_t n = text_span(p, "/");
        char keep = p[n];
        p[n] = 0;
        int i = entry_index(*r, p);
        p[n] = keep;
        if (i < 0) return false;
        r->aside[i] = true;
        p += n;
        if (*p) p++;
    }
    return true;
}

// 1 read, 0 there is none, -1 it is there but not a record of ours.
static int record_read(apply_record *r)
{
    char path[PATH_MAX_LEN];
    record_path(path, sizeof path, false);
    char *text = load_text(path);
    if (!text) return plat_path_absent(path) ? 0 : -1; // there, yet it cannot be read
    char step[16], names[APPLY_MAX_ENTRIES * APPLY_NAME_LEN], aside[APPLY_MAX_ENTRIES * APPLY_NAME_LEN];
    bool ok = json_string_value(text, "from", r->from, sizeof r->from - 1)
           && json_string_value(text, "to", r->to, sizeof r->to - 1)
           && json_string_value(text, "old", r->old_name, sizeof r->old_name - 1)
           && json_string_value(text, "step", step, sizeof step - 1)
           && json_string_value(text, "entries", names, sizeof names - 1);
    r->aside_known = ok && json_string_value(text, "aside", aside, sizeof aside - 1);
    SDL_free(text);
    if (!ok) return -1;
    r->swap = SDL_strcmp(step, "swap") == 0;
    if (!r->swap && SDL_strcmp(step, "moving") != 0) return -1;
    if (SDL_strncmp(r->old_name, "old-", 4) != 0 || SDL_strpbrk(r->old_name, "/\\:")) return -1;
    r->list.n = 0;
    for (char *p = names; *p;) {
        size_t n = text_span(p, "/");
        char name[APPLY_NAME_LEN];
        if (n >= sizeof name) return -1;
        SDL_memcpy(name, p, n);
        name[n] = 0;
        if (entry_one(&r->list, nullptr, name) != SDL_ENUM_CONTINUE) return -1;
        p += n;
        if (*p) p++;
    }
    if (r->aside_known && !aside_read(r, aside)) return -1;
    return r->list.n > 0 ? 1 : -1;
}

static bool is_launcher(const char *name)
{
    return plat_names_any_case ? SDL_strcasecmp(name, plat_self_name) == 0 : SDL_strcmp(name, plat_self_name) == 0;
}

// The index of the launcher among the record's entries, or -1.
static int launcher_entry(const apply_record &r)
{
    for (int i = 0; i < r.list.n; i++)
        if (is_launcher(r.list.names[i])) return i;
    return -1;
}

// An entry's three paths: in the download, in the launcher's folder, aside in
// the old folder. False when one does not fit, since a cut path names some
// other file.
struct entry_paths {
    char from[PATH_MAX_LEN], here[PATH_MAX_LEN], away[PATH_MAX_LEN];
};

static bool paths_of(const apply_record &r, int i, entry_paths *p)
{
    int a = SDL_snprintf(p->from, sizeof p->from, "%supdate/new/%s", paths.base, r.list.names[i]);
    int b = SDL_snprintf(p->here, sizeof p->here, "%s%s", paths.base, r.list.names[i]);
    int c = SDL_snprintf(p->away, sizeof p->away, "%supdate/%s/%s", paths.base, r.old_name, r.list.names[i]);
    return a >= 0 && b >= 0 && c >= 0 && (size_t)SDL_max(a, SDL_max(b, c)) < sizeof p->from;
}

// Moves back whatever of the record's entries moved, last entry first, as
// the folder shows it: an entry no longer in the download moved in, an entry
// in the old folder moved aside (the launcher's is a copy, dropped). A new
// entry leaves only for the old one it replaced, and comes back when that one
// cannot follow, so the folder never lacks an entry that either release has.
// Answers whether every old entry is back; what is not is named in the log.
static bool entries_back(const apply_record &r)
{
    bool all_back = true;
    entry_paths p;
    char old[PATH_MAX_LEN];
    SDL_snprintf(old, sizeof old, "%supdate/%s", paths.base, r.old_name);
    for (int i = r.list.n - 1; i >= 0; i--) {
        if (!paths_of(r, i, &p) || is_launcher(r.list.names[i])) continue; // paths checked before any move
        bool had_old = r.aside_known ? r.aside[i] : path_exists(p.away);
        bool new_in = !path_exists(p.from);
        if (had_old && !path_exists(p.away)) {
            if (!new_in && path_exists(p.here)) continue; // it never moved aside
            say("update: the old %s is missing from %s: the new one stays in its place", r.list.names[i],
                plat_shown(old));
            if (!new_in && !path_exists(p.here)) move_path(p.from, p.here);
            all_back = false;
            continue;
        }
        if (new_in && path_exists(p.here) && !move_path(p.here, p.from)) {
            say("update: could not move %s back", plat_shown(p.here));
            all_back = false;
            continue;
        }
        if (had_old && !move_path(p.away, p.here)) {
            say("update: could not move %s back to %s", plat_shown(p.away), plat_shown(p.here));
            all_back = false;
            if (!path_exists(p.here) && move_path(p.from, p.here))
                say("update: %s stays the new one until the old one can go back", plat_shown(p.here));
        }
    }
    // The launcher's copy is dropped only when nothing else is left to
    // finish: it is the program that puts a new launcher in on Windows.
    int li = launcher_entry(r);
    if (all_back && li >= 0 && paths_of(r, li, &p)) SDL_RemovePath(p.away);
    return all_back;
}

// Moves in every entry but the launcher that is still in the download, its
// old one aside first. Answers whether all of them are in.
static bool entries_forward(const apply_record &r)
{
    bool all_in = true;
    entry_paths p;
    for (int i = 0; i < r.list.n; i++) {
        if (!paths_of(r, i, &p) || is_launcher(r.list.names[i]) || !path_exists(p.from)) continue;
        bool aside = path_exists(p.here) && !path_exists(p.away);
        if (aside && !move_path(p.here, p.away)) {
            say("update: could not move %s aside (%s)", plat_shown(p.here), plat_error());
            all_in = false;
        } else if (!move_path(p.from, p.here)) {
            say("update: could not move %s in (%s)", plat_shown(p.from), plat_error());
            all_in = false;
            // never a folder without the entry: the old one comes back meanwhile
            if (aside && !path_exists(p.here)) move_path(p.away, p.here);
        }
    }
    return all_in;
}

// Everything is in: the record of the finished update for the next start, the
// download's note and folder gone, then this record.
static void finish_files(const apply_record &r)
{
    char path[PATH_MAX_LEN], text[300], old[PATH_MAX_LEN];
    SDL_snprintf(path, sizeof path, "%supdate/applied.json", paths.base);
    int len = SDL_snprintf(text, sizeof text, "{\n  \"from\": \"%s\",\n  \"to\": \"%s\"\n}\n", r.from, r.to);
    if (!SDL_SaveFile(path, text, (size_t)SDL_min(len, (int)sizeof text - 1)))
        say("update: cannot write %s: %s", plat_shown(path), plat_error());
    SDL_snprintf(path, sizeof path, "%supdate/ready.json", paths.base);
    SDL_RemovePath(path);
    SDL_snprintf(path, sizeof path, "%supdate/new", paths.base);
    SDL_RemovePath(path);
    record_remove();
    SDL_snprintf(old, sizeof old, "%supdate/%s", paths.base, r.old_name);
    say("update: %s is in place (the old files are in %s until the next check)", r.to, plat_shown(old));
}

// Names the update in hand: from this release to the downloaded one, its old
// entries going to update/old-<milliseconds now> (written into old).
static void apply_name(char *old, size_t old_size)
{
    SDL_Time now = 0;
    SDL_GetCurrentTime(&now);
    SDL_strlcpy(update_apply.rec.from, paths.rel_version, sizeof update_apply.rec.from);
    SDL_strlcpy(update_apply.rec.to, updates.upd_version, sizeof update_apply.rec.to);
    SDL_snprintf(update_apply.rec.old_name, sizeof update_apply.rec.old_name, "old-%lld",
                 (long long)(now / SDL_NS_PER_MS));
    SDL_snprintf(old, old_size, "%supdate/%s", paths.base, update_apply.rec.old_name);
    update_apply.rec.swap = false;
}

// Lists update/new's entries into the record and checks that every path of
// every entry fits, before anything moves; false with the reason.
static bool apply_list_entries(char *reason, size_t size)
{
    char src[PATH_MAX_LEN];
    SDL_snprintf(src, sizeof src, "%supdate/new", paths.base);
    update_apply.rec.list.n = 0;
    bool walked = SDL_EnumerateDirectory(src, entry_one, &update_apply.rec.list);
    if (!walked || update_apply.rec.list.n == 0) {
        if (walked) SDL_SetError("it is empty");
        SDL_snprintf(reason, size, "%.180s cannot be read: %.100s", plat_shown(src), plat_error());
        return false;
    }
    entry_paths p;
    update_apply.rec.aside_known = true;
    for (int i = 0; i < update_apply.rec.list.n; i++) {
        if (paths_of(update_apply.rec, i, &p)) {
            update_apply.rec.aside[i] = path_exists(p.here);
            continue;
        }
        SDL_snprintf(reason, size, "cannot put %.100s in place: its path would be too long; nothing was changed",
                     update_apply.rec.list.names[i]);
        return false;
    }
    return true;
}

// The last steps before the first move: the old folder made, the record
// written ("moving"); false with the reason, the old folder gone again.
static bool apply_prepare(const char *old, char *reason, size_t size)
{
    if (!SDL_CreateDirectory(old)) {
        SDL_snprintf(reason, size, "cannot make %.180s: %.100s", plat_shown(old), plat_error());
        return false;
    }
    if (!record_write(update_apply.rec)) {
        char path[PATH_MAX_LEN];
        record_path(path, sizeof path, false);
        SDL_snprintf(reason, size, "cannot write %.180s: %.100s", plat_shown(path), plat_error());
        SDL_RemovePath(old);
        return false;
    }
    return true;
}

// Each entry in the record's order: the old one aside, then the new one in.
// The launcher (entry li) only gets its way-back copy here: it goes in last
// by one rename, so that the folder always holds one that starts. Answers the
// index of the entry that failed, or -1.
static int apply_moves(int li)
{
    entry_paths p;
    for (int i = 0; i < update_apply.rec.list.n; i++) {
        paths_of(update_apply.rec, i, &p);
        if (i == li) {
            if (path_exists(p.here) && !plat_copy_program(p.here, p.away)) return i;
            continue;
        }
        if (path_exists(p.here) && !move_path(p.here, p.away)) return i;
        if (!move_path(p.from, p.here)) return i;
    }
    return -1;
}

// The record stays after this run's try: updates wait for a later start to
// finish or undo it, and the Play page says so in the player's words.
static void apply_hold(bool finishing)
{
    char path[PATH_MAX_LEN], old[PATH_MAX_LEN];
    record_path(path, sizeof path, false);
    SDL_snprintf(old, sizeof old, "%supdate/%s", paths.base, update_apply.rec.old_name);
    update_apply.held = true;
    updates.upd = UPD_NONE;
    say("update: %s stays, and no update is checked for, downloaded or put in until a start has %s it (the old "
        "files are in %s)", plat_shown(path), finishing ? "finished" : "undone", plat_shown(old));
    set_status(STATUS_ERROR, "%s",
               finishing ? "The last update is not finished: close other programs, then start the launcher again."
                         : "The last update could not be fully undone: close other programs, then start the launcher "
                           "again.");
}

// After failed_name could not be put in place: moves back what moved, and
// drops the record when all of it went back; the reason says which.
static void apply_undo(const char *failed_name, char *reason, size_t size)
{
    char name[160], err[200];
    SDL_strlcpy(name, failed_name, sizeof name);
    SDL_strlcpy(err, plat_error(), sizeof err);
    say("update: could not put %s in place (%s); moving back what moved", name, err);
    if (entries_back(update_apply.rec)) {
        record_remove();
        SDL_snprintf(reason, size, "could not put %.100s in place (%.120s); nothing was changed", name, err);
    } else {
        // The record stays: the next start moves back what it can.
        apply_hold(false);
        SDL_snprintf(reason, size,
                     "could not put %.100s in place, and not all of the old files went back: they are in "
                     "update%c%s (launcher.log)", name, plat_sep, update_apply.rec.old_name);
    }
}

int apply_update()
{
    char old[PATH_MAX_LEN], reason[600];
    if (update_apply.held || apply_record_stands()) {
        record_path(old, sizeof old, false);
        SDL_snprintf(reason, sizeof reason, "%.180s still stands: the last update is neither finished nor undone",
                     plat_shown(old));
        return fail(reason);
    }
    apply_name(old, sizeof old);
    if (!apply_list_entries(reason, sizeof reason) || !apply_prepare(old, reason, sizeof reason))
        return fail(reason);
    int li = launcher_entry(update_apply.rec);
    int failed = apply_moves(li);
    const char *failed_name = failed >= 0 ? update_apply.rec.list.names[failed] : "";
    if (failed < 0) {
        // Everything but the launcher is in: from here on a start finishes it.
        update_apply.rec.swap = true;
        if (!record_write(update_apply.rec)) failed_name = RECORD;
    }
    if (!failed_name[0] && li >= 0) {
        if (!update_apply.apply_self_swap) {
            say("update: %s goes in once this launcher has ended", plat_self_name);
            return APPLY_PENDING;
        }
        entry_paths p;
        paths_of(update_apply.rec, li, &p);
        if (!move_path(p.from, p.here)) failed_name = update_apply.rec.list.names[li];
    }
    if (!failed_name[0]) {
        finish_files(update_apply.rec);
        return APPLY_DONE;
    }
    apply_undo(failed_name, reason, sizeof reason);
    return fail(reason);
}

// Starts a launcher (argv[0] of args) in the background; false with the
// reason in why.
static bool launch(const arglist &args, char *why, size_t why_size)
{
    SDL_Process *p = spawn(args, SPAWN_ALONE, why, why_size);
    if (p) SDL_DestroyProcess(p); // it goes on without us
    return p != nullptr;
}

// The way-back copy of this launcher, run with "--finish-update" and this
// folder, then "--then" and what the new launcher is to get when it is to start.
static void finisher_args(arglist *args, char *prog, size_t size, const char *const *then, int nthen,
                          bool start_after)
{
    SDL_snprintf(prog, size, "%supdate/%s/%s", paths.base, update_apply.rec.old_name, plat_self_name);
    char folder[BASE_MAX_LEN];
    SDL_strlcpy(folder, paths.base, sizeof folder);
    size_t n = SDL_strlen(folder);
    if (n > 1 && (folder[n - 1] == '/' || folder[n - 1] == '\\')) folder[n - 1] = 0;
    args_clear(args);
    args_add(args, prog);
    args_add(args, "--finish-update");
    args_add(args, folder);
    if (start_after) args_add(args, "--then");
    for (int i = 0; start_after && i < nthen; i++) args_add(args, then[i]);
}

static bool start_finisher_with(const char *const *then, int nthen, bool start_after)
{
    static arglist args; // scratch, static for its size: holds nothing between calls
    char prog[PATH_MAX_LEN], why[256] = "";
    finisher_args(&args, prog, sizeof prog, then, nthen, start_after);
    if (launch(args, why, sizeof why)) {
        say("update: started %s to put the new launcher in place once this one has ended", plat_shown(prog));
        return true;
    }
    say("update: %s did not start (%s): the next start puts the new launcher in place", plat_shown(prog), why);
    return false;
}

// What a launcher started in this one's place is to get: the install folder
// this run was given, --exit, --after-game; answers how many (at most 4).
static int restart_args(const char *out[4], const char *game_arg, bool exit_after)
{
    int n = 0;
    if (game_arg) {
        out[n++] = "--game";
        out[n++] = game_arg;
    }
    if (exit_after) out[n++] = "--exit";
    if (paths.after_game) out[n++] = "--after-game";
    return n;
}

void start_finisher(const char *game_arg, bool exit_after, bool start_after)
{
    const char *then[4];
    start_finisher_with(then, restart_args(then, game_arg, exit_after), start_after);
}

// The finisher's rename over the launcher at the top: it fails while that
// launcher still runs, so it is tried until it has ended.
static bool swap_in(const char *from, const char *to, bool waiting)
{
    int tries = waiting ? FINISH_TRIES / MOVE_TRIES : 1;
    for (int i = 0; i < tries; i++)
        if (move_path(from, to)) return true;
    return false;
}

bool apply_resume(bool finisher, const char *const *args, int nargs)
{
    char path[PATH_MAX_LEN];
    record_path(path, sizeof path, false);
    update_apply.held = false;
    int got = record_read(&update_apply.rec);
    if (got == 0) return false;
    if (got < 0) {
        // Its way back cannot be known: an update over it could lose it.
        update_apply.held = true;
        updates.upd = UPD_NONE;
        say("update: %s cannot be read as a record of an update being put in place: it is left as it is, and no "
            "update is checked for, downloaded or put in while it stands", plat_shown(path));
        set_status(STATUS_ERROR, "%s",
                   "The last update was left half done and its record cannot be read, so updates wait "
                   "(launcher.log says why).");
        return false;
    }
    if (!update_apply.rec.swap) {
        say("update: putting %s in place was interrupted before everything had moved in: undoing it",
            update_apply.rec.to);
        if (!entries_back(update_apply.rec)) {
            say("update: not all of %s went back (see above): the next start tries again", update_apply.rec.from);
            apply_hold(false);
            return false;
        }
        record_remove();
        say("update: undone: this folder holds %s again", update_apply.rec.from);
        return false;
    }
    if (finisher) say("update: putting the launcher of %s in place once the old one has ended", update_apply.rec.to);
    else
        say("update: putting %s in place was interrupted after everything had moved in: finishing it",
            update_apply.rec.to);
    if (!entries_forward(update_apply.rec)) {
        say("update: not all of %s moved in (see above): the next start tries again", update_apply.rec.to);
        apply_hold(true);
        return false;
    }
    int li = launcher_entry(update_apply.rec);
    entry_paths p;
    if (li < 0 || !paths_of(update_apply.rec, li, &p) || !path_exists(p.from)) {
        finish_files(update_apply.rec); // the new launcher is in: it is this one
        return false;
    }
    if (!finisher && !update_apply.apply_self_swap) {
        if (start_finisher_with(args, nargs, true)) return true;
        // Never a launcher that only ends: this start goes on as it is.
        say("update: this start goes on with the launcher of %s", update_apply.rec.from);
        return false;
    }
    if (!swap_in(p.from, p.here, finisher)) {
        say("update: could not put the new launcher in place (%s): the next start tries again", plat_error());
        apply_hold(true);
        return false;
    }
    finish_files(update_apply.rec);
    if (finisher) return false;
    // This run is the old program: the new one takes over with the same
    // arguments.
    start_new_launcher(args, nargs);
    return true;
}

void start_new_launcher(const char *const *args, int nargs)
{
    // Only the release's own program under its fixed name, never a name taken
    // from the download.
    char prog[PATH_MAX_LEN];
    SDL_snprintf(prog, sizeof prog, "%s%s", paths.base, plat_self_name);
    static arglist a; // scratch, static for its size: holds nothing between calls
    args_clear(&a);
    args_add(&a, prog);
    for (int i = 0; i < nargs; i++) args_add(&a, args[i]);
    char why[256] = "";
    if (launch(a, why, sizeof why)) say("update: started the new launcher");
    else say("update: the new launcher did not start (%s): start it again yourself", why);
}

void restart_launcher(const char *game_arg, bool exit_after)
{
    const char *args[4];
    start_new_launcher(args, restart_args(args, game_arg, exit_after));
}
