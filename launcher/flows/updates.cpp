// The update check and download: the updater in its own slot, its output read
// into the update state, and the game's request for an update.
#include "launcher/flows/updates.h"

#include "launcher/flows/outside.h"
#include "launcher/flows/proc.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "platform/platform.h"

updates_state updates;

// A non-null process in the slot is what counts as running.
bool upd_busy() { return updates.slot.proc != nullptr; }
bool upd_input_open() { return updates.slot.proc && updates.slot.proc_in; }

bool upd_can_now()
{
    // Update now either starts a download (from OUT or FAILED, when nothing runs) or moves a
    // download that is running or ready for the close to now. Once upd_when is UPD_NOW, FETCHING
    // and READY answer false, so the button is not offered twice.
    return ((updates.upd == UPD_OUT || updates.upd == UPD_FAILED) && !upd_busy())
        || ((updates.upd == UPD_FETCHING || updates.upd == UPD_READY) && updates.upd_when == UPD_AT_CLOSE);
}
bool upd_can_at_close() { return updates.upd == UPD_OUT && !upd_busy(); }
// After a cancel the input is closed, so Cancel cannot be pressed again while the updater winds
// down.
bool upd_can_cancel() { return updates.upd == UPD_FETCHING && upd_input_open(); }
bool upd_can_check()
{
    return updates.upd == UPD_IDLE || updates.upd == UPD_NEWEST || updates.upd == UPD_CHECK_FAILED;
}

void upd_now()
{
    // In FETCHING or READY only the timing changes: no second download starts.
    updates.upd_when = UPD_NOW;
    if (updates.upd == UPD_OUT || updates.upd == UPD_FAILED) upd_start(UPD_FETCH);
}

void upd_at_close()
{
    // upd_start does nothing while the updater runs or in UPD_NONE, but the timing is set either
    // way.
    updates.upd_when = UPD_AT_CLOSE;
    upd_start(UPD_FETCH);
}

void upd_check_asked()
{
    updates.upd_manual = true;
    // The 15 characters match the prefix that upd_end's status uses, so only that error is
    // cleared; other error statuses stay.
    if (procs.status_kind == STATUS_ERROR && SDL_strncmp(procs.status_text, "Could not check", 15) == 0)
        procs.status_kind = STATUS_NONE;
    upd_start(UPD_CHECK);
}

void upd_line(const char *line)
{
    char version[64];
    long long size = 0;
    int a, b, pos = 0;
    // This test must come before the "@update" scan, which would take "none" as a version.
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
    } else if (line_starts(line, "error: ")) {
        SDL_strlcpy(updates.upd_error, line + 7, sizeof updates.upd_error);
        say("update: %s", updates.upd_error);
    } else if (line[0] != '@') {
        say("update: %s", line);
    }
}

// A check or a download has ended with its code.
static void upd_end(int kind, int code)
{
    // A state is changed only while it is still the one upd_start set. upd_start cleared
    // upd_error, so a reason the updater sent on an "error: " line is kept.
    if (kind == UPD_CHECK && updates.upd == UPD_CHECKING) {
        updates.upd = UPD_CHECK_FAILED;
        if (!updates.upd_error[0]) {
            SDL_snprintf(updates.upd_error, sizeof updates.upd_error, "the check ended with code %d", code);
            say("update: %s", updates.upd_error);
        }
    } else if (kind == UPD_FETCH && updates.upd == UPD_FETCHING) {
        // A cancelled download goes back to OUT, so it can be asked for again.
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
    // Only a check the player asked for shows its failure in the status; the flag is cleared after
    // every end.
    if (kind == UPD_CHECK && updates.upd_manual && updates.upd == UPD_CHECK_FAILED)
        set_status(STATUS_ERROR, "Could not check for updates: %.260s", updates.upd_error);
    updates.upd_manual = false;
}

// Its input is never written: closing it is the cancel. It has no time limits.
static const child_kind UPD_KINDS[] = {
    {UPD_CHECK, SPAWN_READ_WRITE, UPD_LINE_MAX, 0, nullptr, false, "update: cancelling", upd_line, upd_end},
    {UPD_FETCH, SPAWN_READ_WRITE, UPD_LINE_MAX, 0, nullptr, false, "update: cancelling", upd_line, upd_end},
};

void upd_start(int kind)
{
    if (updates.slot.proc || updates.upd == UPD_NONE) return;
    char script[PATH_MAX_LEN], folder[900];
    builder_tool("update.py", script, sizeof script);
    SDL_strlcpy(folder, paths.base, sizeof folder);
    size_t n = SDL_strlen(folder);
    // One trailing separator is removed, but n > 1 keeps a lone "/" intact. For example,
    // "C:/Game/" becomes "C:/Game".
    if (n > 1 && (folder[n - 1] == '/' || folder[n - 1] == '\\')) folder[n - 1] = 0;
    arglist args;
    args_clear(&args);
    args_add(&args, paths.python);
    // Python's -I flag runs the script isolated from the user's environment variables and site
    // packages.
    args_add(&args, "-I");
    args_add(&args, script);
    args_add(&args, kind == UPD_CHECK ? "check" : "fetch");
    args_add(&args, folder);
    if (kind == UPD_FETCH) {
        args_add(&args, updates.upd_version);
        args_add(&args, "--launcher");
    }
    char why[256] = "";
    int started = slot_start(&updates.slot, &UPD_KINDS[kind == UPD_CHECK ? 0 : 1], args, why, sizeof why);
    // Cleared after the start so that a start failure's reason is the only one left.
    updates.upd_error[0] = 0;
    if (started != 0) {
        SDL_snprintf(updates.upd_error, sizeof updates.upd_error, "cannot start %.120s: %.150s",
                     plat_shown(paths.python), why);
        say("update: %s", updates.upd_error);
        // A failed start goes straight to a failed state, which upd_can_now and upd_can_check both
        // allow to be tried again.
        updates.upd = kind == UPD_CHECK ? UPD_CHECK_FAILED : UPD_FAILED;
        return;
    }
    updates.upd_stage = 0;
    updates.upd_pct = -1;
    updates.upd = kind == UPD_CHECK ? UPD_CHECKING : UPD_FETCHING;
}

void upd_pump()
{
    int code = 0;
    // slot_pump answers true once the child has ended, with its exit code in code for slot_end.
    if (slot_pump(&updates.slot, &code)) slot_end(&updates.slot, code);
}

void upd_cancel()
{
    if (upd_input_open()) slot_cancel(&updates.slot);
}

void upd_kill() { slot_drop(&updates.slot); }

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
    // A missing or unreadable version only changes the wording of the log line.
    if (!want[0]) SDL_strlcpy(want, "an update", sizeof want);
    // The file is removed so that the same request is taken only once.
    SDL_RemovePath(path);
    say("update: the game's menu asked for %s when the game quits: updating now", want);
    updates.upd_auto = true;
    // upd_manual makes a failed check show in the status.
    updates.upd_manual = true;
    // A check starts only when nothing runs and the state allows one; otherwise the state already
    // reached is followed through upd_auto.
    if (!updates.slot.proc && (updates.upd == UPD_IDLE || updates.upd == UPD_NEWEST || updates.upd == UPD_CHECK_FAILED))
        upd_start(UPD_CHECK);
    return true;
}
