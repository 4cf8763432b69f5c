// The outside programs the launcher runs: where the builder and the game are,
// their argument lists, starting them, and the exit codes the launcher acts on.
#pragma once
#include <cstddef>

#include "platform/platform.h"

#include <SDL3/SDL_process.h>

enum {
    BUILDER_CANCELLED = 3,     // the builder stopped because its input ended
    GAME_OK = 0,               // the game ended normally: the launcher closes too
    GAME_OPEN_LAUNCHER = 64,   // the game's menu asked for the launcher
};

// The game's environment mark, set for every run of the game.
constexpr char GAME_ENV_NAME[] = "CORVA_LAUNCHER";
constexpr char GAME_ENV_VALUE[] = "1";

// An argument list for SDL's process API, with room for the texts it points
// to: every path the launcher makes fits whole. An argument is never cut to
// fit: one that does not fit, or one past ARGS_MAX, marks the list, and no
// program is started from a marked list.
enum { ARGS_MAX = 16, ARG_LEN = PATH_NAME2_LEN };
struct arglist {
    const char *argv[ARGS_MAX + 1]; // ends with a null entry
    char text[ARGS_MAX][ARG_LEN];
    int n;
    bool cut; // an argument was left out: start nothing from this list
};
void args_clear(arglist *a);
void args_add(arglist *a, const char *arg);
// Whether the list holds every argument given; false with the reason in why.
bool args_whole(const arglist &a, char *why, size_t why_size);

// How a child started by spawn is tied to the launcher.
enum {
    SPAWN_GAME = 0,       // no streams, and the game's environment mark
    SPAWN_READ = 1,       // its output read (standard error joined to it)
    SPAWN_READ_WRITE = 2, // its output read and its input written (closing it is the cancel)
    SPAWN_ALONE = 3,      // a launcher taking over: in the background, going on without this one
};
// Starts the list's program (argv[0]) as `how` says; none, with the reason
// in why, when the list lost an argument or the system refused.
SDL_Process *spawn(const arglist &a, int how, char *why, size_t why_size);

// root + "tools/make_game.py"; root + "tools/" + name for the other tools.
void builder_program(char *out, size_t size);
void builder_tool(const char *name, char *out, size_t size);
// The game: game + separator + "corva.exe".
void game_program(char *out, size_t size);

// The builder's runs: a full build of the set into the install folder, and an
// update build of the install folder in place.
void builder_full_args(arglist *a, const char *set_dir, const char *out_dir, const char *target);
void builder_update_args(arglist *a, const char *game_dir);
// The game's picture mode: corva.exe --art FOLDER --log FILE.
void game_art_args(arglist *a, const char *folder, const char *log_file);
