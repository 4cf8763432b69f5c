// The child processes: starting one in the work or the game slot, the work
// slot's output read line by line into progress and errors, cancelling and
// time limits, and the status line.
#include "launcher/flows/proc.h"

#include "launcher/flows/awake.h"
#include "launcher/flows/outside.h"
#include "launcher/flows/steam.h"
#include "launcher/log.h"
#include "launcher/paths.h"
#include "launcher/shell.h"
#include "launcher/startup.h"
#include "platform/platform.h"

#include <cstring>

proc_state procs;

enum { READ_CHUNK = 1 << 16, READ_PER_TURN = 1 << 20 };
enum { ART_LIMIT_MS = 300000, CANCEL_LIMIT_MS = 15000 };

bool work_busy() { return procs.proc != nullptr; }
bool game_running() { return procs.game_proc != nullptr; }

void set_status(int kind, const char *fmt, ...)
{
    procs.status_kind = kind;
    va_list ap;
    va_start(ap, fmt);
    SDL_vsnprintf(procs.status_text, sizeof procs.status_text, fmt, ap);
    va_end(ap);
}

static void end_line(line_gatherer *g, void (*on_line)(const char *))
{
    int n = g->npartial;
    if (n > 0 && g->partial[n - 1] == '\r') n--;
    g->partial[n] = 0;
    g->npartial = 0;
    if (n > 0) on_line(g->partial);
}

void gather_bytes(line_gatherer *g, const char *bytes, size_t n, void (*on_line)(const char *))
{
    // Copies runs up to the next line feed at once rather than byte by byte.
    while (n > 0) {
        const char *lf = (const char *)memchr(bytes, '\n', n);
        size_t run = lf ? (size_t)(lf - bytes) : n;
        size_t room = LINE_MAX_BYTES - (size_t)g->npartial;
        if (run >= room) {
            // the line reaches its longest: it ends here, the rest starts the next
            SDL_memcpy(g->partial + g->npartial, bytes, room);
            g->npartial = LINE_MAX_BYTES;
            end_line(g, on_line);
            bytes += room;
            n -= room;
            continue;
        }
        SDL_memcpy(g->partial + g->npartial, bytes, run);
        g->npartial += (int)run;
        bytes += run;
        n -= run;
        if (lf) {
            end_line(g, on_line);
            bytes++;
            n--;
        }
    }
}

void gather_flush(line_gatherer *g, void (*on_line)(const char *))
{
    if (g->npartial > 0) end_line(g, on_line);
}

int start(int kind, const arglist &list, bool piped)
{
    if (procs.proc) return -1;
    int how = !piped ? SPAWN_GAME : kind == PROC_BUILD || kind == PROC_UPDATE ? SPAWN_READ_WRITE : SPAWN_READ;
    char why[256] = "";
    SDL_Process *p = spawn(list, how, why, sizeof why);
    if (!p) {
        // The log names the whole path; the screen only the program, so
        // that a long install folder cannot push the reason out of a
        // one-line status.
        const char *prog = list.n ? list.argv[0] : "a program";
        say("cannot start %s: %s", plat_shown(prog), why);
        SDL_snprintf(procs.error_line, sizeof procs.error_line, "cannot start %s: %s", path_name(prog), why);
        return -1;
    }
    if (!piped) {
        procs.game_proc = p;
        if (startup.win) SDL_HideWindow(startup.win);
        return 0;
    }
    procs.proc = p;
    procs.proc_out = SDL_GetProcessOutput(p);
    procs.proc_in = kind == PROC_BUILD || kind == PROC_UPDATE ? SDL_GetProcessInput(p) : nullptr;
    procs.proc_kind = kind;
    procs.proc_t0 = SDL_GetTicks();
    procs.cancel_at = 0;
    procs.gather.npartial = 0;
    return 0;
}

static bool starts_with(const char *s, const char *prefix)
{
    return SDL_strncmp(s, prefix, SDL_strlen(prefix)) == 0;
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

void take_line(const char *line)
{
    if (procs.proc_kind == PROC_ART && line[0] == '[' && !SDL_strstr(line, "art: ") && !SDL_strstr(line, "failed"))
        return;
    if ((procs.proc_kind == PROC_BUILD || procs.proc_kind == PROC_UPDATE) && line[0] == '@') {
        progress_line(line);
        return;
    }
    if (starts_with(line, "error: ")) {
        SDL_strlcpy(procs.error_line, line + 7, sizeof procs.error_line);
        size_t n = SDL_strlen(procs.error_line);
        if (n > 0 && procs.error_line[n - 1] == ':') procs.error_line[n - 1] = 0;
    }
    if (procs.proc_kind == PROC_STEAM_ADD) {
        SDL_strlcpy(procs.status_text, line, sizeof procs.status_text);
        if (starts_with(line, "compat tool ")) steam.steam_proton = true;
    }
    say_line(line);
}

void cancel()
{
    if (!procs.proc || procs.cancel_at) return;
    say("cancelling (the builder stops its work and keeps the game as it was)");
    if (procs.proc_in) SDL_CloseIO(procs.proc_in);
    procs.proc_in = nullptr;
    procs.cancel_at = awake_now(); // never 0
}

// Reads in big chunks (small reads lose data on Windows); while the child
// runs, at most a bounded amount per turn so that a flood of output cannot
// starve the loop; after its end, everything that is left.
static void read_output(bool all)
{
    static char buf[READ_CHUNK]; // scratch, static for its size: holds nothing between calls
    log_batch_begin();
    for (size_t total = 0; procs.proc_out && (all || total < READ_PER_TURN);) {
        size_t n = SDL_ReadIO(procs.proc_out, buf, sizeof buf);
        if (n == 0) break;
        gather_bytes(&procs.gather, buf, n, take_line);
        total += n;
    }
    log_batch_end();
}

static void time_limits()
{
    Uint64 now = SDL_GetTicks();
    if (procs.proc_kind == PROC_ART && !procs.art_killed && now - procs.proc_t0 > ART_LIMIT_MS) {
        say("Steam's pictures: the game did not finish in 5 minutes: ended");
        SDL_KillProcess(procs.proc, true);
        procs.art_killed = true;
    }
    // Counted in awake time: a machine that slept is not a builder that hangs.
    Uint64 up = procs.cancel_at ? awake_now() : 0;
    if (procs.cancel_at && up - procs.cancel_at > CANCEL_LIMIT_MS) {
        say("the builder did not stop in 15 seconds: ended");
        SDL_KillProcess(procs.proc, true);
        procs.cancel_at = up;
    }
}

static void build_end(int kind, int code)
{
    if (code == 0) {
        say("the game is built");
        set_status(STATUS_DONE, "%s", kind == PROC_BUILD ? "Built." : "Updated.");
        shell_play_page();
        return;
    }
    procs.cancelled = code == 3 || procs.cancel_at != 0;
    if (procs.cancelled) say("cancelled");
    else say("the build stopped (exit code %d)", code);
    shell_fail_page();
}

int pump_process()
{
    if (!procs.proc) return -1;
    read_output(false);
    time_limits();
    int code = 0;
    if (!SDL_WaitProcess(procs.proc, false, &code)) return -1;
    // Whatever the child wrote before it ended is still in the pipe.
    read_output(true);
    gather_flush(&procs.gather, take_line);
    SDL_DestroyProcess(procs.proc);
    procs.proc = nullptr;
    procs.proc_out = procs.proc_in = nullptr;
    load_install();
    int kind = procs.proc_kind;
    if (kind == PROC_BUILD || kind == PROC_UPDATE) build_end(kind, code);
    else steam_end(kind, code);
    procs.last_kind = kind;
    // An end step that starts the next child of a chain set these itself.
    if (!procs.proc) {
        procs.proc_kind = PROC_NONE;
        procs.cancel_at = 0;
        procs.art_killed = false;
    }
    return code;
}

void proc_kill()
{
    if (procs.proc) SDL_KillProcess(procs.proc, true);
}
