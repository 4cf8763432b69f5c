// The native Linux development build: the same names, Linux separators.
#include "platform/platform.h"

#include <SDL3/SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// The Linux development build's answers to the platform layer: fixed names with "/" separators,
// paths shown as given, and POSIX calls for links, locks, folder listing and truncation.
// plat_path_absent and plat_link_target both walk back along a path with unreachable_link, so a
// link to a drive not mounted counts as out of reach rather than missing, and both give errno back
// as they found it. The folder lock is an flock on a file opened close-on-exec, held until
// plat_unlock_file closes it or the process ends.
const char plat_sep = '/';
const char *const plat_self_name = "corva-launcher";
const bool plat_names_any_case = false;
const char *const plat_exe_suffix = "";
const bool plat_running_program_replaceable = true;
const char *const plat_python_rel = "python/pythonw.exe";
const char *const plat_python_name = "pythonw.exe";
const char *const plat_vulkan_loader = "libvulkan.so.1";
const char *const plat_home_root = "/home";
const char *const plat_media_root = "/run/media";
const char *const plat_board_name_file = "/sys/class/dmi/id/product_name";

const char *plat_shown(const char *path) { return path; }

const char *plat_error() { return SDL_GetError(); }

// The last link among path and the folders on its way whose target cannot
// be reached, into link (and why, from stat, into *why); false when none is.
// Stops at the first name from the end that is there and no such link.
static bool unreachable_link(const char *path, char *link, size_t size, int *why)
{
    // A path too long for cur answers false, as though no such link were found.
    char cur[PATH_NAME2_LEN];
    if (SDL_strlcpy(cur, path, sizeof cur) >= sizeof cur) return false;
    for (;;) {
        struct stat st;
        // A name that lstat finds is there; it is an unreachable link only when it is a link and
        // stat through it fails, and that stat's errno is the reason. Example: for /mnt/card/x
        // with /mnt/card a link to an unmounted drive, lstat of the full path fails, the path is
        // cut to /mnt/card, lstat finds a link, stat fails, so link is /mnt/card.
        if (lstat(cur, &st) == 0) {
            if (!S_ISLNK(st.st_mode) || stat(cur, &st) == 0) return false;
            *why = errno;
            return SDL_strlcpy(link, cur, size) < size;
        }
        char *slash = SDL_strrchr(cur, '/');
        // Stops before the root, so "/" itself is never looked at.
        if (!slash || slash == cur) return false;
        *slash = 0;
    }
}

bool plat_path_absent(const char *path)
{
    struct stat st;
    int saved = errno;
    bool absent = path && stat(path, &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
    // A link to a card or cloud drive not mounted yet names something that
    // is only out of reach.
    char link[PATH_NAME2_LEN];
    int why = 0;
    // Something on the way that only cannot be reached means the file may be there.
    if (absent && unreachable_link(path, link, sizeof link, &why)) absent = false;
    errno = saved;
    return absent;
}

int plat_link_target(const char *path, char *out, size_t size)
{
    if (size) out[0] = 0;
    if (!path) return SDL_SetError("no path"), -1;
    int saved = errno;
    char link[PATH_NAME2_LEN], to[PATH_NAME_LEN];
    int why = 0;
    if (unreachable_link(path, link, sizeof link, &why)) {
        // readlink does not end its text; a failure (-1) leaves it empty.
        ssize_t n = readlink(link, to, sizeof to - 1);
        to[n > 0 ? n : 0] = 0;
        errno = saved;
        // The message says whether path itself or a folder on its way is the link.
        if (!SDL_strcmp(link, path))
            return SDL_SetError("it is a link to %s, which cannot be reached now (%s)", to, strerror(why)), -1;
        return SDL_SetError("%s on its way is a link to %s, which cannot be reached now (%s)", link, to,
                            strerror(why)), -1;
    }
    struct stat st;
    // Nothing there, or no link, answers 0 with path copied as it is.
    if (lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) {
        errno = saved;
        if (SDL_strlcpy(out, path, size) >= size) return SDL_SetError("the path is too long"), -1;
        return 0;
    }
    // realpath follows every link on the way and allocates its answer, freed below.
    char *real = realpath(path, nullptr);
    if (!real) {
        int e = errno;
        errno = saved;
        return SDL_SetError("it is a link that cannot be followed (%s)", strerror(e)), -1;
    }
    bool fits = SDL_strlcpy(out, real, size) < size;
    free(real);
    errno = saved;
    if (!fits) return SDL_SetError("the path its link leads to is too long"), -1;
    return 1;
}

void plat_file_error(char *out, size_t size)
{
    // SDL's stdio streams say only "Error writing to datastream".
    if (errno) SDL_strlcpy(out, strerror(errno), size);
    else SDL_strlcpy(out, SDL_GetError(), size);
}

bool plat_io_truncate(SDL_IOStream *io, long long size)
{
    // Only a stream backed by stdio carries a FILE pointer; any other answers false.
    FILE *fp = (FILE *)SDL_GetPointerProperty(SDL_GetIOProperties(io), SDL_PROP_IOSTREAM_STDIO_FILE_POINTER, nullptr);
    return fp && size >= 0 && ftruncate(fileno(fp), (off_t)size) == 0;
}

void plat_start_error(const char *, char *out, size_t size)
{
    SDL_strlcpy(out, SDL_GetError(), size);
}

bool plat_copy_program(const char *from, const char *to)
{
    struct stat st;
    if (stat(from, &st) != 0) return SDL_SetError("cannot read %s", from);
    if (!SDL_CopyFile(from, to)) return false;
    // 07777 keeps the permission and setuid, setgid and sticky bits, without the file type bits.
    if (chmod(to, st.st_mode & 07777) != 0) return SDL_SetError("cannot make %s runnable", to);
    return true;
}

void plat_keep_pad_library() {}

int plat_lock_file(const char *path, long long *handle)
{
    // O_CLOEXEC keeps the descriptor from any child, so a game that outlives the launcher does not
    // hold the lock.
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return SDL_SetError("cannot open %s: %s", path, strerror(errno)), -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        *handle = fd;
        return 1;
    }
    int err = errno;
    close(fd);
    // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK instead of waiting.
    if (err == EWOULDBLOCK) return 0;
    return SDL_SetError("cannot lock %s: %s", path, strerror(err)), -1;
}

void plat_unlock_file(long long handle)
{
    // The descriptor travels as a long long; a negative one was never taken.
    if (handle >= 0) close((int)handle);
}

bool plat_bring_forward(const char *, const char *) { return false; }

int plat_drive_roots(char roots[][4], int max)
{
    if (max < 1) return 0;
    SDL_strlcpy(roots[0], "/", sizeof roots[0]);
    return 1;
}

bool plat_hidden(const char *, const char *name) { return name && name[0] == '.'; }

bool plat_list_folder(const char *path, plat_entry_fn each, void *ctx)
{
    DIR *d = opendir(path);
    if (!d) return SDL_SetError("%s", strerror(errno));
    char full[PATH_NAME_LEN];
    while (struct dirent *e = readdir(d)) {
        const char *name = e->d_name;
        if (!strcmp(name, ".") || !strcmp(name, "..")) continue;
        // d_type answers without a stat for each entry, which keeps a large folder quick.
        bool folder = e->d_type == DT_DIR;
        // A link, or a file system that does not say: ask about what it leads to.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st;
            int n = SDL_snprintf(full, sizeof full, "%s/%s", path, name);
            // A link that leads nowhere, or a name too long for full, counts as no folder.
            folder = n > 0 && (size_t)n < sizeof full && stat(full, &st) == 0 && S_ISDIR(st.st_mode);
        }
        each(ctx, name, folder, name[0] == '.');
    }
    closedir(d);
    return true;
}
