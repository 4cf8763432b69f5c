// The main loop, the top of the shell: each turn waits, routes the input,
// feeds the children, decides whether the run ends and draws; nothing below
// calls back up into it.
#include "launcher/loop.h"

#include "gpu/renderer.h"
#include "launcher/shell/actions.h"
#include "launcher/flows/awake.h"
#include "launcher/flows/chooser.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/update_turn.h"
#include "launcher/flows/updates.h"
#include "launcher/base/log.h"
#include "launcher/pages/draw.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input.h"
#include "launcher/base/paths.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/shell.h"
#include "launcher/base/startup.h"
#include "platform/platform.h"
#include "ui/pads.h"
#include "ui/text.h"

#include <cstring>

loop_state loop;

enum : Uint64 { MS = 1000000ull };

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

static bool window_hidden()
{
    return !startup.win || (SDL_GetWindowFlags(startup.win) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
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

// What changes the displays offered or the usable screen the Window row's
// sizes come from.
static bool display_change(Uint32 type)
{
    return (type >= SDL_EVENT_DISPLAY_FIRST && type <= SDL_EVENT_DISPLAY_LAST) || type == SDL_EVENT_WINDOW_DISPLAY_CHANGED
        || type == SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED || type == SDL_EVENT_WINDOW_ENTER_FULLSCREEN
        || type == SDL_EVENT_WINDOW_LEAVE_FULLSCREEN;
}

bool loop_take_event(const SDL_Event &e, int &sizes)
{
    if (e.type == startup.wake_event) return true;
    if (ui_pad_event_hidden(&e)) return true; // Steam Input's twin of a pad
    // Each turn draws anyway, so what changed needs no more; a press on the
    // pad's keyboard leaves the pad the last device, so the keyboard stays.
    if (!input_keeps_device(&e)) ui_note_event(&e);
    if (loop_pad_input(e)) loop.pad_used_at = e.common.timestamp ? e.common.timestamp : SDL_GetTicksNS();
    if (shell.page == PAGE_SETTINGS && display_change(e.type)) settings_devices_gather();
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
    if (SDL_SetAtomicInt(&gamefiles.picked, 0)) take_set_folder(gamefiles.picked_path);
}

static void say_compositor_lost(int error)
{
    if (loop.compositor_said) return;
    loop.compositor_said = true;
    if (error) say("window: the compositor's connection has failed (%s): the launcher closes", strerror(error));
    else say("window: the compositor has closed its connection: the launcher closes");
}

static void pump_work() { pump_process(); }

static void end_of_run(bool restarted)
{
    if (work_busy()) {
        cancel();
        if (!awake_wait(work_busy, pump_work, 9999)) proc_kill();
    }
    upd_end_of_run(restarted);
    compositor_watch_end();
    log_close();
    startup_release_lock();
    ui_quit();
    renderer_destroy();
    SDL_Quit();
}

// What the loop carries from one turn to the next.
struct loop_run {
    bool keep_open;  // the window stays open when nothing runs (no --do NAME --exit)
    int sizes;       // pixel-size changes logged so far
    bool ending;     // the run ends at this turn
    bool restarted;  // a new launcher was started in this one's place
    bool was_busy;   // a build or builder update ran as this turn began
    int work_code;   // its exit code, once it has ended
};

// Waits for the turn, takes every event that came and notes whether the
// player closed the window or asked to quit.
static void wait_and_route(loop_run &r)
{
    Uint64 now = SDL_GetTicksNS();
    bool hidden = window_hidden();
    loop_wait w = {work_busy() || upd_busy(), game_running(), hidden, pads_open(),
                   startup.win && (SDL_GetWindowFlags(startup.win) & SDL_WINDOW_INPUT_FOCUS) != 0, frame.wake_due, loop.pad_used_at};
    SDL_Event e;
    bool got = wait_turn(&e, w, now);
    for (; got; got = SDL_PollEvent(&e))
        if (!loop_take_event(e, r.sizes)) r.ending = true;
    if (input.quit_asked) r.ending = true;
    // Asked before the children are read: a Steam step ending this very
    // turn must not start the next one.
    if (r.ending) cancel();
}

// --cancel-after SECONDS: presses Cancel once a build or update has run that long.
static void cancel_when_due()
{
    if (startup.cmd.cancel_after >= 0 && (procs.work.proc_kind == PROC_BUILD || procs.work.proc_kind == PROC_UPDATE)
        && cancel_after_due(startup.cmd.cancel_after, SDL_GetTicks() - procs.work.proc_t0)) {
        say("--cancel-after %.1f: pressing Cancel", startup.cmd.cancel_after);
        press(ACT_CANCEL_BUILD);
        startup.cmd.cancel_after = -1;
    }
}

enum { TURN_ON, TURN_GAME, TURN_END };

// Draws a frame; input then acts on what it showed.
static void draw_shown()
{
    draw();
    input_frame_shown();
}

// Reads the children's output and reaps those that ended; answers TURN_GAME
// while the game runs (the hidden window is not drawn), TURN_END when the
// game's end closes the launcher or the run ends while it runs.
static int feed_children(loop_run &r)
{
    r.was_busy = work_busy();
    r.work_code = pump_process();
    int game_code;
    if (procs.game_proc && SDL_WaitProcess(procs.game_proc, false, &game_code)) {
        game_ended(game_code);
        if (play.game_close) return TURN_END;
    }
    upd_pump();
    if (game_running()) return r.ending ? TURN_END : TURN_GAME;
    return TURN_ON;
}

// Whether this turn ends the run: a build that ended under --exit, nothing
// left to do for a window that is not kept open, or what the update's turn
// answers (an update put in, the end of --after-game, the answer to --do's
// update request).
static bool turn_ends_run(loop_run &r)
{
    if (r.was_busy && !work_busy()) {
        loop.exit_code = r.work_code != 0 ? 1 : 0;
        if (startup.cmd.exit) r.ending = true;
    } else if (!work_busy() && !r.keep_open) {
        r.ending = true;
    }
    // The page says that the update goes in before it does.
    if (!r.ending && upd_goes_in_now()) {
        int err = 0;
        if (compositor_gone(&err)) say_compositor_lost(err);
        else draw_shown();
    }
    int u = upd_turn(upd_turn_ask{r.ending, shell.page == PAGE_PLAY}, &loop.exit_code);
    if (u == UPD_TURN_RESTARTED) r.restarted = true;
    if (u != UPD_TURN_ON) r.ending = true;
    return r.ending;
}

// One turn, in the place of SDL's SDL_AppIterate: wait and take the input,
// the dialogs' answers and the children's output, decide whether the run
// ends, draw. Answers false when the run ends.
static bool loop_turn(loop_run &r)
{
    wait_and_route(r);
    input_tick(SDL_GetTicksNS());
    take_dialog_results();
    cancel_when_due();
    int children = feed_children(r);
    // What the flows answered at their ends, and to the dialogs' results.
    outcome_apply();
    if (shell.renderer_lost) {
        // Nothing can draw the window any more.
        loop.exit_code = 1;
        return false;
    }
    if (children != TURN_ON) return children == TURN_GAME;
    if (turn_ends_run(r)) return false;
    // The pages that show whether the chosen folder holds the set look again now and then.
    if (shell.page == PAGE_FILES || shell.page == PAGE_BUILD) set_look_due(SDL_GetTicks());
    // So does the chooser, whether the folder it shows is still there.
    chooser_look_due(SDL_GetTicks());
    int err = 0;
    if (compositor_gone(&err)) {
        say_compositor_lost(err);
        return false;
    }
    frame_gap();
    draw_shown();
    return true;
}

int main_loop()
{
    // SDL would poll every millisecond while a pad is open; the loop reads
    // the pads itself at the pace it needs.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    compositor_watch_start(say_line, frame_stuck);
    loop_run r = {};
    r.keep_open = updates.do_request != DO_NONE || !startup.cmd.action || !startup.cmd.exit;
    while (loop_turn(r)) {
    }
    // The end of the run, in the place of SDL_AppQuit.
    if (!startup.shot_run) end_of_run(r.restarted);
    return loop.exit_code;
}
