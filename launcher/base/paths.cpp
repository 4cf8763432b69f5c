// The launcher's folders and the small readers every flow shares: file tests,
// whole-file reads, build.json, the JSON string reader, the version order and
// the builder search.
#include "launcher/base/paths.h"

#include "platform/platform.h"
#include "settings/settings.h"

#include <SDL3/SDL.h>

paths_state paths;

size_t text_span(const char *s, const char *stops)
{
    // The length up to the first stop character, or the whole string when none is present. For
    // example, "abc\r\n" with stops "\r\n" gives 3.
    const char *e = SDL_strpbrk(s, stops);
    return e ? (size_t)(e - s) : SDL_strlen(s);
}

bool path_exists(const char *path)
{
    // A null info asks only whether the path is there, of any type.
    return SDL_GetPathInfo(path, nullptr);
}

bool is_dir(const char *path)
{
    SDL_PathInfo info;
    return SDL_GetPathInfo(path, &info) && info.type == SDL_PATHTYPE_DIRECTORY;
}

bool is_file(const char *path)
{
    SDL_PathInfo info;
    return SDL_GetPathInfo(path, &info) && info.type == SDL_PATHTYPE_FILE;
}

// Reads at most size - 1 bytes from the start of a file, so that a huge or
// endless file costs no more than the buffer.
static bool read_head(const char *path, char *out, size_t size)
{
    // A zero size cannot hold even the terminating zero, so out is left untouched.
    if (!size) return false;
    out[0] = 0;
    SDL_IOStream *io = SDL_IOFromFile(path, "rb");
    if (!io) return false;
    size_t got = 0;
    // SDL_ReadIO may return fewer bytes than asked, so reading repeats until the room, less one
    // byte for the zero, is full.
    while (got < size - 1) {
        size_t n = SDL_ReadIO(io, out + got, size - 1 - got);
        // Zero means end of file or an error; what was read so far still counts as success.
        if (n == 0) break;
        got += n;
    }
    SDL_CloseIO(io);
    out[got] = 0;
    return true;
}

char *load_text(const char *path)
{
    // Null when the file cannot be read; the caller frees the result with SDL_free.
    return (char *)SDL_LoadFile(path, nullptr); // SDL ends the data with a zero byte
}

bool read_first_line(const char *path, char *out, size_t size)
{
    if (!read_head(path, out, size)) return false;
    // Cut at the first CR or LF, so both Windows and Unix line ends are dropped.
    out[text_span(out, "\r\n")] = 0;
    return true;
}

void load_install()
{
    char path[PATH_MAX_LEN + 16];
    SDL_snprintf(path, sizeof path, "%s/build.json", paths.game);
    char *text = load_text(path);
    // Built means only that build.json could be read; its content is not checked for this.
    paths.built = text != nullptr;
    // Matches only this exact spacing of the target key.
    paths.built_linux = paths.built && SDL_strstr(text, "\"target\": \"linux\"") != nullptr;
    paths.built_ver[0] = 0;
    // built_ver is emptied first, so a missing builder key leaves it empty; a found value is
    // copied up to its closing quote, at most 60 bytes.
    const char *b = paths.built ? SDL_strstr(text, "\"builder\": \"") : nullptr;
    if (b) {
        b += SDL_strlen("\"builder\": \"");
        size_t n = text_span(b, "\"");
        if (n > 60) n = 60;
        SDL_memcpy(paths.built_ver, b, n);
        paths.built_ver[n] = 0;
    }
    SDL_free(text);
}

void direct_path(char *buf, size_t size)
{
    const char *bp = SDL_GetBasePath();
    // SDL's base path ends with a separator, so the file name is appended directly; "./" stands in
    // when SDL cannot tell.
    SDL_snprintf(buf, size, "%slauncher-direct.txt", bp ? bp : "./");
}

bool json_string_value(const char *text, const char *key, char *out, size_t max)
{
    out[0] = 0;
    char quoted[128];
    // The key is quoted so that "ver" cannot match inside "version".
    SDL_snprintf(quoted, sizeof quoted, "\"%s\"", key);
    const char *p = SDL_strstr(text, quoted);
    if (!p) return false;
    p += SDL_strlen(quoted);
    while (*p == '\t' || *p == '\n' || *p == '\r' || *p == ' ' || *p == ':') p++;
    if (*p != '"') return false;
    p++;
    size_t n = text_span(p, "\"");
    // Up to max bytes are copied plus a zero, so out needs max + 1 bytes.
    if (n > max) n = max;
    SDL_memcpy(out, p, n);
    out[n] = 0;
    return true;
}

// The leading decimal number of s (0 when there is none); s moves past it.
static long long lead_number(const char *&s)
{
    long long n = 0;
    while (*s >= '0' && *s <= '9') {
        // Digits past about 10^14 stop adding but are still consumed, so the value cannot overflow
        // and the parse stays in step.
        if (n < 100000000000000LL) n = n * 10 + (*s - '0');
        s++;
    }
    return n;
}

bool version_newer(const char *r, const char *v)
{
    // Three dotted numbers are compared in order: "1.10.0" against "1.9.3" gives 1 = 1, then 10 >
    // 9, so true.
    for (int i = 0; i < 3; i++) {
        long long a = lead_number(r), b = lead_number(v);
        if (a != b) return a > b;
        if (*r == '.') r++;
        if (*v == '.') v++;
    }
    // With equal numbers, "2.0.0" beats "2.0.0-rc1". Two suffixes compare as text, so "-rc2" beats
    // "-rc1".
    bool rd = *r == '-', vd = *v == '-';
    if (rd != vd) return vd; // the release beats its pre-release
    return SDL_strcmp(r, v) > 0;
}

static bool has_make_game(const char *folder)
{
    char p[PATH_MAX_LEN + 32];
    // The folder must already end with a separator.
    SDL_snprintf(p, sizeof p, "%stools/make_game.py", folder);
    return is_file(p);
}

void find_builder(const char *base_dir, char *out, size_t size)
{
    char cand[PATH_MAX_LEN];
    // A builder/ folder beside the base comes first.
    SDL_snprintf(cand, sizeof cand, "%sbuilder/", base_dir);
    out[0] = 0;
    if (has_make_game(cand)) {
        SDL_strlcpy(out, cand, size);
        return;
    }
    char up[PATH_MAX_LEN];
    SDL_strlcpy(up, base_dir, sizeof up);
    // Otherwise up to four parent folders are tried: "/a/b/c/" tries "/a/b/", then "/a/", then
    // "/".
    for (int i = 0; i < 4; i++) {
        size_t n = SDL_strlen(up);
        // One trailing separator is dropped so that the last separator found belongs to the
        // parent.
        if (n > 1 && (up[n - 1] == '/' || up[n - 1] == '\\')) up[--n] = 0;
        char *cut = nullptr;
        for (char *p = up; *p; p++)
            if (*p == '/' || *p == '\\') cut = p;
        // No separator is left, so the search ends with out empty.
        if (!cut) return;
        cut[1] = 0; // keep the separator: the folder above, ready for a name
        if (has_make_game(up)) {
            SDL_strlcpy(out, up, size);
            return;
        }
    }
}

bool path_join(char *out, size_t size, const char *folder, const char *name)
{
    size_t n = SDL_strlen(folder);
    while (n > 0 && (folder[n - 1] == '/' || folder[n - 1] == '\\')) n--;
    int len = SDL_snprintf(out, size, "%.*s/%s", (int)n, folder, name);
    return len >= 0 && (size_t)len < size;
}

const char *path_name(const char *path)
{
    const char *name = path ? path : "";
    // The name follows the last slash or backslash: "C:\g\l.exe" gives "l.exe", and null gives "".
    for (const char *p = name; *p; p++)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

void self_exe_of(const char *base_dir, const char *argv0, char *out, size_t size)
{
    const char *name = path_name(argv0);
    // With no name in argv0, the platform's own executable name is used.
    if (!*name) {
        SDL_snprintf(out, size, "%s%s", base_dir, plat_self_name);
        return;
    }
    size_t n = SDL_strlen(name), sn = SDL_strlen(plat_exe_suffix);
    // The suffix test ignores case, so "Launcher.EXE" keeps its name.
    bool has_suffix = n >= sn && SDL_strcasecmp(name + n - sn, plat_exe_suffix) == 0;
    SDL_snprintf(out, size, "%s%s%s", base_dir, name, has_suffix ? "" : plat_exe_suffix);
}

void install_settings(settings *s)
{
    // Defaults are set first, so any key the file lacks keeps its default.
    settings_defaults_here(s);
    char path[PATH_MAX_LEN + 32];
    SDL_snprintf(path, sizeof path, "%s/user/settings.txt", paths.game);
    settings_load(s, path, nullptr); // no file: the defaults stand
}
