#include "launcher/flows/update_apply.h"

#include "launcher/flows/outside.h"
#include "launcher/flows/updates.h"
#include "launcher/log.h"
#include "launcher/paths.h"
#include "platform/platform.h"

static bool sdl_rename(const char *from, const char *to) { return SDL_RenamePath(from, to); }
static void sdl_pause(Uint32 ms) { SDL_Delay(ms); }

bool (*move_rename)(const char *from, const char *to) = sdl_rename;
void (*move_pause)(Uint32 ms) = sdl_pause;

int move_path(const char *from, const char *to)
{
    for (int i = 0; i < MOVE_TRIES; i++) {
        if (i > 0) move_pause(MOVE_PAUSE_MS);
        if (move_rename(from, to)) return 1;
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
    if (SDL_strpbrk(name, "/\\:")) return false;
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
    SDL_strlcpy(upd_error, reason, sizeof upd_error);
    say("update: %s", upd_error);
    return -1;
}

int apply_update()
{
    char src[PATH_MAX_LEN], old[PATH_MAX_LEN], old_name[40], reason[600];
    SDL_snprintf(src, sizeof src, "%supdate/new", base);
    SDL_Time now = 0;
    SDL_GetCurrentTime(&now);
    SDL_snprintf(old_name, sizeof old_name, "old-%lld", (long long)(now / SDL_NS_PER_MS));
    SDL_snprintf(old, sizeof old, "%supdate/%s", base, old_name);

    static apply_list list;
    list.n = 0;
    bool walked = SDL_EnumerateDirectory(src, entry_one, &list);
    if (!walked || list.n == 0) {
        if (walked) SDL_SetError("it is empty");
        SDL_snprintf(reason, sizeof reason, "%.180s cannot be read: %.100s", plat_shown(src), plat_error());
        return fail(reason);
    }
    // An entry's three paths; false when one does not fit, since a cut path
    // names some other file.
    char from[PATH_MAX_LEN], here[PATH_MAX_LEN], away[PATH_MAX_LEN];
    auto paths = [&](int i) {
        int a = SDL_snprintf(from, sizeof from, "%s/%s", src, list.names[i]);
        int b = SDL_snprintf(here, sizeof here, "%s%s", base, list.names[i]);
        int c = SDL_snprintf(away, sizeof away, "%s/%s", old, list.names[i]);
        return a >= 0 && b >= 0 && c >= 0 && (size_t)SDL_max(a, SDL_max(b, c)) < sizeof from;
    };
    for (int i = 0; i < list.n; i++) {
        if (paths(i)) continue;
        SDL_snprintf(reason, sizeof reason, "cannot put %.100s in place: its path would be too long; nothing was "
                     "changed", list.names[i]);
        return fail(reason);
    }
    if (!SDL_CreateDirectory(old)) {
        SDL_snprintf(reason, sizeof reason, "cannot make %.180s: %.100s", plat_shown(old), plat_error());
        return fail(reason);
    }

    // Each entry: the old one aside, then the new one in; what moved is
    // remembered so that a failure can put every earlier step back.
    bool aside[APPLY_MAX_ENTRIES] = {}, moved_in[APPLY_MAX_ENTRIES] = {};
    int failed = -1;
    char err[200] = "";
    for (int i = 0; i < list.n && failed < 0; i++) {
        paths(i);
        if (path_exists(here)) {
            if (!move_path(here, away)) {
                failed = i;
                break;
            }
            aside[i] = true;
        }
        if (!move_path(from, here)) {
            failed = i;
            break;
        }
        moved_in[i] = true;
    }

    if (failed < 0) {
        char path[PATH_MAX_LEN], text[300];
        SDL_snprintf(path, sizeof path, "%supdate/applied.json", base);
        int len = SDL_snprintf(text, sizeof text, "{\n  \"from\": \"%s\",\n  \"to\": \"%s\"\n}\n", rel_version,
                               upd_version);
        if (!SDL_SaveFile(path, text, (size_t)SDL_min(len, (int)sizeof text - 1)))
            say("update: cannot write %s: %s", plat_shown(path), plat_error());
        SDL_snprintf(path, sizeof path, "%supdate/ready.json", base);
        SDL_RemovePath(path);
        SDL_RemovePath(src);
        say("update: %s is in place (the old files are in %s until the next check)", upd_version, plat_shown(old));
        return 0;
    }

    char name[160];
    SDL_strlcpy(name, list.names[failed], sizeof name);
    SDL_strlcpy(err, plat_error(), sizeof err);
    say("update: could not put %s in place (%s); moving back what moved", name, err);
    bool all_back = true;
    for (int i = failed; i >= 0; i--) {
        paths(i);
        if (moved_in[i] && !move_path(here, from)) {
            say("update: could not move %s back", plat_shown(here));
            all_back = false;
        }
        if (aside[i] && !move_path(away, here)) {
            say("update: could not move %s back to %s", plat_shown(away), plat_shown(here));
            all_back = false;
        }
    }
    if (all_back)
        SDL_snprintf(reason, sizeof reason, "could not put %.100s in place (%.120s); nothing was changed", name, err);
    else
        SDL_snprintf(reason, sizeof reason,
                     "could not put %.100s in place, and not all of the old files went back: they are in "
                     "update%c%s (launcher.log)", name, plat_sep, old_name);
    return fail(reason);
}

void restart_launcher(const char *game_arg, bool exit_after)
{
    // Only the release's own program under its fixed name, never a name taken
    // from the download.
    char prog[PATH_MAX_LEN];
    SDL_snprintf(prog, sizeof prog, "%s%s", base, plat_self_name);
    arglist args;
    args_clear(&args);
    args_add(&args, prog);
    if (game_arg) {
        args_add(&args, "--game");
        args_add(&args, game_arg);
    }
    if (exit_after) args_add(&args, "--exit");
    if (after_game) args_add(&args, "--after-game");
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, (void *)args.argv);
    SDL_SetBooleanProperty(props, SDL_PROP_PROCESS_CREATE_BACKGROUND_BOOLEAN, true);
    SDL_Process *p = SDL_CreateProcessWithProperties(props);
    char why[256] = "";
    if (!p) plat_start_error(prog, why, sizeof why);
    SDL_DestroyProperties(props);
    if (p) {
        SDL_DestroyProcess(p); // it goes on without us
        say("update: started the new launcher");
    } else {
        say("update: the new launcher did not start (%s): start it again yourself", why);
    }
}
