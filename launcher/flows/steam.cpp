// Add to Steam: the Steam tool's dry run, the game making Steam's pictures when
// they are missing or old, and the tool's real run, one child at a time; each
// is a row of the work slot (how its lines are read, what its end does).
#include "launcher/flows/steam.h"

#include "launcher/flows/outcome.h"
#include "launcher/flows/outside.h"
#include "launcher/flows/proc.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>

#include <initializer_list>

steam_state steam;

static const char *const ADDING = "Adding it to Steam\xE2\x80\xA6";
enum { ART_LIMIT_MS = 300000 }; // the picture run is ended after 5 minutes
static const char *const PICTURES[] = {"capsule.png", "wide.png", "hero.png", "icon.png"};

void art_dir(char *out, size_t size)
{
    SDL_snprintf(out, size, "%s%csteam-art", paths.game, plat_sep);
}

bool art_fresh()
{
    char prog[PATH_MAX_LEN], dir[PATH_NAME_LEN], path[PATH_NAME2_LEN];
    game_program(prog, sizeof prog);
    SDL_PathInfo exe;
    if (!SDL_GetPathInfo(prog, &exe)) return false;
    art_dir(dir, sizeof dir);
    for (const char *name : PICTURES) {
        SDL_snprintf(path, sizeof path, "%s%c%s", dir, plat_sep, name);
        SDL_PathInfo pic;
        if (!SDL_GetPathInfo(path, &pic) || pic.type != SDL_PATHTYPE_FILE || pic.modify_time < exe.modify_time)
            return false;
    }
    return true;
}

// python -I <the Steam tool> add <the launcher>
static void tool_args(arglist *a)
{
    char tool[ARG_LEN];
    builder_tool("steam_shortcut.py", tool, sizeof tool);
    args_clear(a);
    for (const char *s : {(const char *)paths.python, "-I", (const char *)tool, "add", (const char *)paths.self_exe})
        args_add(a, s);
}

// The game's own bracketed log lines are noise here, but for its pictures
// and its failures.
static void art_line(const char *line)
{
    if (line[0] == '[' && !SDL_strstr(line, "art: ") && !SDL_strstr(line, "failed")) return;
    work_line(line);
}

// Each line of the real run is the status: the tool's latest message.
static void add_line(const char *line)
{
    SDL_strlcpy(procs.status_text, line, sizeof procs.status_text);
    if (line_starts(line, "compat tool ")) steam.steam_proton = true;
    work_line(line);
}

static void steam_end(int kind, int code);

static const child_kind STEAM_KINDS[] = {
    {PROC_STEAM_CHECK, SPAWN_READ, LINE_MAX_BYTES, 0, nullptr, true, WORK_CANCEL_SAID, work_line, steam_end},
    {PROC_ART, SPAWN_READ, LINE_MAX_BYTES, ART_LIMIT_MS, "Steam's pictures: the game did not finish in 5 minutes: ended",
     true, WORK_CANCEL_SAID, art_line, steam_end},
    {PROC_STEAM_ADD, SPAWN_READ, LINE_MAX_BYTES, 0, nullptr, true, WORK_CANCEL_SAID, add_line, steam_end},
};

const child_kind *steam_kind(int step)
{
    for (const child_kind &k : STEAM_KINDS)
        if (k.kind == step) return &k;
    return nullptr;
}

void steam_step(int step)
{
    procs.status_kind = STATUS_WORKING;
    procs.error_line[0] = 0; // each step's failure is its own
    arglist args;
    char dir[PATH_NAME_LEN];
    art_dir(dir, sizeof dir);
    if (step == PROC_STEAM_CHECK || step == PROC_STEAM_ADD) {
        set_status(STATUS_WORKING, "%s", ADDING);
        tool_args(&args);
        if (step == PROC_STEAM_CHECK) {
            args_add(&args, "--dry-run");
        } else if (steam.art_made) {
            args_add(&args, "--art");
            args_add(&args, dir);
        }
        if (start(steam_kind(step), args) != 0) set_status(STATUS_ERROR, "%s", procs.error_line);
        return;
    }
    SDL_CreateDirectory(dir);
    set_status(STATUS_WORKING, "Making Steam's pictures from your build (about half a minute)\xE2\x80\xA6");
    char prog[PATH_MAX_LEN], log_file[PATH_NAME2_LEN];
    game_program(prog, sizeof prog);
    SDL_snprintf(log_file, sizeof log_file, "%s%cart.log", dir, plat_sep);
    say("Steam's pictures: %s --art %s", plat_shown(prog), plat_shown(dir));
    game_art_args(&args, dir, log_file);
    if (start(steam_kind(PROC_ART), args) != 0) {
        say("Steam's pictures: the game did not start: the entry goes without them");
        steam.art_made = false;
        steam_step(PROC_STEAM_ADD);
    }
}

void steam_add()
{
    if (paths.steam_started) {
        say("Add to Steam: Steam started the launcher, so it asks for Steam to be closed first");
        outcome_note(POP_STEAM_REOPEN);
        return;
    }
    steam.steam_proton = false;
    steam.art_made = false;
    procs.error_line[0] = 0;
    steam_step(PROC_STEAM_CHECK);
}

// Steam must be closed first: the note with Try again.
static void steam_running()
{
    procs.status_kind = STATUS_NONE;
    procs.status_text[0] = 0;
    outcome_note(POP_STEAM_CLOSE);
}

// A cancel (the launcher closing asks for one) lets the step that runs end
// but starts no other: the real run must not begin while the run is ending.
static bool chain_stopped(int kind, int code)
{
    bool next = (kind == PROC_STEAM_CHECK && code == 0) || kind == PROC_ART;
    if (!next || !procs.work.cancel_at) return false;
    say("Add to Steam: cancelled: the next step is not started");
    set_status(STATUS_NONE, "%s", "");
    return true;
}

static void steam_end(int kind, int code)
{
    char dir[PATH_NAME_LEN];
    art_dir(dir, sizeof dir);
    if (chain_stopped(kind, code)) return;
    switch (kind) {
    case PROC_STEAM_CHECK:
        if (code == 3) {
            steam_running();
        } else if (code == 0) {
            if (art_fresh()) {
                steam.art_made = true;
                say("Steam's pictures: the ones in %s are newer than the game, so they are used", plat_shown(dir));
                steam_step(PROC_STEAM_ADD);
            } else {
                steam_step(PROC_ART);
            }
        } else {
            set_status(STATUS_ERROR, "Could not add it to Steam: %.250s",
                       procs.error_line[0] ? procs.error_line : "the Steam tool failed (launcher.log)");
        }
        break;
    case PROC_ART:
        steam.art_made = code == 0;
        if (steam.art_made)
            say("Steam's pictures are made: %s", plat_shown(dir));
        else
            say("Steam's pictures could not be made (the game's exit code %d; the lines above, and %s%cart.log if it "
                "is there, say why): the entry goes without them", code, plat_shown(dir), plat_sep);
        steam_step(PROC_STEAM_ADD);
        break;
    case PROC_STEAM_ADD:
        if (code == 0) {
            set_status(STATUS_DONE, "%s",
                       steam.art_made ? "Added to Steam with its pictures: start Steam again and it is in your library."
                                : "Added to Steam, without pictures (launcher.log says why): start Steam again and "
                                  "it is in your library.");
            outcome_note(POP_STEAM_ADDED);
        } else if (code == 3) {
            steam_running();
        } else {
            // Every line of the run became the status; a tool that said
            // nothing must not leave "Adding it to Steam…" as the error.
            procs.status_kind = STATUS_ERROR;
            if (SDL_strcmp(procs.status_text, ADDING) == 0)
                set_status(STATUS_ERROR, "Could not add it to Steam: %.250s",
                           procs.error_line[0] ? procs.error_line : "the Steam tool failed (launcher.log)");
        }
        break;
    default: break;
    }
}
