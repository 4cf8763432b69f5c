// The update check and download: the updater in its own slot, its output read
// into the update state, and the game's request for an update.
#include "launcher/flows/updates.h"

#include "launcher/flows/outside.h"
#include "launcher/flows/proc.h"
#include "launcher/log.h"
#include "launcher/paths.h"
#include "platform/platform.h"

updates_state updates;

// Small reads lose pipe data on Windows, so the output is read in big
// chunks, and at most this much a turn so that a flood cannot starve the loop.
enum { UPD_READ_CHUNK = 4096, UPD_READ_PER_TURN = 1 << 20 };

bool upd_busy() { return updates.uproc != nullptr; }
bool upd_input_open() { return updates.uproc && updates.uproc_in; }

static bool starts_with(const char *s, const char *prefix)
{
    return SDL_strncmp(s, prefix, SDL_strlen(prefix)) == 0;
}

void upd_line(const char *line)
{
    char version[64];
    long long size = 0;
    int a, b, pos = 0;
    if (SDL_strcmp(line, "@update none") == 0) {
        updates.upd = UPD_NEWEST;
        say("update: %s is the newest release", paths.rel_version);
    } else if (SDL_sscanf(line, "@update %63s %lld", version, &size) >= 1) {
        SDL_strlcpy(updates.upd_version, version, sizeof updates.upd_version);
        updates.upd_size = size;
        updates.upd = UPD_OUT;
        say("update: %s is out (this is %s)", updates.upd_version, paths.rel_version);
    } else if (SDL_sscanf(line, "@stage %d %d %n", &a, &b, &pos) == 2 && pos > 0) {
        updates.upd_stage = a;
        updates.upd_pct = -1;
    } else if (SDL_sscanf(line, "@pct %d", &a) == 1) {
        updates.upd_pct = a;
    } else if (SDL_sscanf(line, "@ready %63s", version) == 1) {
        SDL_strlcpy(updates.upd_version, version, sizeof updates.upd_version);
        updates.upd = UPD_READY;
        say("update: %s is downloaded", updates.upd_version);
    } else if (starts_with(line, "error: ")) {
        SDL_strlcpy(updates.upd_error, line + 7, sizeof updates.upd_error);
        say("update: %s", updates.upd_error);
    } else if (line[0] != '@') {
        say("update: %s", line);
    }
}

static void end_line()
{
    int n = updates.nupartial;
    if (n > 0 && updates.upartial[n - 1] == '\r') n--;
    updates.upartial[n] = 0;
    updates.nupartial = 0;
    if (n > 0) upd_line(updates.upartial);
}

void upd_bytes(const char *bytes, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        if (bytes[i] == '\n') {
            end_line();
            continue;
        }
        updates.upartial[updates.nupartial++] = bytes[i];
        if (updates.nupartial == UPD_LINE_MAX) end_line();
    }
}

void upd_start(int kind)
{
    if (updates.uproc || updates.upd == UPD_NONE) return;
    char script[PATH_MAX_LEN], folder[900];
    builder_tool("update.py", script, sizeof script);
    SDL_strlcpy(folder, paths.base, sizeof folder);
    size_t n = SDL_strlen(folder);
    if (n > 1 && (folder[n - 1] == '/' || folder[n - 1] == '\\')) folder[n - 1] = 0;
    arglist args;
    args_clear(&args);
    args_add(&args, paths.python);
    args_add(&args, "-I");
    args_add(&args, script);
    args_add(&args, kind == UPD_CHECK ? "check" : "fetch");
    args_add(&args, folder);
    if (kind == UPD_FETCH) {
        args_add(&args, updates.upd_version);
        args_add(&args, "--launcher");
    }
    // Its input is never written: closing it is the cancel.
    char why[256] = "";
    SDL_Process *p = spawn(args, SPAWN_READ_WRITE, why, sizeof why);
    updates.upd_error[0] = 0;
    if (!p) {
        SDL_snprintf(updates.upd_error, sizeof updates.upd_error, "cannot start %.120s: %.150s",
                     plat_shown(paths.python), why);
        say("update: %s", updates.upd_error);
        updates.upd = kind == UPD_CHECK ? UPD_CHECK_FAILED : UPD_FAILED;
        return;
    }
    updates.uproc = p;
    updates.uproc_in = SDL_GetProcessInput(p);
    updates.uproc_out = SDL_GetProcessOutput(p);
    updates.ukind = kind;
    updates.nupartial = 0;
    updates.upd_stage = 0;
    updates.upd_pct = -1;
    updates.upd_t0 = SDL_GetTicks();
    updates.upd = kind == UPD_CHECK ? UPD_CHECKING : UPD_FETCHING;
}

static void read_output(bool all)
{
    char buf[UPD_READ_CHUNK];
    for (size_t total = 0; updates.uproc_out && (all || total < UPD_READ_PER_TURN);) {
        size_t n = SDL_ReadIO(updates.uproc_out, buf, sizeof buf);
        if (n == 0) break;
        upd_bytes(buf, n);
        total += n;
    }
}

static void release()
{
    SDL_DestroyProcess(updates.uproc); // closes the streams it still holds
    updates.uproc = nullptr;
    updates.uproc_in = updates.uproc_out = nullptr;
}

void upd_pump()
{
    if (!updates.uproc) return;
    read_output(false);
    int code = 0;
    if (!SDL_WaitProcess(updates.uproc, false, &code)) return;
    // Whatever it wrote before it ended is still in the pipe.
    read_output(true);
    if (updates.nupartial > 0) end_line();
    release();
    if (updates.ukind == UPD_CHECK && updates.upd == UPD_CHECKING) {
        updates.upd = UPD_CHECK_FAILED;
        if (!updates.upd_error[0]) {
            SDL_snprintf(updates.upd_error, sizeof updates.upd_error, "the check ended with code %d", code);
            say("update: %s", updates.upd_error);
        }
    } else if (updates.ukind == UPD_FETCH && updates.upd == UPD_FETCHING) {
        if (code == UPD_CANCELLED) {
            updates.upd = UPD_OUT;
            say("update: the download was cancelled");
        } else {
            updates.upd = UPD_FAILED;
            if (!updates.upd_error[0]) {
                SDL_snprintf(updates.upd_error, sizeof updates.upd_error, "the download ended with code %d", code);
                say("update: %s", updates.upd_error);
            }
        }
    }
    if (updates.ukind == UPD_CHECK && updates.upd_manual && updates.upd == UPD_CHECK_FAILED)
        set_status(STATUS_ERROR, "Could not check for updates: %.260s", updates.upd_error);
    updates.upd_manual = false;
    updates.ukind = 0;
}

void upd_cancel()
{
    if (!updates.uproc || !updates.uproc_in) return;
    say("update: cancelling");
    SDL_CloseIO(updates.uproc_in);
    updates.uproc_in = nullptr;
}

void upd_kill()
{
    if (!updates.uproc) return;
    SDL_KillProcess(updates.uproc, true);
    SDL_WaitProcess(updates.uproc, true, nullptr);
    release();
    updates.ukind = 0;
}

bool take_game_request()
{
    if (updates.upd == UPD_NONE) return false;
    char path[PATH_MAX_LEN];
    SDL_snprintf(path, sizeof path, "%supdate/at-game-quit", paths.base);
    if (!path_exists(path)) return false;
    char want[64] = "";
    char *text = load_text(path);
    if (text) json_string_value(text, "version", want, sizeof want - 1);
    SDL_free(text);
    if (!want[0]) SDL_strlcpy(want, "an update", sizeof want);
    SDL_RemovePath(path);
    say("update: the game's menu asked for %s when the game quits: updating now", want);
    updates.upd_auto = true;
    updates.upd_manual = true;
    if (!updates.uproc && (updates.upd == UPD_IDLE || updates.upd == UPD_NEWEST || updates.upd == UPD_CHECK_FAILED))
        upd_start(UPD_CHECK);
    return true;
}
