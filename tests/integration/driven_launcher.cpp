// A test build of the launcher driven from outside as a user at its window
// would: a script (the file named by CORVA_DRIVE) is played on a thread of
// its own through SDL's event queue (keys, typed text, clicks) and through one
// of SDL's virtual gamepads (CORVA_DRIVE_PAD = "VVVV:PPPP", vendor and
// product in hex), waiting between steps for lines of launcher.log. The
// shipped program has no such entry.
//
// Script lines: "wait TEXT" (a log line containing TEXT, up to 120 s),
// "key NAME", "text TEXT", "pad BUTTON" (SDL's gamepad button name: pressed
// once the launcher has opened the pad, released once the press is in the
// event queue), "click X Y" (a point of the 960 x 600 layout), "touch FILE"
// (makes an empty file, for a fake program waiting for it), "copy FROM TO"
// (a file written meanwhile, as another program would), "sleep MS",
// "quit". Each input step ends once the launcher has taken its events from
// the queue, so that what the next step sets off comes after them.
//
// With "--keyboard-layouts" alone it prints the pad keyboard of each text
// field as JSON instead (tests/integration/pad_keys.py reads it): every key
// of every page, its small and capital text, and where each pad move, and
// the next page, take the focus from it, as the launcher's own code says.
#include "launcher/shell/shell.h"
#include "launcher/pages/keyboard.h"
#include "launcher/shell/popups.h"
#include "ui/text.h"

#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../unit/virtual_pad.h"

static std::vector<std::string> script;
static SDL_Joystick *pad;
static SDL_JoystickID pad_id;
static std::string log_path;
// The pad's last button press and release that reached the event queue
// (the button + 1; 0 none).
static SDL_AtomicInt pad_down, pad_up;

static bool SDLCALL watch_pad(void *, SDL_Event *e)
{
    if (e->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN && e->gbutton.which == pad_id)
        SDL_SetAtomicInt(&pad_down, e->gbutton.button + 1);
    if (e->type == SDL_EVENT_GAMEPAD_BUTTON_UP && e->gbutton.which == pad_id)
        SDL_SetAtomicInt(&pad_up, e->gbutton.button + 1);
    return true;
}

static bool log_has(const std::string &text)
{
    size_t n = 0;
    char *data = (char *)SDL_LoadFile(log_path.c_str(), &n);
    if (!data) return false;
    bool found = std::string(data, n).find(text) != std::string::npos;
    SDL_free(data);
    return found;
}

static SDL_WindowID window_id()
{
    int n = 0;
    SDL_Window **ws = SDL_GetWindows(&n);
    SDL_WindowID id = ws && n > 0 ? SDL_GetWindowID(ws[0]) : 0;
    SDL_free(ws);
    return id;
}

static void push(SDL_Event &e)
{
    if (!SDL_PushEvent(&e)) fprintf(stderr, "drive: cannot push an event: %s\n", SDL_GetError());
}

// Virtual pads are read by the loop's own joystick updates: a user event
// wakes it so that it reads them at once.
static void wake()
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_EVENT_USER;
    push(e);
}

// Wakes the loop until done() holds, for at most 120 s.
static bool wake_until(bool (*done)(int), int arg)
{
    Uint64 end = SDL_GetTicks() + 120000;
    while (!done(arg)) {
        if (SDL_GetTicks() > end) return false;
        wake();
        SDL_Delay(10);
    }
    return true;
}

static bool taken(int type) { return !SDL_HasEvent((Uint32)type); }

static bool pad_opened(int) { return SDL_GetGamepadFromID(pad_id) != nullptr; }
static bool pad_was_down(int b) { return SDL_GetAtomicInt(&pad_down) == b + 1; }
static bool pad_was_up(int b) { return SDL_GetAtomicInt(&pad_up) == b + 1; }

// Presses and releases a button of the pad, each step only once the one
// before reached the launcher's event queue.
static bool press_pad(SDL_GamepadButton b)
{
    if (!wake_until(pad_opened, 0)) return false;
    SDL_SetAtomicInt(&pad_down, 0);
    SDL_SetAtomicInt(&pad_up, 0);
    SDL_SetJoystickVirtualButton(pad, b, true);
    if (!wake_until(pad_was_down, b)) return false;
    SDL_SetJoystickVirtualButton(pad, b, false);
    return wake_until(pad_was_up, b) && wake_until(taken, SDL_EVENT_GAMEPAD_BUTTON_UP);
}

static int SDLCALL drive(void *)
{
    for (const std::string &line : script) {
        size_t sp = line.find(' ');
        std::string verb = line.substr(0, sp), arg = sp == std::string::npos ? "" : line.substr(sp + 1);
        fprintf(stderr, "drive: %s\n", line.c_str());
        SDL_Event e;
        SDL_zero(e);
        if (verb == "wait") {
            Uint64 end = SDL_GetTicks() + 120000;
            while (!log_has(arg) && SDL_GetTicks() < end) SDL_Delay(20);
            if (!log_has(arg)) {
                fprintf(stderr, "drive: no log line with %s: giving up\n", arg.c_str());
                e.type = SDL_EVENT_QUIT;
                push(e);
                return 1;
            }
        } else if (verb == "key") {
            e.type = SDL_EVENT_KEY_DOWN;
            e.key.windowID = window_id();
            e.key.key = SDL_GetKeyFromName(arg.c_str());
            e.key.down = true;
            push(e);
            e.type = SDL_EVENT_KEY_UP;
            e.key.down = false;
            push(e);
            wake_until(taken, SDL_EVENT_KEY_UP);
        } else if (verb == "text") {
            e.type = SDL_EVENT_TEXT_INPUT;
            e.text.windowID = window_id();
            e.text.text = SDL_strdup(arg.c_str()); // the launcher may take it later: kept
            push(e);
            wake_until(taken, SDL_EVENT_TEXT_INPUT);
        } else if (verb == "click") {
            float x = 0, y = 0;
            SDL_sscanf(arg.c_str(), "%f %f", &x, &y);
            e.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
            e.button.windowID = window_id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.down = true;
            e.button.x = x * ui_canvas.sc + ui_canvas.ox;
            e.button.y = y * ui_canvas.sc + ui_canvas.oy;
            push(e);
            wake_until(taken, SDL_EVENT_MOUSE_BUTTON_DOWN);
        } else if (verb == "pad" && pad) {
            if (!press_pad(SDL_GetGamepadButtonFromString(arg.c_str()))) {
                fprintf(stderr, "drive: the pad's %s did not reach the launcher: giving up\n", arg.c_str());
                e.type = SDL_EVENT_QUIT;
                push(e);
                return 1;
            }
        } else if (verb == "touch") {
            SDL_IOStream *f = SDL_IOFromFile(arg.c_str(), "wb");
            if (f) SDL_CloseIO(f);
            else fprintf(stderr, "drive: cannot make %s: %s\n", arg.c_str(), SDL_GetError());
        } else if (verb == "copy") {
            // "copy FROM TO": a file another program writes meanwhile (the game its settings)
            size_t sp = arg.find(' ');
            std::string from = arg.substr(0, sp), to = sp == std::string::npos ? "" : arg.substr(sp + 1);
            if (!SDL_CopyFile(from.c_str(), to.c_str()))
                fprintf(stderr, "drive: cannot copy %s to %s: %s\n", from.c_str(), to.c_str(), SDL_GetError());
        } else if (verb == "sleep") {
            SDL_Delay((Uint32)SDL_atoi(arg.c_str()));
        } else if (verb == "quit") {
            e.type = SDL_EVENT_QUIT;
            push(e);
        }
        SDL_Delay(100); // a frame or more between steps, as a person's keys come
    }
    return 0;
}

// A text as a JSON string.
static std::string json_text(const char *s)
{
    std::string out = "\"";
    for (; *s; s++) {
        if (*s == '"' || *s == '\\') out += '\\';
        out += *s;
    }
    return out + "\"";
}

// Where a move (or the next page) takes the focus from a key: [page, row, place].
static std::string focus_after(int page, int row, int at, void (*move)())
{
    keyboard.page = page;
    keyboard.row = row;
    keyboard.at = at;
    move();
    char out[64];
    SDL_snprintf(out, sizeof out, "[%d, %d, %d]", keyboard.page, keyboard.row, keyboard.at);
    return out;
}

static void print_keyboard_layouts()
{
    static const struct {
        const char *name;
        int pop;
    } fields[] = {{"name", POP_RENAME}, {"ring", POP_RING_NAME}, {"host", POP_JOIN_ADDR}, {"code", POP_JOIN_CODE}};
    static const char *const kinds[] = {"char", "shift", "page", "space", "erase"};
    std::string out = "{";
    for (const auto &f : fields) {
        shell.pop = f.pop;
        keyboard = keyboard_state{};
        keyboard_shown();
        out += std::string(out.size() > 1 ? ",\n" : "\n") + " " + json_text(f.name) + ": [";
        for (int page = 0; page < kb_pages(); page++) {
            keyboard.page = page;
            out += page ? ",\n  [" : "\n  [";
            for (int r = 0; r < kb_rows(); r++) {
                out += r ? ",\n   [" : "\n   [";
                for (int i = 0; i < kb_row_keys(r); i++) {
                    kb_key small, capital;
                    keyboard.page = page;
                    keyboard.shift = false;
                    kb_key_at(r, i, &small);
                    keyboard.shift = true;
                    kb_key_at(r, i, &capital);
                    keyboard.shift = false;
                    out += i ? ", {" : "{";
                    out += "\"kind\": " + json_text(kinds[small.kind]) + ", \"small\": " + json_text(small.text)
                         + ", \"capital\": " + json_text(capital.text);
                    out += ", \"up\": " + focus_after(page, r, i, [] { kb_move(0, -1); });
                    out += ", \"down\": " + focus_after(page, r, i, [] { kb_move(0, +1); });
                    out += ", \"left\": " + focus_after(page, r, i, [] { kb_move(-1, 0); });
                    out += ", \"right\": " + focus_after(page, r, i, [] { kb_move(+1, 0); });
                    out += ", \"next_page\": " + focus_after(page, r, i, kb_next_page) + "}";
                    keyboard.page = page;
                }
                out += "]";
            }
            out += "]";
        }
        out += "]";
    }
    shell.pop = POP_NONE;
    printf("%s\n}\n", out.c_str());
}

int main(int argc, char **argv)
{
    if (argc == 2 && SDL_strcmp(argv[1], "--keyboard-layouts") == 0) {
        print_keyboard_layouts();
        return 0;
    }
    SDL_SetMainReady();
    const char *file = SDL_getenv("CORVA_DRIVE");
    if (file) {
        size_t n = 0;
        char *text = (char *)SDL_LoadFile(file, &n);
        std::string all = text ? std::string(text, n) : "";
        SDL_free(text);
        size_t at = 0;
        while (at < all.size()) {
            size_t end = all.find('\n', at);
            if (end == std::string::npos) end = all.size();
            if (end > at) script.push_back(all.substr(at, end - at));
            at = end + 1;
        }
    }
    const char *bp = SDL_GetBasePath();
    log_path = std::string(bp ? bp : "./") + "launcher.log";
    SDL_RemovePath(log_path.c_str());
    if (!SDL_Init(SDL_INIT_GAMEPAD)) return 1;
    const char *ids = SDL_getenv("CORVA_DRIVE_PAD");
    unsigned vendor = 0, product = 0;
    if (ids && SDL_sscanf(ids, "%x:%x", &vendor, &product) == 2) {
        pad_id = virtual_pad((Uint16)vendor, (Uint16)product, "driven pad");
        pad = pad_id ? SDL_OpenJoystick(pad_id) : nullptr;
        SDL_AddEventWatch(watch_pad, nullptr);
    }
    SDL_Thread *t = SDL_CreateThread(drive, "drive", nullptr);
    int code = SDL_main(argc, argv);
    // The launcher has quit SDL; the driver's thread is left to the exit.
    (void)t;
    return code;
}
