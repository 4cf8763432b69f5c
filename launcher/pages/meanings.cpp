// Keys, pad buttons and the left stick as meanings, one table for every
// context; the mouse's point in the canvas.
#include "launcher/pages/meanings.h"

#include "gpu/renderer.h"
#include "ui/canvas.h"
#include "ui/pad_faces.h"

meanings_state meanings;

namespace {

// A pad's inputs: the face buttons by their label (IN_ of pad_faces.h: a
// Nintendo pad confirms with its east button), the rest by SDL's button.
enum { PAD_LB = 9, PAD_RB = 10, PAD_UP = 11, PAD_DOWN = 12, PAD_LEFT = 13, PAD_RIGHT = 14, PAD_START = 15 };

// An input of the table: a key by its key code, a pad's input n as pad(n).
constexpr int pad(int n) { return -1 - n; }

// A row of the table: what an input means in each context.
struct input_row {
    int input;
    Uint8 in[CTX_COUNT];
};

// Keys never reach the pad's keyboard: a key hides it.
constexpr input_row rows[] = {
    //                   ring          text          rows            chooser         pad's keyboard
    {SDLK_UP,          {MEAN_PREV,    MEAN_NONE,    MEAN_UP,        MEAN_UP,        MEAN_NONE}},
    {SDLK_DOWN,        {MEAN_NEXT,    MEAN_NONE,    MEAN_DOWN,      MEAN_DOWN,      MEAN_NONE}},
    {SDLK_LEFT,        {MEAN_PREV,    MEAN_PREV,    MEAN_LEFT,      MEAN_LEFT,      MEAN_NONE}},
    {SDLK_RIGHT,       {MEAN_NEXT,    MEAN_NEXT,    MEAN_RIGHT,     MEAN_RIGHT,     MEAN_NONE}},
    {SDLK_TAB,         {MEAN_NEXT,    MEAN_NEXT,    MEAN_TAB_ON,    MEAN_NEXT,      MEAN_NONE}},
    {SDLK_RETURN,      {MEAN_CONFIRM, MEAN_CONFIRM, MEAN_CONFIRM,   MEAN_CONFIRM,   MEAN_NONE}},
    {SDLK_KP_ENTER,    {MEAN_NONE,    MEAN_CONFIRM, MEAN_NONE,      MEAN_CONFIRM,   MEAN_NONE}},
    {SDLK_SPACE,       {MEAN_CONFIRM, MEAN_NONE,    MEAN_CONFIRM,   MEAN_CONFIRM,   MEAN_NONE}},
    {SDLK_ESCAPE,      {MEAN_BACK,    MEAN_BACK,    MEAN_BACK,      MEAN_CANCEL,    MEAN_NONE}},
    {SDLK_BACKSPACE,   {MEAN_NONE,    MEAN_ERASE,   MEAN_DEFAULT,   MEAN_PARENT,    MEAN_NONE}},
    {SDLK_DELETE,      {MEAN_NONE,    MEAN_NONE,    MEAN_CLEAR,     MEAN_NONE,      MEAN_NONE}},
    {SDLK_PAGEUP,      {MEAN_NONE,    MEAN_NONE,    MEAN_TAB_BACK,  MEAN_PAGE_UP,   MEAN_NONE}},
    {SDLK_PAGEDOWN,    {MEAN_NONE,    MEAN_NONE,    MEAN_TAB_ON,    MEAN_PAGE_DOWN, MEAN_NONE}},
    {SDLK_HOME,        {MEAN_NONE,    MEAN_NONE,    MEAN_NONE,      MEAN_HOME,      MEAN_NONE}},
    {SDLK_END,         {MEAN_NONE,    MEAN_NONE,    MEAN_NONE,      MEAN_END,       MEAN_NONE}},
    {SDLK_Q,           {MEAN_NONE,    MEAN_NONE,    MEAN_TAB_BACK,  MEAN_NONE,      MEAN_NONE}},
    {SDLK_E,           {MEAN_NONE,    MEAN_NONE,    MEAN_TAB_ON,    MEAN_NONE,      MEAN_NONE}},
    {pad(PAD_UP),      {MEAN_PREV,    MEAN_NONE,    MEAN_UP,        MEAN_UP,        MEAN_UP}},
    {pad(PAD_DOWN),    {MEAN_NEXT,    MEAN_NONE,    MEAN_DOWN,      MEAN_DOWN,      MEAN_DOWN}},
    {pad(PAD_LEFT),    {MEAN_PREV,    MEAN_PREV,    MEAN_LEFT,      MEAN_LEFT,      MEAN_LEFT}},
    {pad(PAD_RIGHT),   {MEAN_NEXT,    MEAN_NEXT,    MEAN_RIGHT,     MEAN_RIGHT,     MEAN_RIGHT}},
    {pad(PAD_LB),      {MEAN_NONE,    MEAN_NONE,    MEAN_TAB_BACK,  MEAN_PAGE_UP,   MEAN_SHIFT}},
    {pad(PAD_RB),      {MEAN_NONE,    MEAN_NONE,    MEAN_TAB_ON,    MEAN_PAGE_DOWN, MEAN_KEYS_PAGE}},
    {pad(PAD_START),   {MEAN_NONE,    MEAN_NONE,    MEAN_NONE,      MEAN_DONE,      MEAN_DONE}},
    {pad(IN_CONFIRM),  {MEAN_CONFIRM, MEAN_CONFIRM, MEAN_CONFIRM,   MEAN_CONFIRM,   MEAN_CONFIRM}},
    {pad(IN_BACK),     {MEAN_BACK,    MEAN_BACK,    MEAN_BACK,      MEAN_BACK,      MEAN_BACK}},
    {pad(IN_X),        {MEAN_NONE,    MEAN_ERASE,   MEAN_CLEAR,     MEAN_NONE,      MEAN_ERASE}},
    {pad(IN_Y),        {MEAN_NONE,    MEAN_NONE,    MEAN_DEFAULT,   MEAN_NONE,      MEAN_SPACE}},
};

int looked_up(int input, int ctx)
{
    for (const input_row &r : rows)
        if (r.input == input) return r.in[ctx];
    return MEAN_NONE;
}

int pad_input(const SDL_GamepadButtonEvent &b)
{
    switch (b.button) {
    case SDL_GAMEPAD_BUTTON_DPAD_UP: return PAD_UP;
    case SDL_GAMEPAD_BUTTON_DPAD_DOWN: return PAD_DOWN;
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT: return PAD_LEFT;
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT: return PAD_RIGHT;
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER: return PAD_LB;
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER: return PAD_RB;
    case SDL_GAMEPAD_BUTTON_START: return PAD_START;
    default: return ui_pad_face(b.which, b.button);
    }
}

// Shift with Tab walks the other way.
int reversed(int what)
{
    switch (what) {
    case MEAN_NEXT: return MEAN_PREV;
    case MEAN_TAB_ON: return MEAN_TAB_BACK;
    default: return what;
    }
}

// Past this the stick is a direction; back within the smaller one it is let go.
enum { STICK_ON = 20001, STICK_OFF = 12000 };

} // namespace

meaning event_meaning(const SDL_Event *e, int ctx)
{
    meaning m;
    if (ctx < 0 || ctx >= CTX_COUNT) return m;
    if (e->type == SDL_EVENT_KEY_DOWN) {
        m.from_key = true;
        m.fresh = !e->key.repeat;
        m.what = looked_up((int)e->key.key, ctx);
        if (e->key.key == SDLK_TAB && (e->key.mod & SDL_KMOD_SHIFT)) m.what = reversed(m.what);
    } else if (e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
        m.what = looked_up(pad(pad_input(e->gbutton)), ctx);
        m.button = e->gbutton.button;
        m.pad = e->gbutton.which;
    }
    return m;
}

bool stick_meaning(const SDL_GamepadAxisEvent &a, bool *turned, int *dir, int *by)
{
    *turned = false;
    if (a.axis != SDL_GAMEPAD_AXIS_LEFTX && a.axis != SDL_GAMEPAD_AXIS_LEFTY) return false;
    int axis = a.axis == SDL_GAMEPAD_AXIS_LEFTX ? 0 : 1;
    int v = a.value;
    int d = v >= STICK_ON ? 1 : v <= -STICK_ON ? -1 : (v < STICK_OFF && v > -STICK_OFF) ? 0 : meanings.stick[axis];
    if (d == meanings.stick[axis]) return true;
    meanings.stick[axis] = d;
    *turned = true;
    *by = axis ? HELD_BY_STICK_Y : HELD_BY_STICK_X;
    *dir = d == 0 ? MEAN_NONE : axis ? (d > 0 ? MEAN_DOWN : MEAN_UP) : (d > 0 ? MEAN_RIGHT : MEAN_LEFT);
    return true;
}

void stick_rest() { meanings = meanings_state{}; }

void event_point(const SDL_Event *e, float *lx, float *ly)
{
    SDL_Event c = *e;
    if (renderer.ren) SDL_ConvertEventToRenderCoordinates(renderer.ren, &c);
    bool button = c.type == SDL_EVENT_MOUSE_BUTTON_DOWN || c.type == SDL_EVENT_MOUSE_BUTTON_UP;
    ui_to_logical(button ? c.button.x : c.motion.x, button ? c.button.y : c.motion.y, lx, ly);
}
