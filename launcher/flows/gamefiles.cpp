// The set and the install folder: what counts as a set, the search in the usual
// places, the install folder's choice and note, and the folder dialogs.
#include "launcher/flows/gamefiles.h"

#include "gpu/renderer.h"
#include "launcher/flows/build.h"
#include "launcher/flows/outcome.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/base/startup.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <SDL3/SDL.h>

gamefiles_state gamefiles;

int set_missing(const char *folder)
{
    char p[PATH_MAX_LEN + 32];
    SDL_snprintf(p, sizeof p, "%s/corvaset.zip", folder);
    if (!path_exists(p)) return SET_NO_ZIP;
    SDL_snprintf(p, sizeof p, "%s/corvadisc.chd", folder);
    if (path_exists(p)) return SET_HELD;
    SDL_snprintf(p, sizeof p, "%s/corvaset/corvadisc.chd", folder);
    return path_exists(p) ? SET_HELD : SET_NO_DISC;
}

bool is_set(const char *folder) { return set_missing(folder) == SET_HELD; }

bool found_set_offered() { return !paths.set_path[0] && gamefiles.found_path[0]; }

static void set_look(Uint64 now)
{
    SDL_strlcpy(gamefiles.set_looked, paths.set_path, sizeof gamefiles.set_looked);
    gamefiles.set_holds = paths.set_path[0] && is_set(paths.set_path);
    gamefiles.set_looked_at = now;
}

bool set_chosen_ok()
{
    if (!paths.set_path[0]) return false;
    if (SDL_strcmp(gamefiles.set_looked, paths.set_path) != 0) set_look(SDL_GetTicks());
    return gamefiles.set_holds;
}

bool look_due(Uint64 looked_at, Uint64 now) { return now < looked_at || now - looked_at >= 1000; }

void set_look_due(Uint64 now)
{
    if (paths.set_path[0] && look_due(gamefiles.set_looked_at, now)) set_look(now);
}

bool found_set(const char *folder)
{
    if (!is_set(folder)) return false;
    plat_normalise_path(folder, gamefiles.found_path, sizeof gamefiles.found_path);
    say("found a set in %s: offered on the Game files page", plat_shown(gamefiles.found_path));
    return true;
}

// One walk of the search: a pattern below each entry ("." the entry itself;
// "A/*/B" means B below every folder in A) and whether a set was found.
struct scan_state {
    const char *pattern;
    bool found;
};

static SDL_EnumerationResult SDLCALL scan_one(void *userdata, const char *folder, const char *entry)
{
    scan_state *st = (scan_state *)userdata;
    char dir[PATH_MAX_LEN];
    if (!path_join(dir, sizeof dir, folder, entry)) return SDL_ENUM_CONTINUE;
    const char *star = SDL_strstr(st->pattern, "*/");
    if (star) {
        char before[PATH_MAX_LEN], sub[PATH_MAX_LEN];
        SDL_snprintf(before, sizeof before, "%.*s", (int)(star - st->pattern), st->pattern);
        if (!path_join(sub, sizeof sub, dir, before)) return SDL_ENUM_CONTINUE;
        scan_state inner = {star + 2, false};
        SDL_EnumerateDirectory(sub, scan_one, &inner);
        st->found = inner.found;
    } else if (!st->pattern[0] || SDL_strcmp(st->pattern, ".") == 0) {
        st->found = found_set(dir);
    } else {
        char cand[PATH_MAX_LEN];
        if (!path_join(cand, sizeof cand, dir, st->pattern)) return SDL_ENUM_CONTINUE;
        st->found = found_set(cand);
    }
    return st->found ? SDL_ENUM_SUCCESS : SDL_ENUM_CONTINUE;
}

static bool walk_for_set(const char *folder, const char *pattern)
{
    scan_state st = {pattern, false};
    SDL_EnumerateDirectory(folder, scan_one, &st);
    return st.found;
}

// Below each home folder, in this order; each is one full walk of the homes.
static constexpr const char *HOME_PLACES[] = {
    "Emulation/roms/arcade", "Emulation/roms/naomi2", "Emulation/roms/naomi", "Emulation/roms/mame",
    "Emulation/roms/mame/roms", "Games/naomi2", "Games", "roms", "ROMs", "roms/naomi2", "Downloads",
    "Downloads/*/", "Games/*/", "Desktop",
};
// Below each removable volume, and one level deeper for a user's folder of volumes.
static constexpr const char *MEDIA_PLACES[] = {
    "Emulation/roms/arcade", "Emulation/roms/naomi2", "roms",
    "*/Emulation/roms/arcade", "*/Emulation/roms/naomi2", "*/roms",
};
static constexpr const char *PROFILE_PLACES[] = {"Downloads", "Documents", "Desktop", "Games"};

void search_set_in(const char *home_root, const char *media_root, const char *userprofile)
{
    char dir[PATH_MAX_LEN];
    if (found_set(paths.base)) return;
    SDL_snprintf(dir, sizeof dir, "%sset", paths.base);
    if (found_set(dir)) return;
    if (home_root && is_dir(home_root))
        for (const char *p : HOME_PLACES)
            if (walk_for_set(home_root, p)) return;
    if (media_root && is_dir(media_root))
        for (const char *p : MEDIA_PLACES)
            if (walk_for_set(media_root, p)) return;
    if (userprofile) {
        for (const char *name : PROFILE_PLACES) {
            int len = SDL_snprintf(dir, sizeof dir, "%s%c%s", userprofile, plat_sep, name);
            if (len < 0 || (size_t)len >= sizeof dir) break;
            if (found_set(dir) || walk_for_set(dir, ".")) return;
        }
    }
    say("no set found by itself: choose its folder");
}

void search_set()
{
    search_set_in(plat_home_root, plat_media_root, SDL_getenv("USERPROFILE"));
}

// What an install folder may hold without counting as the user's other files:
// the builder's own entries, then the game's.
static constexpr const char *KNOWN_ENTRIES[] = {
    "build", "data", "user", "build.log", "build.json", "build.json.part", "READ ME.txt", "Font license.txt",
    "corva.exe", "corva", "SDL3.dll", "corva.log", "vkd3d-proton.cache", "vkd3d-proton.cache.write",
    "corva.dxvk-cache", "steam-art",
};

bool known_entry(const char *name)
{
    for (const char *k : KNOWN_ENTRIES)
        if (SDL_strcasecmp(name, k) == 0) return true;
    return false;
}

SDL_EnumerationResult SDLCALL look_one(void *count, const char *, const char *entry)
{
    folder_count *c = (folder_count *)count;
    c->entries++;
    if (!known_entry(entry) && c->others++ == 0) SDL_strlcpy(c->first_other, entry, sizeof c->first_other);
    return SDL_ENUM_CONTINUE;
}

bool count_folder(const char *folder, folder_count *c)
{
    SDL_zerop(c);
    return SDL_EnumerateDirectory(folder, look_one, c);
}

static void note(const char *text, bool bad)
{
    SDL_strlcpy(gamefiles.game_note, text, sizeof gamefiles.game_note);
    gamefiles.game_note_bad = bad;
}

void choose_game_dir(const char *folder)
{
    char dir[PATH_MAX_LEN], choice[PATH_MAX_LEN];
    size_t n = SDL_strlen(folder);
    // One trailing separator goes, but not a root's own ("/", "C:\\"): without
    // it there would be no folder at all, or the drive's current one.
    bool root = n == 1 || (n == 3 && folder[1] == ':');
    if (n > 0 && !root && (folder[n - 1] == '/' || folder[n - 1] == '\\')) n--;
    if (n == 0) {
        note("Not changed: no folder was given. Choose one.", true);
        say("install folder: not changed: no folder was given");
        return;
    }
    // Room for the subfolder too: a cut path would be some other folder.
    if (n + sizeof "/Corvane" > sizeof dir) {
        note("Not changed: the path of the folder you chose is too long. Choose a shorter one.", true);
        say("install folder: not changed: the path is too long (%d characters)", (int)n);
        return;
    }
    SDL_snprintf(dir, sizeof dir, "%.*s", (int)n, folder);
    if (path_exists(dir)) {
        folder_count c;
        if (count_folder(dir, &c) && c.others == 0) {
            SDL_strlcpy(choice, dir, sizeof choice);
            note("", false);
        } else {
            char sep[2] = {dir[n - 1] == '/' || dir[n - 1] == '\\' ? '\0' : plat_sep, '\0'}; // a root has its own
            SDL_snprintf(choice, sizeof choice, "%s%sCorvane", dir, sep);
            if (path_exists(choice)) {
                folder_count sub;
                bool walked = count_folder(choice, &sub);
                if (!walked || sub.others > 0) {
                    note("Not changed: the folder you chose has other files in it, and so has its \"Corvane\" "
                         "folder. Choose an empty folder.", true);
                    say("install folder: not changed: %s has other files in it (%s)", plat_shown(choice),
                        walked ? sub.first_other : plat_error());
                    return;
                }
            }
            note("The folder you chose has other files in it, so the game goes in a folder of its own there.", false);
        }
    } else {
        SDL_strlcpy(choice, dir, sizeof choice);
        note("", false);
    }
    if (SDL_strcmp(choice, paths.game) == 0) return;

    // Saves left behind in the folder being left go along with the next build.
    if (build.saves_from[0] && SDL_strcmp(build.saves_from, choice) == 0) build.saves_from[0] = 0;
    if (!build.saves_from[0]) {
        char user[PATH_MAX_LEN + 8];
        SDL_snprintf(user, sizeof user, "%s/user", paths.game);
        folder_count uc;
        if (count_folder(user, &uc) && uc.entries > 0)
            SDL_strlcpy(build.saves_from, paths.game, sizeof build.saves_from);
    }

    SDL_strlcpy(paths.game, choice, sizeof paths.game);
    SDL_SaveFile(paths.game_file, paths.game, SDL_strlen(paths.game));
    say("install folder: %s (chosen)", plat_shown(paths.game));
    load_install();
    settings s;
    install_settings(&s);
    if (renderer_follow(&s, "another install folder") != 0) outcome_renderer_lost();
}

void nearest_folder(const char *path, char *out, size_t size)
{
    SDL_strlcpy(out, path, size);
    while (out[0] && !is_dir(out)) {
        char *cut = nullptr;
        for (char *p = out; *p; p++)
            if (*p == '/' || *p == '\\') cut = p;
        if (!cut) {
            out[0] = 0;
            break;
        }
        *cut = 0;
    }
}

// On Windows the dialog belongs to the launcher's window, which holds it
// above and waits for it. Wine's "Browse for Folder" stays black over a
// parent window, and draws on its own: under Wine (and Proton) it has none.
// The launcher then stays usable meanwhile, so a second dialog is not opened
// over the first.
static void open_dialog(SDL_DialogFileCallback done, const char *start)
{
    if (!SDL_CompareAndSwapAtomicInt(&gamefiles.dialog_open, 0, 1)) {
        say("folder dialog: one is open already");
        return;
    }
    bool wine = plat_wine(nullptr, 0, nullptr, 0);
    if (wine) say("folder dialog: a window of its own (under Wine one over the launcher's stays black)");
    SDL_ShowOpenFolderDialog(done, nullptr, wine ? nullptr : startup.win, start, false);
}

void open_set_dialog()
{
    char *start = gamefiles.set_dialog_start;
    SDL_strlcpy(start, paths.set_path, sizeof gamefiles.set_dialog_start);
    open_dialog(on_folder, start[0] ? start : nullptr);
}

void open_install_dialog()
{
    char *start = gamefiles.game_dialog_start;
    nearest_folder(paths.game, start, sizeof gamefiles.game_dialog_start);
    open_dialog(on_game_folder, start[0] ? start : nullptr);
}

// May run on another thread: only the buffer, the flags and one event.
static void hand_over(const char *const *filelist, char *path, SDL_AtomicInt *flag)
{
    SDL_SetAtomicInt(&gamefiles.dialog_open, 0);
    if (!filelist || !filelist[0]) return; // an error, or the user cancelled
    SDL_strlcpy(path, filelist[0], PATH_MAX_LEN);
    SDL_SetAtomicInt(flag, 1);
    SDL_Event e;
    SDL_zero(e);
    e.type = startup.wake_event;
    SDL_PushEvent(&e);
}

void SDLCALL on_folder(void *, const char *const *filelist, int)
{
    hand_over(filelist, gamefiles.picked_path, &gamefiles.picked);
}

void SDLCALL on_game_folder(void *, const char *const *filelist, int)
{
    hand_over(filelist, gamefiles.picked_game_path, &gamefiles.picked_game);
}

void take_set_folder(const char *folder)
{
    plat_normalise_path(folder, paths.set_path, sizeof paths.set_path);
    SDL_SaveFile(paths.set_file, paths.set_path, SDL_strlen(paths.set_path));
    say("set: %s", plat_shown(paths.set_path));
    set_look(SDL_GetTicks());
    outcome_set_taken(gamefiles.set_holds);
}

void use_found_set()
{
    SDL_strlcpy(paths.set_path, gamefiles.found_path, sizeof paths.set_path);
    SDL_SaveFile(paths.set_file, paths.set_path, SDL_strlen(paths.set_path));
    say("set: %s (the one found, chosen)", plat_shown(paths.set_path));
    set_look(SDL_GetTicks());
    outcome_page(PAGE_BUILD);
}
