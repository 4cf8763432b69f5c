// Wine detection, path normalisation and how Windows paths are shown in a
// text, the same code on both systems: only the separator and the
// drive-root rule differ. Also the compositor watch, which notices nothing
// on either.
#include "platform/platform.h"

#include <SDL3/SDL.h>

bool plat_wine(char *version, size_t version_size, char *host, size_t host_size)
{
    if (version_size) version[0] = 0;
    if (host_size) host[0] = 0;
    SDL_SharedObject *ntdll = SDL_LoadObject("ntdll.dll");
    if (!ntdll) {
        SDL_ClearError();
        return false;
    }
    typedef const char *(*get_version_fn)(void);
    typedef void (*get_host_fn)(const char **sysname, const char **release);
    get_version_fn get_version = (get_version_fn)SDL_LoadFunction(ntdll, "wine_get_version");
    if (!get_version) {
        SDL_ClearError();
        SDL_UnloadObject(ntdll);
        return false;
    }
    const char *v = get_version();
    SDL_strlcpy(version, v ? v : "", version_size);
    get_host_fn get_host = (get_host_fn)SDL_LoadFunction(ntdll, "wine_get_host_version");
    if (get_host) {
        const char *sysname = nullptr, *release = nullptr;
        get_host(&sysname, &release);
        if (sysname) SDL_strlcpy(host, sysname, host_size);
    } else {
        SDL_ClearError();
    }
    // ntdll stays loaded for the life of the process anyway.
    SDL_UnloadObject(ntdll);
    return true;
}

static bool is_sep(char c) { return c == '/' || c == '\\'; }

void plat_normalise_path(const char *in, char *out, size_t out_size)
{
    if (!out_size) return;
    size_t cap = out_size - 1 < 1023 ? out_size - 1 : 1023;
    size_t n = 0;
    for (; in && in[n] && n < cap; n++) out[n] = is_sep(in[n]) ? plat_sep : in[n];
    out[n] = 0;
    while (n > 1) {
        if (out[n - 1] == '.' && is_sep(out[n - 2])) {
            out[--n] = 0;
        } else if (is_sep(out[n - 1])) {
            bool drive_root = plat_sep == '\\' && n == 3 && out[1] == ':';
            if (drive_root) break;
            out[--n] = 0;
        } else {
            break;
        }
    }
}

static bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void plat_windows_paths(const char *text, char *out, size_t size)
{
    if (!size) return;
    static const char opened[] = "Couldn't open ";
    const size_t opened_len = sizeof opened - 1;
    size_t n = 0;
    bool in_path = false;
    for (size_t i = 0; text && text[i] && n + 1 < size; i++) {
        char c = text[i];
        if (!in_path) {
            bool word_start = i == 0 || !is_letter(text[i - 1]);
            bool drive = word_start && is_letter(c) && text[i + 1] == ':' && is_sep(text[i + 2]);
            bool unc = c == '\\' && text[i + 1] == '\\';
            bool after_open = i >= opened_len && SDL_strncmp(text + i - opened_len, opened, opened_len) == 0;
            if (drive) {
                // the drive's own colon does not end it
                out[n++] = c;
                if (n + 1 < size) out[n++] = ':';
                i++;
                in_path = true;
                continue;
            }
            in_path = unc || after_open;
        } else if (c == ':' || c == '\n' || c == '\r') {
            in_path = false;
        }
        out[n++] = in_path && c == '/' ? '\\' : c;
    }
    out[n] = 0;
}

// Neither system here loses its display server under the program (see
// platform.h), so the watch has nothing to notice.
void compositor_watch_start(void (*)(const char *), frame_stuck_fn) {}
void compositor_busy(int) {}
bool compositor_gone(int *error)
{
    if (error) *error = 0;
    return false;
}
void compositor_watch_end() {}
