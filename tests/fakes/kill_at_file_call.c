/* Loaded with LD_PRELOAD by the kill tests (harness.py builds it): counts the
 * file calls (open, write, flush, close, sync, rename, mkdir, remove, unlink,
 * rmdir) whose path, or a rename's new path, holds KILL_MATCH, and kills the
 * program with SIGKILL just before (KILL_WHEN=before, the default) or just
 * after (KILL_WHEN=after) the KILL_AT-th of them.
 *
 * The counting run: with KILL_LIST naming a file it kills nothing and appends
 * one line a call to that file, "N call path [new path]".
 *
 * A run of writes to one stream counts as one call (its first), so that
 * copying a program is not thousands of kill points that all leave the same
 * state; the state after the run's last write is the one just before the
 * flush, close or sync that ends the run. Children of the program run
 * without the library.
 *
 * A rename from FAIL_RENAME_FROM to FAIL_RENAME_TO (whole paths) fails with
 * EBUSY every time it is tried, as a rename of a file that another program
 * holds open does on Windows. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char match[1024], list[1024], busy_from[1024], busy_to[1024];
static long kill_at, count;
static int kill_after;
static FILE *last_write; /* the stream of the run of writes under way */

__attribute__((constructor)) static void start(void)
{
    const char *m = getenv("KILL_MATCH"), *a = getenv("KILL_AT"), *w = getenv("KILL_WHEN"), *l = getenv("KILL_LIST");
    const char *bf = getenv("FAIL_RENAME_FROM"), *bt = getenv("FAIL_RENAME_TO");
    /* copied: the program may change its environment later */
    if (m) snprintf(match, sizeof match, "%s", m);
    if (l) snprintf(list, sizeof list, "%s", l);
    if (bf && bt) {
        snprintf(busy_from, sizeof busy_from, "%s", bf);
        snprintf(busy_to, sizeof busy_to, "%s", bt);
    }
    kill_at = a ? atol(a) : 0;
    kill_after = w && strcmp(w, "after") == 0;
    unsetenv("LD_PRELOAD");
}

static int matches(const char *path) { return match[0] && path && strstr(path, match); }

static void fd_path(int fd, char *out, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, out, size - 1);
    out[n > 0 ? n : 0] = 0;
}

static void stream_path(FILE *f, char *out, size_t size)
{
    out[0] = 0;
    if (f) fd_path(fileno(f), out, size);
}

/* Answers whether this call counts; kills before it when it is the one. */
static int before(const char *what, const char *path, const char *to)
{
    if (!matches(path) && !matches(to)) return 0;
    count++;
    if (list[0]) {
        int fd = open(list, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd >= 0) {
            dprintf(fd, "%ld %s %s%s%s\n", count, what, path ? path : "", to ? " " : "", to ? to : "");
            close(fd);
        }
        return 0;
    }
    if (count == kill_at && !kill_after) raise(SIGKILL);
    return count == kill_at;
}

static void after(int mine)
{
    if (mine && kill_after) raise(SIGKILL);
}

#define REAL(name) static __typeof__(name) *real; if (!real) real = (__typeof__(name) *)dlsym(RTLD_NEXT, #name)

#define OPEN_CALL(name)                               \
    FILE *name(const char *path, const char *mode)    \
    {                                                 \
        REAL(name);                                   \
        int mine = before("open", path, NULL);        \
        FILE *f = real(path, mode);                   \
        after(mine);                                  \
        return f;                                     \
    }
OPEN_CALL(fopen)
OPEN_CALL(fopen64)

size_t fwrite(const void *data, size_t size, size_t n, FILE *f)
{
    REAL(fwrite);
    int mine = 0;
    if (f != last_write) {
        char path[1024];
        stream_path(f, path, sizeof path);
        if (matches(path)) {
            last_write = f;
            mine = before("write", path, NULL);
        }
    }
    size_t r = real(data, size, n, f);
    after(mine);
    return r;
}

int fflush(FILE *f)
{
    REAL(fflush);
    char path[1024];
    stream_path(f, path, sizeof path);
    if (!f || matches(path)) last_write = NULL; /* fflush(NULL) flushes every stream */
    int mine = before("flush", path, NULL);
    int r = real(f);
    after(mine);
    return r;
}

int fclose(FILE *f)
{
    REAL(fclose);
    char path[1024];
    stream_path(f, path, sizeof path);
    if (f == last_write) last_write = NULL;
    int mine = before("close", path, NULL);
    int r = real(f);
    after(mine);
    return r;
}

static int synced(const char *what, int fd)
{
    char path[1024];
    fd_path(fd, path, sizeof path);
    if (matches(path)) last_write = NULL;
    return before(what, path, NULL);
}

#define SYNC_CALL(name)                               \
    int name(int fd)                                  \
    {                                                 \
        REAL(name);                                   \
        int mine = synced("sync", fd);                \
        int r = real(fd);                             \
        after(mine);                                  \
        return r;                                     \
    }
SYNC_CALL(fdatasync)
SYNC_CALL(fsync)

int rename(const char *from, const char *to)
{
    REAL(rename);
    int mine = before("rename", from, to);
    if (busy_from[0] && strcmp(from, busy_from) == 0 && strcmp(to, busy_to) == 0) {
        after(mine);
        errno = EBUSY;
        return -1;
    }
    int r = real(from, to);
    after(mine);
    return r;
}

int mkdir(const char *path, mode_t mode)
{
    REAL(mkdir);
    int mine = before("mkdir", path, NULL);
    int r = real(path, mode);
    after(mine);
    return r;
}

/* remove, unlink and rmdir: one path, an int back */
#define PATH_CALL(name)                               \
    int name(const char *path)                        \
    {                                                 \
        REAL(name);                                   \
        int mine = before(#name, path, NULL);         \
        int r = real(path);                           \
        after(mine);                                  \
        return r;                                     \
    }
PATH_CALL(remove)
PATH_CALL(unlink)
PATH_CALL(rmdir)
