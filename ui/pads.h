// Gamepads and Steam Input twins. Offers: which pads are left out because
// Steam Input stands in for them with a virtual pad of its own (read from
// the pad list Steam names in SteamVirtualGamepadInfo), the dropping of
// those pads' events, and the last device the user touched (keyboard and
// mouse, or a pad of a given style). Keeps the twin state (at most 16 pads
// examined), Steam's 8 slots, and dev / last_pad_style / last_face.
#pragma once
#include "platform/platform.h"

#include <SDL3/SDL.h>

// Pad styles: which faces and names a pad's buttons show.
enum {
    STYLE_KEYS = 0, STYLE_XBOX = 1, STYLE_PS5 = 2, STYLE_SWITCH = 3, STYLE_XBOX360 = 4,
    STYLE_PS4 = 5, STYLE_PS3 = 6, STYLE_GAMECUBE = 7, STYLE_STEAM = 8, STYLE_GENERIC = 9,
    STYLE_COUNT = 10,
};

// SDL has no gamepad type for Steam's own pads (the Deck, the Steam
// Controller): the steam style stands on one past SDL's last type.
constexpr int PAD_TYPE_STEAM = 12;
static_assert(PAD_TYPE_STEAM >= SDL_GAMEPAD_TYPE_COUNT, "SDL now has a type of that number");

// STEAM_LIST_MAX: the largest list file read, in bytes; anything bigger, and
// anything but a regular file, "cannot be read".
enum { TWIN_PADS = 16, STEAM_SLOTS = 8, STEAM_LIST_MAX = 65536 };

// One slot of Steam's pad list.
struct steam_slot {
    int present;
    Uint16 vendor;
    Uint16 product;
    Uint32 type; // SDL_GamepadType, 0 when not given
    char name[64];
};

// The module's state. The logger (ui_pad_logger) is wiring, set once, and
// stays outside.
struct pads_state {
    int dev = 0;                // 0 keyboard and mouse, 1..9 a pad of that style
    int last_pad_style = -1;    // style of the last pad used, -1 until one is
    int last_face[4] = {};      // SDL button labels of its south, east, west, north
    // Steam's pad list.
    steam_slot steam[STEAM_SLOTS] = {};
    char steam_path[PATH_MAX_LEN] = {}; // the list file SteamVirtualGamepadInfo names
    bool steam_tried = false;   // the environment was looked at
    bool steam_read = false;    // the list was read and matches the file
    SDL_Time steam_mtime = 0;   // the file's time when it was read
    // The twins: the pads examined, and those Steam Input stands in for.
    SDL_JoystickID twin_seen[TWIN_PADS] = {};   // the pads examined last, in SDL's order
    int twin_seen_n = -1;                       // how many; -1 before the first examination
    Uint64 twin_at = 0;                         // when they were examined (ms)
    int twin_slot[TWIN_PADS] = {};              // each seen pad's Steam slot, -1 none
    SDL_JoystickID twin_hidden[TWIN_PADS] = {}; // the pads left out, their events dropped
    int twin_hidden_n = 0;
    SDL_JoystickID twin_by[TWIN_PADS] = {};     // the Steam pad standing in for each pad left out
    int twin_by_slot[TWIN_PADS] = {};           // and its slot
    Uint64 twin_polled = 0;                     // when the state was last brought up to date (ms)
    int twin_dirty = 0;                         // a pad came or went since
};
extern pads_state pads;

// Where the module's log lines go (the launcher passes say_line); 0 for none.
void ui_pad_logger(void (*fn)(const char *line));
// Whether a pad is one of Steam Input's virtual pads.
bool ui_pad_is_steam(SDL_JoystickID id);
// Examines the connected pads (SDL's list, in SDL's order).
void twin_update(const SDL_JoystickID *ids, int count);
// Brings the twin state up to date when it is older than 250 ms or not current.
void twin_refresh();
// Examines the given pads now and takes the twin state as current (twin_polled = now).
void twin_examine(const SDL_JoystickID *ids, int count);
// The Steam slot a seen pad was matched to, or -1.
int twin_slot_of(SDL_JoystickID id);
// The slot record, or none for a slot out of range.
const steam_slot *twin_steam_slot(int slot);
// Whether a pad is left out now.
bool ui_pad_hidden(SDL_JoystickID id);
// 1 when the event comes from a hidden pad and must be dropped, else 0.
int ui_pad_event_hidden(const SDL_Event *e);
// Notes the device from an event that was not dropped; 1 when dev or
// last_face changed.
int ui_note_event(const SDL_Event *e);
// Makes the given pad the last used device.
void note_pad(SDL_JoystickID id);
// The last device as a run starts: the Deck's own pad on a Steam Deck (the
// environment's SteamDeck is "1"), where the player holds it; the keyboard
// elsewhere. A key press or a click still turns it to the keyboard.
void ui_pads_start();
// Forces a device (0 keys, 1..9 a style); above 9 is ignored.
void ui_set_device(int d);
// "keys" 0, "xbox" 1, "ps"/"ps5" 2, "switch" 3, "xbox360" 4, "ps4" 5,
// "ps3" 6, "gamecube" 7, "steam" 8, "generic" 9 (any case); else -1.
int ui_device_named(const char *name);

// Steam's pad list text parsed into 8 slots (cleared first); for tests and fuzzing.
void steam_list_parse(const char *text, size_t len, steam_slot slots[STEAM_SLOTS]);
// Forgets everything as at start but the log function, for tests.
void ui_pads_reset();

// The style of one pad (a Steam Input pad: the one in its slot of Steam's list).
int style_of(SDL_JoystickID id);
