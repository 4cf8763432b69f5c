// The Windows program, which also runs under Wine and Proton.
#include "platform/platform.h"

#include <SDL3/SDL.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <initializer_list>

const char plat_sep = '\\';
const char *const plat_self_name = "corva-launcher.exe";
const bool plat_names_any_case = true;
const char *const plat_exe_suffix = ".exe";
const bool plat_running_program_replaceable = false;
const char *const plat_python_rel = "python\\pythonw.exe";
const char *const plat_python_name = "pythonw.exe";
const char *const plat_vulkan_loader = "vulkan-1.dll";
const char *const plat_home_root = "Z:/home";
const char *const plat_media_root = "Z:/run/media";
const char *const plat_board_name_file = "Z:\\sys\\class\\dmi\\id\\product_name";

static void backslashes(const char *path, char *out, size_t size)
{
    size_t n = 0;
    for (; path && path[n] && n + 1 < size; n++) out[n] = path[n] == '/' ? '\\' : path[n];
    out[n] = 0;
}

// The rewritten texts handed out, four kept at once so that a caller may
// hold a few (a line that names two paths).
enum { SHOWN = 4, SHOWN_LEN = 2048 };
static struct {
    char text[SHOWN][SHOWN_LEN];
    int next; // the buffer the next text goes to
} shown;

// A text rewritten into the next of the buffers taken in turn.
static const char *plat_shown_rule(const char *text, void (*rule)(const char *, char *, size_t))
{
    char *out = shown.text[shown.next];
    shown.next = (shown.next + 1) % SHOWN;
    rule(text, out, SHOWN_LEN);
    return out;
}

bool plat_copy_program(const char *from, const char *to)
{
    return SDL_CopyFile(from, to);
}

const char *plat_shown(const char *path) { return plat_shown_rule(path, backslashes); }

const char *plat_error()
{
    // Shares plat_shown's buffers, so that both may appear in one line.
    return plat_shown_rule(SDL_GetError(), plat_windows_paths);
}

// Wine, asked without SDL (whose error a caller may be about to report).
static bool under_wine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Under Wine, whether a name that shows no file is a Linux link whose target
// is gone (a drive not mounted yet): Wine hides such a link, yet a search
// for that very name ends with "no more files" where a name not there at all
// is "not found". Leaves the last error as it was.
static bool wine_hidden_link(const wchar_t *name)
{
    if (!under_wine()) return false;
    DWORD saved = GetLastError();
    WIN32_FIND_DATAW found;
    HANDLE f = FindFirstFileW(name, &found);
    bool hidden = f == INVALID_HANDLE_VALUE && GetLastError() == ERROR_NO_MORE_FILES;
    if (f != INVALID_HANDLE_VALUE) FindClose(f);
    SetLastError(saved);
    return hidden;
}

bool plat_path_absent(const char *path)
{
    wchar_t name[PATH_NAME_LEN];
    if (!path || !MultiByteToWideChar(CP_UTF8, 0, path, -1, name, (int)SDL_arraysize(name))) return false;
    DWORD saved = GetLastError();
    bool absent = false;
    if (GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES) {
        DWORD code = GetLastError();
        absent = (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) && !wine_hidden_link(name);
    }
    SetLastError(saved);
    return absent;
}

void plat_file_error(char *out, size_t size)
{
    // SDL's Windows streams put the system's message in their error.
    SDL_strlcpy(out, plat_error(), size);
}

bool plat_io_truncate(SDL_IOStream *io, long long size)
{
    HANDLE h = (HANDLE)SDL_GetPointerProperty(SDL_GetIOProperties(io), SDL_PROP_IOSTREAM_WINDOWS_HANDLE_POINTER,
                                              nullptr);
    LARGE_INTEGER at;
    at.QuadPart = size;
    return h && size >= 0 && SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

// The system's message for an error code in UTF-8, without its line end and
// final full stop; inserts (such as "%1 is not a valid Win32 application")
// read "the file". False when the system has no message for it.
static bool system_message(DWORD code, char *out, size_t size)
{
    wchar_t text[512];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             (DWORD)SDL_arraysize(text), nullptr);
    if (n == 0 || n >= SDL_arraysize(text)) return false;
    // "%1" to "%99" become "the file"; the rest stays
    wchar_t clean[640];
    size_t j = 0;
    for (DWORD i = 0; i < n && j + 9 < SDL_arraysize(clean); i++) {
        if (text[i] == L'%' && text[i + 1] >= L'1' && text[i + 1] <= L'9') {
            for (const wchar_t *w = L"the file"; *w; w++) clean[j++] = *w;
            i++;
            while (text[i + 1] >= L'0' && text[i + 1] <= L'9') i++;
            continue;
        }
        clean[j++] = text[i];
    }
    while (j > 0 && (clean[j - 1] == L'\r' || clean[j - 1] == L'\n' || clean[j - 1] == L' ' || clean[j - 1] == L'.'))
        j--;
    clean[j] = 0;
    if (j == 0) return false;
    int got = WideCharToMultiByte(CP_UTF8, 0, clean, -1, out, (int)size, nullptr, nullptr);
    return got > 0;
}

// The error code of what stands in the way of starting program: it cannot
// be found or read, or it is no Windows program. 0 when nothing is found wrong.
static DWORD program_problem(const char *program)
{
    wchar_t name[4096], found[4096];
    if (!MultiByteToWideChar(CP_UTF8, 0, program, -1, name, (int)SDL_arraysize(name))) return GetLastError();
    // A bare name is looked for as CreateProcess looks for it.
    DWORD n = SearchPathW(nullptr, name, L".exe", (DWORD)SDL_arraysize(found), found, nullptr);
    if (n == 0) return GetLastError();
    if (n >= SDL_arraysize(found)) return ERROR_FILENAME_EXCED_RANGE;
    // Every Windows program file starts with "MZ"; without it Windows answers
    // "not a valid Win32 application".
    HANDLE f = CreateFileW(found, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return GetLastError();
    char head[2] = {};
    DWORD got = 0;
    BOOL read = ReadFile(f, head, 2, &got, nullptr);
    DWORD code = read ? 0 : GetLastError();
    CloseHandle(f);
    if (code) return code;
    return got == 2 && head[0] == 'M' && head[1] == 'Z' ? 0 : ERROR_BAD_EXE_FORMAT;
}

void plat_start_error(const char *program, char *out, size_t size)
{
    if (!size) return;
    SDL_strlcpy(out, SDL_GetError(), size);
    size_t n = SDL_strlen(out);
    bool no_reason = n == 0 || out[n - 1] == ':' || (n >= 2 && out[n - 2] == ':' && out[n - 1] == ' ');
    if (!no_reason) return;
    while (n > 0 && (out[n - 1] == ' ' || out[n - 1] == ':')) out[--n] = 0;
    DWORD code = program ? program_problem(program) : 0;
    char why[400];
    if (code == 0) SDL_strlcpy(why, "the system gives no reason", sizeof why);
    else if (!system_message(code, why, sizeof why)) SDL_snprintf(why, sizeof why, "error %lu", (unsigned long)code);
    size_t len = SDL_strlen(out);
    SDL_snprintf(out + len, size - len, "%s%s", len ? ": " : "", why);
}

int plat_link_target(const char *path, char *out, size_t size)
{
    if (size) out[0] = 0;
    if (!path) return SDL_SetError("no path"), -1;
    wchar_t name[PATH_NAME_LEN];
    DWORD saved = GetLastError();
    if (SDL_strlcpy(out, path, size) >= size) return SDL_SetError("the path is too long"), -1;
    // On Windows only a reparse point (a symbolic link, a junction, a cloud
    // file) can lead elsewhere. Wine shows a link made on Linux as a plain
    // file, but its final path is where the link leads.
    DWORD attr = MultiByteToWideChar(CP_UTF8, 0, path, -1, name, (int)SDL_arraysize(name))
                     ? GetFileAttributesW(name)
                     : INVALID_FILE_ATTRIBUTES;
    if (attr == INVALID_FILE_ATTRIBUTES && wine_hidden_link(name)) {
        SetLastError(saved);
        return SDL_SetError("it is a link whose target cannot be reached now"), -1;
    }
    if (attr == INVALID_FILE_ATTRIBUTES || (!(attr & FILE_ATTRIBUTE_REPARSE_POINT) && !under_wine())) {
        SetLastError(saved);
        return 0;
    }
    HANDLE h = CreateFileW(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        SetLastError(saved);
        bool gone = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_NOT_READY ||
                    code == ERROR_BAD_NETPATH || code == ERROR_BAD_NET_NAME || code == ERROR_CANT_RESOLVE_FILENAME;
        if (!gone) return 0; // another reason to fail: the save itself says it
        char why[400];
        if (!system_message(code, why, sizeof why)) SDL_snprintf(why, sizeof why, "error %lu", (unsigned long)code);
        return SDL_SetError("it is a link whose target cannot be reached now (%s)", why), -1;
    }
    wchar_t final_name[PATH_NAME_LEN];
    DWORD n = GetFinalPathNameByHandleW(h, final_name, (DWORD)SDL_arraysize(final_name),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(h);
    SetLastError(saved);
    // Where the system cannot say, the path itself is saved to.
    if (n == 0) return 0;
    if (n >= SDL_arraysize(final_name)) return SDL_SetError("the path its link leads to is too long"), -1;
    // "\\?\C:\..." is "C:\...", and "\\?\UNC\host\..." is "\\host\...".
    const wchar_t *p = final_name;
    wchar_t unc[PATH_NAME_LEN];
    if (!wcsncmp(p, L"\\\\?\\UNC\\", 8)) {
        _snwprintf(unc, SDL_arraysize(unc), L"\\\\%ls", p + 8);
        unc[SDL_arraysize(unc) - 1] = 0;
        p = unc;
    } else if (!wcsncmp(p, L"\\\\?\\", 4)) {
        p += 4;
    }
    char target[PATH_NAME_LEN * 2];
    if (!WideCharToMultiByte(CP_UTF8, 0, p, -1, target, (int)sizeof target, nullptr, nullptr) ||
        SDL_strlen(target) >= size)
        return SDL_SetError("the path its link leads to is too long"), -1;
    SDL_strlcpy(out, target, size);
    return 1;
}

void plat_keep_pad_library()
{
    // The system's names in the order SDL tries them: the reference taken on
    // the one that loads is never given back, so SDL's FreeLibrary at quit
    // only takes back its own.
    for (const wchar_t *name : {L"XInput1_4.dll", L"XInput1_3.dll", L"XInput9_1_0.dll"})
        if (LoadLibraryW(name)) return;
}

int plat_lock_file(const char *path, long long *handle)
{
    wchar_t name[PATH_NAME_LEN];
    if (!MultiByteToWideChar(CP_UTF8, 0, path, -1, name, (int)SDL_arraysize(name)))
        return SDL_SetError("cannot name %s", path), -1;
    // Others may read it, no one else may write it; not inherited by children.
    HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        *handle = (long long)(intptr_t)h;
        return 1;
    }
    DWORD code = GetLastError();
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) return 0;
    char why[400];
    if (!system_message(code, why, sizeof why)) SDL_snprintf(why, sizeof why, "error %lu", (unsigned long)code);
    return SDL_SetError("cannot open %s: %s", path, why), -1;
}

void plat_unlock_file(long long handle)
{
    if (handle >= 0) CloseHandle((HANDLE)(intptr_t)handle);
}

// The window looked for by plat_bring_forward: its title and its program's
// folder (with a final backslash), and the one found.
struct forward_search {
    wchar_t title[128];
    wchar_t folder[PATH_NAME_LEN];
    HWND found;
};

static BOOL CALLBACK forward_one(HWND w, LPARAM data)
{
    forward_search *f = (forward_search *)data;
    wchar_t title[128];
    if (!IsWindowVisible(w) || !GetWindowTextW(w, title, (int)SDL_arraysize(title)) || lstrcmpW(title, f->title))
        return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId()) return TRUE;
    HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!p) return TRUE;
    wchar_t exe[PATH_NAME_LEN];
    DWORD n = (DWORD)SDL_arraysize(exe);
    bool same = false;
    if (QueryFullProcessImageNameW(p, 0, exe, &n)) {
        wchar_t *cut = wcsrchr(exe, L'\\');
        if (cut) cut[1] = 0;
        same = lstrcmpiW(exe, f->folder) == 0;
    }
    CloseHandle(p);
    if (!same) return TRUE;
    f->found = w;
    return FALSE;
}

bool plat_bring_forward(const char *title, const char *folder)
{
    static forward_search f; // scratch, static for its size: holds nothing between calls
    f = forward_search{};
    if (!MultiByteToWideChar(CP_UTF8, 0, title, -1, f.title, (int)SDL_arraysize(f.title))
        || !MultiByteToWideChar(CP_UTF8, 0, folder, -1, f.folder, (int)SDL_arraysize(f.folder)))
        return false;
    for (wchar_t *c = f.folder; *c; c++)
        if (*c == L'/') *c = L'\\';
    size_t n = wcslen(f.folder);
    if (n && f.folder[n - 1] != L'\\' && n + 1 < SDL_arraysize(f.folder)) f.folder[n] = L'\\', f.folder[n + 1] = 0;
    EnumWindows(forward_one, (LPARAM)&f);
    if (!f.found) return false;
    if (IsIconic(f.found)) ShowWindow(f.found, SW_RESTORE);
    return SetForegroundWindow(f.found) != 0;
}

int plat_drive_roots(char roots[][4], int max)
{
    DWORD mask = GetLogicalDrives();
    int n = 0;
    for (int i = 0; i < 26 && n < max; i++)
        if (mask & (1u << i)) SDL_snprintf(roots[n++], sizeof roots[0], "%c:\\", 'A' + i);
    return n;
}

bool plat_hidden(const char *path, const char *name)
{
    if (name && name[0] == '.') return true;
    wchar_t wide[PATH_NAME_LEN];
    if (!path || !MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, (int)SDL_arraysize(wide))) return false;
    DWORD a = GetFileAttributesW(wide);
    // Only the hidden mark: a folder customised by its desktop.ini carries the
    // system mark and is shown.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_HIDDEN);
}

bool plat_list_folder(const char *path, plat_entry_fn each, void *ctx)
{
    wchar_t pattern[PATH_NAME_LEN];
    int n = MultiByteToWideChar(CP_UTF8, 0, path, -1, pattern, (int)SDL_arraysize(pattern) - 2);
    if (!n) return SDL_SetError("the path cannot be read as UTF-8");
    size_t len = (size_t)n - 1;
    if (len && pattern[len - 1] != L'\\' && pattern[len - 1] != L'/') pattern[len++] = L'\\';
    pattern[len] = L'*';
    pattern[len + 1] = 0;
    WIN32_FIND_DATAW f;
    HANDLE h = FindFirstFileExW(pattern, FindExInfoBasic, &f, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) return true; // a drive's root with nothing in it
        char why[400];
        if (!system_message(code, why, sizeof why)) SDL_snprintf(why, sizeof why, "error %lu", (unsigned long)code);
        return SDL_SetError("%s", why);
    }
    do {
        const wchar_t *w = f.cFileName;
        if (!wcscmp(w, L".") || !wcscmp(w, L"..")) continue;
        char name[PATH_MAX_LEN];
        if (!WideCharToMultiByte(CP_UTF8, 0, w, -1, name, (int)sizeof name, nullptr, nullptr)) continue;
        bool folder = f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (f.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            // A link: a folder when what it leads to is one.
            wchar_t full[PATH_NAME_LEN];
            int k = _snwprintf(full, SDL_arraysize(full), L"%.*ls%ls", (int)len, pattern, w);
            DWORD a = k > 0 && k < (int)SDL_arraysize(full) ? GetFileAttributesW(full) : INVALID_FILE_ATTRIBUTES;
            folder = a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
        }
        each(ctx, name, folder, name[0] == '.' || (f.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN));
    } while (FindNextFileW(h, &f));
    FindClose(h);
    return true;
}
