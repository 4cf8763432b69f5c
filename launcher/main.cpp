// The program's entry and start-up: everything between the system starting the
// launcher and the first turn of the main loop, step by step in a fixed order
// (the log lines of each step are part of what the launcher promises).
#include "cards/card_moves.h"
#include "cards/cards_log.h"
#include "gpu/renderer.h"
#include "launcher/shell/actions.h"
#include "launcher/flows/build.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/update_apply.h"
#include "launcher/flows/update_turn.h"
#include "launcher/flows/updates.h"
#include "launcher/base/log.h"
#include "launcher/loop.h"
#include "launcher/base/paths.h"
#include "launcher/shell/shell.h"
#include "launcher/shot.h"
#include "launcher/base/startup.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "ui/mark.h"
#include "ui/pads.h"
#include "ui/text.h"

#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include <initializer_list>

static const char *const VULKAN_FIRST = "vulkan,direct3d11,direct3d12,direct3d,opengl,opengles2,gpu,software";

enum { WINDOW_ICON_PX = 64 };

// The mark as the window's icon: taskbars under Linux desktops, Wine and
// Proton take it from the window. Drawn before the toolkit starts on the
// window (it borrows the toolkit for a software renderer of its own).
static void set_window_icon()
{
    SDL_Surface *icon = ui_mark_surface(WINDOW_ICON_PX);
    if (!icon) {
        say("window: no icon (%s)", SDL_GetError());
        return;
    }
    // Video drivers without icons (dummy, offscreen) answer false: nothing lost.
    if (!SDL_SetWindowIcon(startup.win, icon)) SDL_ClearError();
    SDL_DestroySurface(icon);
}

static start_size size_from_display()
{
    SDL_DisplayID d = SDL_GetPrimaryDisplay();
    if (!d) return window_start_size(false, 1, false, SDL_Rect{});
    SDL_Rect usable = {};
    bool ok = SDL_GetDisplayUsableBounds(d, &usable);
    return window_start_size(true, SDL_GetDisplayContentScale(d), ok, usable);
}

// Steam's own environment first; only without it, Wine.
static void steam_and_wine()
{
    for (const char *name : {"SteamGameId", "SteamClientLaunch", "SteamAppId"}) {
        const char *v = SDL_getenv(name);
        if (v && *v) {
            paths.steam_started = true;
            say("steam: started by Steam (%s=%s): Add to Steam asks for Steam to be closed first", name, v);
            return;
        }
    }
    char version[64], host[64];
    if (!plat_wine(version, sizeof version, host, sizeof host)) return;
    const char *compat = SDL_getenv("STEAM_COMPAT_DATA_PATH");
    paths.plain_wine = !compat || !*compat;
    say("steam: Wine %s on %s: Add to Steam adds the launcher to the host's Steam%s", version,
        host[0] ? host : "an unknown system", paths.plain_wine ? "; plain Wine, not Proton: Play warns first" : "");
}

static void read_applied()
{
    char path[PATH_MAX_LEN];
    SDL_snprintf(path, sizeof path, "%supdate/applied.json", paths.base);
    char *text = load_text(path);
    if (!text) return;
    paths.just_updated = true;
    json_string_value(text, "from", paths.applied_from, sizeof paths.applied_from - 1);
    SDL_free(text);
    SDL_RemovePath(path);
}

// Play once the game is built, Build when a set is chosen, else Game files;
// go() gives each page its focus.
static void first_page()
{
    if (paths.built) go(PAGE_PLAY);
    else if (set_chosen_ok()) go(PAGE_BUILD);
    else go(PAGE_FILES);
}

// Runs only when the window was not shown at start.
static void direct_start(bool game_asked)
{
    const char *why = !paths.built ? "the game is not built yet"
                    : update_ready() ? "a new builder is here"
                    : game_asked ? "the game asked for an update"
                    : paths.just_updated ? "the launcher was just updated"
                    : update_apply.held ? "the last update is neither finished nor undone"
                    : work_busy() ? "a build runs"
                    : nullptr;
    if (why) {
        say("start the game directly: not this time (%s)", why);
        SDL_ShowWindow(startup.win);
        return;
    }
    say("start the game directly (the Play page's switch): the launcher stays hidden");
    play.wine_warned = true;
    press(ACT_PLAY);
    play.direct_run = game_running();
    if (!play.direct_run) SDL_ShowWindow(startup.win);
}

// The log continues the story of the run that put an update in, or of the
// one that was putting it in when it was stopped.
static void open_log()
{
    char path[PATH_MAX_LEN];
    SDL_snprintf(path, sizeof path, "%supdate/applied.json", paths.base);
    bool append = path_exists(path);
    SDL_snprintf(path, sizeof path, "%supdate/applying.json", paths.base);
    append = append || path_exists(path);
    // Without the folder's lock another launcher may be writing the log.
    bool unlocked = startup.lock_failed[0] != 0;
    SDL_snprintf(path, sizeof path, "%slauncher.log", paths.base);
    log_open(path, append || unlocked);
    if (unlocked)
        say("this folder's lock (launcher.lock) cannot be taken (%s): another launcher may work here too, so this "
            "log is added to, not started anew", startup.lock_failed);
}

// --finish-update DIR: this is the way-back copy of a launcher that could not
// replace itself. Once that one has ended, put the new launcher in its place,
// then start it when --then was given. No window.
static int finish_update_main()
{
    int n = SDL_snprintf(paths.base, sizeof paths.base, "%s/", startup.cmd.finish_update);
    if (n < 0 || (size_t)n >= sizeof paths.base) return 1;
    if (!startup_take_lock(paths.base)) return 1;
    // Windows lets one program at a time write the log: the old launcher
    // gives it up as it ends, and this one takes it over then.
    char path[PATH_MAX_LEN];
    SDL_snprintf(path, sizeof path, "%slauncher.log", paths.base);
    for (int i = 0; i < FINISH_TRIES; i++) {
        SDL_IOStream *io = SDL_IOFromFile(path, "ab");
        if (io) {
            SDL_CloseIO(io);
            break;
        }
        SDL_Delay(MOVE_PAUSE_MS);
    }
    // Always the story of an update going on, even for a finisher that comes
    // after the new launcher has taken update/applied.json.
    log_open(path, true);
    paths.after_game = false;
    // Only the finisher that finds the update's record puts it in and starts
    // the new launcher: another that came too late starts nothing.
    bool found = apply_record_stands();
    apply_resume(true, nullptr, 0);
    bool in = found && !apply_record_stands();
    if (!found) say("update: --finish-update: no update is being put in place here: nothing to do");
    if (in && startup.cmd.then_start) start_new_launcher(startup.cmd.then_argv, startup.cmd.then_argc);
    log_close();
    startup_release_lock();
    return in || !found ? 0 : 1;
}

// SDL, the wake-up event and the logs of the libraries under the launcher.
// The pads' library outlives SDL's quit.
static bool start_sdl()
{
    plat_keep_pad_library();
    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) {
        SDL_Log("SDL_Init: %s", SDL_GetError());
        return false;
    }
    startup.wake_event = SDL_RegisterEvents(1);
    ui_pad_logger(say_line);
    ui_pads_start();
    renderer_set_log(say_line);
    cards_set_log(say_line);
    return true;
}

// The window's size: the canvas times --shot-scale for a picture, else
// from the primary display.
static start_size start_window_size()
{
    if (!startup.shot_run) return size_from_display();
    int k = startup.cmd.shot_scale >= 1 && startup.cmd.shot_scale <= 4 ? startup.cmd.shot_scale : 1;
    return start_size{960 * k, 600 * k, 640, 400, 1.0f, SDL_Rect{}};
}

// The window, hidden until start-up knows whether to show it.
static bool open_window(const start_size &sz)
{
    SDL_WindowFlags flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY;
    if (!startup.shot_run) flags |= SDL_WINDOW_HIDDEN;
    // Vulkan-capable, so that the renderer can draw on a chosen GPU; without a
    // Vulkan loader the window is made without it.
    startup.win = SDL_CreateWindow(STARTUP_WINDOW_TITLE, sz.w, sz.h, flags | SDL_WINDOW_VULKAN);
    if (!startup.win) startup.win = SDL_CreateWindow(STARTUP_WINDOW_TITLE, sz.w, sz.h, flags);
    if (!startup.win) {
        SDL_Log("window: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(startup.win, sz.min_w, sz.min_h);
    // A picture run's window is never seen: no icon to draw for it.
    if (!startup.shot_run) set_window_icon();
    return true;
}

// Starts SDL and the window, as SDL_AppInit would: SDL, the window's size,
// the direct start switch, the renderer order under Wine, the window.
// Answers false when SDL or the window cannot start (SDL's log says why:
// the launcher's own log is not open yet).
static bool start_sdl_and_window(start_size *sz)
{
    if (!start_sdl()) return false;
    *sz = start_window_size();
    startup.win_scale = sz->scale;
    // The direct start switch: a file beside the launcher.
    char dpath[PATH_NAME_LEN];
    direct_path(dpath, sizeof dpath);
    paths.play_direct = path_exists(dpath);
    // Under Wine, SDL tries Vulkan first.
    char wine_version[64], wine_host[64];
    if (plat_wine(wine_version, sizeof wine_version, wine_host, sizeof wine_host))
        renderer.ren_vulkan_first = SDL_SetHint(SDL_HINT_RENDER_DRIVER, VULKAN_FIRST);
    return open_window(*sz);
}

// The builder's files, the launcher's state files, Python and the builder's
// version.
static void find_builder_files()
{
    find_builder(paths.base, paths.root, sizeof paths.root);
    SDL_snprintf(paths.game, sizeof paths.game, "%sgame", paths.base);
    SDL_snprintf(paths.set_file, sizeof paths.set_file, "%slauncher-set.txt", paths.base);
    SDL_snprintf(paths.game_file, sizeof paths.game_file, "%slauncher-game.txt", paths.base);
    char line[PATH_MAX_LEN];
    if (read_first_line(paths.game_file, line, sizeof line) && line[0])
        SDL_strlcpy(paths.game, line, sizeof paths.game);
    char path[PATH_MAX_LEN + 64];
    SDL_snprintf(path, sizeof path, "%s%s", paths.base, plat_python_rel);
    SDL_strlcpy(paths.python, is_file(path) ? path : plat_python_name, sizeof paths.python);
    if (!paths.root[0]) return;
    SDL_snprintf(path, sizeof path, "%stools/corvabuild/__init__.py", paths.root);
    char *text = load_text(path);
    const char *v = text ? SDL_strstr(text, "VERSION = \"") : nullptr;
    if (v) {
        v += SDL_strlen("VERSION = \"");
        size_t n = SDL_min(text_span(v, "\""), (size_t)60);
        SDL_memcpy(paths.builder_ver, v, n);
        paths.builder_ver[n] = 0;
    }
    SDL_free(text);
}

// The folders: the launcher's own and its log, opened early, so that an
// update that was interrupted is finished or undone first and says which;
// then the builder, the install folder and the set for this run. Answers
// true when the new launcher took over (this one ends).
static bool find_folders(int argc, char *argv[])
{
    const char *bp = SDL_GetBasePath();
    SDL_strlcpy(paths.base, bp ? bp : "./", sizeof paths.base);
    open_log();
    if (apply_resume(false, argv + 1, argc > 0 ? argc - 1 : 0)) {
        log_close();
        startup_release_lock();
        return true;
    }
    find_builder_files();
    // The install folder and the set: the command line's over the saved ones.
    if (startup.cmd.game) SDL_strlcpy(paths.game, startup.cmd.game, sizeof paths.game);
    char line[PATH_MAX_LEN];
    if (read_first_line(paths.set_file, line, sizeof line)) plat_normalise_path(line, paths.set_path, sizeof paths.set_path);
    load_install();
    if (startup.cmd.set) plat_normalise_path(startup.cmd.set, paths.set_path, sizeof paths.set_path);
    // What the log says of the command line and the builder.
    for (int i = 0; i < startup.cmd.nignored; i++) say("not an option: %s (ignored)", startup.cmd.ignored[i]);
    say("builder files: %s", paths.root[0] ? plat_shown(paths.root) : "(not found)");
    return false;
}

// The game's settings, the renderer and the toolkit; a card change the last
// run left half done is finished first. Answers false when no renderer or
// toolkit starts (the log says why).
static bool start_renderer()
{
    cards_mend(paths.game);
    settings s;
    install_settings(&s);
    if (renderer_make(startup.win, &s, startup.shot_run) != 0) {
        say("window: no renderer (%s)", SDL_GetError());
        return false;
    }
    // A picture run's window is never seen: pacing its frames to a display
    // would only hold the second frame back.
    if (!startup.shot_run) SDL_SetRenderVSync(renderer.ren, 1);
    if (ui_init(renderer.ren) != 0) {
        say("ui: %s", SDL_GetError());
        return false;
    }
    int major = SDL_VERSIONNUM_MAJOR(SDL_GetVersion()), minor = SDL_VERSIONNUM_MINOR(SDL_GetVersion()),
        micro = SDL_VERSIONNUM_MICRO(SDL_GetVersion());
    const char *rname = SDL_GetRendererName(renderer.ren), *vname = SDL_GetCurrentVideoDriver();
    say("window: SDL %d.%d.%d, renderer %s, video %s", major, minor, micro, rname ? rname : "?", vname ? vname : "?");
    return true;
}

// Shows the window, in the size and the fullscreen the game's settings ask
// for, unless the game is to start directly; answers whether it shows.
static bool show_window(const start_size &sz)
{
    bool show = startup.shot_run || startup.cmd.show || startup.cmd.after_game || startup.cmd.action || startup.cmd.pick_game || !paths.play_direct;
    if (startup.shot_run) {
        say("install folder: %s", plat_shown(paths.game));
        return show;
    }
    say("window: %d x %d to start (display scale %.2f, usable area %d x %d)", sz.w, sz.h, (double)startup.win_scale,
        sz.usable.w, sz.usable.h);
    say("install folder: %s", plat_shown(paths.game));
    follow_fullscreen("the launcher starts");
    if (show) SDL_ShowWindow(startup.win);
    return show;
}

// Whether the game started the launcher for an update it asked for, and
// what --after-game does this time.
static bool why_started()
{
    if (startup.shot_run) return false;
    bool game_asked = take_game_request();
    if (paths.after_game)
        say("--after-game: %s", game_asked ? "started by the game for the update it asked for"
                                : paths.just_updated ? "the new launcher: it builds the game again, then closes"
                                : "nothing asked for: closing");
    return game_asked;
}

// A new launcher rebuilds the game with its new builder.
static void rebuild_after_update()
{
    if (startup.shot_run || !paths.just_updated) return;
    if (paths.applied_from[0]) say("the launcher was updated from %s to %s", paths.applied_from, paths.rel_version);
    else say("the launcher was updated to %s", paths.rel_version);
    if (paths.built && update_ready()) {
        say("building the game again with builder %s", paths.builder_ver);
        do_build(true);
    }
}

// The first decisions: who started the launcher and what the release
// folder holds, the set and the first page, then --do, and the screenshot
// run, the direct start or the main loop. Answers the run's exit code.
static int first_decisions(const char *argv0, bool show)
{
    self_exe_of(paths.base, argv0, paths.self_exe, sizeof paths.self_exe);
    steam_and_wine();
    read_applied();
    upd_read_release();
    bool game_asked = why_started();
    // A folder --pick-game names, the set found when none is chosen yet.
    if (startup.cmd.pick_game) choose_game_dir(startup.cmd.pick_game);
    if (!paths.set_path[0] && !paths.built) search_set();
    first_page();
    rebuild_after_update();
    outcome_apply();
    if (startup.cmd.action) loop.exit_code = do_run(startup.cmd.action);
    if (startup.shot_run) return shot_main();
    if (!show) direct_start(game_asked);
    upd_first_check();
    return main_loop();
}

int SDL_main(int argc, char *argv[])
{
    log_start();
    const char *argv0 = argc > 0 ? argv[0] : nullptr;
    cmdline_parse(argc, argv, &startup.cmd);
    if (startup.cmd.finish_update) return finish_update_main();
    startup.shot_run = startup.cmd.shot_name != nullptr;
    paths.after_game = startup.cmd.after_game;
    // Before anything else of the folder is touched, its log above all.
    const char *bp = SDL_GetBasePath();
    if (!startup_take_lock(bp ? bp : "./")) return 1;
    start_size sz;
    if (!start_sdl_and_window(&sz)) return 1;
    if (find_folders(argc, argv)) return 0; // the new launcher took over
    if (!start_renderer()) return 1;
    bool show = show_window(sz);
    return first_decisions(argv0, show);
}
