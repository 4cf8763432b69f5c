// The actions' table: for each action its name, when it is available and
// what a press does to its flow, the page, the popup and the focus; and --do.
#include "launcher/shell/actions.h"

#include "cards/card_list.h"
#include "launcher/flows/build.h"
#include "launcher/flows/chooser.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/outcome.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/steam.h"
#include "launcher/flows/update_apply.h"
#include "launcher/flows/updates.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/settings_press.h"
#include "launcher/shell/shell.h"
#include "launcher/base/startup.h"

#include <SDL3/SDL.h>

// settings_warn puts these lines in st_error. The next press of a row whose settles_warning is
// true clears them.
static const char *const CARD_NOT_SAVED = "The card could not be saved (launcher.log says why).";
static const char *const CARD_NOT_COPIED = "The card could not be copied (launcher.log says why).";
static const char *const CARD_NOT_READ = "The card could not be read (launcher.log says why).";
// A failed save of the card editor is tried once more by the next Save,
// which then leaves even when it fails again (as the Settings page's Done).
static const char *const EDIT_NOT_SAVED =
    "The card could not be saved (launcher.log says why). Save again leaves the card as it was.";

// When ----------------------------------------------------------------------

// The work slot is empty (the game being played does not count).
static bool idle() { return !work_busy(); }
// never is used only by row 3, which holds no action, so enabled(3) is false.
static bool never() { return false; }
static bool always() { return true; }
// Play needs a build, an empty work slot and no game running. All the Two PCs buttons reuse this
// rule.
static bool can_play() { return paths.built && idle() && !game_running(); }
// Build needs a chosen set, a non-empty paths.root and an empty work slot.
static bool can_build() { return set_chosen_ok() && paths.root[0] && idle(); }
// Cancel is available while work runs or a shot is working, but not once procs.work.cancel_at is
// non-zero, so it cannot be pressed again after a cancel was asked.
static bool can_cancel_build() { return (work_busy() || build.shot_working) && !procs.work.cancel_at; }
// Add to Steam also refuses a Linux build.
static bool can_add_to_steam() { return paths.built && !paths.built_linux && paths.root[0] && idle(); }
static bool builder_idle() { return paths.root[0] && idle(); }
static bool can_update_build() { return paths.built && paths.root[0] && idle(); }
static bool built_idle() { return paths.built && idle(); }
static bool can_use_found_set() { return found_set_offered() && idle(); }
// Confirm follows the open popup's row check, kept in shell.pop_ok.
static bool popup_ok() { return shell.pop_ok; }
// The Cards tab's rules, on the selected card.
static bool card_selected() { return cp_selected(settings_page.st_row); }
// Edit and Copy ask the card model about the selected row, and New asks whether there is room.
static bool card_editable() { return cp_can_edit(settings_page.st_row); }
static bool card_room() { return cp_can_new(); }
static bool card_copyable() { return cp_can_copy(settings_page.st_row); }
// Next on the address popup needs Play's conditions and a non-empty address.
static bool address_typed() { return can_play() && play.two_addr[0]; }
// Join needs exactly six characters, each a digit from 0 to 9. "123456" passes, while "12345" and
// "12a456" fail. The digit loop runs first, so a non-digit answers false without asking can_play.
static bool code_typed()
{
    const char *s = play.two_code;
    int n = 0;
    for (; s[n]; n++)
        if (s[n] < '0' || s[n] > '9') return false;
    return can_play() && n == 6;
}

// What --------------------------------------------------------------------

// A pad, the Deck or Big Picture: the chooser in the window, which a pad drives.
static void choose_set()
{
    if (chooser_wanted()) chooser_open(CHOOSER_SET);
    else open_set_dialog();
}
static void change_install()
{
    if (chooser_wanted()) chooser_open(CHOOSER_INSTALL);
    else open_install_dialog();
}
// Continue and Build again set the same page and focus as go(PAGE_BUILD).
static void to_build_page()
{
    shell.page = PAGE_BUILD;
    shell.focus = ACT_BUILD;
}
// The failure page goes back to Play or Build depending on paths.built; every other page goes back
// to Game files.
static void back()
{
    if (shell.page == PAGE_FAIL) go(paths.built ? PAGE_PLAY : PAGE_BUILD);
    else go(PAGE_FILES);
}
static void build_full() { do_build(false); }
static void build_update() { do_build(true); }
// The retry follows the last run's kind: PROC_UPDATE retries as an update, anything else as a full
// build.
static void try_again() { do_build(procs.last_kind == PROC_UPDATE); }
static void game_files() { go(PAGE_FILES); }

// The popups' buttons, and Two PCs with its popups.
static void pop_try_again()
{
    // The Steam popup is dismissed before Add to Steam is pressed again through press, which
    // checks it anew.
    pop_dismiss(ACT_ADD_TO_STEAM);
    press(ACT_ADD_TO_STEAM);
}
static void play_anyway()
{
    // wine_warned is set before Play is pressed again, so play_game finds it set.
    pop_dismiss(ACT_PLAY);
    play.wine_warned = true;
    say("plain Wine: Play anyway");
    press(ACT_PLAY);
}
static void pop_add_to_steam()
{
    pop_dismiss(ACT_ADD_TO_STEAM);
    // Emptying two_req keeps a Two PCs request out of the Steam flow.
    play.two_req[0] = 0;
    press(ACT_ADD_TO_STEAM);
}
static void two_pcs()
{
    // The saved values are loaded before the popup opens on them.
    two_load();
    pop_open(POP_TWO_PC);
}
// Host as player 1 or 2, or Join: the request for the game, then Play.
static void two_pc_play(int action)
{
    // The popup is dismissed, then the choice is saved before the request is built from it.
    pop_dismiss(ACT_TWO_PCS);
    // The button maps to 0, 1 or 2 (host player 1, host player 2, join); for the hosts the same
    // number picks the word copied into two_req.
    play.two_choice = action == ACT_JOIN ? 2 : action == ACT_HOST_P2 ? 1 : 0;
    two_save();
    if (action == ACT_JOIN)
        SDL_snprintf(play.two_req, sizeof play.two_req, "join %s %s", play.two_addr, play.two_code);
    else
        SDL_strlcpy(play.two_req, two_choice_word[play.two_choice], sizeof play.two_req);
    // The code is emptied once it is in the request.
    play.two_code[0] = 0;
    say("Two PCs: %s", action == ACT_JOIN ? "Join" : action == ACT_HOST_P2 ? "Host as player 2" : "Host as player 1");
    // Play is reached through press, so it runs only when can_play holds; otherwise the request
    // stays unused in two_req.
    press(ACT_PLAY);
}
static void host_p1() { two_pc_play(ACT_HOST_P1); }
static void host_p2() { two_pc_play(ACT_HOST_P2); }
static void join() { two_pc_play(ACT_JOIN); }
static void join_ask()
{
    // The last address fills the field only when it is empty; an address already typed is kept.
    if (!play.two_addr[0]) SDL_strlcpy(play.two_addr, play.two_last, sizeof play.two_addr);
    pop_open(POP_JOIN_ADDR);
}
static void join_next()
{
    // The code is emptied because pop_open keeps a field's old text.
    play.two_code[0] = 0;
    pop_open(POP_JOIN_CODE);
}

// The Settings page, the Cards tab and the card editor.
static void open_settings()
{
    // settings_open runs first. settings_from is then taken from shell.page while it still names
    // the page being left, and Done returns there.
    settings_open();
    settings_page.settings_from = shell.page;
    shell.page = PAGE_SETTINGS;
    shell.focus = -1;
}
static void card_p1() { cp_give(paths.game, &settings_page.st, 1, &settings_page.st_row); }
static void card_p2() { cp_give(paths.game, &settings_page.st, 2, &settings_page.st_row); }
static void card_edit()
{
    // When the card cannot be read, the page stays on the Cards tab with the warning.
    if (ed_open(paths.game, settings_page.st_row) == 0) {
        shell.page = PAGE_CARD;
        shell.focus = -1;
    } else {
        settings_warn(CARD_NOT_READ);
    }
}
static void card_new()
{
    // When cp_new fails, a warning is set only if cp_can_new still holds afterwards.
    if (cp_new(paths.game, &settings_page.st, &settings_page.st_row) == 0) {
        shell.page = PAGE_CARD;
        shell.focus = -1;
    } else if (cp_can_new()) {
        settings_warn(CARD_NOT_SAVED);
    }
}
static void card_copy()
{
    if (cp_copy(paths.game, &settings_page.st, &settings_page.st_row) != 0) settings_warn(CARD_NOT_COPIED);
}
static void card_rename()
{
    // press runs this only when card_selected holds, so st_row names a card whose name fills the
    // field.
    SDL_strlcpy(shell.cp_text, card_list.cp_names[settings_page.st_row], sizeof shell.cp_text);
    pop_open(POP_RENAME);
}
static void card_delete() { pop_open(POP_DELETE); }
// Back on the Cards tab from the editor, on Edit or the next available button.
static void back_from_editor()
{
    shell.page = PAGE_SETTINGS;
    settings_page.st_tab = TAB_CARDS;
    shell.focus = ACT_CARD_EDIT;
    // When Edit is not available for the selected card, cp_bar_move steps forward along cp_bar to
    // the next available button.
    if (!enabled(shell.focus)) shell.focus = cp_bar_move(cp_bar, shell.focus, +1, enabled);
}
static void edit_save()
{
    // Save's second chance is its own warning, which every other action takes away.
    bool second_save = settings_warned(EDIT_NOT_SAVED);
    // The row's settles_warning is false, so press left st_error alone and second_save above could
    // read the warning before it is cleared here.
    settings_page.st_error[0] = 0;
    // The first failed save keeps the editor open with its warning. A second failed save logs the
    // failure and returns to the Cards tab anyway.
    if (ed_close(paths.game, &settings_page.st, &settings_page.st_row, 1) != 0) {
        if (!second_save) {
            // The edits stay in the editor: Save again, or Cancel to give them up.
            settings_warn(EDIT_NOT_SAVED);
            return;
        }
        say("card editor: %s left without saving", card_list.ed_name);
    }
    back_from_editor();
}
static void edit_cancel()
{
    // Cancel's answer is not checked: the editor always leaves.
    ed_close(paths.game, &settings_page.st, &settings_page.st_row, 0);
    back_from_editor();
}

// The table -----------------------------------------------------------------

static constexpr act_row actions[] = {
    {ACT_CHOOSE_SET, "ACT_CHOOSE_SET", idle, choose_set, false},
    {ACT_CONTINUE, "ACT_CONTINUE", set_chosen_ok, to_build_page, false},
    {ACT_BACK, "ACT_BACK", idle, back, false},
    {3, "", never, nullptr, false}, // no action has this number
    {ACT_BUILD, "ACT_BUILD", can_build, build_full, false},
    {ACT_CANCEL_BUILD, "ACT_CANCEL_BUILD", can_cancel_build, cancel, false},
    {ACT_TRY_AGAIN, "ACT_TRY_AGAIN", idle, try_again, false},
    {ACT_PLAY, "ACT_PLAY", can_play, play_game, false},
    {ACT_SETTINGS, "ACT_SETTINGS", idle, open_settings, true},
    {ACT_ADD_TO_STEAM, "ACT_ADD_TO_STEAM", can_add_to_steam, steam_add, false},
    {ACT_BUILD_AGAIN, "ACT_BUILD_AGAIN", builder_idle, to_build_page, false},
    {ACT_GAME_FILES, "ACT_GAME_FILES", idle, game_files, false},
    {ACT_NEW_BUILDER, "ACT_NEW_BUILDER", can_update_build, build_update, false},
    {ACT_DONE, "ACT_DONE", idle, settings_close, false},
    {ACT_UPDATE_NOW, "ACT_UPDATE_NOW", upd_can_now, upd_now, false},
    {ACT_UPDATE_AT_CLOSE, "ACT_UPDATE_AT_CLOSE", upd_can_at_close, upd_at_close, false},
    {ACT_CANCEL_DOWNLOAD, "ACT_CANCEL_DOWNLOAD", upd_can_cancel, upd_cancel, false},
    {ACT_CHECK_UPDATES, "ACT_CHECK_UPDATES", upd_can_check, upd_check_asked, false},
    {ACT_USE_FOUND_SET, "ACT_USE_FOUND_SET", can_use_found_set, use_found_set, false},
    {ACT_CHANGE_INSTALL, "ACT_CHANGE_INSTALL", idle, change_install, false},
    {ACT_DIRECT_SWITCH, "ACT_DIRECT_SWITCH", built_idle, direct_switch, false},
    {ACT_POP_CLOSE, "ACT_POP_CLOSE", idle, pop_close, false},
    {ACT_POP_TRY_AGAIN, "ACT_POP_TRY_AGAIN", idle, pop_try_again, false},
    {ACT_PLAY_ANYWAY, "ACT_PLAY_ANYWAY", idle, play_anyway, false},
    {ACT_POP_ADD_TO_STEAM, "ACT_POP_ADD_TO_STEAM", idle, pop_add_to_steam, false},
    {ACT_POP_CONFIRM, "ACT_POP_CONFIRM", popup_ok, pop_confirm, true},
    {ACT_CARD_P1, "ACT_CARD_P1", card_selected, card_p1, true},
    {ACT_CARD_P2, "ACT_CARD_P2", card_selected, card_p2, true},
    {ACT_CARD_EDIT, "ACT_CARD_EDIT", card_editable, card_edit, true},
    {ACT_CARD_NEW, "ACT_CARD_NEW", card_room, card_new, true},
    {ACT_CARD_COPY, "ACT_CARD_COPY", card_copyable, card_copy, true},
    {ACT_CARD_RENAME, "ACT_CARD_RENAME", card_selected, card_rename, true},
    {ACT_CARD_DELETE, "ACT_CARD_DELETE", card_selected, card_delete, true},
    {ACT_EDIT_SAVE, "ACT_EDIT_SAVE", always, edit_save, false}, // settles it itself, after reading it
    {ACT_EDIT_CANCEL, "ACT_EDIT_CANCEL", always, edit_cancel, true},
    {ACT_TWO_PCS, "ACT_TWO_PCS", can_play, two_pcs, false},
    {ACT_HOST_P1, "ACT_HOST_P1", can_play, host_p1, false},
    {ACT_HOST_P2, "ACT_HOST_P2", can_play, host_p2, false},
    {ACT_JOIN_ASK, "ACT_JOIN_ASK", can_play, join_ask, false},
    {ACT_JOIN_NEXT, "ACT_JOIN_NEXT", address_typed, join_next, false},
    {ACT_JOIN, "ACT_JOIN", code_typed, join, false},
};
// The table needs one row per action, at the index equal to its number. The two asserts check the
// count against ACT_COUNT and each row's action against its index, so a new action needs its row
// in that place.
static_assert(SDL_arraysize(actions) == ACT_COUNT, "a row for every action");

static constexpr bool in_order()
{
    // This runs at compile time, comparing every row's action with its index.
    for (int i = 0; i < ACT_COUNT; i++)
        if (actions[i].action != i) return false;
    return true;
}
static_assert(in_order(), "the table is indexed by the action");

const act_row *action_of(int action)
{
    // Numbers outside 0 to ACT_COUNT-1, such as -1 or ACT_COUNT, answer nullptr.
    return action >= 0 && action < ACT_COUNT ? &actions[action] : nullptr;
}

bool enabled(int action)
{
    const act_row *r = action_of(action);
    // A number outside the table falls back to idle, so enabled answers true for it whenever the
    // work slot is empty. press still does nothing for such a number.
    return r ? r->enabled() : idle();
}

void press(int action)
{
    const act_row *r = action_of(action);
    if (!r || !r->enabled()) return;
    // Rows with settles_warning true clear st_error before they run, so only a warning they set
    // themselves is left. Done and Save have false, so the warning that gives them their second
    // chance survives.
    if (r->settles_warning) settings_page.st_error[0] = 0;
    // A row with no press function does nothing here; the only such row is row 3, which never
    // passes its check.
    if (r->press) r->press();
    // The flow's outcome is applied after each press that ran, including a press nested inside
    // another, which applies and resets its own outcome first.
    outcome_apply();
}

void outcome_apply()
{
    // The outcome is copied and the global reset before anything acts on it, so each outcome is
    // applied only once.
    flow_outcome o = outcome;
    outcome = flow_outcome{};
    // The page comes first, so a note opens over the new page and its default focus.
    if (o.page >= 0) go(o.page);
    // A note equal to POP_NONE opens nothing.
    if (o.note != POP_NONE) pop_open(o.note);
    // A negative set_taken changes nothing. Otherwise it moves the focus only while on Game files:
    // 1 gives Continue and 0 gives Choose folder.
    if (o.set_taken >= 0 && shell.page == PAGE_FILES) shell.focus = o.set_taken ? ACT_CONTINUE : ACT_CHOOSE_SET;
    // Once set, renderer_lost is never cleared here.
    if (o.renderer_lost) shell.renderer_lost = true;
}

int do_run(const char *name)
{
    static const struct { const char *name; int request; } requests[] = {
        {"check", DO_CHECK}, {"upgrade", DO_UPGRADE}, {"upgrade-at-close", DO_UPGRADE_AT_CLOSE}};
    // The update requests only set updates.do_request for the main loop; they press nothing.
    for (auto &u : requests) {
        if (SDL_strcmp(name, u.name) != 0) continue;
        const char *none = update_apply.held ? ": no updates until the last one is finished or undone"
                                             : ": not a release folder, so no updates";
        say("--do %s%s", name, updates.upd == UPD_NONE ? none : "");
        // When upd is UPD_NONE the request becomes DO_NONE and the answer is 1. Otherwise the
        // matched request is kept and the answer is 0.
        updates.do_request = updates.upd == UPD_NONE ? DO_NONE : u.request;
        return updates.upd == UPD_NONE ? 1 : 0;
    }
    static const struct { const char *name; int action; } presses[] = {
        {"set", ACT_CHOOSE_SET}, {"build", ACT_BUILD}, {"update", ACT_NEW_BUILDER},
        {"play", ACT_PLAY}, {"steam", ACT_ADD_TO_STEAM}};
    // nothing starts true, so a name matching neither list answers 1.
    bool nothing = true;
    bool known = false;
    for (auto &p : presses) {
        if (SDL_strcmp(name, p.name) != 0) continue;
        known = true;
        // Availability is checked here as well as in press, so the log line can say which it was.
        bool on = enabled(p.action);
        say("--do %s (%s)", name, on ? "pressing" : "not available now");
        if (on) press(p.action);
        // The answer depends on what is running after the press. For example, "--do play" while a
        // build runs answers 0 even though Play was not available. "set" always counts as started.
        nothing = p.action != ACT_CHOOSE_SET && !work_busy() && !game_running();
        break;
    }
    if (!known)
        say("--do %s: not an action (set, build, update, play, steam, check, upgrade, upgrade-at-close)", name);
    // The line is logged only when the run was asked to exit; the answer does not depend on it.
    if (nothing && startup.cmd.exit) say("--do %s started nothing: exit code 1", name);
    return nothing ? 1 : 0;
}
