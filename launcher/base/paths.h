// The launcher's folders and small state: its own folder, the builder's, the
// install folder, the set, the private Python, the release and the install
// folder's build.json. Also the small readers every flow shares: the one JSON
// string reader and the release version order.
#pragma once
#include <cstddef>

#include "platform/platform.h"

enum { BASE_MAX_LEN = 896, VERSION_LEN = 64 };

// The folders the run found at start and the small facts about the release
// and the install folder that the pages and flows read. All zero at start;
// main fills the folders, load_install the build facts.
struct paths_state {
    char base[BASE_MAX_LEN];        // the launcher's folder, with its separator
    char root[PATH_MAX_LEN];        // the builder's folder with a separator, or empty
    char game[PATH_MAX_LEN];        // the install folder
    char set_path[PATH_MAX_LEN];    // the set folder the player chose, or empty
    char set_file[PATH_MAX_LEN];    // launcher-set.txt, which remembers set_path
    char game_file[PATH_MAX_LEN];   // launcher-game.txt, which remembers a chosen install folder
    char python[PATH_MAX_LEN];      // the release's private Python the builder runs on
    char self_exe[PATH_MAX_LEN];    // this launcher's own program file
    char builder_ver[VERSION_LEN];  // the builder's version, empty when unknown
    char rel_version[VERSION_LEN];  // the release's version (release.json)
    char rel_platform[16];          // the release's platform (release.json)
    char applied_from[VERSION_LEN]; // the version an update just replaced, or empty
    bool built;                     // the install folder holds a build (build.json)
    bool built_linux;               // that build is a Linux one
    char built_ver[VERSION_LEN];    // the builder version that made it
    bool play_direct;               // the direct start switch is on (launcher-direct.txt)
    bool after_game;                // this run was started by the game when it ended
    bool steam_started;             // Steam started this run
    bool plain_wine;                // Wine without Proton's compatibility layer
    bool just_updated;              // this run follows an update put in place
};
extern paths_state paths;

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
// folder (its ending separators dropped) + "/" + name into out; false when
// that does not fit, so that a cut path is never taken for another file.
bool path_join(char *out, size_t size, const char *folder, const char *name);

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
