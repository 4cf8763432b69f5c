/* Loaded with LD_PRELOAD into the launcher by the kill tests: counts the file
 * calls (open, write, flush, sync, rename, mkdir, remove) whose path holds
 * KILL_MATCH and kills the process (SIGKILL) just before or just after the
 * KILL_AT-th of them (KILL_WHEN "before" or "after"). KILL_AT 0 only counts:
 * each call is listed, one line each, in the file KILL_LIST. A run of writes
 * to one file counts as one call (its first), so that copying a program is
 * not thousands of kill points that all leave the same state. Children of
 * the launcher run without it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char match[512], list[1024];
static long kill_at, count;
static int after;
static FILE *last_write;

__attribute__((constructor)) static void start(void)
{
    const char *m = getenv("KILL_MATCH"), *a = getenv("KILL_AT"), *w = getenv("KILL_WHEN"), *l = getenv("KILL_LIST");
    if (m) snprintf(match, sizeof match, "%s", m);
    if (l) snprintf(list, sizeof list, "%s", l);
    kill_at = a ? atol(a) : 0;
    after = w && strcmp(w, "after") == 0;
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

/* Answers whether this call counts; kills before it when it is the one. */
static int before(const char *what, const char *path, const char *path2)
{
    if (!matches(path) && !matches(path2)) return 0;
    count++;
    if (kill_at == 0 && list[0]) {
        int fd = open(list, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd >= 0) {
            dprintf(fd, "%ld %s %s%s%s\n", count, what, path ? path : "", path2 ? " " : "", path2 ? path2 : "");
            close(fd);
        }
    }
    if (count == kill_at && !after) raise(SIGKILL);
    return 1;
}

static void done(int counted)
{
    if (counted && count == kill_at && after) raise(SIGKILL);
}

#define REAL(ret, name, ...) static ret (*real)(__VA_ARGS__); if (!real) real = (ret (*)(__VA_ARGS__))dlsym(RTLD_NEXT, name)

static FILE *open_common(const char *name, const char *path, const char *mode)
{
    REAL(FILE *, name, const char *, const char *);
    int c = before("open", path, NULL);
    FILE *f = real(path, mode);
    done(c);
    return f;
}
FILE *fopen(const char *path, const char *mode) { return open_common("fopen", path, mode); }
FILE *fopen64(const char *path, const char *mode) { return open_common("fopen64", path, mode); }

static int stream_call(const char *what, FILE *f, char *path, size_t size)
{
    path[0] = 0;
    if (f) fd_path(fileno(f), path, size);
    return before(what, path, NULL);
}

size_t fwrite(const void *p, size_t size, size_t n, FILE *f)
{
    REAL(size_t, "fwrite", const void *, size_t, size_t, FILE *);
    char path[1024];
    int c = 0;
    if (f != last_write) c = stream_call("write", f, path, sizeof path);
    if (c) last_write = f;
    size_t r = real(p, size, n, f);
    done(c);
    return r;
}

int fflush(FILE *f)
{
    REAL(int, "fflush", FILE *);
    char path[1024];
    int c = f ? stream_call("flush", f, path, sizeof path) : 0;
    if (c) last_write = NULL;
    int r = real(f);
    done(c);
    return r;
}

int fclose(FILE *f)
{
    REAL(int, "fclose", FILE *);
    char path[1024];
    int c = stream_call("close", f, path, sizeof path);
    if (f == last_write) last_write = NULL;
    int r = real(f);
    done(c);
    return r;
}

static int sync_common(const char *name, int fd)
{
    REAL(int, name, int);
    char path[1024];
    fd_path(fd, path, sizeof path);
    int c = before("sync", path, NULL);
    if (c) last_write = NULL;
    int r = real(fd);
    done(c);
    return r;
}
int fdatasync(int fd) { return sync_common("fdatasync", fd); }
int fsync(int fd) { return sync_common("fsync", fd); }

int rename(const char *from, const char *to)
{
    REAL(int, "rename", const char *, const char *);
    int c = before("rename", from, to);
    int r = real(from, to);
    done(c);
    return r;
}

int mkdir(const char *path, mode_t mode)
{
    REAL(int, "mkdir", const char *, mode_t);
    int c = before("mkdir", path, NULL);
    int r = real(path, mode);
    done(c);
    return r;
}

int remove(const char *path)
{
    REAL(int, "remove", const char *);
    int c = before("remove", path, NULL);
    int r = real(path);
    done(c);
    return r;
}
