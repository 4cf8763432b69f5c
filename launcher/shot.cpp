// The screenshot run: the named states and their sample data, the key
// script, two frames drawn, the pixels saved.
#include "launcher/shot.h"

#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/shell/actions.h"
#include "launcher/shell/shell.h"
#include "launcher/flows/build.h"
#include "launcher/flows/chooser.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/steam.h"
#include "launcher/flows/updates.h"
#include "launcher/base/log.h"
#include "launcher/loop.h"
#include "launcher/pages/draw.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input.h"
#include "launcher/base/paths.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/settings_press.h"
#include "launcher/base/startup.h"
#include "ui/pads.h"
#include "ui/text.h"
#include "platform/platform.h"

shot_state shot;

// The Settings page's tabs, as st_tab numbers them.
enum { SHOT_TAB_GAME = 0, SHOT_TAB_CARDS = 1, SHOT_TAB_PICTURE = 2, SHOT_TAB_GAMEPAD = 4, SHOT_TAB_KEYS1 = 5,
       SHOT_TAB_KEYS2 = 6 };

static const struct { const char *name; int page, tab; } pages[] = {
    {"files", PAGE_FILES, 0},
    {"build", PAGE_BUILD, 0},
    {"work", PAGE_WORK, 0},
    {"fail", PAGE_FAIL, 0},
    {"play", PAGE_PLAY, 0},
    {"settings", PAGE_SETTINGS, SHOT_TAB_GAME},
    {"picture", PAGE_SETTINGS, SHOT_TAB_PICTURE},
    {"pad", PAGE_SETTINGS, SHOT_TAB_GAMEPAD},
    {"key1", PAGE_SETTINGS, SHOT_TAB_KEYS1},
    {"key2", PAGE_SETTINGS, SHOT_TAB_KEYS2},
};

static const struct { const char *name; int upd, when; } ups[] = {
    {"update", UPD_OUT, UPD_NOW},
    {"update-fetch", UPD_FETCHING, UPD_AT_CLOSE},
    {"update-ready", UPD_READY, UPD_AT_CLOSE},
    {"update-failed", UPD_FAILED, UPD_NOW},
    {"update-none", UPD_NEWEST, UPD_NOW},
};

static const struct { const char *name; int kind; } pops[] = {
    {"steam-started", POP_STEAM_REOPEN}, {"steam-close", POP_STEAM_CLOSE}, {"steam-added", POP_STEAM_ADDED},
    {"steam-added-plain", POP_STEAM_ADDED}, {"wine-play", POP_WINE}, {"two-pc", POP_TWO_PC},
    {"two-pc-join", POP_JOIN_ADDR}, {"two-pc-code", POP_JOIN_CODE},
};

static const struct { const char *name; int kind; const char *text; } statuses[] = {
    {"steam-art", STATUS_WORKING, "Making Steam's pictures from your build (about half a minute)…"},
    {"steam-done", STATUS_DONE, "Added to Steam with its pictures: start Steam again and it is in your library."},
    {"steam-done-plain", STATUS_DONE,
     "Added to Steam, without pictures (launcher.log says why): start Steam again and it is in your library."},
};

static const char *const sample_lines[] = {
    "[   0.0] Corvane recomp builder 0.5.0-dev; Python 3.14.0 on linux",
    "[   0.1] set: ~/Games/naomi2/corvaset/corvadisc.chd and ~/Games/naomi2/corvaset.zip",
    "[   0.1] extracting CORVA_S.BIN (240 MiB) from the GD-ROM",
    "[   4.9] decrypting test.bin",
    "[   5.5] compiler: clang version 23.1.4",
    "[   5.5] translating main.bin (about a minute)",
    "[  38.2] translating test.bin",
    "[  44.0] compiling 111 files, 32 at a time",
    "[  47.9]   compiled 50 of 111",
};

// The sample build the work and fail pages show.
static void shot_fake()
{
    for (const char *line : sample_lines) say("%s", line);
    procs.stage_n = 4;
    procs.stage_of = 6;
    procs.stage_pct = 45;
    SDL_strlcpy(procs.stage_text, "Compiling", sizeof procs.stage_text);
    frame.shot_elapsed = 48.2;
    build.shot_working = shell.page == PAGE_WORK;
    if (shell.page == PAGE_FAIL) {
        say("error: compiling runtime/host/main.c failed:");
        SDL_strlcpy(procs.error_line, "compiling runtime/host/main.c failed:", sizeof procs.error_line);
    }
}

static void set_state(const char *name)
{
    for (auto &p : pages) {
        if (SDL_strcmp(name, p.name) != 0) continue;
        if (p.page == PAGE_SETTINGS) settings_open(); // lists the cards too, on row 0
        go(p.page);
        settings_page.st_tab = p.tab;
        settings_page.st_top = settings_page.st_row = 0;
        if (p.page == PAGE_SETTINGS) settings_devices_gather();
    }
    if (SDL_strcmp(name, "cards") == 0) {
        settings_open();
        shell.page = PAGE_SETTINGS;
        settings_page.st_tab = SHOT_TAB_CARDS;
        settings_page.st_top = settings_page.st_row = 0;
        shell.focus = ACT_CARD_P1;
        if (!cp_selected(settings_page.st_row)) shell.focus = cp_bar_move(cp_bar, shell.focus, +1, enabled);
    }
    if (shell.page == PAGE_WORK || shell.page == PAGE_FAIL) shot_fake();
    for (auto &u : ups) {
        if (SDL_strcmp(name, u.name) != 0) continue;
        go(PAGE_PLAY);
        if (!paths.rel_version[0])
            SDL_strlcpy(paths.rel_version, paths.builder_ver[0] ? paths.builder_ver : "0.5.1",
                        sizeof paths.rel_version);
        SDL_strlcpy(updates.upd_version, "0.6.0", sizeof updates.upd_version);
        updates.upd = u.upd;
        updates.upd_when = u.when;
        updates.upd_size = 0x1002883;
        updates.upd_stage = 1;
        updates.upd_pct = 45;
        SDL_strlcpy(updates.upd_error, "cannot reach GitHub: [Errno -3] Temporary failure in name resolution",
                    sizeof updates.upd_error);
    }
    for (auto &p : pops) {
        if (SDL_strcmp(name, p.name) != 0) continue;
        go(PAGE_PLAY);
        steam.steam_proton = true;
        steam.art_made = SDL_strcmp(name, "steam-added-plain") != 0;
        if (p.kind >= POP_TWO_PC) {
            two_load();
            if (p.kind >= POP_JOIN_ADDR) SDL_strlcpy(play.two_addr, "192.168.1.23", sizeof play.two_addr);
            if (p.kind == POP_JOIN_CODE) SDL_strlcpy(play.two_code, "605718", sizeof play.two_code);
        }
        pop_open(p.kind);
    }
    // The folder chooser over the page that opens it.
    if (SDL_strcmp(name, "chooser-set") == 0 || SDL_strcmp(name, "chooser-install") == 0) {
        bool set = name[8] == 's';
        go(set ? PAGE_FILES : PAGE_BUILD);
        chooser_open(set ? CHOOSER_SET : CHOOSER_INSTALL);
    }
    for (auto &s : statuses) {
        if (SDL_strcmp(name, s.name) != 0) continue;
        go(PAGE_PLAY);
        procs.status_kind = s.kind;
        SDL_strlcpy(procs.status_text, s.text, sizeof procs.status_text);
    }
}

// "%f,%f" and nothing more: answers 1; 0 when the word is no pair of
// numbers; -1 when a number is not finite or lies past SHOT_CLICK_MAX
// either way (no window has such a point, and the page's row arithmetic
// casts it to an int).
static int read_pair(const char *s, float *x, float *y)
{
    char *end = nullptr;
    double a = SDL_strtod(s, &end);
    if (end == s || *end != ',') return 0;
    const char *second = end + 1;
    double b = SDL_strtod(second, &end);
    if (end == second || *end != 0) return 0;
    // Written so that NaN fails too.
    if (!(a >= -SHOT_CLICK_MAX && a <= SHOT_CLICK_MAX && b >= -SHOT_CLICK_MAX && b <= SHOT_CLICK_MAX)) return -1;
    *x = (float)a;
    *y = (float)b;
    return 1;
}

// Splitting the script. The buffer is the script's own, cut to its size.
int shot_keys_parse(const char *script, size_t len, void (*on_word)(const shot_word *w, void *ctx), void *ctx)
{
    static char buf[SHOT_KEYS_MAX]; // scratch, static for its size: holds nothing between calls
    static shot_word w;             // scratch likewise
    size_t n = 0;
    while (n < len && n < sizeof buf - 1 && script[n]) n++;
    SDL_memcpy(buf, script, n);
    buf[n] = 0;
    int count = 0;
    for (size_t at = 0; at < n;) {
        size_t end = at;
        while (end < n && buf[end] != ' ') end++;
        size_t wlen = end - at;
        if (wlen > 0) {
            SDL_zero(w);
            const char *word = buf + at;
            buf[end] = 0;
            float x = 0, y = 0;
            int pair = SDL_strncmp(word, "click:", 6) == 0 ? read_pair(word + 6, &x, &y) : 0;
            if (SDL_strncmp(word, "text:", 5) == 0) {
                w.kind = WORD_TEXT;
                SDL_strlcpy(w.text, word + 5, sizeof w.text);
                for (char *c = w.text; *c; c++)
                    if (*c == '_') *c = ' ';
            } else if (pair > 0) {
                w.kind = WORD_CLICK;
                w.x = x;
                w.y = y;
                SDL_strlcpy(w.text, word, sizeof w.text);
            } else if (pair < 0) {
                w.kind = WORD_BAD_CLICK;
                SDL_strlcpy(w.text, word, sizeof w.text);
            } else if (SDL_strncmp(word, "pad:", 4) == 0) {
                w.kind = WORD_PAD;
                SDL_strlcpy(w.text, word + 4, sizeof w.text);
                w.button = shot_pad_button(w.text);
            } else {
                w.kind = WORD_KEY;
                SDL_strlcpy(w.text, word, sizeof w.text);
                w.key = SDL_GetKeyFromName(word);
            }
            if (on_word) on_word(&w, ctx);
            count++;
        }
        at = end + 1;
    }
    return count;
}

SDL_GamepadButton shot_pad_button(const char *name)
{
    static constexpr struct { const char *name; SDL_GamepadButton b; } faces[] = {
        {"south", SDL_GAMEPAD_BUTTON_SOUTH},
        {"east", SDL_GAMEPAD_BUTTON_EAST},
        {"west", SDL_GAMEPAD_BUTTON_WEST},
        {"north", SDL_GAMEPAD_BUTTON_NORTH},
    };
    if (!name || !name[0]) return SDL_GAMEPAD_BUTTON_INVALID;
    for (const auto &f : faces)
        if (SDL_strcasecmp(name, f.name) == 0) return f.b;
    return SDL_GetGamepadButtonFromString(name);
}

// The pad each --shot-device style stands for, as SDL's database knows it.
// The Deck's faces come from Steam Input's pad, as on a Deck.
static constexpr struct { int style; Uint16 vendor, product; const char *name; } shot_pads[] = {
    {1, 0x045E, 0x0B12, "Xbox Series X Controller"},
    {2, 0x054C, 0x0CE6, "DualSense Wireless Controller"},
    {3, 0x057E, 0x2009, "Pro Controller"},
    {4, 0x045E, 0x028E, "Xbox 360 Controller"},
    {5, 0x054C, 0x05C4, "PS4 Controller"},
    {6, 0x054C, 0x0268, "PS3 Controller"},
    {7, 0x057E, 0x0337, "GameCube Adapter"},
    {8, 0x28DE, 0x11FF, "Steam Virtual Gamepad"},
    {9, 0x1209, 0x0C0D, "Generic Gamepad"},
};

// The style --shot-device names, 0 for keys or none.
static int shot_style()
{
    int d = startup.cmd.shot_device ? ui_device_named(startup.cmd.shot_device) : -1;
    return d > 0 ? d : 0;
}

// The virtual pad of the chosen style, attached and opened at the first pad
// word, so that a picture without pad words has no pad at all.
static SDL_Gamepad *shot_pad()
{
    if (shot.pad) return shot.pad;
    int style = shot_style() ? shot_style() : 1;
    for (const auto &p : shot_pads) {
        if (p.style != style) continue;
        SDL_VirtualJoystickDesc d;
        SDL_INIT_INTERFACE(&d);
        d.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        d.naxes = SDL_GAMEPAD_AXIS_COUNT;
        d.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
        d.vendor_id = p.vendor;
        d.product_id = p.product;
        d.name = p.name;
        SDL_JoystickID id = SDL_AttachVirtualJoystick(&d);
        shot.pad = id ? SDL_OpenGamepad(id) : nullptr;
        if (!shot.pad) {
            say("--shot-keys: no virtual pad (%s)", SDL_GetError());
            if (id) SDL_DetachVirtualJoystick(id);
        }
    }
    return shot.pad;
}

// One event of the script, taken by the loop's own step for a real device's
// event: the device noted (a key or a click makes the keyboard and mouse the
// last device, as a real one does), then the pages.
static void shot_take(const SDL_Event &e)
{
    int sizes = 0;
    loop_take_event(e, sizes);
}

// One event of the virtual pad, taken as a real pad's (the twin filter is the
// loop's step's); a --shot-device style stays the style the hints show.
static void shot_pad_event(const SDL_Event &e)
{
    if (e.type < SDL_EVENT_GAMEPAD_AXIS_MOTION || e.type > SDL_EVENT_GAMEPAD_STEAM_HANDLE_UPDATED) return;
    if (ui_pad_event_hidden(&e)) return;
    shot_take(e);
    if (shot_style()) ui_set_device(shot_style());
}

// Presses and releases a button of the virtual pad; each change reaches the
// pages through SDL's own event queue.
static void shot_pad_press(SDL_GamepadButton b)
{
    SDL_Gamepad *pad = shot_pad();
    if (!pad) return;
    SDL_Joystick *j = SDL_GetGamepadJoystick(pad);
    for (int down = 1; down >= 0; down--) {
        SDL_SetJoystickVirtualButton(j, (int)b, down == 1);
        SDL_UpdateJoysticks();
        SDL_Event e;
        while (SDL_PollEvent(&e)) shot_pad_event(e);
    }
}

static void play_word(const shot_word *w, void *)
{
    draw();
    input_frame_shown();
    SDL_WindowID id = startup.win ? SDL_GetWindowID(startup.win) : 0;
    SDL_Event e;
    SDL_zero(e);
    switch (w->kind) {
    case WORD_TEXT: {
        // A join code works once and is the player's to keep: the log shows
        // one star for each character typed into its field.
        char shown[SHOT_KEYS_MAX];
        const char *logged = w->text;
        if (shell.pop == POP_JOIN_CODE) {
            size_t n = 0;
            for (const char *c = w->text; *c && n + 1 < sizeof shown; n++) {
                next_cp(&c);
                shown[n] = '*';
            }
            shown[n] = 0;
            logged = shown;
        }
        say("--shot-keys: typing \"%s\"", logged);
        e.type = SDL_EVENT_TEXT_INPUT;
        e.text.windowID = id;
        e.text.text = w->text;
        shot_take(e);
        break;
    }
    case WORD_CLICK: {
        say("--shot-keys: click at %.0f, %.0f", (double)w->x, (double)w->y);
        // The layout's point in pixels, then in the window's own units.
        float density = startup.win ? SDL_GetWindowPixelDensity(startup.win) : 1.0f;
        if (density <= 0) density = 1;
        e.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.down = true;
        e.button.clicks = 1;
        e.button.x = (w->x * ui_canvas.sc + ui_canvas.ox) / density;
        e.button.y = (w->y * ui_canvas.sc + ui_canvas.oy) / density;
        shot_take(e);
        break;
    }
    case WORD_PAD:
        if (w->button == SDL_GAMEPAD_BUTTON_INVALID) {
            say("--shot-keys: no pad button %s (ignored)", w->text);
            break;
        }
        say("--shot-keys: pad %s", w->text);
        shot_pad_press(w->button);
        break;
    case WORD_BAD_CLICK:
        say("--shot-keys: no click at %s: each number must be finite, from -%d to %d (ignored)", w->text + 6,
            (int)SHOT_CLICK_MAX, (int)SHOT_CLICK_MAX);
        break;
    default:
        if (w->key == SDLK_UNKNOWN) {
            say("--shot-keys: no key %s (ignored)", w->text);
            break;
        }
        e.type = SDL_EVENT_KEY_DOWN;
        e.key.windowID = id;
        e.key.key = w->key;
        e.key.down = true;
        shot_take(e);
        break;
    }
}

void shot_keys_run(const char *script)
{
    shot_keys_parse(script, SDL_strlen(script), play_word, nullptr);
}

// Saves the last frame's pixels; 0 or -1 with the reason logged. The read
// surface is saved as it comes (32 bits from a target, else SDL makes it 24).
static int save_picture(const char *file)
{
    SDL_Surface *s = renderer.ren ? SDL_RenderReadPixels(renderer.ren, nullptr) : nullptr;
    if (!s) {
        say("--shot: cannot read the window's pixels (%s)", SDL_GetError());
        return -1;
    }
    bool ok = SDL_SaveBMP(s, file);
    if (!ok) say("--shot: cannot save %s (%s)", plat_shown(file), plat_error());
    SDL_DestroySurface(s);
    return ok ? 0 : -1;
}

int shot_main()
{
    set_state(startup.cmd.shot_name);
    if (startup.cmd.shot_device) {
        int d = ui_device_named(startup.cmd.shot_device);
        if (d >= 0) ui_set_device(d);
    }
    if (startup.cmd.shot_keys) shot_keys_run(startup.cmd.shot_keys);
    draw();
    // After a present a GPU renderer's back buffer may hold anything, so the
    // second frame goes into a texture of the window's size; the software
    // renderer's window surface keeps the frame presented.
    int w = 0, h = 0;
    if (renderer.ren) SDL_GetCurrentRenderOutputSize(renderer.ren, &w, &h);
    const char *rname = renderer.ren ? SDL_GetRendererName(renderer.ren) : nullptr;
    bool keeps = rname && SDL_strcmp(rname, SDL_SOFTWARE_RENDERER) == 0;
    SDL_Texture *target = renderer.ren && !keeps && w > 0 && h > 0
        ? SDL_CreateTexture(renderer.ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    if (target) SDL_SetRenderTarget(renderer.ren, target);
    draw();
    // The picture is drawn: the toolkit's textures (tens of MB of glyph
    // sheets on a 4K window) need not stay beside the copies of it.
    ui_quit();
    int code = save_picture(startup.cmd.shot_file) == 0 ? 0 : 1;
    if (target) {
        SDL_SetRenderTarget(renderer.ren, nullptr);
        SDL_DestroyTexture(target);
    }
    log_close();
    renderer_destroy();
    SDL_Quit();
    return code;
}
