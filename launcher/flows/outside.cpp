// The outside programs: where the builder, its tools and the built game are,
// the argument lists each run of them gets, and starting them.
#include "launcher/flows/outside.h"

#include "launcher/base/paths.h"
#include "launcher/base/startup.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>

#include <initializer_list>

// Must run before the first args_add, since the fields start unset in a local arglist; the null
// argv[0] keeps even an empty list terminated.
void args_clear(arglist *a)
{
    a->n = 0;
    a->argv[0] = nullptr;
    a->cut = false;
}

void args_add(arglist *a, const char *arg)
{
    // SDL_strlcpy answers the source length, so a result of ARG_LEN or more means the copy was
    // truncated; the argument is then dropped and the list marked rather than kept shortened, and
    // n stays put so the partly written text slot goes unused.
    if (a->n >= ARGS_MAX || SDL_strlcpy(a->text[a->n], arg, ARG_LEN) >= ARG_LEN) {
        a->cut = true;
        return;
    }
    a->argv[a->n] = a->text[a->n];
    a->n++;
    // The entry after the last argument is reset to null on each add, so argv is always a
    // terminated array for SDL.
    a->argv[a->n] = nullptr;
}

bool args_whole(const arglist &a, char *why, size_t why_size)
{
    // An empty list is refused too, since argv[0] is the program to start.
    if (!a.cut && a.n > 0) return true;
    SDL_snprintf(why, why_size, "an argument is longer than %d bytes, or there are more than %d",
                 ARG_LEN - 1, ARGS_MAX);
    return false;
}

SDL_Process *spawn(const arglist &a, int how, char *why, size_t why_size)
{
    if (!args_whole(a, why, why_size)) return nullptr;
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, (void *)a.argv);
    SDL_Environment *env = nullptr;
    // Both read modes pipe standard output to the launcher with standard error merged into it; the
    // read-write mode also pipes standard input, whose closing is the cancel.
    if (how == SPAWN_READ || how == SPAWN_READ_WRITE) {
        SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER, SDL_PROCESS_STDIO_APP);
        SDL_SetBooleanProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_TO_STDOUT_BOOLEAN, true);
        if (how == SPAWN_READ_WRITE)
            SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDIN_NUMBER, SDL_PROCESS_STDIO_APP);
    } else if (how == SPAWN_GAME) {
        // The game gets no pipes at all, and a copy of the launcher's environment carrying the
        // game mark; if the copy or the variable fails, no environment is passed.
        SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDIN_NUMBER, SDL_PROCESS_STDIO_NULL);
        SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER, SDL_PROCESS_STDIO_NULL);
        SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_NUMBER, SDL_PROCESS_STDIO_NULL);
        env = SDL_CreateEnvironment(true);
        if (env && SDL_SetEnvironmentVariable(env, GAME_ENV_NAME, GAME_ENV_VALUE, true))
            SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ENVIRONMENT_POINTER, env);
    } else {
        // Every other `how`, SPAWN_ALONE included, starts in the background with HANDOVER_ENV_NAME
        // set to "1".
        SDL_SetBooleanProperty(props, SDL_PROP_PROCESS_CREATE_BACKGROUND_BOOLEAN, true);
        env = SDL_CreateEnvironment(true);
        if (env && SDL_SetEnvironmentVariable(env, HANDOVER_ENV_NAME, "1", true))
            SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ENVIRONMENT_POINTER, env);
    }
    SDL_Process *p = SDL_CreateProcessWithProperties(props);
    if (!p) plat_start_error(a.argv[0], why, why_size);
    // The environment and the properties are released after the create call, whether it succeeded
    // or not.
    if (env) SDL_DestroyEnvironment(env);
    SDL_DestroyProperties(props);
    return p;
}

void builder_program(char *out, size_t size)
{
    builder_tool("make_game.py", out, size);
}

void builder_tool(const char *name, char *out, size_t size)
{
    // paths.root is used as a prefix with no separator added, unlike game_program, which inserts
    // plat_sep.
    SDL_snprintf(out, size, "%stools/%s", paths.root, name);
}

void game_program(char *out, size_t size)
{
    SDL_snprintf(out, size, "%s%ccorva.exe", paths.game, plat_sep);
}

// python -I <the builder's program>, the start of every builder run.
static void builder_start(arglist *a)
{
    char prog[ARG_LEN];
    builder_program(prog, sizeof prog);
    args_clear(a);
    args_add(a, paths.python);
    // Python's -I runs the builder isolated from PYTHON* environment variables and the user's
    // site-packages.
    args_add(a, "-I");
    args_add(a, prog);
}

void builder_full_args(arglist *a, const char *set_dir, const char *out_dir, const char *target)
{
    builder_start(a);
    // A full build makes ten entries (python, -I, the program, three flag-value pairs,
    // --launcher), well under ARGS_MAX.
    for (const char *s : {"--set", set_dir, "--out", out_dir, "--target", target, "--launcher"})
        args_add(a, s);
}

void builder_update_args(arglist *a, const char *game_dir)
{
    builder_start(a);
    for (const char *s : {"--update", game_dir, "--launcher"}) args_add(a, s);
}

void game_art_args(arglist *a, const char *folder, const char *log_file)
{
    char prog[ARG_LEN];
    game_program(prog, sizeof prog);
    args_clear(a);
    // The cast gives every element the same type, which the initializer list needs to deduce const
    // char *.
    for (const char *s : {(const char *)prog, "--art", folder, "--log", log_file}) args_add(a, s);
}
