// The screenshot mode: puts the launcher into a named page, update, popup or
// status state (with sample data where a real run would need a builder, an
// update server or Steam), plays a script of keys, text and clicks, draws and
// saves the window's pixels as a BMP file.
#pragma once
#include <SDL3/SDL.h>

// Runs a screenshot run to its end; answers the exit code.
int shot_main();

enum { SHOT_KEYS_MAX = 2048 }; // a longer script is cut

enum { WORD_TEXT = 0, WORD_CLICK = 1, WORD_KEY = 2, WORD_BAD_CLICK = 3, WORD_PAD = 4 };
// A click's numbers lie from -SHOT_CLICK_MAX to SHOT_CLICK_MAX; a click word
// with a number past that, or not finite (nan, inf), is WORD_BAD_CLICK.
enum { SHOT_CLICK_MAX = 100000 };

// One word of a key script. text: the typed text (with "_" made spaces), the
// key's name, the pad button's name (after "pad:"), or the whole click word;
// key: SDLK_UNKNOWN for a name SDL does not know; button:
// SDL_GAMEPAD_BUTTON_INVALID for a pad button name nobody knows.
struct shot_word {
    int kind;
    char text[SHOT_KEYS_MAX];
    float x, y;
    SDL_Keycode key;
    SDL_GamepadButton button;
};

// What the screenshot run keeps between the words of its script.
struct shot_state {
    SDL_Gamepad *pad = nullptr; // the virtual pad that pad words press, made at the first one
};
extern shot_state shot;

// The gamepad button a pad word names: SDL's names ("a", "dpdown", "start",
// "leftshoulder", ...) and the positions "south", "east", "west", "north"
// (any case); SDL_GAMEPAD_BUTTON_INVALID for none.
SDL_GamepadButton shot_pad_button(const char *name);

// Splits a script (at most len bytes, ending at a zero byte, cut to
// SHOT_KEYS_MAX - 1 bytes) into words at single spaces and hands each
// non-empty word on in order; answers the number of words. Safe on any bytes.
int shot_keys_parse(const char *script, size_t len, void (*on_word)(const shot_word *w, void *ctx), void *ctx);

// Plays a script: before each word one frame is drawn; text, keys and clicks
// are taken by the loop's own step for a real device's events (so a key
// makes the keyboard the last device, as a real one does), pad words are
// pressed and released on a virtual pad of the --shot-device style (an Xbox
// pad for none or keys) and its events taken as a real pad's.
void shot_keys_run(const char *script);
