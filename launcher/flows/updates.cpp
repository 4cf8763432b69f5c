#include "launcher/flows/updates.h"

#include "launcher/flows/outside.h"
#include "launcher/flows/proc.h"
#include "launcher/log.h"
#include "launcher/paths.h"
#include "platform/platform.h"

int upd = UPD_NONE;
char upd_version[64];
Sint64 upd_size;
int upd_when = UPD_NOW;
int upd_stage;
int upd_pct = -1;
Uint64 upd_t0;
char upd_error[300];
bool upd_auto;
bool upd_manual;
int ukind;

static SDL_Process *uproc;
static SDL_IOStream *uproc_in, *uproc_out;
static char upartial[UPD_LINE_MAX + 1];
static int nupartial;

// Small reads lose pipe data on Windows, so the output is read in big
// chunks, and at most this much a turn so that a flood cannot starve the loop.
enum { UPD_READ_CHUNK = 4096, UPD_READ_PER_TURN = 1 << 20 };

bool upd_busy() { return uproc != nullptr; }
bool upd_input_open() { return uproc && uproc_in; }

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
        upd = UPD_NEWEST;
        say("update: %s is the newest release", paths.rel_version);
    } else if (SDL_sscanf(line, "@update %63s %lld", version, &size) >= 1) {
        SDL_strlcpy(upd_version, version, sizeof upd_version);
        upd_size = size;
        upd = UPD_OUT;
        say("update: %s is out (this is %s)", upd_version, paths.rel_version);
    } else if (SDL_sscanf(line, "@stage %d %d %n", &a, &b, &pos) == 2 && pos > 0) {
        upd_stage = a;
        upd_pct = -1;
    } else if (SDL_sscanf(line, "@pct %d", &a) == 1) {
        upd_pct = a;
    } else if (SDL_sscanf(line, "@ready %63s", version) == 1) {
        SDL_strlcpy(upd_version, version, sizeof upd_version);
        upd = UPD_READY;
        say("update: %s is downloaded", upd_version);
    } else if (starts_with(line, "error: ")) {
        SDL_strlcpy(upd_error, line + 7, sizeof upd_error);
        say("update: %s", upd_error);
    } else if (line[0] != '@') {
        say("update: %s", line);
    }
}

static void end_line()
{
    int n = nupartial;
    if (n > 0 && upartial[n - 1] == '\r') n--;
    upartial[n] = 0;
    nupartial = 0;
    if (n > 0) upd_line(upartial);
}

void upd_bytes(const char *bytes, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        if (bytes[i] == '\n') {
            end_line();
            continue;
        }
        upartial[nupartial++] = bytes[i];
        if (nupartial == UPD_LINE_MAX) end_line();
    }
}

void upd_start(int kind)
{
    if (uproc || upd == UPD_NONE) return;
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
        args_add(&args, upd_version);
        args_add(&args, "--launcher");
    }
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, (void *)args.argv);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER, SDL_PROCESS_STDIO_APP);
    SDL_SetBooleanProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_TO_STDOUT_BOOLEAN, true);
    // Never written: closing it is the cancel.
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDIN_NUMBER, SDL_PROCESS_STDIO_APP);
    SDL_Process *p = SDL_CreateProcessWithProperties(props);
    char why[256] = "";
    if (!p) plat_start_error(paths.python, why, sizeof why);
    SDL_DestroyProperties(props);
    upd_error[0] = 0;
    if (!p) {
        SDL_snprintf(upd_error, sizeof upd_error, "cannot start %.120s: %.150s", plat_shown(paths.python), why);
        say("update: %s", upd_error);
        upd = kind == UPD_CHECK ? UPD_CHECK_FAILED : UPD_FAILED;
        return;
    }
    uproc = p;
    uproc_in = SDL_GetProcessInput(p);
    uproc_out = SDL_GetProcessOutput(p);
    ukind = kind;
    nupartial = 0;
    upd_stage = 0;
    upd_pct = -1;
    upd_t0 = SDL_GetTicks();
    upd = kind == UPD_CHECK ? UPD_CHECKING : UPD_FETCHING;
}

static void read_output(bool all)
{
    char buf[UPD_READ_CHUNK];
    for (size_t total = 0; uproc_out && (all || total < UPD_READ_PER_TURN);) {
        size_t n = SDL_ReadIO(uproc_out, buf, sizeof buf);
        if (n == 0) break;
        upd_bytes(buf, n);
        total += n;
    }
}

static void release()
{
    SDL_DestroyProcess(uproc); // closes the streams it still holds
    uproc = nullptr;
    uproc_in = uproc_out = nullptr;
}

void upd_pump()
{
    if (!uproc) return;
    read_output(false);
    int code = 0;
    if (!SDL_WaitProcess(uproc, false, &code)) return;
    // Whatever it wrote before it ended is still in the pipe.
    read_output(true);
    if (nupartial > 0) end_line();
    release();
    if (ukind == UPD_CHECK && upd == UPD_CHECKING) {
        upd = UPD_CHECK_FAILED;
        if (!upd_error[0]) {
            SDL_snprintf(upd_error, sizeof upd_error, "the check ended with code %d", code);
            say("update: %s", upd_error);
        }
    } else if (ukind == UPD_FETCH && upd == UPD_FETCHING) {
        if (code == UPD_CANCELLED) {
            upd = UPD_OUT;
            say("update: the download was cancelled");
        } else {
            upd = UPD_FAILED;
            if (!upd_error[0]) {
                SDL_snprintf(upd_error, sizeof upd_error, "the download ended with code %d", code);
                say("update: %s", upd_error);
            }
        }
    }
    if (ukind == UPD_CHECK && upd_manual && upd == UPD_CHECK_FAILED)
        set_status(STATUS_ERROR, "Could not check for updates: %.260s", upd_error);
    upd_manual = false;
    ukind = 0;
}

void upd_cancel()
{
    if (!uproc || !uproc_in) return;
    say("update: cancelling");
    SDL_CloseIO(uproc_in);
    uproc_in = nullptr;
}

void upd_kill()
{
    if (!uproc) return;
    SDL_KillProcess(uproc, true);
    SDL_WaitProcess(uproc, true, nullptr);
    release();
    ukind = 0;
}

bool take_game_request()
{
    if (upd == UPD_NONE) return false;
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
    upd_auto = true;
    upd_manual = true;
    if (!uproc && (upd == UPD_IDLE || upd == UPD_NEWEST || upd == UPD_CHECK_FAILED)) upd_start(UPD_CHECK);
    return true;
}
