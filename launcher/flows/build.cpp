// Building the game: the builder's full and update builds in the work slot
// (their rows: the progress lines and the end), and the user's saves copied
// over to a new install folder before its first build.
#include "launcher/flows/build.h"

#include "launcher/flows/outcome.h"
#include "launcher/flows/outside.h"
#include "launcher/flows/proc.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>

build_state build;

static SDL_EnumerationResult SDLCALL count_one(void *userdata, const char *, const char *)
{
    (*(int *)userdata)++;
    return SDL_ENUM_SUCCESS; // one is enough
}

static bool has_entries(const char *folder)
{
    int n = 0;
    SDL_EnumerateDirectory(folder, count_one, &n);
    return n > 0;
}

struct copy_walk {
    const char *src; // without a trailing separator
    const char *dst;
    const char *top_dst; // where the whole copy goes
    bool failed;
};

static bool is_sep(char c) { return c == '/' || c == '\\'; }

// Whether path is folder or lies inside it, with either separator and without
// regard to case (as Windows names them); runs of separators count as one.
static bool inside(const char *path, const char *folder)
{
    if (!folder[0]) return false;
    const char *p = path, *f = folder;
    while (*f) {
        if (is_sep(*f) && is_sep(*p)) {
            while (is_sep(*f)) f++;
            while (is_sep(*p)) p++;
            continue;
        }
        if (SDL_tolower((unsigned char)*f) != SDL_tolower((unsigned char)*p)) return false;
        f++;
        p++;
    }
    return !*p || is_sep(*p) || is_sep(f[-1]);
}

static bool copy_tree(copy_walk *parent, const char *src, const char *dst);

static SDL_EnumerationResult SDLCALL copy_one(void *userdata, const char *, const char *name)
{
    copy_walk *w = (copy_walk *)userdata;
    char from[PATH_MAX_LEN], to[PATH_MAX_LEN];
    if (!path_join(from, sizeof from, w->src, name) || !path_join(to, sizeof to, w->dst, name)) {
        say("saves: cannot copy %s%c%s: the path is too long", plat_shown(w->src), plat_sep, name);
        w->failed = true;
        return SDL_ENUM_CONTINUE;
    }
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(from, &info)) {
        w->failed = true;
    } else if (info.type != SDL_PATHTYPE_DIRECTORY) {
        if (!SDL_CopyFile(from, to)) {
            say("saves: cannot copy %s: %s", plat_shown(from), plat_error());
            w->failed = true;
        }
    } else if (inside(w->top_dst, from)) {
        // The new install folder lies in the old one's user folder: copying
        // this folder would copy the copy again, without end.
        say("saves: %s is left out: the new install folder is inside it", plat_shown(from));
    } else {
        if (!is_dir(to) && !SDL_CreateDirectory(to)) {
            say("saves: cannot make %s: %s", plat_shown(to), plat_error());
            w->failed = true;
        } else if (!copy_tree(w, from, to)) {
            w->failed = true;
        }
    }
    return SDL_ENUM_CONTINUE; // a failure never stops the walk
}

// Copies the folder's contents; true when the walk and every copy worked.
static bool copy_tree(copy_walk *parent, const char *src, const char *dst)
{
    copy_walk w = {src, dst, parent ? parent->top_dst : dst, false};
    bool walked = SDL_EnumerateDirectory(src, copy_one, &w);
    return walked && !w.failed;
}

void copy_saves(const char *from, const char *to)
{
    char src[PATH_MAX_LEN], dst[PATH_MAX_LEN];
    if (!path_join(src, sizeof src, from, "user") || !path_join(dst, sizeof dst, to, "user")) {
        say("saves: cannot copy %s%cuser to %s%cuser: the path is too long", plat_shown(from), plat_sep,
            plat_shown(to), plat_sep);
        say("saves: not all of %s%cuser could be copied (the old ones are still there)", plat_shown(from), plat_sep);
        return;
    }
    if (is_dir(dst) && has_entries(dst)) {
        say("saves: %s has its own already; those in %s stay where they are", plat_shown(dst), plat_shown(src));
        return;
    }
    bool ok = true;
    if (!is_dir(to)) SDL_CreateDirectory(to);
    if (!is_dir(dst) && !SDL_CreateDirectory(dst)) {
        say("saves: cannot make %s: %s", plat_shown(dst), plat_error());
        ok = false;
    } else {
        ok = copy_tree(nullptr, src, dst);
    }
    if (ok) say("saves: copied your saves and settings from %s", plat_shown(src));
    else say("saves: not all of %s could be copied (the old ones are still there)", plat_shown(src));
}

// "@stage N M text" and "@pct N": the builder's progress, never logged.
static void progress_line(const char *line)
{
    int n, m, pos = 0;
    if (SDL_sscanf(line, "@stage %d %d %n", &n, &m, &pos) == 2 && pos > 0) {
        procs.stage_n = n;
        procs.stage_of = m;
        procs.stage_pct = -1;
        SDL_strlcpy(procs.stage_text, line + pos, sizeof procs.stage_text);
    } else if (SDL_sscanf(line, "@pct %d", &n) == 1) {
        procs.stage_pct = n;
    }
}

static void build_line(const char *line)
{
    if (line[0] == '@') progress_line(line);
    else work_line(line);
}

static void build_end(int kind, int code)
{
    if (code == 0) {
        say("the game is built");
        set_status(STATUS_DONE, "%s", kind == PROC_BUILD ? "Built." : "Updated.");
        outcome_page(PAGE_PLAY);
        return;
    }
    procs.cancelled = code == BUILDER_CANCELLED || procs.work.cancel_at != 0;
    if (procs.cancelled) say("cancelled");
    else say("the build stopped (exit code %d)", code);
    outcome_page(PAGE_FAIL);
}

static const child_kind BUILD_KINDS[] = {
    {PROC_BUILD, SPAWN_READ_WRITE, LINE_MAX_BYTES, 0, nullptr, true, WORK_CANCEL_SAID, build_line, build_end},
    {PROC_UPDATE, SPAWN_READ_WRITE, LINE_MAX_BYTES, 0, nullptr, true, WORK_CANCEL_SAID, build_line, build_end},
};

const child_kind *build_kind(bool update) { return &BUILD_KINDS[update ? 1 : 0]; }

void do_build(bool update)
{
    // The builder makes its output folder where it is told: told nothing, it
    // would build nowhere and still say it built.
    if (!paths.game[0]) {
        log_ring_clear();
        say("build: not started: no install folder is set");
        procs.cancelled = false;
        SDL_strlcpy(procs.error_line, "No install folder is set: choose one on the Build page (Change\xE2\x80\xA6).",
                    sizeof procs.error_line);
        outcome_page(PAGE_FAIL);
        return;
    }
    arglist args;
    if (update) builder_update_args(&args, paths.game);
    else builder_full_args(&args, paths.set_path, paths.game, build.target_linux ? "linux" : "windows");
    if (!update && build.saves_from[0]) {
        copy_saves(build.saves_from, paths.game);
        build.saves_from[0] = 0;
    }
    log_ring_clear();
    procs.error_line[0] = 0;
    procs.stage_n = procs.stage_of = 0;
    procs.stage_pct = -1;
    SDL_strlcpy(procs.stage_text, "Starting", sizeof procs.stage_text);
    procs.cancelled = false;
    procs.status_kind = STATUS_NONE;
    if (start(build_kind(update), args) == 0) {
        outcome_page(PAGE_WORK);
    } else {
        outcome_page(PAGE_FAIL);
    }
}
