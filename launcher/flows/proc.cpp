// The child processes: the work slot and the game slot, the work children's
// plain lines and errors, and the status line.
#include "launcher/flows/proc.h"

#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/base/startup.h"
#include "platform/platform.h"

proc_state procs;

bool work_busy() { return procs.work.proc != nullptr; }
bool game_running() { return procs.game_proc != nullptr; }

void set_status(int kind, const char *fmt, ...)
{
    procs.status_kind = kind;
    va_list ap;
    va_start(ap, fmt);
    SDL_vsnprintf(procs.status_text, sizeof procs.status_text, fmt, ap);
    va_end(ap);
}

// Says why a program did not start: the log names the whole path; the
// screen only the program, so that a long install folder cannot push the
// reason out of a one-line status.
static void not_started(const arglist &list, const char *why)
{
    const char *prog = list.n ? list.argv[0] : "a program";
    say("cannot start %s: %s", plat_shown(prog), why);
    SDL_snprintf(procs.error_line, sizeof procs.error_line, "cannot start %s: %s", path_name(prog), why);
}

int start(const child_kind *kind, const arglist &list)
{
    if (procs.work.proc) return -1;
    char why[256] = "";
    if (slot_start(&procs.work, kind, list, why, sizeof why) != 0) {
        not_started(list, why);
        return -1;
    }
    return 0;
}

int start_game(const arglist &list)
{
    if (procs.work.proc) return -1;
    char why[256] = "";
    SDL_Process *p = spawn(list, SPAWN_GAME, why, sizeof why);
    if (!p) {
        not_started(list, why);
        return -1;
    }
    procs.game_proc = p;
    if (startup.win) SDL_HideWindow(startup.win);
    return 0;
}

void work_line(const char *line)
{
    if (line_starts(line, "error: ")) {
        SDL_strlcpy(procs.error_line, line + 7, sizeof procs.error_line);
        size_t n = SDL_strlen(procs.error_line);
        if (n > 0 && procs.error_line[n - 1] == ':') procs.error_line[n - 1] = 0;
    }
    say_line(line);
}

void cancel() { slot_cancel(&procs.work); }

int pump_process()
{
    int code = 0;
    if (!slot_pump(&procs.work, &code)) return -1;
    // The install folder may have changed before the end step reads it.
    load_install();
    int kind = procs.work.proc_kind;
    slot_end(&procs.work, code);
    procs.last_kind = kind;
    return code;
}

void proc_kill() { slot_kill(&procs.work); }
