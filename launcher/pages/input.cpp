// Routing of the window's input, the focus rings, the mouse over the hit
// boxes, and the keys and pad buttons of the popups with a text field.
#include "launcher/pages/input.h"

#include "gpu/renderer.h"
#include "launcher/shell/actions.h"
#include "launcher/flows/chooser.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/updates.h"
#include "launcher/pages/chooser_page.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input_settings.h"
#include "launcher/pages/keyboard.h"
#include "launcher/pages/pages.h"
#include "launcher/pages/popups_draw.h"
#include "launcher/base/paths.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/shell.h"
#include "ui/pad_faces.h"
#include "ui/text.h"

input_state input;

// Input numbers of the pad's direction and shoulder buttons (the face
// buttons' come from ui_pad_face).
enum { PAD_SHOULDER_L = 9, PAD_SHOULDER_R = 10, PAD_UP = 11, PAD_DOWN = 12, PAD_LEFT = 13, PAD_RIGHT = 14 };

// What a key or pad button means here, whichever device it came from.
enum { M_NONE, M_NEXT, M_PREV, M_CONFIRM, M_BACK, M_CLEAR };

// The pad's direction buttons by SDL button; the face buttons by their
// label (a Nintendo pad confirms with its east button).
static int pad_input(const SDL_GamepadButtonEvent &b)
{
    switch (b.button) {
    case SDL_GAMEPAD_BUTTON_DPAD_UP: return PAD_UP;
    case SDL_GAMEPAD_BUTTON_DPAD_DOWN: return PAD_DOWN;
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT: return PAD_LEFT;
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT: return PAD_RIGHT;
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER: return PAD_SHOULDER_L;
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER: return PAD_SHOULDER_R;
    default: return ui_pad_face(b.which, b.button);
    }
}

// Where an event goes.
static void route(const SDL_Event *e)
{
    // A note opened meanwhile (a flow's end) is answered first.
    if (chooser.open && shell.pop == POP_NONE) {
        chooser_event(e);
        return;
    }
    if (e->type == SDL_EVENT_MOUSE_MOTION || e->type == SDL_EVENT_MOUSE_BUTTON_DOWN) {
        mouse_event(e);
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
    route(e);
    // What a flow the event reached answered (a folder the chooser gave).
    outcome_apply();
    settings_rows_follow();
}

static int ring_add(int *ring, int n, int action)
{
    if (n < RING_MAX) ring[n++] = action;
    return n;
}

// The Play page's buttons in the order the focus walks them, as the page shows them.
static int play_ring(int *r)
{
    int n = 0;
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
        int n = k ? pop_buttons(*k) : 0;
        for (int i = 0; i < n; i++) ring[i] = k->buttons[i].action;
        return n;
    }
    struct fixed { const int *list; int n; };
    auto of = [](const auto &a) { return fixed{a, (int)SDL_arraysize(a)}; };
    fixed f = {nullptr, 0};
    switch (shell.page) {
    case PAGE_FILES: {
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
    int at = -1;
    for (int i = 0; i < n; i++)
        if (ring[i] == shell.focus) at = i;
    // Not in the ring: the walk starts at the first entry (+1) or the last (-1).
    int start = at >= 0 ? at + dir : dir > 0 ? 0 : n - 1;
    for (int k = 0; k < n; k++) {
        int a = ring[((start + k * dir) % n + n) % n];
        if (enabled(a)) {
            shell.focus = a;
            return;
        }
    }
}

// A key press (repeats included) or a pad button press as one meaning:
// M_CONFIRM, M_BACK, M_CLEAR, M_NEXT, M_PREV or M_NONE;
// *from_key tells the keyboard from a pad (only Esc closes the launcher).
static int meaning(const SDL_Event *e, bool text_field, bool *from_key)
{
    *from_key = false;
    if (e->type == SDL_EVENT_KEY_DOWN) {
        *from_key = true;
        switch (e->key.key) {
        case SDLK_DOWN: return text_field ? M_NONE : M_NEXT;
        case SDLK_UP: return text_field ? M_NONE : M_PREV;
        case SDLK_RIGHT:
        case SDLK_TAB: return M_NEXT;
        case SDLK_LEFT: return M_PREV;
        case SDLK_RETURN: return M_CONFIRM;
        case SDLK_SPACE: return text_field ? M_NONE : M_CONFIRM;
        case SDLK_KP_ENTER: return text_field ? M_CONFIRM : M_NONE;
        case SDLK_ESCAPE: return M_BACK;
        case SDLK_BACKSPACE: return text_field ? M_CLEAR : M_NONE;
        default: return M_NONE;
        }
    }
    if (e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
        switch (pad_input(e->gbutton)) {
        case PAD_DOWN: return text_field ? M_NONE : M_NEXT;
        case PAD_UP: return text_field ? M_NONE : M_PREV;
        case PAD_RIGHT: return M_NEXT;
        case PAD_LEFT: return M_PREV;
        case IN_CONFIRM: return M_CONFIRM;
        case IN_BACK: return M_BACK;
        case IN_X: return text_field ? M_CLEAR : M_NONE;
        default: return M_NONE;
        }
    }
    return M_NONE;
}

void page_event(const SDL_Event *e)
{
    bool key = false;
    switch (meaning(e, false, &key)) {
    case M_NEXT: move_focus(+1); break;
    case M_PREV: move_focus(-1); break;
    case M_CONFIRM:
        if (shell.focus >= 0 && enabled(shell.focus)) press(shell.focus);
        else move_focus(+1);
        break;
    case M_BACK:
        if (shell.pop != POP_NONE) press(ACT_POP_CLOSE);
        else if (shell.page == PAGE_BUILD || shell.page == PAGE_FAIL) press(ACT_BACK);
        else if (key && shell.page != PAGE_WORK) input.quit_asked = true;
        break;
    default: break;
    }
}

void mouse_event(const SDL_Event *e)
{
    SDL_Event c = *e;
    if (renderer.ren) SDL_ConvertEventToRenderCoordinates(renderer.ren, &c);
    bool is_press = c.type == SDL_EVENT_MOUSE_BUTTON_DOWN;
    float px = is_press ? c.button.x : c.motion.x, py = is_press ? c.button.y : c.motion.y;
    float lx, ly;
    ui_to_logical(px, py, &lx, &ly);
    kb_grid g;
    if (pop_has_text(shell.pop) && pop_keyboard_grid(&g) && keyboard_mouse(&c, g, lx, ly)) return;
    if (is_press && shell.pop == POP_NONE && (shell.page == PAGE_SETTINGS || shell.page == PAGE_CARD) && settings_mouse(&c, lx, ly))
        return;
    for (int i = frame.nhits - 1; i >= 0; i--) {
        const hit_box &b = frame.hits[i];
        if (!(b.x <= lx && lx < b.x + b.w && b.y <= ly && ly < b.y + b.h)) continue;
        if (is_press) {
            if (c.button.button == SDL_BUTTON_LEFT) {
                shell.focus = b.action;
                press(b.action);
            }
        } else if (enabled(b.action)) {
            shell.focus = b.action;
        }
        return;
    }
}

// A press on the keyboard's keys is the pad player's touch or mouse: the
// pad stays the last device, so the keyboard stays.
bool input_keeps_device(const SDL_Event *e)
{
    if (e->type != SDL_EVENT_MOUSE_BUTTON_DOWN || !keyboard_shown() || !keyboard.seen) return false;
    SDL_Event c = *e;
    if (renderer.ren) SDL_ConvertEventToRenderCoordinates(renderer.ren, &c);
    float lx, ly;
    int r, i;
    ui_to_logical(c.button.x, c.button.y, &lx, &ly);
    kb_grid g;
    return pop_keyboard_grid(&g) && kb_key_under(g, lx, ly, &r, &i);
}

void input_frame_shown() { keyboard_frame_shown(); }

void input_tick(Uint64 now)
{
    keyboard_tick(now);
    chooser_repeat(now);
}

void text_event(const SDL_Event *e)
{
    if (!pop_has_text(shell.pop)) return;
    if (keyboard_event(e, SDL_GetTicksNS())) return;
    if (e->type == SDL_EVENT_TEXT_INPUT) {
        text_type(e->text.text);
        return;
    }
    bool key = false;
    switch (meaning(e, true, &key)) {
    case M_CLEAR: text_erase(); break;
    case M_CONFIRM: press(shell.focus >= 0 ? shell.focus : ACT_POP_CONFIRM); break;
    case M_BACK: press(ACT_POP_CLOSE); break;
    case M_NEXT: move_focus(+1); break;
    case M_PREV: move_focus(-1); break;
    default: break;
    }
}
