#include "launcher/log.h"

#include <cstdio>

static char lines[LOG_RING][LOG_RING_LINE];
static int first; // the oldest entry's slot
int nlines;

// The C runtime's file functions: SDL's IO streams buffer nothing to flush.
static FILE *log_file;

void log_open(const char *path, bool append)
{
    log_close();
    log_file = fopen(path, append ? "ab" : "wb");
}

void log_close()
{
    if (log_file) fclose(log_file);
    log_file = nullptr;
}

int log_file_line(char *out, size_t out_size, Uint64 ms, const char *msg)
{
    return SDL_snprintf(out, out_size, "[%7.1f] %s\n", (double)ms / 1000.0, msg);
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

static void say_text(const char *msg)
{
    SDL_Log("%s", msg);
    if (log_file) {
        // The message is at most 1023 bytes; the stamp and line end fit beside it.
        char line[LOG_MSG + 32];
        int n = log_file_line(line, sizeof line, SDL_GetTicks(), msg);
        if (n > (int)sizeof line - 1) n = (int)sizeof line - 1;
        if (n > 0) fwrite(line, 1, (size_t)n, log_file);
        fflush(log_file);
    }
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
    say("%s", text);
}
