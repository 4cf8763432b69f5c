#include "launcher/loop.h"

#include "gpu/renderer.h"
#include "launcher/actions.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/update_apply.h"
#include "launcher/flows/updates.h"
#include "launcher/log.h"
#include "launcher/pages/frame.h"
#include "launcher/paths.h"
#include "launcher/press.h"
#include "launcher/startup.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "ui/pads.h"
#include "ui/text.h"

#include <cstring>

int exit_code;
Uint64 wake_due = 1; // the first turn does not wait
bool quit_asked;
Uint64 draw_t0;
Uint64 pad_used_at;

enum : Uint64 { MS = 1000000ull };

void follow_fullscreen(const char *reason)
{
    static int now = -1;
    if (shot_run || !win) return;
    settings s;
    install_settings(&s);
    int want = settings_fullscreen_wanted(&s);
    if (want == now) return;
    now = want;
    const char *setting = s.fullscreen == 1 ? "on" : s.fullscreen == -1 ? "auto" : "off";
    say("window: %s (%s; the game's Fullscreen is %s)", want ? "fullscreen" : "a window", reason, setting);
    SDL_SetWindowFullscreen(win, want != 0);
}

void frame_gap()
{
    float rate = 0;
    const SDL_DisplayMode *m = win ? SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(win)) : nullptr;
    if (m) rate = m->refresh_rate;
    if (rate < 1) rate = 60;
    Uint64 period = (Uint64)(1e9 / rate);
    Uint64 next = draw_t0 + period * 9 / 10;
    Uint64 now = SDL_GetTicksNS();
    if (draw_t0 && now < next) SDL_DelayNS(next - now);
}

Uint32 loop_timeout_ms(const loop_wait &w, Uint64 now)
{
    Uint64 deadline = now + (w.child_busy ? 50 * MS : 1000 * MS);
    if (w.game_running) deadline = SDL_min(deadline, now + 100 * MS);
    if (w.wake_due && !w.hidden) deadline = SDL_min(deadline, w.wake_due);
    if (deadline <= now) return 0;
    return (Uint32)((deadline - now + MS - 1) / MS);
}

Uint32 loop_pad_pace_ms(const loop_wait &w, Uint64 now)
{
    // while the window has the focus; otherwise at the turns
    if (!w.pad_open || !w.focused || w.hidden || w.game_running) return 0;
    bool in_use = w.pad_used && (now < w.pad_used || now - w.pad_used < 2000 * MS);
    return in_use ? 16 : 50;
}

bool loop_pad_input(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_UP:
    case SDL_EVENT_GAMEPAD_TOUCHPAD_DOWN:
    case SDL_EVENT_GAMEPAD_TOUCHPAD_MOTION:
    case SDL_EVENT_GAMEPAD_TOUCHPAD_UP:
    case SDL_EVENT_GAMEPAD_ADDED: return true;
    // a worn stick at rest wanders a little: that is nobody using the pad
    case SDL_EVENT_GAMEPAD_AXIS_MOTION: return e.gaxis.value > 8000 || e.gaxis.value < -8000;
    default: return false;
    }
}

// Waits for an event until the turn's deadline, reading the pads at their
// pace meanwhile; answers whether an event came.
static bool wait_turn(SDL_Event *e, const loop_wait &w, Uint64 now)
{
    Uint64 deadline = now + (Uint64)loop_timeout_ms(w, now) * MS;
    for (;;) {
        Uint64 t = SDL_GetTicksNS();
        Uint32 left = t < deadline ? (Uint32)((deadline - t + MS - 1) / MS) : 0;
        Uint32 pace = loop_pad_pace_ms(w, t); // slows down within a long wait
        Uint32 wait = pace && pace < left ? pace : left;
        bool got;
        if (w.hidden) {
            SDL_Delay(wait);
            SDL_UpdateJoysticks();
            got = SDL_PollEvent(e);
        } else {
            SDL_UpdateJoysticks();
            got = SDL_WaitEventTimeout(e, (Sint32)wait);
            if (!got) {
                SDL_UpdateJoysticks();
                got = SDL_PollEvent(e);
            }
        }
        if (got || wait == left) return got;
    }
}

// The compositor watch: the shipped Windows program cannot lose its display
// server under it, and the Linux build is the development build, where SDL
// reports a closed display as a quit; so the watch notices nothing.
void compositor_watch_start(void (*)(const char *), frame_stuck_fn) {}
void compositor_busy(int) {}
bool compositor_gone(int *error)
{
    if (error) *error = 0;
    return false;
}
void compositor_watch_end() {}

int frame_stuck(int seconds)
{
    say("window: the compositor has closed its connection and the frame being drawn has not finished in %d s: "
        "the launcher ends", seconds);
    return 1;
}

static bool window_hidden()
{
    return !win || (SDL_GetWindowFlags(win) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

static bool pads_open()
{
    int n = 0;
    SDL_JoystickID *ids = SDL_GetGamepads(&n);
    bool open = false;
    for (int i = 0; ids && i < n && !open; i++) open = SDL_GetGamepadFromID(ids[i]) != nullptr;
    SDL_free(ids);
    return open;
}

bool loop_take_event(const SDL_Event &e, int &sizes)
{
    if (e.type == wake_event) return true;
    if (ui_pad_event_hidden(&e)) return true; // Steam Input's twin of a pad
    ui_note_event(&e); // each turn draws anyway, so what changed needs no more
    if (loop_pad_input(e)) pad_used_at = e.common.timestamp ? e.common.timestamp : SDL_GetTicksNS();
    switch (e.type) {
    case SDL_EVENT_RENDER_TARGETS_RESET: say("window: %s", "the renderer's targets were reset"); break;
    case SDL_EVENT_RENDER_DEVICE_RESET: say("window: %s", "the renderer's device was reset"); break;
    case SDL_EVENT_RENDER_DEVICE_LOST: say("window: %s", "the renderer's device is lost"); break;
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
        if (sizes < 12) {
            sizes++;
            say("window: %d x %d pixels%s", e.window.data1, e.window.data2, sizes == 12 ? " (no more of these)" : "");
        }
        break;
    case SDL_EVENT_WINDOW_ENTER_FULLSCREEN: say("window: %s", "now fullscreen"); break;
    case SDL_EVENT_WINDOW_LEAVE_FULLSCREEN: say("window: %s", "no longer fullscreen"); break;
    case SDL_EVENT_QUIT: return false;
    case SDL_EVENT_GAMEPAD_ADDED: SDL_OpenGamepad(e.gdevice.which); return true;
    default: break;
    }
    route_event(&e);
    return true;
}

static void take_dialog_results()
{
    if (SDL_SetAtomicInt(&gamefiles.picked_game, 0)) choose_game_dir(gamefiles.picked_game_path);
    if (SDL_SetAtomicInt(&gamefiles.picked, 0)) {
        plat_normalise_path(gamefiles.picked_path, paths.set_path, sizeof paths.set_path);
        SDL_SaveFile(paths.set_file, paths.set_path, SDL_strlen(paths.set_path));
        say("set: %s", plat_shown(paths.set_path));
        if (page == PAGE_FILES) focus = is_set(paths.set_path) ? ACT_CONTINUE : ACT_CHOOSE_SET;
    }
}

static void say_compositor_lost(int error)
{
    static int said;
    if (said++) return;
    if (error) say("window: the compositor's connection has failed (%s): the launcher closes", strerror(error));
    else say("window: the compositor has closed its connection: the launcher closes");
}

// Waits up to limit_ms for a child to end, reading its output every 20 ms;
// answers whether it ended.
static bool wait_child(bool (*busy)(), void (*pump)(), Uint64 limit_ms)
{
    Uint64 t0 = SDL_GetTicks();
    while (busy()) {
        pump();
        if (!busy()) break;
        if (SDL_GetTicks() - t0 > limit_ms) return false;
        SDL_Delay(20);
    }
    return true;
}

static void pump_work() { pump_process(); }

static void end_of_run(bool restarted)
{
    if (work_busy()) {
        cancel();
        if (!wait_child(work_busy, pump_work, 9999)) proc_kill();
    }
    if (upd_busy()) {
        if (updates.upd != UPD_READY) upd_cancel();
        if (!wait_child(upd_busy, upd_pump, 4999)) upd_kill();
    }
    if (!restarted && updates.upd == UPD_READY && updates.upd_when == UPD_AT_CLOSE) {
        say("the launcher closes: putting %s in place", updates.upd_version);
        int r = apply_update();
        if (r == APPLY_PENDING) start_finisher(cmd.game, cmd.exit, false);
        if (r != APPLY_FAILED)
            say("%s goes in use at the next start, which builds the game again", updates.upd_version);
    }
    compositor_watch_end();
    log_close();
    ui_quit();
    renderer_destroy();
    SDL_Quit();
}

int main_loop()
{
    // SDL would poll every millisecond while a pad is open; the loop reads
    // the pads itself at the pace it needs.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    compositor_watch_start(say_line, frame_stuck);
    const bool keep_open = do_request != 0 || !cmd.action || !cmd.exit;
    int sizes = 0;
    bool ending = false, restarted = false;
    for (;;) {
        // 1-2. Wait.
        Uint64 now = SDL_GetTicksNS();
        bool hidden = window_hidden();
        loop_wait w = {work_busy() || upd_busy(), game_running(), hidden, pads_open(),
                       win && (SDL_GetWindowFlags(win) & SDL_WINDOW_INPUT_FOCUS) != 0, wake_due, pad_used_at};
        SDL_Event e;
        bool got = wait_turn(&e, w, now);
        // 3-4. Events.
        for (; got; got = SDL_PollEvent(&e))
            if (!loop_take_event(e, sizes)) ending = true;
        if (quit_asked) ending = true;
        // Asked before the children are read: a Steam step ending this very
        // turn must not start the next one.
        if (ending) cancel();
        // 5-6.
        take_dialog_results();
        if (cmd.cancel_after >= 0 && (procs.proc_kind == PROC_BUILD || procs.proc_kind == PROC_UPDATE)
            && cancel_after_due(cmd.cancel_after, SDL_GetTicks() - procs.proc_t0)) {
            say("--cancel-after %.1f: pressing Cancel", cmd.cancel_after);
            press(ACT_CANCEL_BUILD);
            cmd.cancel_after = -1;
        }
        // 7-10. Children.
        bool was_busy = work_busy();
        int code = pump_process();
        int game_code;
        if (procs.game_proc && SDL_WaitProcess(procs.game_proc, false, &game_code)) {
            game_ended(game_code);
            if (play.game_close) break;
        }
        upd_pump();
        if (game_running()) {
            if (ending) break;
            continue;
        }
        // 11. Keep going?
        if (was_busy && !work_busy()) {
            exit_code = code != 0 ? 1 : 0;
            if (cmd.exit) ending = true;
        } else if (!work_busy() && !keep_open) {
            ending = true;
        }
        // 12. An update to put in now.
        if (updates.upd == UPD_READY && updates.upd_when == UPD_NOW && !upd_busy() && !work_busy()) {
            if (!ending) {
                int err = 0;
                if (compositor_gone(&err)) say_compositor_lost(err);
                else draw();
            }
            int r = apply_update();
            if (r != APPLY_FAILED) {
                // Where this launcher cannot be replaced while it runs, the
                // finisher puts the new one in and starts it.
                if (r == APPLY_PENDING) start_finisher(cmd.game, cmd.exit, true);
                else restart_launcher(cmd.game, cmd.exit);
                exit_code = 0;
                restarted = true;
                break;
            }
            updates.upd = UPD_FAILED;
        }
        // 13. An update the game asked for.
        if (updates.upd_auto) {
            if (!upd_busy() && (updates.upd == UPD_OUT || updates.upd == UPD_FAILED)) {
                press(ACT_UPDATE_NOW);
                updates.upd_auto = false;
            } else if (updates.upd == UPD_FETCHING || updates.upd == UPD_READY) {
                updates.upd_when = UPD_NOW;
                updates.upd_auto = false;
            } else if (updates.upd == UPD_NEWEST || updates.upd == UPD_CHECK_FAILED) {
                updates.upd_auto = false;
            }
        }
        // 14. After the game.
        if (paths.after_game && !ending && !work_busy() && !game_running() && !upd_busy() && !updates.upd_auto
            && page == PAGE_PLAY && updates.upd != UPD_CHECK_FAILED && updates.upd != UPD_FAILED
            && !(updates.upd == UPD_READY && updates.upd_when == UPD_NOW)) {
            say("--after-game: done; closing");
            ending = true;
        }
        // 15. --do upgrade and upgrade-at-close.
        if (do_request == 1 || do_request == 2) {
            if (updates.upd == UPD_OUT) press(do_request == 1 ? ACT_UPDATE_NOW : ACT_UPDATE_AT_CLOSE);
            // A download already waiting for the close goes in now, as Update
            // now does; otherwise --do upgrade --exit would wait for ever.
            if (do_request == 1 && (updates.upd == UPD_READY || updates.upd == UPD_FETCHING)
                && updates.upd_when == UPD_AT_CLOSE)
                press(ACT_UPDATE_NOW);
            if (do_request == 2 && updates.upd == UPD_READY) {
                say("--do upgrade-at-close: closing");
                exit_code = 0;
                ending = true;
            }
        }
        // 16. --exit with an update request.
        // A check that finds a download already waiting has its answer too.
        if (cmd.exit && do_request
            && (updates.upd == UPD_NEWEST || updates.upd == UPD_CHECK_FAILED || updates.upd == UPD_FAILED
                || ((updates.upd == UPD_OUT || updates.upd == UPD_READY) && do_request == 3))) {
            exit_code = do_request != 3 || updates.upd == UPD_CHECK_FAILED ? 1 : 0;
            break;
        }
        // 17-18.
        if (ending) break;
        int err = 0;
        if (compositor_gone(&err)) {
            say_compositor_lost(err);
            break;
        }
        frame_gap();
        draw();
    }
    if (!shot_run) end_of_run(restarted);
    return exit_code;
}
