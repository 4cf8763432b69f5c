#include "launcher/log.h"

#include <cstdio>

static char lines[LOG_RING][LOG_RING_LINE];
static int first; // the oldest entry's slot
int nlines;

// The file goes through SDL's IO streams, which take UTF-8 paths on Windows
// (the C runtime reads them in the ANSI code page: a folder under an accented
// or CJK user name would get no log). SDL's flush also syncs the disk, far too
// dear per line, so the lines gather here and are handed to the stream at
// each flush.
static SDL_IOStream *log_file;
static char file_buf[1 << 16];
static size_t file_used;
static bool batching;

static void file_out()
{
    if (log_file && file_used) SDL_WriteIO(log_file, file_buf, file_used); // write errors are ignored
    file_used = 0;
}

static void file_put(const char *bytes, size_t n)
{
    if (file_used + n > sizeof file_buf) file_out();
    if (n > sizeof file_buf) {
        SDL_WriteIO(log_file, bytes, n);
        return;
    }
    SDL_memcpy(file_buf + file_used, bytes, n);
    file_used += n;
}

void log_start()
{
    static char buf[1 << 16];
    setvbuf(stderr, buf, _IOFBF, sizeof buf);
}

static void log_flush()
{
    file_out();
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
    log_file = SDL_IOFromFile(path, append ? "ab" : "wb");
    if (!log_file) {
        SDL_ClearError();
        return;
    }
    // Where SDL's stream sits on a C FILE (not on Windows), that FILE's own
    // buffer would hold lines back: ours is the only one.
    FILE *fp = (FILE *)SDL_GetPointerProperty(SDL_GetIOProperties(log_file), SDL_PROP_IOSTREAM_STDIO_FILE_POINTER,
                                              nullptr);
    if (fp) setvbuf(fp, nullptr, _IONBF, 0);
}

void log_close()
{
    file_out();
    if (log_file) SDL_CloseIO(log_file);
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
        file_put(stamp, stamp_len);
        file_put(msg, SDL_strlen(msg));
        file_put("\n", 1);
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
