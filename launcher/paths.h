// The launcher's folders and small state: its own folder, the builder's, the
// install folder, the set, the private Python, the release and the install
// folder's build.json. Also the small readers every flow shares: the one JSON
// string reader and the release version order.
#pragma once
#include <cstddef>

enum { PATH_MAX_LEN = 1024, BASE_MAX_LEN = 896, VERSION_LEN = 64 };

extern char base[BASE_MAX_LEN];   // the launcher's folder, with its separator
extern char root[PATH_MAX_LEN];   // the builder's folder with a separator, or empty
extern char game[PATH_MAX_LEN];   // the install folder
extern char set_path[PATH_MAX_LEN];
extern char set_file[PATH_MAX_LEN];
extern char game_file[PATH_MAX_LEN];
extern char python[PATH_MAX_LEN];
extern char self_exe[PATH_MAX_LEN];
extern char builder_ver[VERSION_LEN];
extern char rel_version[VERSION_LEN];
extern char rel_platform[16];
extern char applied_from[VERSION_LEN];
extern bool built, built_linux;
extern char built_ver[VERSION_LEN];
extern bool play_direct, after_game, steam_started, plain_wine, just_updated;

// Reads game's build.json into built, built_linux and built_ver.
void load_install();
// The path of launcher-direct.txt (the base path, or "./", and the name).
void direct_path(char *buf, size_t size);

// The value of the first "key" in a small JSON text: after the quoted key,
// tabs, line feeds, carriage returns, spaces and colons are skipped; a value
// in double quotes (no escapes) is copied, cut to max characters. False when
// there is none.
bool json_string_value(const char *text, const char *key, char *out, size_t max);

// True when release version r is newer than v (three leading numbers, then a
// release beats its "-" pre-release, then the rest byte by byte).
bool version_newer(const char *r, const char *v);

// The builder's folder: base + "builder/", else the nearest of up to four
// folders above base that holds tools/make_game.py. Empty when none.
void find_builder(const char *base_dir, char *out, size_t size);

// The last component of a path: what follows its last "/" or backslash.
const char *path_name(const char *path);

// self_exe: base + the last component of the first argument (".exe" added
// on Windows when missing), or base + the launcher's own name.
void self_exe_of(const char *base_dir, const char *argv0, char *out, size_t size);

// Reads a small state file's first line (up to the first CR or LF); false when
// the file cannot be read. Reads at most out's size, whatever the file's.
bool read_first_line(const char *path, char *out, size_t size);
// Loads a whole file as text (SDL_free it), or none when it cannot be read.
char *load_text(const char *path);
// How many bytes of s come before the first of stops (or its end).
size_t text_span(const char *s, const char *stops);
bool path_exists(const char *path);
// The install folder's settings as the game reads them: the defaults here,
// then the file over them when there is one.
struct settings;
void install_settings(settings *s);
bool is_dir(const char *path);
bool is_file(const char *path);
