/* Loaded with LD_PRELOAD: counts the file calls (open, write, flush, sync,
 * close, rename, mkdir, remove) whose path holds KILL_MATCH and kills the
 * program with SIGKILL just before (KILL_WHEN=before) or just after the
 * KILL_AT-th. With KILL_LIST set it kills nothing and appends one line per
 * call ("N call path") to that file: the counting run. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char *match;
static long kill_at;
static int kill_after;
static const char *list;
static long calls;

__attribute__((constructor)) static void start(void)
{
    match = getenv("KILL_MATCH");
    const char *at = getenv("KILL_AT");
    kill_at = at ? atol(at) : 0;
    const char *when = getenv("KILL_WHEN");
    kill_after = when && !strcmp(when, "after");
    list = getenv("KILL_LIST");
    unsetenv("LD_PRELOAD"); /* children run unwatched */
}

static void path_of(FILE *f, char *out, size_t size)
{
    char link[64];
    out[0] = 0;
    if (!f) return;
    snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(f));
    ssize_t n = readlink(link, out, size - 1);
    out[n > 0 ? n : 0] = 0;
}

/* Answers whether this call counts; kills before it when it is the one. */
static int before(const char *call, const char *path)
{
    if (!match || !path || !strstr(path, match)) return 0;
    calls++;
    if (list) {
        char line[1200];
        int n = snprintf(line, sizeof line, "%ld %s %s\n", calls, call, path);
        int fd = open(list, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd >= 0) {
            if (write(fd, line, (size_t)n) < 0) {}
            close(fd);
        }
        return 0;
    }
    if (calls == kill_at && !kill_after) raise(SIGKILL);
    return calls == kill_at;
}

static void after(int mine)
{
    if (mine && kill_after) raise(SIGKILL);
}

#define REAL(name) static __typeof__(name) *real; if (!real) real = (__typeof__(name) *)dlsym(RTLD_NEXT, #name)

FILE *fopen(const char *path, const char *mode)
{
    REAL(fopen);
    int mine = before("fopen", path);
    FILE *f = real(path, mode);
    after(mine);
    return f;
}

FILE *fopen64(const char *path, const char *mode)
{
    REAL(fopen64);
    int mine = before("fopen", path);
    FILE *f = real(path, mode);
    after(mine);
    return f;
}

size_t fwrite(const void *data, size_t size, size_t n, FILE *f)
{
    REAL(fwrite);
    char path[1024];
    path_of(f, path, sizeof path);
    int mine = before("fwrite", path);
    size_t r = real(data, size, n, f);
    after(mine);
    return r;
}

int fflush(FILE *f)
{
    REAL(fflush);
    char path[1024];
    path_of(f, path, sizeof path);
    int mine = before("fflush", path);
    int r = real(f);
    after(mine);
    return r;
}

int fclose(FILE *f)
{
    REAL(fclose);
    char path[1024];
    path_of(f, path, sizeof path);
    int mine = before("fclose", path);
    int r = real(f);
    after(mine);
    return r;
}

static void fd_path(int fd, char *out, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, out, size - 1);
    out[n > 0 ? n : 0] = 0;
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    char path[1024];
    fd_path(fd, path, sizeof path);
    int mine = before("fdatasync", path);
    int r = real(fd);
    after(mine);
    return r;
}

int fsync(int fd)
{
    REAL(fsync);
    char path[1024];
    fd_path(fd, path, sizeof path);
    int mine = before("fsync", path);
    int r = real(fd);
    after(mine);
    return r;
}

int rename(const char *from, const char *to)
{
    REAL(rename);
    int mine = before("rename", from);
    int r = real(from, to);
    after(mine);
    return r;
}

int mkdir(const char *path, mode_t mode)
{
    REAL(mkdir);
    int mine = before("mkdir", path);
    int r = real(path, mode);
    after(mine);
    return r;
}

int remove(const char *path)
{
    REAL(remove);
    int mine = before("remove", path);
    int r = real(path);
    after(mine);
    return r;
}

int unlink(const char *path)
{
    REAL(unlink);
    int mine = before("unlink", path);
    int r = real(path);
    after(mine);
    return r;
}

int rmdir(const char *path)
{
    REAL(rmdir);
    int mine = before("rmdir", path);
    int r = real(path);
    after(mine);
    return r;
}
