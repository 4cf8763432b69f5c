// The launcher log: each line to SDL's log, to launcher.log (gathered and
// handed over whole at each flush) and to the ring the build pages show.
#include "launcher/base/log.h"

#include "platform/platform.h"

#include <cerrno>
#include <cstdio>

log_state logs;

static void sdl_log(const char *msg);

// The file stops at its first failure (a full disk): a line after a lost one
// would tell a wrong story, and what a failed write left of its lines is cut
// off again, so that the file ends with a whole line.
static void file_fail()
{
    plat_file_error(logs.file_failed, sizeof logs.file_failed);
    if (!logs.file_failed[0]) SDL_strlcpy(logs.file_failed, "unknown error", sizeof logs.file_failed);
    plat_io_truncate(logs.log_file, logs.file_end);
    SDL_CloseIO(logs.log_file);
    logs.log_file = nullptr;
    logs.file_used = 0;
    // Told where it still can be: SDL's log and the ring.
    char msg[256];
    SDL_snprintf(msg, sizeof msg, "launcher.log: cannot write: %s (no more lines go there)", logs.file_failed);
    sdl_log(msg);
    log_ring_add(msg);
}

static void file_out()
{
    if (!logs.log_file || !logs.file_used) {
        logs.file_used = 0;
        return;
    }
    errno = 0;
    if (SDL_WriteIO(logs.log_file, logs.file_buf, logs.file_used) != logs.file_used) {
        file_fail();
        return;
    }
    logs.file_end += (long long)logs.file_used;
    logs.file_used = 0;
}

// One whole line: it goes into the buffer in one piece, so that a write
// never ends inside it unless the disk itself cuts it.
static void file_put(const char *line, size_t n)
{
    if (logs.file_used + n > sizeof logs.file_buf) file_out();
    if (!logs.log_file) return;
    n = SDL_min(n, sizeof logs.file_buf);
    SDL_memcpy(logs.file_buf + logs.file_used, line, n);
    logs.file_used += n;
}

void log_start()
{
    static char buf[1 << 16]; // standard error's buffer for the whole run
    setvbuf(stderr, buf, _IOFBF, sizeof buf);
}

static void log_flush()
{
    file_out();
    fflush(stderr);
}

void log_batch_begin()
{
    logs.batching = true;
}

void log_batch_end()
{
    logs.batching = false;
    log_flush();
}

void log_open(const char *path, bool append)
{
    log_close();
    logs.file_failed[0] = 0;
    errno = 0;
    logs.log_file = SDL_IOFromFile(path, append ? "ab" : "wb");
    if (!logs.log_file) {
        plat_file_error(logs.file_failed, sizeof logs.file_failed);
        if (!logs.file_failed[0]) SDL_strlcpy(logs.file_failed, "unknown error", sizeof logs.file_failed);
        SDL_ClearError();
        return;
    }
    // Where SDL's stream sits on a C FILE (not on Windows), that FILE's own
    // buffer would hold lines back: ours is the only one.
    FILE *fp = (FILE *)SDL_GetPointerProperty(SDL_GetIOProperties(logs.log_file), SDL_PROP_IOSTREAM_STDIO_FILE_POINTER,
                                              nullptr);
    if (fp) setvbuf(fp, nullptr, _IONBF, 0);
    Sint64 size = SDL_GetIOSize(logs.log_file);
    logs.file_end = size > 0 ? size : 0;
}

void log_close()
{
    file_out();
    if (logs.log_file) SDL_CloseIO(logs.log_file);
    logs.log_file = nullptr;
    logs.file_failed[0] = 0; // no window is left to tell
}

const char *log_problem() { return logs.file_failed; }

const char *log_refer(const char *text)
{
    static const char FILE_NAME[] = "launcher.log";
    if (!logs.file_failed[0] || !text || !SDL_strstr(text, FILE_NAME)) return text;
    enum { ROOM = LOG_REFER_ROOM };
    char *o = logs.refer_out[logs.refer_turn];
    logs.refer_turn = (logs.refer_turn + 1) % LOG_REFER_TURNS;
    size_t len = 0;
    o[0] = 0;
    const char *p = text;
    while (const char *at = SDL_strstr(p, FILE_NAME)) {
        // "See launcher.log", "launcher.log says why" and a bare
        // "launcher.log" all become the same plain fact.
        const char *from = at, *to = at + sizeof FILE_NAME - 1;
        if (from - p >= 4 && SDL_strncmp(from - 4, "See ", 4) == 0) from -= 4;
        if (SDL_strncmp(to, " says why", 9) == 0) to += 9;
        int n = SDL_snprintf(o + len, ROOM - len, "%.*slauncher.log could not be written: %s", (int)(from - p), p,
                             logs.file_failed);
        if (n < 0 || (size_t)n >= ROOM - len) return o; // cut to its room
        len += (size_t)n;
        p = to;
    }
    SDL_strlcpy(o + len, p, ROOM - len);
    return o;
}

int log_stamp(char *out, size_t out_size, Uint64 ms)
{
    return SDL_snprintf(out, out_size, "[%7.1f] ", (double)ms / 1000.0);
}

const char *log_line(int i)
{
    if (i < 0 || i >= logs.nlines) return "";
    return logs.lines[(logs.first + i) % LOG_RING];
}

void log_ring_clear()
{
    logs.nlines = 0;
    logs.first = 0;
}

void log_ring_add(const char *msg)
{
    if (logs.nlines == LOG_RING) {
        logs.first = (logs.first + 1) % LOG_RING; // the oldest drops out
        logs.nlines = LOG_RING - 1;
    }
    SDL_strlcpy(logs.lines[(logs.first + logs.nlines) % LOG_RING], msg, LOG_RING_LINE);
    logs.nlines++;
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
    if (logs.log_file) {
        // Lines of one burst mostly share their stamp: format it only when
        // the time changes.
        Uint64 ms = SDL_GetTicks();
        if (ms != logs.stamp_ms) {
            logs.stamp_ms = ms;
            logs.stamp_len = (size_t)log_stamp(logs.stamp, sizeof logs.stamp, ms);
        }
        char line[sizeof logs.stamp + LOG_MSG + 1];
        size_t n = SDL_strlen(msg);
        SDL_memcpy(line, logs.stamp, logs.stamp_len);
        SDL_memcpy(line + logs.stamp_len, msg, n);
        line[logs.stamp_len + n] = '\n';
        file_put(line, logs.stamp_len + n + 1);
    }
    if (!logs.batching) log_flush();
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
