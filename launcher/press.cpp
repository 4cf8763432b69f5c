// Pressing an action, and --do: what each action does to its flow, the
// page, the popup and the focus.
#include "launcher/press.h"

#include "launcher/actions.h"
#include "launcher/flows/build.h"
#include "launcher/flows/chooser.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/steam.h"
#include "launcher/flows/update_apply.h"
#include "launcher/flows/updates.h"
#include "launcher/log.h"
#include "launcher/paths.h"
#include "launcher/popups.h"
#include "launcher/settings_press.h"
#include "launcher/startup.h"

#include <SDL3/SDL.h>

// Host as player 1 or 2, or Join: the request for the game, then Play.
static void two_pc_play(int action)
{
    // The Two PCs popup is dismissed first. two_save then stores the choice before the request is
    // built from it.
    pop_dismiss(ACT_TWO_PCS);
    // Each button maps to a number: Host as player 1 gives 0, Host as player 2 gives 1 and Join
    // gives 2. For the two hosts, the same number indexes two_choice_word below.
    play.two_choice = action == ACT_JOIN ? 2 : action == ACT_HOST_P2 ? 1 : 0;
    two_save();
    if (action == ACT_JOIN)
        SDL_snprintf(play.two_req, sizeof play.two_req, "join %s %s", play.two_addr, play.two_code);
    else
        SDL_strlcpy(play.two_req, two_choice_word[play.two_choice], sizeof play.two_req);
    // The code is emptied once it is in the request, so a later Join starts from an empty code.
    play.two_code[0] = 0;
    say("Two PCs: %s", action == ACT_JOIN ? "Join" : action == ACT_HOST_P2 ? "Host as player 2" : "Host as player 1");
    // Play goes through press, so its availability check still applies. When Play is not available
    // now, the request stays in two_req and nothing starts.
    press(ACT_PLAY);
}

// The launcher's own update: now, at the close, cancelled, or a check;
// false for any other action.
static bool press_update(int action)
{
    // Each handled case answers true; only a false answer lets press try the popups' list.
    switch (action) {
    case ACT_UPDATE_NOW:
        // Now starts a fetch only when the update is out or the last one failed. In any other
        // state only upd_when is set.
        updates.upd_when = UPD_NOW;
        if (updates.upd == UPD_OUT || updates.upd == UPD_FAILED) upd_start(UPD_FETCH);
        return true;
    case ACT_UPDATE_AT_CLOSE:
        updates.upd_when = UPD_AT_CLOSE;
        // At the close sets its time and starts a fetch whatever upd holds.
        upd_start(UPD_FETCH);
        return true;
    case ACT_CANCEL_DOWNLOAD: upd_cancel(); return true;
    case ACT_CHECK_UPDATES:
        updates.upd_manual = true;
        // A status error whose first 15 characters are "Could not check" is cleared before the new
        // check starts, so the old failure does not stay on screen. Other errors are kept.
        if (procs.status_kind == STATUS_ERROR && SDL_strncmp(procs.status_text, "Could not check", 15) == 0)
            procs.status_kind = STATUS_NONE;
        upd_start(UPD_CHECK);
        return true;
    default: return false;
    }
}

// The popups' buttons, and Two PCs with its popups; false for any other action.
static bool press_popup(int action)
{
    // Same pattern as press_update: true when the action is one of these.
    switch (action) {
    case ACT_POP_CLOSE: pop_close(); return true;
    case ACT_POP_TRY_AGAIN:
        // Add to Steam is pressed anew, so its availability is checked again.
        pop_dismiss(ACT_ADD_TO_STEAM);
        press(ACT_ADD_TO_STEAM);
        return true;
    case ACT_PLAY_ANYWAY:
        pop_dismiss(ACT_PLAY);
        // wine_warned is set before the second Play, so it is already in place when play_game
        // runs.
        play.wine_warned = true;
        say("plain Wine: Play anyway");
        press(ACT_PLAY);
        return true;
    case ACT_POP_ADD_TO_STEAM:
        pop_dismiss(ACT_ADD_TO_STEAM);
        // The Two PCs request is emptied before Add to Steam runs, so steam_add sees none.
        play.two_req[0] = 0;
        press(ACT_ADD_TO_STEAM);
        return true;
    case ACT_TWO_PCS:
        // The saved Two PCs values are loaded before the popup opens on them.
        two_load();
        pop_open(POP_TWO_PC);
        return true;
    case ACT_HOST_P1:
    case ACT_HOST_P2:
    case ACT_JOIN: two_pc_play(action); return true;
    case ACT_JOIN_ASK:
        // The address starts from two_last only when empty, so an address typed earlier is kept.
        // For example, an empty two_addr and two_last "pc2" give "pc2".
        if (!play.two_addr[0]) SDL_strlcpy(play.two_addr, play.two_last, sizeof play.two_addr);
        pop_open(POP_JOIN_ADDR);
        return true;
    case ACT_JOIN_NEXT:
        // pop_open keeps what a field holds, so the code must be emptied here or an old code would
        // show.
        play.two_code[0] = 0;
        pop_open(POP_JOIN_CODE);
        return true;
    default: return false;
    }
}

void press(int action)
{
    // The unsigned cast turns a negative action into a very large number, so one comparison
    // rejects numbers below 0 and above ACT_JOIN. enabled is then asked only about numbers in
    // range.
    if ((unsigned)action > ACT_JOIN || !enabled(action)) return;
    switch (action) {
    // A pad, the Deck or Big Picture: the chooser in the window, which a pad drives.
    case ACT_CHOOSE_SET:
        if (chooser_wanted()) chooser_open(CHOOSER_SET);
        else open_set_dialog();
        break;
    case ACT_CONTINUE:
    case ACT_BUILD_AGAIN:
        // This gives the same page and focus as go(PAGE_BUILD).
        shell.page = PAGE_BUILD;
        shell.focus = ACT_BUILD;
        break;
    case ACT_BACK:
        // From the failure page, Back returns to Play when something is built, else to Build. From
        // any other page it goes to Game files.
        if (shell.page == PAGE_FAIL) go(paths.built ? PAGE_PLAY : PAGE_BUILD);
        else go(PAGE_FILES);
        break;
    case ACT_BUILD: do_build(false); break;
    case ACT_CANCEL_BUILD: cancel(); break;
    // Try again repeats the kind of run that failed. After a PROC_UPDATE run it builds as New
    // builder does; after anything else it does a full build as Build does.
    case ACT_TRY_AGAIN: do_build(procs.last_kind == PROC_UPDATE); break;
    case ACT_PLAY: play_game(); break;
    case ACT_ADD_TO_STEAM: steam_add(); break;
    case ACT_GAME_FILES: go(PAGE_FILES); break;
    case ACT_NEW_BUILDER: do_build(true); break;
    case ACT_USE_FOUND_SET: use_found_set(); break;
    case ACT_CHANGE_INSTALL:
        if (chooser_wanted()) chooser_open(CHOOSER_INSTALL);
        else open_install_dialog();
        break;
    case ACT_DIRECT_SWITCH: direct_switch(); break;
    case ACT_SETTINGS:
    case ACT_DONE:
    case ACT_POP_CONFIRM:
    case ACT_CARD_P1:
    case ACT_CARD_P2:
    case ACT_CARD_EDIT:
    case ACT_CARD_NEW:
    case ACT_CARD_COPY:
    case ACT_CARD_RENAME:
    case ACT_CARD_DELETE:
    case ACT_EDIT_SAVE:
    // These actions of the Settings page, Cards tab and card editor go on to settings_action,
    // which clears or keeps st_error itself.
    case ACT_EDIT_CANCEL: settings_action(action); break;
    default:
        // The update's actions and the popups' each have a list of their own
        // (3 is never available).
        if (!press_update(action)) press_popup(action);
        break;
    }
}

int do_run(const char *name)
{
    // The update requests are matched first. They never press anything; they only set
    // shell.do_request for the main loop.
    static const struct { const char *name; int request; } requests[] = {
        {"check", DO_CHECK}, {"upgrade", DO_UPGRADE}, {"upgrade-at-close", DO_UPGRADE_AT_CLOSE}};
    for (auto &u : requests) {
        if (SDL_strcmp(name, u.name) != 0) continue;
        // update_apply.held only picks which reason is logged, and the reason is logged only when
        // upd is UPD_NONE.
        const char *none = update_apply.held ? ": no updates until the last one is finished or undone"
                                             : ": not a release folder, so no updates";
        say("--do %s%s", name, updates.upd == UPD_NONE ? none : "");
        // With no updates the request becomes DO_NONE and the run answers 1. Otherwise the loop
        // gets the request and the answer is 0; for example, "--do check" gives DO_CHECK and 0.
        shell.do_request = updates.upd == UPD_NONE ? DO_NONE : u.request;
        return updates.upd == UPD_NONE ? 1 : 0;
    }
    static const struct { const char *name; int action; } presses[] = {
        {"set", ACT_CHOOSE_SET}, {"build", ACT_BUILD}, {"update", ACT_NEW_BUILDER},
        {"play", ACT_PLAY}, {"steam", ACT_ADD_TO_STEAM}};
    // nothing starts true, so an unknown name answers 1.
    bool nothing = true;
    bool known = false;
    for (auto &p : presses) {
        if (SDL_strcmp(name, p.name) != 0) continue;
        known = true;
        // Availability is asked here as well as inside press, so the log can say whether it
        // pressed.
        bool on = enabled(p.action);
        say("--do %s (%s)", name, on ? "pressing" : "not available now");
        if (on) press(p.action);
        // Whether something started is judged by what runs now, not by whether the press happened.
        // For example, "--do build" while a build already runs answers 0 even though Build was not
        // available. "set" always counts as started.
        nothing = p.action != ACT_CHOOSE_SET && !work_busy() && !game_running();
        break;
    }
    if (!known)
        say("--do %s: not an action (set, build, update, play, steam, check, upgrade, upgrade-at-close)", name);
    // The line is logged only when the command line asked to exit; the answer is 1 either way.
    if (nothing && startup.cmd.exit) say("--do %s started nothing: exit code 1", name);
    return nothing ? 1 : 0;
}
