// The platform layer: everything that differs between the Windows program
// (also under Wine and Proton) and the native Linux development build.
// Nothing outside this folder asks which system it runs on.
#pragma once
#include <cstddef>

// Path buffers. PATH_MAX_LEN holds a folder or file the launcher keeps; a
// buffer that joins a name onto one of those (a file in a kept folder) has a
// margin for that name, and one that joins a name onto that (a file in a
// folder of a kept folder) a margin again.
enum {
    PATH_MAX_LEN = 1024,
    PATH_NAME_LEN = PATH_MAX_LEN + 76,    // 1100
    PATH_NAME2_LEN = PATH_NAME_LEN + 100, // 1200
};

// The separator used where paths are joined with a backslash on Windows.
extern const char plat_sep;

// Whether file names match without regard to case (Windows, and Wine's view
// of any folder), so that a file listed as X.CARD opens as X.card.
extern const bool plat_names_any_case;

// The launcher's own program file name, and the suffix program files carry.
extern const char *const plat_self_name;    // "corva-launcher.exe" / "corva-launcher"
extern const char *const plat_exe_suffix;   // ".exe" / ""

// Whether a running program's file can be replaced by a rename over it: on
// Linux it can (the running program keeps its old file); on Windows it can
// be renamed but not replaced, so another process must put a new one in.
extern const bool plat_running_program_replaceable;

// Copies a program file, keeping what makes it runnable (Linux's mode bits);
// false with SDL's error when it fails. The copy is not flushed to disk.
bool plat_copy_program(const char *from, const char *to);

// The private Python runtime below the launcher's folder, and the name the
// system finds when it is missing.
extern const char *const plat_python_rel;   // "python\pythonw.exe" / "python/pythonw.exe"
extern const char *const plat_python_name;  // "pythonw.exe"

// The Vulkan loader's library name.
extern const char *const plat_vulkan_loader;

// Folders of the host system as this program sees them (Wine maps the Linux
// root to Z:). The board name file of the machine.
extern const char *const plat_home_root;       // "Z:/home" / "/home"
extern const char *const plat_media_root;      // "Z:/run/media" / "/run/media"
extern const char *const plat_board_name_file; // "Z:\sys\class\dmi\id\product_name" / "/sys/..."

// Whether Wine runs us: fills Wine's version and the host system's name
// (empty when Wine does not tell) and answers true. The Linux build finds no
// Wine, since ntdll.dll does not load there.
bool plat_wine(char *version, size_t version_size, char *host, size_t host_size);

// The roots the folder chooser offers as places: on Windows (and under Wine,
// C: and Z: among them) each drive letter's, as C:\ ; on Linux "/". Answers
// how many were written.
int plat_drive_roots(char roots[][4], int max);

// Whether a folder entry is hidden: a name that starts with "." (the Linux
// rule, which Wine follows too), or on Windows the hidden mark.
bool plat_hidden(const char *path, const char *name);

// Lists a folder's entries ("." and ".." left out) for the folder chooser,
// each with whether it is a folder (a link counts as what it leads to; one
// that leads nowhere is none) and whether it is hidden (plat_hidden's rule),
// as far as possible from what the listing itself tells: a folder of
// thousands opens quickly. False when the folder cannot be read, with the
// system's reason in SDL's error.
typedef void (*plat_entry_fn)(void *ctx, const char *name, bool folder, bool hidden);
bool plat_list_folder(const char *path, plat_entry_fn each, void *ctx);

// Path normalisation of set folders: at most 1023 characters, every separator
// made the platform's own, then a final "." after a separator and a final
// separator dropped (a drive root like C:\ and "/" alone stay).
void plat_normalise_path(const char *in, char *out, size_t out_size);

// A path as the system writes it, for the log and the screen: on Windows every
// "/" becomes a backslash (file calls take both, but a path shown with both
// looks broken). The Linux build answers the path itself. The text lives in
// one of four buffers taken in turn, so use it at once (at most four in one
// line); a path longer than a buffer is shown cut.
const char *plat_shown(const char *path);

// SDL's error text, with the paths in it written as plat_shown writes them:
// SDL names a file it could not open as it was given ("Couldn't open %s"),
// often with both separators. Same buffers as plat_shown. The Linux build
// answers SDL's text.
const char *plat_error();
// The rule plat_error follows on Windows, for any text: a path starts at a
// drive letter and its colon, at two backslashes, or after "Couldn't open ",
// and runs up to the next colon (no Windows name holds one) or line end; its
// "/" become backslashes. Cuts to fit out.
void plat_windows_paths(const char *text, char *out, size_t size);

// Whether the system says nothing is at path: no such file, or a folder on
// the way to it is missing (or is a file). False when something is there, and when the
// system cannot even look (a folder on the way that may not be entered, a
// link, of the file or of a folder on the way, whose target is not there
// now): that file may well be there. Leaves SDL's error as it was.
bool plat_path_absent(const char *path);

// Where a file that is a link (a player's way to keep it in a synced folder)
// really is, so that a save replaces the target and the link stays a link.
// 1: path is a link, out holds its target's full path; 0: path is no link (or
// nothing is there), out holds path itself; -1: path is a link whose target
// cannot be reached now (it names nothing, or a drive not mounted), with
// SDL's error saying so. The Windows program asks the system for the final
// path (GetFinalPathNameByHandleW) of a file that is a reparse point, and of
// any file under Wine, which shows Linux links as plain files (and one that
// leads nowhere as no file, told only by a search for its very name).
int plat_link_target(const char *path, char *out, size_t size);

// Why a file could not be opened or written just now: the system's reason
// ("No space left on device"), read right after the failed SDL call, since
// SDL's own text does not always carry it. Falls back to SDL's error.
void plat_file_error(char *out, size_t size);

// Cuts the file of an SDL file stream to size bytes (a write that ran out of
// room leaves no part of a line behind); false when it cannot.
bool plat_io_truncate(struct SDL_IOStream *io, long long size);

// Why the program did not start: SDL's error text, with the reason filled in
// where SDL's has none. On Windows SDL leaves "CreateProcess: " empty when the
// system's message needs inserts ("%1 is not a valid Win32 application"), and
// the error code is gone by the time SDL returns; so the program file itself
// is asked (found? a program?) and the system's message for what that finds
// is given, or its number. The Linux build copies SDL's text.
void plat_start_error(const char *program, char *out, size_t size);

// Before SDL's gamepads start: on Windows, keeps the XInput library SDL will
// load in memory until the process ends. SDL frees it when it quits, and
// under Wine its own thread could still be running in it then (a crash at
// the program's very end). Nothing elsewhere.
void plat_keep_pad_library();

// The lock of one launcher's folder: an open file held exclusively, which the
// system lets go of when the process ends however it ends (a crash included).
// Taken on path (created when missing): 1 taken, with its handle in *handle;
// 0 another process holds it; -1 it cannot be made (SDL's error says why).
// The handle is never handed to a child, so a game or builder that outlives
// the launcher does not keep the folder locked.
int plat_lock_file(const char *path, long long *handle);
void plat_unlock_file(long long handle);

// Brings forward the visible window titled title of another process whose
// program lies in folder, where the system allows (on Windows; the Linux
// build does not try); answers whether it did.
bool plat_bring_forward(const char *title, const char *folder);

// The compositor watch, for a display server that can vanish under the
// launcher: started before the loop's first turn with the log's line writer
// and what to do with a frame that cannot finish (1: end), told when each
// frame starts and ends drawing, asked each turn whether the display is gone
// (with the system's error number, or 0), and ended after the last turn.
// Neither build needs one: the Windows program cannot lose its display
// server, and on Linux, the development build, SDL reports a closed display
// as a quit. So all four do nothing and compositor_gone answers no.
typedef int (*frame_stuck_fn)(int seconds);
void compositor_watch_start(void (*log)(const char *line), frame_stuck_fn stuck);
void compositor_busy(int on);
bool compositor_gone(int *error);
void compositor_watch_end();
