// The game's settings: defaults, the action table, the reader and the writer
// of user/settings.txt, the binding lists, the card and device name rules, the
// Steam Deck detection and the fullscreen decision. The only state kept here
// is the Steam Deck kind, computed once per run.
#include "settings/settings.h"

#include "platform/platform.h"

#include <SDL3/SDL.h>
#include <cstdarg>
#include <cstring>

// These are the file's words, indexed by the stored code: a word read from the file becomes its
// index, and a code is written as its word.
const char *const coins_names[2] = {"free play", "arcade"};
const char *const onoff_names[2] = {"off", "on"};
const char *const picture_names[5] = {"4:3", "16:10", "16:9", "21:9", "stretch"};
const char *const filter_names[2] = {"smooth", "sharp"};
const char *const renderer_names[2] = {"gpu", "software"};
const char *const region_names[5] = {"japan", "usa", "export", "korea", "australia"};
// This has the same order as options.cpp's Auto, On, Off row words.
const char *const settings_latency_name[3] = {"auto", "on", "off"};

namespace {

// One action: its file word, page label and default inputs.
struct action_row {
    const char *name;     // the file's word
    const char *text;     // the Settings page's label
    // A nullptr is no second default input.
    const char *key1[2];  // default keyboard 1 inputs, in order
    const char *pad[2];   // default gamepad inputs, in order
};

// Indexed by action number, the same index used in the key1, key2 and pad lists. Test and Service
// have no gamepad default. Keyboard 2 takes nothing from here.
constexpr action_row actions[SETTINGS_ACTIONS] = {
    {"up", "Up", {"Up", "W"}, {"dpup", nullptr}},
    {"down", "Down", {"Down", "S"}, {"dpdown", nullptr}},
    {"left", "Left", {"Left", "A"}, {"dpleft", nullptr}},
    {"right", "Right", {"Right", "D"}, {"dpright", nullptr}},
    {"guard", "Guard", {"J", nullptr}, {"x", nullptr}},
    {"punch", "Punch", {"K", nullptr}, {"y", "a"}},
    {"kick", "Kick", {"L", nullptr}, {"b", nullptr}},
    {"throw", "Throw (P+G)", {"U", nullptr}, {"leftshoulder", nullptr}},
    {"pk", "P+K", {"I", nullptr}, {"rightshoulder", nullptr}},
    {"pkg", "P+K+G", {"O", nullptr}, {"lefttrigger", nullptr}},
    {"kg", "K+G", {"P", nullptr}, {"righttrigger", nullptr}},
    {"start", "Start", {"Return", nullptr}, {"start", nullptr}},
    {"coin", "Coin", {"5", nullptr}, {"back", nullptr}},
    {"test", "Test (operator)", {"F2", nullptr}, {nullptr, nullptr}},
    {"service", "Service (operator)", {"F3", nullptr}, {nullptr, nullptr}},
};

// The leading decimal number of a text, read the way atoi reads one (blanks,
// a sign, digits) but held within int's range; false when there is none.
bool leading_number(const char *t, int *out)
{
    while (*t == ' ' || *t == '\t') t++;
    bool neg = false;
    // Only one sign is taken; "+5" reads 5 and "-" alone has no number.
    if (*t == '+' || *t == '-') neg = *t++ == '-';
    // A text whose first non-blank is not a digit, such as "yes", gives false.
    if (*t < '0' || *t > '9') return false;
    long long v = 0;
    for (; *t >= '0' && *t <= '9'; t++)
        if (v < 10000000000LL) v = v * 10 + (*t - '0');
    if (neg) v = -v;
    *out = v > 0x7fffffff ? 0x7fffffff : v < -0x7fffffff ? -0x7fffffff : (int)v;
    return true;
}

// An environment variable that is set with a leading number other than 0.
bool env_flag(const char *name)
{
    const char *v = SDL_getenv(name);
    int n = 0;
    // "1" and "2" are true. "0", "no" and an unset variable are false.
    return v && leading_number(v, &n) && n != 0;
}

// The index of a value word in a table, compared without case; -1 if none.
int word_index(const char *const *words, int n, const char *value)
{
    for (int i = 0; i < n; i++)
        if (SDL_strcasecmp(words[i], value) == 0) return i;
    return -1;
}

// A table's word for a code, its first word for a code outside the table.
const char *word_for(const char *const *words, int n, int code)
{
    // A bad code in the record is written as the first word. For example, region 7 is written as
    // japan.
    return code >= 0 && code < n ? words[code] : words[0];
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// Blanks off the start, blanks and carriage returns off the end, in place.
char *trim(char *t)
{
    while (blank(*t)) t++;
    // Only the end is cut in place; the start is skipped by moving the returned pointer.
    size_t n = SDL_strlen(t);
    while (n && (blank(t[n - 1]) || t[n - 1] == '\r')) t[--n] = 0;
    return t;
}

void tell(settings_message_fn sink, const char *fmt, ...) SDL_PRINTF_VARARG_FUNC(2);
void tell(settings_message_fn sink, const char *fmt, ...)
{
    if (!sink) return;
    // A message longer than 299 bytes is cut.
    char line[300];
    va_list ap;
    va_start(ap, fmt);
    SDL_vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    sink(line);
}

void set_defaults_row(binding *b, const char *const names[2])
{
    // Zeroed first, so the row holds only the table's inputs. A nullptr entry adds nothing.
    SDL_zerop(b);
    for (int i = 0; i < 2; i++)
        if (names[i]) settings_binding_add(b, names[i]);
}

// One line of the file, already cut at its comment and split at "=": true if
// it set a field.
bool take(settings *s, const char *key, char *value)
{
    int n = 0;
    int i;
    // Keys are compared with case. Most values are matched without case through word_index.
    if (!SDL_strcmp(key, "coins")) {
        if ((i = word_index(coins_names, 2, value)) < 0) return false;
        s->coins = i;
    } else if (!SDL_strcmp(key, "fullscreen")) {
        // Auto, in any case, is -1.
        if (!SDL_strcasecmp(value, "auto")) s->fullscreen = -1;
        else if ((i = word_index(onoff_names, 2, value)) >= 0) s->fullscreen = i;
        else return false;
    } else if (!SDL_strcmp(key, "window")) {
        // The game takes only the lower-case word here.
        if (!SDL_strcmp(value, "auto")) s->window = 0;
        else if (leading_number(value, &n) && n >= 240 && n <= 4320) s->window = n;
        else return false;
    } else if (!SDL_strcmp(key, "picture")) {
        if ((i = word_index(picture_names, 5, value)) < 0) return false;
        s->picture = i;
    } else if (!SDL_strcmp(key, "filter")) {
        if ((i = word_index(filter_names, 2, value)) < 0) return false;
        s->filter = i;
    } else if (!SDL_strcmp(key, "renderer")) {
        if ((i = word_index(renderer_names, 2, value)) < 0) return false;
        s->renderer = i;
    } else if (!SDL_strcmp(key, "gpu") || !SDL_strcmp(key, "display")) {
        char *field = key[0] == 'g' ? s->gpu : s->display;
        // Auto in any case empties the field. Every other value is cleaned rather than rejected,
        // so these keys always count as set.
        if (!SDL_strcasecmp(value, "auto")) field[0] = 0;
        else settings_name_clean(field, sizeof s->gpu, value);
    } else if (!SDL_strcmp(key, "scale")) {
        // This is the renderer's factor, 1 to 4; "3x" reads as 3.
        if (!leading_number(value, &n) || n < 1 || n > 4) return false;
        s->scale = n;
    } else if (!SDL_strcmp(key, "sound") || !SDL_strcmp(key, "cards") || !SDL_strcmp(key, "network")) {
        if ((i = word_index(onoff_names, 2, value)) < 0) return false;
        // The first letters s, c and n tell the three keys apart.
        int *field = key[0] == 's' ? &s->sound : key[0] == 'c' ? &s->cards : &s->network;
        *field = i;
    } else if (!SDL_strcmp(key, "volume")) {
        // Digits only, and all of the value.
        if (!value[0]) return false;
        // "50%", "-5" and "+5" fail here. A long digit string is held to int's top by
        // leading_number, so it fails the range check instead.
        for (const char *c = value; *c; c++)
            if (*c < '0' || *c > '9') return false;
        if (!leading_number(value, &n) || n > 100) return false;
        s->volume = n;
    } else if (!SDL_strcmp(key, "card1") || !SDL_strcmp(key, "card2")) {
        // key[4] is the digit after "card".
        char *field = key[4] == '1' ? s->card1 : s->card2;
        // "none" in any case empties the field. Any other name must pass the card name rule, or
        // the line is skipped and the old name kept.
        if (!SDL_strcasecmp(value, "none")) field[0] = 0;
        else if (settings_card_name_ok(value)) SDL_strlcpy(field, value, sizeof s->card1);
        else return false;
    } else if (!SDL_strcmp(key, "region")) {
        if ((i = word_index(region_names, 5, value)) < 0) return false;
        s->region = i;
    } else if (!SDL_strcmp(key, "latency")) {
        if ((i = word_index(settings_latency_name, 3, value)) < 0) return false;
        s->latency = i;
    } else {
        // Bindings are "<list>.<action>". The list prefix is matched exactly and with case, and
        // the action without case, so "pad.Up" is taken.
        const char *dot = SDL_strchr(key, '.');
        if (!dot) return false;
        size_t plen = (size_t)(dot - key);
        binding *list = nullptr;
        if (plen == 4 && !SDL_strncmp(key, "key1", 4)) list = s->key1;
        else if (plen == 4 && !SDL_strncmp(key, "key2", 4)) list = s->key2;
        else if (plen == 3 && !SDL_strncmp(key, "pad", 3)) list = s->pad;
        if (!list) return false;
        for (int a = 0; a < SETTINGS_ACTIONS; a++) {
            if (!SDL_strcasecmp(dot + 1, actions[a].name)) {
                // The line replaces the row's whole binding instead of adding to it.
                parse_binding(&list[a], value);
                return true;
            }
        }
        return false;
    }
    return true;
}

// The text of the file, composed in one fixed buffer.
struct text_out {
    char buf[16384];
    size_t len;
    // Once set, it stays set until compose starts again.
    bool full;  // something did not fit: nothing may be written
};

void put(text_out *t, const char *fmt, ...) SDL_PRINTF_VARARG_FUNC(2);
void put(text_out *t, const char *fmt, ...)
{
    // After the first overflow every later part is dropped, so a cut text is never taken for a
    // whole one.
    if (t->full) return;
    size_t room = sizeof t->buf - t->len;
    va_list ap;
    va_start(ap, fmt);
    int n = SDL_vsnprintf(t->buf + t->len, room, fmt, ap);
    va_end(ap);
    // SDL_vsnprintf gives the length the text needed, so n >= room means this part was cut.
    if (n < 0 || (size_t)n >= room) {
        t->full = true;
        return;
    }
    t->len += (size_t)n;
}

void compose(text_out *t, const settings *s)
{
    // The text_out is static at each caller, so every compose starts from empty.
    t->len = 0;
    t->full = false;
    t->buf[0] = 0;
    put(t, "# Corvane (recomp): settings. The launcher's Settings page and the\n"
           "# game's menu write this file; the game reads it when it starts. Lines it does not know\n"
           "# are skipped.\n\n");
    put(t, "coins = %s            # free play | arcade (coins; an operator's own coin setting is kept)\n",
        word_for(coins_names, 2, s->coins));
    // -1 is written as auto.
    put(t, "fullscreen = %s       # auto (on for the Steam Deck and Big Picture) | on | off\n",
        s->fullscreen == -1 ? "auto" : word_for(onoff_names, 2, s->fullscreen));
    // A fixed height is written as its number, padded to keep the comment column.
    if (s->window == 0)
        put(t, "window = auto           # the window's height: auto (the largest of these that leaves a tenth of\n");
    else
        put(t, "window = %-4d           # the window's height: auto (the largest of these that leaves a tenth of\n",
            s->window);
    put(t, "                         # the screen) | 480 | 576 | 600 | 720 | 768 | 800 | 900 | 960 | 1050 |\n"
           "                         # 1080 | 1200 | 1440 | 1536 | 1600 | 1920 | 2160 (pixels; the width is\n"
           "                         # the picture's shape)\n");
    put(t, "picture = %s          # 4:3 | 16:10 | 16:9 | 21:9 (wide: the 3D fills the sides) | stretch\n"
           "                         # (4:3 by default; 16:10, its screen's shape, on a Steam Deck)\n",
        word_for(picture_names, 5, s->picture));
    put(t, "filter = %s           # smooth | sharp (how the picture is scaled to the window)\n",
        word_for(filter_names, 2, s->filter));
    put(t, "renderer = %s         # gpu (Vulkan) | software (the CPU draws the picture); the launcher's\n"
           "                         # window follows it too, and software is used when no GPU can draw\n",
        word_for(renderer_names, 2, s->renderer));
    // The name is capped at 127 bytes in the line.
    put(t, "gpu = %.127s              # the GPU the game and the launcher draw on: auto (the first in the list\n"
           "                         # that works) or a GPU's name as Vulkan gives it (the game's menu and the\n"
           "                         # launcher list them); one not there or that cannot draw: the first that\n"
           "                         # works instead (the setting is kept)\n",
        s->gpu[0] ? s->gpu : "auto");
    put(t, "display = %.127s          # the display the game opens on, windowed or fullscreen: auto (where the\n"
           "                         # system puts it) or a display's name (listed as for gpu); one not connected:\n"
           "                         # auto for that run\n",
        s->display[0] ? s->display : "auto");
    put(t, "scale = %d               # the GPU renderer's internal resolution: 1 to 4 times 640 x 480 (the\n"
           "                         # picture's width at a wide one), before it is scaled to the window\n",
        s->scale);
    put(t, "sound = %s\n", word_for(onoff_names, 2, s->sound));
    put(t, "volume = %d             # 0 to 100 (%%); the game's menu changes it too\n", s->volume);
    put(t, "cards = %s            # the two card units\n", word_for(onoff_names, 2, s->cards));
    // %.31s matches the 31-byte card name limit of settings_card_name_ok.
    put(t, "card1 = %.31s            # player 1's card: a profile in user/cards (NAME.card), or none\n",
        s->card1[0] ? s->card1 : "none");
    put(t, "card2 = %.31s            # player 2's\n", s->card2[0] ? s->card2 : "none");
    put(t, "network = %s          # the game's own NETWORK setting (test menu, Game Assignments); off skips\n"
           "                       # its network check as it starts\n",
        word_for(onoff_names, 2, s->network));
    put(t, "region = %s            # japan | usa | export | korea | australia: the board's region, as the\n"
           "                       # cabinet's BIOS gives it (the warning screen, win streaks, ...)\n",
        word_for(region_names, 5, s->region));
    put(t, "latency = %s          # auto | on | off: latency optimization in a two-PC game (rollback): this PC\n"
           "                       # guesses the other player's late controls and puts a wrong guess right\n"
           "                       # instead of waiting; auto turns it on when the connection needs it. It\n"
           "                       # takes processor time: a Steam Deck may not be fast enough (off there)\n",
        word_for(settings_latency_name, 3, s->latency));
    put(t, "\n# Controls: SDL's key names, and its gamepad names (a b x y are the positions of an\n"
           "# Xbox pad: south, east, west, north). Several inputs: \"Up, W\". None: \"-\".\n\n");
    // The prefixes and the "<prefix>.<action>" form are the ones take reads back, such as "key1.up
    // = Up, W".
    const struct { const char *prefix; const binding *list; } blocks[3] = {
        {"key1", s->key1}, {"key2", s->key2}, {"pad", s->pad}};
    for (int k = 0; k < 3; k++) {
        // A blank line separates the three blocks.
        if (k) put(t, "\n");
        for (int a = 0; a < SETTINGS_ACTIONS; a++) {
            char inputs[200];
            // An empty binding is written as "-", which parse_binding reads back as none.
            settings_binding_text(&blocks[k].list[a], inputs, sizeof inputs);
            put(t, "%s.%s = %s\n", blocks[k].prefix, actions[a].name, inputs);
        }
    }
}

// What this run learnt of the machine.
struct machine_state {
    // Set on the first settings_steam_deck call, and back to -1 only through
    // settings_steam_deck_reset.
    int deck_known = -1;                       // the Steam Deck kind of this run, -1 until known
    const char *deck_board_override = nullptr; // the board name file a test put in place of the machine's, or none
} machine;

}  // namespace

const char *settings_action_name(int action)
{
    // Out of range gives an empty text.
    return action >= 0 && action < SETTINGS_ACTIONS ? actions[action].name : "";
}

const char *settings_action_text(int action)
{
    return action >= 0 && action < SETTINGS_ACTIONS ? actions[action].text : "";
}

void settings_defaults(settings *s)
{
    // Zeroing leaves gpu, display and both cards empty, which is Auto and none.
    SDL_zerop(s);
    s->coins = 0;
    s->fullscreen = -1;
    s->window = 0;
    s->picture = 0;
    s->filter = 0;
    s->renderer = 0;
    s->scale = 2;
    s->sound = 1;
    s->volume = 100;
    s->cards = 1;
    s->network = 0;
    s->region = 0;
    s->latency = 0;
    for (int a = 0; a < SETTINGS_ACTIONS; a++) {
        set_defaults_row(&s->key1[a], actions[a].key1);
        // Keyboard 2 starts empty for every action.
        SDL_zero(s->key2[a]);
        set_defaults_row(&s->pad[a], actions[a].pad);
    }
}

int settings_defaults_here(settings *s)
{
    settings_defaults(s);
    int kind = settings_steam_deck();
    // Any Deck kind, including one known only from the environment, opens with 16:10.
    if (kind != DECK_NONE) s->picture = 1;
    return kind;
}

int settings_load(settings *s, const char *path, settings_message_fn sink)
{
    return settings_load_seen(s, path, sink, nullptr);
}

// The file's bytes (to SDL_free) and what was seen; null when not read.
static char *load_seen(const char *path, size_t *size, settings_seen *seen)
{
    *seen = settings_seen{SEEN_ABSENT, 0, 0};
    SDL_PathInfo info;
    // Only a file that is really not there is missing: one that cannot even
    // be looked at (a link into a folder that may not be entered) may be
    // there, and must not be written over as if it were not.
    if (!path || (!SDL_GetPathInfo(path, &info) && plat_path_absent(path))) return nullptr;
    char *text = (char *)SDL_LoadFile(path, size);
    // The path exists, or could not be looked at, yet it cannot be loaded.
    if (!text) {
        seen->state = SEEN_UNREAD;
        return nullptr;
    }
    // Every byte is mixed into h (xor, then multiply). With the size, this lets a later look tell
    // whether the file changed.
    unsigned long long h = 14695981039346656037ull;
    for (size_t i = 0; i < *size; i++) h = (h ^ (unsigned char)text[i]) * 1099511628211ull;
    *seen = settings_seen{SEEN_READ, *size, h};
    return text;
}

int settings_load_seen(settings *s, const char *path, settings_message_fn sink, settings_seen *seen)
{
    settings_seen found;
    size_t size = 0;
    char *text = load_seen(path, &size, &found);
    // The caller gets the state even when the load fails.
    if (seen) *seen = found;
    // An unreadable file leaves s untouched and gives -1.
    if (found.state == SEEN_UNREAD) {
        tell(sink, "settings: cannot read %s: %s", plat_shown(path), plat_error());
        return -1;
    }
    // An absent file has no text: s stays as it was, and the result is 0.
    if (text) settings_parse(s, text, size, path, sink);
    SDL_free(text);
    return 0;
}

void settings_seen_now(const char *path, settings_seen *seen)
{
    size_t size = 0;
    SDL_free(load_seen(path, &size, seen));
}

bool settings_seen_same(const settings_seen *a, const settings_seen *b)
{
    // Two absent files are the same, and so are two unread ones: neither has a size or hash set,
    // so both stay 0.
    return a->state == b->state && a->size == b->size && a->hash == b->hash;
}

bool settings_same(const settings *a, const settings *b)
{
    static text_out first; // 16 KB: kept off the stack
    // Records are compared by the file text they would give. For example, region 7 and region 0
    // both write japan, so they count as the same.
    compose(&first, a);
    static text_out second;
    compose(&second, b);
    // A record too big for the file is never the same as anything: its save
    // is tried, and fails with the reason.
    return !first.full && !second.full && first.len == second.len &&
           SDL_memcmp(first.buf, second.buf, first.len) == 0;
}

void settings_parse(settings *s, char *text, size_t size, const char *path, settings_message_fn sink)
{
    // The end comes from size and lines are split with memchr, so a NUL byte does not stop the
    // splitting.
    char *end = text + size;
    int number = 0;
    for (char *line = text; line;) {
        // Line numbers in messages count from 1.
        number++;
        char *nl = (char *)std::memchr(line, '\n', (size_t)(end - line));
        if (nl) *nl = 0;
        char *next = nl ? nl + 1 : nullptr;
        // A NUL byte inside a line ends that line's text.
        char *hash = SDL_strchr(line, '#');
        // The comment is cut before '=' is looked for, so a '#' inside a value ends the value.
        if (hash) *hash = 0;
        char *eq = SDL_strchr(line, '=');
        // Only the first '=' splits; any later '=' stays in the value.
        if (eq) *eq = 0;
        char *key = trim(line);
        // Blank and comment-only lines are passed over without a message.
        if (key[0]) {
            if (!eq) {
                tell(sink, "settings: %s line %d skipped (\"%s\": %s)", plat_shown(path), number, key, "no '='");
            } else if (!take(s, key, trim(eq + 1))) {
                tell(sink, "settings: %s line %d skipped (\"%s\": %s)", plat_shown(path), number, key,
                     "not a setting, or not one of its values");
            }
        }
        line = next;
    }
}

const char *settings_text(const settings *s, size_t *len)
{
    // The returned text lives in this static buffer until the next call.
    static text_out text;  // 16 KB: kept off the stack
    compose(&text, s);
    *len = text.len;
    // When the text did not fit, len still holds the part that did.
    return text.full ? nullptr : text.buf;
}

int settings_write_whole(const char *path, const char *text, size_t len)
{
    if (!path) return SDL_SetError("no path"), -1;
    char tmp[PATH_NAME_LEN];
    // The temporary file is "<path>.tmp", beside the file it replaces.
    int n = SDL_snprintf(tmp, sizeof tmp, "%s.tmp", path);
    if (n < 0 || (size_t)n >= sizeof tmp) return SDL_SetError("the path is too long"), -1;
    // "wb" starts a left-over temporary file afresh.
    SDL_IOStream *io = SDL_IOFromFile(tmp, "wb");
    if (!io) return -1;
    // The file is the user's: the temporary file must be whole and on disk
    // before the rename puts it in the old one's place.
    bool ok = SDL_WriteIO(io, text, len) == len;
    ok = ok && SDL_FlushIO(io);
    // The stream is closed even after a failed write.
    ok = SDL_CloseIO(io) && ok;
    // The rename is tried only when the whole text was written, flushed and closed.
    ok = ok && SDL_RenamePath(tmp, path);
    if (!ok) {
        // The caller reports why the write failed, not why the clean-up did.
        char why[256];
        SDL_strlcpy(why, SDL_GetError(), sizeof why);
        // A failed temporary file is removed.
        SDL_RemovePath(tmp);
        SDL_SetError("%s", why);
        return -1;
    }
    return 0;
}

int settings_save(const settings *s, const char *path)
{
    size_t len = 0;
    const char *text = settings_text(s, &len);
    // A record whose text does not fit is never written in part.
    if (!text) return SDL_SetError("the settings text does not fit in 16 KB"), -1;
    return settings_write_whole(path, text, len);
}

void parse_binding(binding *b, char *value)
{
    // Zeroed first, so the value replaces the whole binding.
    SDL_zerop(b);
    // Only an exact "-" is none; take has already trimmed the value.
    if (!value || !SDL_strcmp(value, "-")) return;
    // "Up, W" gives Up and W. An empty piece, as in "Up,,W", is passed over by
    // settings_binding_add.
    for (char *piece = value; piece;) {
        char *comma = SDL_strchr(piece, ',');
        if (comma) *comma = 0;
        while (blank(*piece)) piece++;
        size_t n = SDL_strlen(piece);
        while (n && (blank(piece[n - 1]) || piece[n - 1] == '\n' || piece[n - 1] == '\r')) piece[--n] = 0;
        settings_binding_add(b, piece);
        piece = comma ? comma + 1 : nullptr;
    }
}

bool settings_binding_name_ok(const char *name)
{
    // The file could not hold such a name. "-" reads as none, edge spaces are trimmed off, ','
    // splits a binding and '#' starts a comment.
    if (!name || !name[0] || SDL_strcmp(name, "-") == 0) return false;
    if (name[0] == ' ' || name[SDL_strlen(name) - 1] == ' ') return false;
    return !SDL_strchr(name, ',') && !SDL_strchr(name, '#');
}

void settings_binding_add(binding *b, const char *name)
{
    if (!name || !name[0]) return;
    char cut[BINDING_NAME];
    // The name is cut to the slot's size before comparing, so a long name matches its stored cut
    // form.
    SDL_strlcpy(cut, name, sizeof cut);
    int empty = -1;
    // The first empty slot is remembered. A name already held, in any case, adds nothing.
    for (int i = 0; i < BINDING_SLOTS; i++) {
        if (!b->slot[i][0]) {
            if (empty < 0) empty = i;
        } else if (!SDL_strcasecmp(b->slot[i], cut)) {
            return;
        }
    }
    // With every slot full, the slots move down one and the new name goes last, so the newest
    // inputs are kept.
    if (empty < 0) {
        // Full: the oldest input drops out.
        SDL_memmove(b->slot[0], b->slot[1], sizeof b->slot[0] * (BINDING_SLOTS - 1));
        empty = BINDING_SLOTS - 1;
    }
    SDL_strlcpy(b->slot[empty], cut, sizeof b->slot[empty]);
}

void settings_binding_text(const binding *b, char *out, size_t out_size)
{
    if (!out_size) return;
    out[0] = 0;
    size_t len = 0;
    for (int i = 0; i < BINDING_SLOTS; i++) {
        if (!b->slot[i][0]) continue;
        // A separator goes only between names.
        const char *sep = len ? ", " : "";
        // Each name is written at most BINDING_NAME - 1 bytes long.
        int n = SDL_snprintf(out + len, out_size - len, "%s%.*s", sep, BINDING_NAME - 1, b->slot[i]);
        if (n < 0 || (size_t)n >= out_size - len) return;  // cut to the buffer
        len += (size_t)n;
    }
    // An empty binding reads "-", the file's word for none.
    if (!len) SDL_strlcpy(out, "-", out_size);
}

int settings_card_name_ok(const char *name)
{
    if (!name) return 0;
    size_t n = SDL_strlen(name);
    // 1 to 31 bytes, the length compose writes with %.31s.
    if (n < 1 || n > 31) return 0;
    // "none" is the file's word for no card.
    if (!SDL_strcasecmp(name, "none")) return 0;
    if (name[0] == ' ' || name[0] == '.' || name[n - 1] == ' ' || name[n - 1] == '.') return 0;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = (unsigned char)name[i];
        // Control bytes, DEL, the path and wildcard marks, and '#' (a comment in the file) are
        // refused.
        if (c < 32 || c == 127 || SDL_strchr("/\\:*?\"<>|#", c)) return 0;
    }
    // Windows' device names, also with anything after a dot: the card's file
    // is NAME.card, and "con.x.card" is the console as much as "con.card" is.
    // Windows drops spaces and dots before that dot too ("con .x" is CON).
    size_t base = 0;
    while (base < n && name[base] != '.') base++;
    while (base > 0 && (name[base - 1] == ' ' || name[base - 1] == '.')) base--;
    static const char *const devices[] = {"con", "prn", "aux", "nul"};
    for (const char *d : devices)
        if (base == 3 && !SDL_strncasecmp(name, d, 3)) return 0;
    if (base >= 4 && (!SDL_strncasecmp(name, "com", 3) || !SDL_strncasecmp(name, "lpt", 3))) {
        const char *digit = name + 3;
        size_t len = base - 3;
        // One plain digit is refused, as in "com1.txt". Two digits are let through, as in "lpt10".
        bool plain = len == 1 && *digit >= '0' && *digit <= '9';
        // One of these listed two-byte sequences also counts as the device's number.
        bool superscript = len == 2 && (!SDL_strncmp(digit, "\xc2\xb9", 2) || !SDL_strncmp(digit, "\xc2\xb2", 2) ||
                                        !SDL_strncmp(digit, "\xc2\xb3", 2));
        if (plain || superscript) return 0;
    }
    return 1;
}

void settings_name_clean(char *out, size_t out_size, const char *src)
{
    if (!out_size) return;
    out[0] = 0;
    if (!src) return;
    const unsigned char *p = (const unsigned char *)src;
    while ((*p >= 1 && *p <= 32) || *p == '#') p++;
    size_t n = 0;
    // The copy stops one byte short of out_size to leave room for the end. Control bytes, DEL and
    // '#' become spaces. For example, "GPU\tX #1" becomes "GPU X  1".
    for (; p[n] && n < out_size - 1; n++) {
        unsigned char c = p[n];
        out[n] = (char)(c < 32 || c == 127 || c == '#' ? ' ' : c);
    }
    // The next byte is a UTF-8 continuation byte, so the copy stopped inside a character.
    if (p[n] >= 0x80 && p[n] <= 0xBF) {
        // Cut inside a character: drop the part of it that was copied.
        while (n && (unsigned char)out[n - 1] >= 0x80 && (unsigned char)out[n - 1] <= 0xBF) n--;
        // The copied continuation bytes are dropped, then the lead byte that began them.
        if (n && (unsigned char)out[n - 1] >= 0xC0) n--;
    }
    while (n && out[n - 1] == ' ') n--;
    out[n] = 0;
}

int settings_steam_deck()
{
    // The answer is found once per run, and reset only by settings_steam_deck_reset.
    if (machine.deck_known >= 0) return machine.deck_known;
    // Only Wine and Proton runs look at the board: a Linux program is not the game.
    const char *board = nullptr;
    if (SDL_getenv("WINEPREFIX") || SDL_getenv("STEAM_COMPAT_DATA_PATH"))
        board = machine.deck_board_override ? machine.deck_board_override : plat_board_name_file;
    int kind = DECK_NONE;
    if (board) {
        size_t size = 0;
        char *text = (char *)SDL_LoadFile(board, &size);
        if (text) {
            // Jupiter is the LCD Deck and Galileo the OLED; any other board is no Deck.
            if (size >= 7 && !SDL_memcmp(text, "Jupiter", 7)) kind = DECK_LCD;
            else if (size >= 7 && !SDL_memcmp(text, "Galileo", 7)) kind = DECK_OLED;
            SDL_free(text);
        } else {
            // A board file that cannot be loaded leaves no SDL error behind.
            SDL_ClearError();
        }
    }
    machine.deck_known = kind;
    // The SteamDeck variable counts only when the board named no Deck, and the result is kept as
    // its own kind.
    if (kind == DECK_NONE && env_flag("SteamDeck")) machine.deck_known = DECK_BY_ENV;
    return machine.deck_known;
}

void settings_steam_deck_reset(const char *board_file)
{
    // The next settings_steam_deck call looks again, reading board_file when a Wine or Proton
    // variable is set.
    machine.deck_known = -1;
    machine.deck_board_override = board_file;
}

int settings_fullscreen_wanted(const settings *s)
{
    if (s->fullscreen == 1) return 1;
    // 0, and any value other than 1 or -1, is a window.
    if (s->fullscreen != -1) return 0;
    return settings_big_screen();
}

// A Deck of any kind, or SteamTenfoot set to a nonzero number, means a big screen.
bool settings_big_screen() { return settings_steam_deck() != DECK_NONE || env_flag("SteamTenfoot"); }
