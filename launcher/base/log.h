// The launcher log: every event worth knowing, as one plain line, goes to
// SDL's log, to launcher.log beside the launcher (flushed at once) and to a
// ring of recent lines that the build pages show.
#pragma once
#include <SDL3/SDL.h>
#include <cstddef>

enum { LOG_RING = 200, LOG_RING_LINE = 240, LOG_MSG = 1024 };

enum { LOG_FILE_BUF = 1 << 16, LOG_REFER_TURNS = 4, LOG_REFER_ROOM = 640 };

// The log's state. The file goes through SDL's IO streams, which take UTF-8
// paths on Windows (the C runtime reads them in the ANSI code page: a folder
// under an accented or CJK user name would get no log). SDL's flush also
// syncs the disk, far too dear per line, so the lines gather in file_buf and
// are handed to the stream at each flush; the buffer only holds whole lines.
struct log_state {
    // The ring of recent lines: nlines entries (0 to 200), each cut to 239
    // bytes; log_line(0) is the oldest. Kept circular so that a fast
    // builder's flood of lines costs a copy of one line each, not a shift.
    char lines[LOG_RING][LOG_RING_LINE] = {};
    int first = 0;                   // the oldest entry's slot
    int nlines = 0;
    SDL_IOStream *log_file = nullptr; // launcher.log, none before it opens or after it failed
    char file_buf[LOG_FILE_BUF] = {}; // lines not yet handed to the stream
    size_t file_used = 0;
    long long file_end = 0;          // the file's size: all whole lines
    bool batching = false;           // a child's output is being logged as one batch
    char file_failed[160] = {};      // why launcher.log could not be opened or written; empty while it can
    // log_refer's answers, a few kept at once so that a caller may hold two.
    char refer_out[LOG_REFER_TURNS][LOG_REFER_ROOM] = {};
    int refer_turn = 0;
    // The stamp of the last line written: lines of one burst mostly share it.
    Uint64 stamp_ms = ~0ull;
    char stamp[32] = {};
    size_t stamp_len = 0;
};
extern log_state logs;
const char *log_line(int i);
// Empties the ring (a build starts: its pages show only its own lines).
void log_ring_clear();

// Makes standard error fully buffered, so that SDL's log lines cost no system
// call each; say flushes it with the file. Called first thing at start.
void log_start();

// A child's output read in one go is logged as one batch: its lines are
// flushed together at the end instead of one by one, so that a builder
// printing thousands of lines a second does not cost a system call each.
void log_batch_begin();
void log_batch_end();

void say(SDL_PRINTF_FORMAT_STRING const char *fmt, ...) SDL_PRINTF_VARARG_FUNC(1);
void say_line(const char *text);

// Opens launcher.log, for appending after an update in place, else empty.
// A file that cannot be opened leaves the log without a file.
void log_open(const char *path, bool append);
void log_close();

// Why launcher.log could not be opened, or could not be written any more
// (no more lines go there after the first failed write); empty while it can,
// and after log_close.
const char *log_problem();
// A window text as the log allows: while launcher.log cannot be written, a
// text that sends the player there ("launcher.log says why", "See
// launcher.log.", "(launcher.log)") says instead that it could not be
// written, and why. Any other text is answered as it is. A changed text
// lives in one of four buffers taken in turn: use it at once.
const char *log_refer(const char *text);

// The stamp "[%7.1f] " that opens a file line logged ms milliseconds after SDL
// started (the message and a line feed follow it); answers its length.
int log_stamp(char *out, size_t out_size, Uint64 ms);
// Appends one message to the ring, dropping the oldest when it is full.
void log_ring_add(const char *msg);
