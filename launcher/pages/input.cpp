// Routing of the window's input, the focus rings, the mouse over the hit
// boxes, and the keys and pad buttons of the popups with a text field.
#include "launcher/pages/input.h"

#include "launcher/shell/actions.h"
#include "launcher/flows/chooser.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/updates.h"
#include "launcher/pages/chooser_page.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input_settings.h"
#include "launcher/pages/keyboard.h"
#include "launcher/pages/meanings.h"
#include "launcher/pages/pages.h"
#include "launcher/pages/repeat.h"
#include "launcher/base/paths.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/shell.h"
#include "ui/text.h"

// The loop reads quit_asked at its turn.
input_state input;

// Where an event goes.
static void route(const SDL_Event *e)
{
    // Mouse events are routed before anything else, so the hit boxes decide whatever is open;
    // while a popup shows, draw() has left only its boxes. The other events then go to the chooser
    // when no popup is over it, to a popup with a text field, to the Settings or card page, and
    // last to the common page handling.
    if (e->type == SDL_EVENT_MOUSE_MOTION || e->type == SDL_EVENT_MOUSE_BUTTON_DOWN) {
        mouse_event(e);
        return;
    }
    // A note opened meanwhile (a flow's end) is answered first.
    if (chooser.open && shell.pop == POP_NONE) {
        chooser_event(e);
        return;
    }
    if (pop_has_text(shell.pop)) {
        text_event(e);
        return;
    }
    if (shell.pop == POP_NONE && (shell.page == PAGE_CARD || shell.page == PAGE_SETTINGS)) {
        settings_event(e);
        return;
    }
    page_event(e);
}

void route_event(const SDL_Event *e)
{
    // After every event, the mouse's too, a flow's answer is applied and the settings lists scroll
    // so the selected row stays in view, whatever moved it.
    route(e);
    // What a flow the event reached answered (a folder the chooser gave).
    outcome_apply();
    settings_rows_follow();
}

static int ring_add(int *ring, int n, int action)
{
    // Entries past RING_MAX are dropped; the new count is answered.
    if (n < RING_MAX) ring[n++] = action;
    return n;
}

// The Play page's buttons in the order the focus walks them, as the page shows them.
static int play_ring(int *r)
{
    int n = 0;
    // While an update is in the UPD_OUT to UPD_FAILED range, the update panel's actions lead;
    // otherwise ACT_NEW_BUILDER leads when an update is ready, and the two direct-play actions
    // join only when none is. Add to Steam appears only when the build is not for Linux.
    if (updates.upd >= UPD_OUT && updates.upd <= UPD_FAILED) {
        int panel[2];
        int m = play_update_actions(panel);
        for (int i = 0; i < m; i++) n = ring_add(r, n, panel[i]);
        n = ring_add(r, n, ACT_PLAY);
        n = ring_add(r, n, ACT_SETTINGS);
        if (!paths.built_linux) n = ring_add(r, n, ACT_ADD_TO_STEAM);
        n = ring_add(r, n, ACT_BUILD_AGAIN);
        return ring_add(r, n, ACT_GAME_FILES);
    }
    bool fresh = update_ready();
    if (fresh) n = ring_add(r, n, ACT_NEW_BUILDER);
    n = ring_add(r, n, ACT_PLAY);
    n = ring_add(r, n, ACT_SETTINGS);
    if (!paths.built_linux) n = ring_add(r, n, ACT_ADD_TO_STEAM);
    n = ring_add(r, n, ACT_BUILD_AGAIN);
    n = ring_add(r, n, ACT_GAME_FILES);
    if (!fresh) {
        n = ring_add(r, n, ACT_DIRECT_SWITCH);
        n = ring_add(r, n, ACT_TWO_PCS);
    }
    if (updates.upd != UPD_NONE) n = ring_add(r, n, ACT_CHECK_UPDATES);
    return n;
}

// The popup branch of focus_ring copies the buttons without a bound check, relying on this.
static_assert((int)POP_BUTTONS_MAX <= (int)RING_MAX, "a popup's buttons fit a ring");

int focus_ring(int ring[RING_MAX])
{
    static const int build[] = {ACT_CHANGE_INSTALL, ACT_BACK, ACT_BUILD};
    static const int work[] = {ACT_CANCEL_BUILD};
    static const int fail[] = {ACT_BACK, ACT_TRY_AGAIN};
    static const int settings_ring[] = {ACT_DONE};
    static const int card[] = {ACT_EDIT_CANCEL, ACT_EDIT_SAVE};
    if (shell.pop != POP_NONE) {
        const pop_kind *k = pop_row(shell.pop);
        // A popup with no row found gives an empty ring, and move_focus then leaves the focus
        // alone.
        int n = k ? pop_buttons(*k) : 0;
        for (int i = 0; i < n; i++) ring[i] = k->buttons[i].action;
        return n;
    }
    struct fixed { const int *list; int n; };
    auto of = [](const auto &a) { return fixed{a, (int)SDL_arraysize(a)}; };
    fixed f = {nullptr, 0};
    switch (shell.page) {
    case PAGE_FILES: {
        // The Files page ring always holds two: choosing a set, then using the found set or
        // continuing.
        ring[0] = ACT_CHOOSE_SET;
        ring[1] = found_set_offered() ? ACT_USE_FOUND_SET : ACT_CONTINUE;
        return 2;
    }
    case PAGE_BUILD: f = of(build); break;
    case PAGE_WORK: f = of(work); break;
    case PAGE_FAIL: f = of(fail); break;
    case PAGE_PLAY: return play_ring(ring);
    case PAGE_SETTINGS: f = of(settings_ring); break;
    case PAGE_CARD: f = of(card); break;
    default: return 0;
    }
    for (int i = 0; i < f.n; i++) ring[i] = f.list[i];
    return f.n;
}

void move_focus(int dir)
{
    int ring[RING_MAX];
    int n = focus_ring(ring);
    if (n <= 0) return;
    // A focus not in the ring leaves at at -1.
    int at = -1;
    for (int i = 0; i < n; i++)
        if (ring[i] == shell.focus) at = i;
    // Not in the ring: the walk starts at the first entry (+1) or the last (-1).
    int start = at >= 0 ? at + dir : dir > 0 ? 0 : n - 1;
    for (int k = 0; k < n; k++) {
        // The double modulo keeps negative indexes in range: with n 3, at 0 and dir -1, start is
        // -1 and ((-1 % 3) + 3) % 3 gives 2. Each entry is tried once; if none is enabled the
        // focus stays.
        int a = ring[((start + k * dir) % n + n) % n];
        if (enabled(a)) {
            shell.focus = a;
            return;
        }
    }
}

void page_event(const SDL_Event *e)
{
    meaning m = event_meaning(e, CTX_RING);
    switch (m.what) {
    case MEAN_NEXT: move_focus(+1); break;
    case MEAN_PREV: move_focus(-1); break;
    case MEAN_CONFIRM:
        // Confirm presses only an enabled focused action; otherwise it moves the focus forward, so
        // the first Confirm on a page lands on its first enabled action.
        if (shell.focus >= 0 && enabled(shell.focus)) press(shell.focus);
        else move_focus(+1);
        break;
    case MEAN_BACK:
        // Back closes a popup first, goes back from Build or Fail, and elsewhere asks to quit only
        // from a keyboard key, never on the work page.
        if (shell.pop != POP_NONE) press(ACT_POP_CLOSE);
        else if (shell.page == PAGE_BUILD || shell.page == PAGE_FAIL) press(ACT_BACK);
        else if (m.from_key && shell.page != PAGE_WORK) input.quit_asked = true;
        break;
    default: break;
    }
}

void mouse_event(const SDL_Event *e)
{
    bool is_press = e->type == SDL_EVENT_MOUSE_BUTTON_DOWN;
    bool left = is_press && e->button.button == SDL_BUTTON_LEFT;
    float lx, ly;
    event_point(e, &lx, &ly);
    // On the Settings and card pages a press goes first to the tab strip and rows; only when they
    // take nothing do the hit boxes see it.
    if (is_press && !chooser.open && shell.pop == POP_NONE && (shell.page == PAGE_SETTINGS || shell.page == PAGE_CARD) &&
        settings_mouse(e, lx, ly))
        return;
    const hit_box *b = hit_at(lx, ly);
    if (!b) return;
    switch (b->kind) {
    case HIT_KEY: keyboard_hit(b->id, left); break;
    case HIT_FOLDER:
    case HIT_PLACE:
    case HIT_CHOOSER:
        // The chooser gets motions and left presses only; the click count is passed only for a
        // left press.
        if (!is_press || left) chooser_hit(*b, is_press, left ? e->button.clicks : 0);
        break;
    default:
        // A left press focuses and presses the action under it; a motion moves the focus only onto
        // an enabled action; other buttons do nothing.
        if (left) {
            shell.focus = b->action;
            press(b->action);
        } else if (!is_press && enabled(b->action)) {
            shell.focus = b->action;
        }
        break;
    }
}

// A press on the keyboard's keys is the pad player's touch or mouse: the
// pad stays the last device, so the keyboard stays.
bool input_keeps_device(const SDL_Event *e)
{
    // The mouse press counts only while the pad's keyboard is shown and the player has seen it.
    if (e->type != SDL_EVENT_MOUSE_BUTTON_DOWN || !keyboard_shown() || !keyboard.seen) return false;
    float lx, ly;
    event_point(e, &lx, &ly);
    const hit_box *b = hit_at(lx, ly);
    return b && b->kind == HIT_KEY;
}

void input_frame_shown() { keyboard_frame_shown(); }

void input_tick(Uint64 now)
{
    // hold_due answers 0 while no repeat is due.
    int what = hold_due(now);
    if (!what) return;
    // The hold repeats where it began, while that still shows.
    if (chooser.open && shell.pop == POP_NONE) chooser_repeat(what);
    else if (pop_has_text(shell.pop) && keyboard_shown()) keyboard_repeat(what);
    else hold_stop();
}

void text_event(const SDL_Event *e)
{
    if (!pop_has_text(shell.pop)) return;
    // The pad's keyboard takes first what it consumes; typed text then goes into the field before
    // any meaning is looked up.
    if (keyboard_event(e, SDL_GetTicksNS())) return;
    if (e->type == SDL_EVENT_TEXT_INPUT) {
        text_type(e->text.text);
        return;
    }
    switch (event_meaning(e, CTX_TEXT).what) {
    case MEAN_ERASE: text_erase(); break;
    // Confirm presses the focused button, or the popup's confirm when nothing is focused.
    case MEAN_CONFIRM: press(shell.focus >= 0 ? shell.focus : ACT_POP_CONFIRM); break;
    case MEAN_BACK: press(ACT_POP_CLOSE); break;
    case MEAN_NEXT: move_focus(+1); break;
    case MEAN_PREV: move_focus(-1); break;
    default: break;
    }
}
