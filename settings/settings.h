// The game's settings: the record, its defaults (the Steam Deck's included),
// the reader and writer of user/settings.txt, the binding lists of the
// controls, and the name rules other modules share. Draws and logs nothing;
// the reader hands its complaints to an optional message sink.
#pragma once
#include <cstddef>

enum { SETTINGS_ACTIONS = 15, BINDING_SLOTS = 4, BINDING_NAME = 24 };
enum { DECK_NONE = 0, DECK_BY_ENV = 1, DECK_LCD = 2, DECK_OLED = 3 };

struct binding {
    char slot[BINDING_SLOTS][BINDING_NAME]; // filled slots first, oldest first
};

struct settings {
    int coins;       // 0 free play, 1 arcade
    int fullscreen;  // -1 auto, 0 off, 1 on
    int window;      // height 240..4320, 0 auto
    int picture;     // 0 4:3, 1 16:10, 2 16:9, 3 21:9, 4 stretch
    int filter;      // 0 smooth, 1 sharp
    int renderer;    // 0 gpu, 1 software
    char gpu[128];   // empty is auto
    char display[128];
    int scale;       // 1..4
    int sound;
    int volume;      // 0..100
    int cards;
    char card1[32];  // empty is none
    char card2[32];
    int network;
    int region;      // 0 japan .. 4 australia
    int latency;     // 0 auto, 1 on, 2 off
    binding key1[SETTINGS_ACTIONS];
    binding key2[SETTINGS_ACTIONS];
    binding pad[SETTINGS_ACTIONS];
};

// Receives one ready-made complaint line of the reader; may be absent.
typedef void (*settings_message_fn)(const char *line);

extern const char *const coins_names[2];
extern const char *const onoff_names[2];
extern const char *const picture_names[5];
extern const char *const filter_names[2];
extern const char *const renderer_names[2];
extern const char *const region_names[5];
extern const char *const settings_latency_name[3];

const char *settings_action_name(int action); // the file's word, "up" .. "service"
const char *settings_action_text(int action); // the label, "Up" .. "Service (operator)"

void settings_defaults(settings *s);
int settings_defaults_here(settings *s);  // answers the Steam Deck kind
int settings_load(settings *s, const char *path, settings_message_fn sink);
// Replaces the file at path by text through a flushed temporary file
// ("PATH.tmp") and a rename, so a crash leaves the old text or the new. 0, or
// -1 with SDL's error saying why (a path too long for its temporary name too).
int settings_write_whole(const char *path, const char *text, size_t len);
int settings_save(const settings *s, const char *path);
// The reader over the file's bytes: text holds size bytes and a zero after
// them, and is changed in place; path only names the file in complaints.
void settings_parse(settings *s, char *text, size_t size, const char *path, settings_message_fn sink);
// The file's text for s in a buffer of the module (until the next call), or
// nullptr when it does not fit.
const char *settings_text(const settings *s, size_t *len);

// What a settings file was when it was read, to tell before writing it
// whether someone else (the game) wrote it meanwhile: absent, read (its size
// and a hash of its bytes) or there but unreadable.
enum { SEEN_UNREAD = -1, SEEN_ABSENT = 0, SEEN_READ = 1 };
struct settings_seen {
    int state;               // SEEN_*
    size_t size;             // SEEN_READ: the file's size
    unsigned long long hash; // SEEN_READ: FNV-1a of its bytes
};
// settings_load that also says what it found (seen may be null).
int settings_load_seen(settings *s, const char *path, settings_message_fn sink, settings_seen *seen);
// What the file is now, read as settings_load reads it.
void settings_seen_now(const char *path, settings_seen *seen);
bool settings_seen_same(const settings_seen *a, const settings_seen *b);
// Whether two records make the same file, that is hold the same values.
bool settings_same(const settings *a, const settings *b);

void parse_binding(binding *b, char *value);
void settings_binding_add(binding *b, const char *name);
// Whether the file can hold an input's name: "-" reads back as no input,
// "," parts a list and "#" starts a comment, so those names would be lost.
bool settings_binding_name_ok(const char *name);
void settings_binding_text(const binding *b, char *out, size_t out_size);

int settings_card_name_ok(const char *name);
void settings_name_clean(char *out, size_t out_size, const char *src);

// The Steam Deck kind, computed at the first call and kept for the run.
int settings_steam_deck();
// Forgets the kept kind so that the next call looks again, reading board_file
// in place of the machine's board name file (nullptr: the machine's). For tests.
void settings_steam_deck_reset(const char *board_file);
int settings_fullscreen_wanted(const settings *s);
// The Deck, or Steam's Big Picture (SteamTenfoot): a screen seen from afar
// and played with a pad, where auto means fullscreen.
bool settings_big_screen();
