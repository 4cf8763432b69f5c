#include "launcher/log.h"

#include <cstdio>

static char lines[LOG_RING][LOG_RING_LINE];
static int first; // the oldest entry's slot
int nlines;

// The C runtime's file functions: SDL's IO streams buffer nothing to flush.
static FILE *log_file;
static bool batching;

void log_start()
{
    static char buf[1 << 16];
    setvbuf(stderr, buf, _IOFBF, sizeof buf);
}

static void log_flush()
{
    if (log_file) fflush(log_file);
    fflush(stderr);
}

void log_batch_begin()
{
    batching = true;
}

void log_batch_end()
{
    batching = false;
    log_flush();
}

void log_open(const char *path, bool append)
{
    log_close();
    log_file = fopen(path, append ? "ab" : "wb");
    // a burst of lines is written in few large pieces; say flushes each line
    // (or each burst) anyway
    static char buf[1 << 16];
    if (log_file) setvbuf(log_file, buf, _IOFBF, sizeof buf);
}

void log_close()
{
    if (log_file) fclose(log_file);
    log_file = nullptr;
}

int log_stamp(char *out, size_t out_size, Uint64 ms)
{
    return SDL_snprintf(out, out_size, "[%7.1f] ", (double)ms / 1000.0);
}

const char *log_line(int i)
{
    if (i < 0 || i >= nlines) return "";
    return lines[(first + i) % LOG_RING];
}

void log_ring_clear()
{
    nlines = 0;
    first = 0;
}

void log_ring_add(const char *msg)
{
    if (nlines == LOG_RING) {
        first = (first + 1) % LOG_RING; // the oldest drops out
        nlines = LOG_RING - 1;
    }
    SDL_strlcpy(lines[(first + nlines) % LOG_RING], msg, LOG_RING_LINE);
    nlines++;
}

// SDL's log, as SDL_Log("%s", msg) would reach it, without formatting the
// ready line once more: a builder's flood of lines goes through here.
static void sdl_log(const char *msg)
{
    if (SDL_GetLogPriority(SDL_LOG_CATEGORY_APPLICATION) > SDL_LOG_PRIORITY_INFO) return;
    SDL_LogOutputFunction out = nullptr;
    void *userdata = nullptr;
    SDL_GetLogOutputFunction(&out, &userdata);
    if (out) out(userdata, SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO, msg);
}

static void say_text(const char *msg)
{
    sdl_log(msg);
    if (log_file) {
        // Lines of one burst mostly share their stamp: format it only when
        // the time changes.
        static Uint64 stamp_ms = ~0ull;
        static char stamp[32];
        static size_t stamp_len;
        Uint64 ms = SDL_GetTicks();
        if (ms != stamp_ms) {
            stamp_ms = ms;
            stamp_len = (size_t)log_stamp(stamp, sizeof stamp, ms);
        }
        fwrite(stamp, 1, stamp_len, log_file);
        fwrite(msg, 1, SDL_strlen(msg), log_file);
        fputc('\n', log_file);
    }
    if (!batching) log_flush();
    log_ring_add(msg);
}

void say(const char *fmt, ...)
{
    char msg[LOG_MSG];
    va_list ap;
    va_start(ap, fmt);
    SDL_vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    say_text(msg);
}

void say_line(const char *text)
{
    // the same as say("%s", text), without formatting
    char msg[LOG_MSG];
    SDL_strlcpy(msg, text, sizeof msg);
    say_text(msg);
}
