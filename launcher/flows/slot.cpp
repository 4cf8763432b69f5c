// The child-process slot: starting a child as its kind's row says, its output
// read in big chunks and gathered into lines, the time limits, cancelling,
// and the end handed to its kind's end step.
#include "launcher/flows/slot.h"

#include "launcher/flows/awake.h"
#include "launcher/base/log.h"

#include <cstring>

enum { READ_CHUNK = 1 << 16, READ_PER_TURN = 1 << 20 };

bool line_starts(const char *s, const char *prefix)
{
    return SDL_strncmp(s, prefix, SDL_strlen(prefix)) == 0;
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
    int longest = g->longest > 0 && g->longest < LINE_MAX_BYTES ? g->longest : LINE_MAX_BYTES;
    // Copies runs up to the next line feed at once rather than byte by byte.
    while (n > 0) {
        const char *lf = (const char *)memchr(bytes, '\n', n);
        size_t run = lf ? (size_t)(lf - bytes) : n;
        size_t room = (size_t)(longest - g->npartial);
        if (run >= room) {
            // the line reaches its longest: it ends here, the rest starts the next
            SDL_memcpy(g->partial + g->npartial, bytes, room);
            g->npartial = longest;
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

int slot_start(child_slot *s, const child_kind *rules, const arglist &args, char *why, size_t why_size)
{
    if (s->proc) return -1;
    SDL_Process *p = spawn(args, rules->how, why, why_size);
    if (!p) return -1;
    s->proc = p;
    s->proc_out = SDL_GetProcessOutput(p);
    s->proc_in = rules->how == SPAWN_READ_WRITE ? SDL_GetProcessInput(p) : nullptr;
    s->gather = line_gatherer{};
    s->gather.longest = rules->longest;
    s->rules = rules;
    s->proc_kind = rules->kind;
    s->proc_t0 = SDL_GetTicks();
    s->awake_t0 = awake_now();
    s->cancel_at = 0;
    s->ran_over = false;
    return 0;
}

// Reads in big chunks (small reads lose data on Windows); while the child
// runs, at most a bounded amount per turn so that a flood of output cannot
// starve the loop; after its end, everything that is left.
static void read_output(child_slot *s, bool all)
{
    static char buf[READ_CHUNK]; // scratch, static for its size: holds nothing between calls
    log_batch_begin();
    for (size_t total = 0; s->proc_out && (all || total < READ_PER_TURN);) {
        size_t n = SDL_ReadIO(s->proc_out, buf, sizeof buf);
        if (n == 0) break;
        gather_bytes(&s->gather, buf, n, s->rules->on_line);
        total += n;
    }
    log_batch_end();
}

// Whether a cancel was asked longer ago than the child is given to stop,
// counted in awake time: a machine that slept is not a child that hangs.
static bool cancel_overdue(const child_slot *s, Uint64 up)
{
    return s->cancel_at && up - s->cancel_at > CHILD_CANCEL_LIMIT_MS;
}

// Both limits count awake time, so that a wake-up ends no child.
static void time_limits(child_slot *s)
{
    const child_kind *r = s->rules;
    if (r->run_limit_ms && !s->ran_over && awake_now() - s->awake_t0 > r->run_limit_ms) {
        say_line(r->run_limit_said);
        SDL_KillProcess(s->proc, true);
        s->ran_over = true;
    }
    Uint64 up = s->cancel_at ? awake_now() : 0;
    if (r->cancel_limit && cancel_overdue(s, up)) {
        say("the builder did not stop in 15 seconds: ended");
        SDL_KillProcess(s->proc, true);
        s->cancel_at = up;
    }
}

static void release(child_slot *s)
{
    SDL_DestroyProcess(s->proc); // closes the streams it still holds
    s->proc = nullptr;
    s->proc_out = s->proc_in = nullptr;
}

bool slot_pump(child_slot *s, int *code)
{
    if (!s->proc) return false;
    read_output(s, false);
    time_limits(s);
    if (!SDL_WaitProcess(s->proc, false, code)) return false;
    // Whatever the child wrote before it ended is still in the pipe.
    read_output(s, true);
    gather_flush(&s->gather, s->rules->on_line);
    release(s);
    return true;
}

static void empty(child_slot *s)
{
    s->rules = nullptr;
    s->proc_kind = 0;
    s->cancel_at = 0;
    s->ran_over = false;
}

void slot_end(child_slot *s, int code)
{
    s->rules->on_end(s->proc_kind, code);
    // An end step that starts the next child of a chain set these itself.
    if (!s->proc) empty(s);
}

bool slot_cancel(child_slot *s)
{
    if (!s->proc || s->cancel_at) return false;
    say_line(s->rules->cancel_said);
    if (s->proc_in) SDL_CloseIO(s->proc_in);
    s->proc_in = nullptr;
    s->cancel_at = awake_now(); // never 0
    return true;
}

void slot_kill(child_slot *s)
{
    if (s->proc) SDL_KillProcess(s->proc, true);
}

void slot_drop(child_slot *s)
{
    if (!s->proc) return;
    SDL_KillProcess(s->proc, true);
    SDL_WaitProcess(s->proc, true, nullptr);
    release(s);
    empty(s);
}
