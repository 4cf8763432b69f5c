// The Settings page's options: the table, the tabs' rows, each row's text,
// stepping, the notes, the binding rows, and the file halves of opening and
// closing. Keeps nothing: the device lists and the screen come in with each call.
#include "settings/options.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>

// Between the numbers of the window sizes in the help text: no-break spaces.
#define NBX "\xc2\xa0x\xc2\xa0"

// Indexed by the OPT_ numbers of options.h, so the entries must keep that enum's order or a row
// would show another option's label and help. The third field, at_start, is 1 here only for Card
// units, Sound, Network and Region. The two card rows have empty help.
const option_info options[OPTIONS] = {
    {"Credits",
     "Free play: Start begins a game. Arcade coins: a credit for each coin (the Coin key or button), as on the "
     "cabinet.",
     0},
    {"Card units",
     "The cabinet's two RingNet card readers: a card keeps its player's ring name, rank, record and items, and holds "
     "the player to its character. Player 1 card and Player 2 card choose whose card is in each.",
     1},
    {"Fullscreen",
     "Auto is fullscreen on the Steam Deck and in Steam's Big Picture, and a window elsewhere. F11 or Alt+Enter "
     "switches while the game runs.",
     0},
    {"Window size",
     "The game's window, at the picture's shape, in the usual screens' sizes (1366" NBX "768, 1920" NBX
     "1080, 2560" NBX "1080 at 21:9 and so on), smallest first. Auto is the largest size that leaves a tenth of the "
     "screen free; only the sizes that fit the screen are offered. Fullscreen fills the screen whatever this is, and "
     "the window has this size outside it. Dragging the window's edges still resizes it.",
     0},
    {"Picture",
     "4:3 is the cabinet's screen, with bars at the sides of a wide one. 16:10 (the Steam Deck's, its default "
     "there), 16:9 and 21:9 are wide: the cabinet's screen in the middle, nothing stretched, and the camera's view "
     "goes on at the sides (the writing and the 2D screens stay 4:3). Stretch fills the screen with the 4:3 picture.",
     0},
    {"Scaling", "How the picture is scaled to the screen: Sharp keeps its pixels square, Smooth blends them.", 0},
    {"Renderer",
     "GPU draws the game with Vulkan at the internal resolution below. Software draws it on the processor at the "
     "cabinet's 640 x 480 (wider with a wide picture). The launcher's window follows it too. When no GPU can draw, "
     "Software is used. A change applies at once.",
     0},
    {"Internal resolution",
     "The size the GPU renderer draws the game at, before the picture is scaled to the window or the screen: 1 to 4 "
     "times the cabinet's 640 x 480, or a wide picture's (854 x 480 for 16:9). Higher is sharper and needs a faster "
     "GPU. A change applies at once. Software does not use it.",
     0},
    {"Sound", "The sound processor and its effects. Off saves processor time, and the game is silent.", 1},
    {"Volume", "The game's volume.", 0},
    {"Network",
     "The game's own network setting (its test menu's Game Assignments). Off, it skips its network check as it "
     "starts. There is no network service yet: On only waits at the start and reports a time-out.",
     1},
    {"Region",
     "The board's region, as the cabinet's BIOS gives it. Japan shows a warning screen as the game starts, win "
     "streaks in Japanese, and Old Tamaki reddening as he drinks. The others skip the warning and show win streaks "
     "in English, and USA adds a rating screen to the attract loop. The game's text is the same in every region.",
     1},
    {"Player 1 card", "", 0},
    {"Player 2 card", "", 0},
    {"Display",
     "The display the game opens on, in a window or fullscreen. Auto leaves it to the system (the main display, as a "
     "rule). One not connected is passed over (Auto) until it is back. A Linux desktop with Wayland places windows "
     "itself: there only fullscreen goes to the display chosen.",
     0},
    {"GPU",
     "The graphics card the game and the launcher draw on. Auto takes the first in this list that works. One chosen "
     "that is missing or cannot draw gives way to the first that works; when none works, Software is used.",
     0},
    {"Latency optimization",
     "For two PCs over a slow connection. On, this PC doesn't wait for the other player's late controls: it guesses "
     "them, and puts a wrong guess right at once, unseen (rollback). Off, the game waits for them. Auto turns it on "
     "when the connection needs it. Each PC chooses for itself. A Steam Deck may not be fast enough for it: if the "
     "game slows down there, choose Off on the Deck.",
     0},
};

// The names follow the TAB_ numbers, so the tab strip's order and the tab numbers used everywhere
// else stay in step.
const char *const tab_names[SETTINGS_TABS] = {"Game", "Cards", "Picture", "Sound", "Gamepad", "Keyboard 1",
                                              "Keyboard 2"};

// Rows 0 to 3 are TAB_GAME to TAB_SOUND, and each list ends at its first -1. That gives 5, 0, 8
// and 2 rows. OPT_CARD1 and OPT_CARD2 are in no list, so no option tab shows them as rows.
const int tab_rows[4][TAB_ROWS] = {
    {OPT_CREDITS, OPT_CARD_UNITS, OPT_NETWORK, OPT_REGION, OPT_LATENCY, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {OPT_FULLSCREEN, OPT_DISPLAY, OPT_WINDOW, OPT_PICTURE, OPT_SCALING, OPT_RENDERER, OPT_GPU, OPT_RESOLUTION, -1,
     -1},
    {OPT_SOUND, OPT_VOLUME, -1, -1, -1, -1, -1, -1, -1, -1},
};

namespace {

// Modulo that never answers below 0.
int wrap(int v, int n) { return ((v % n) + n) % n; }

// The place of a name in a list, without regard to case; -1 when absent.
int find(const char *const *names, int n, const char *name)
{
    // With no list, nothing is found, so a chosen name reads as missing.
    if (!names) return -1;
    // A null entry is passed over rather than compared.
    for (int i = 0; i < n; i++)
        if (names[i] && !SDL_strcasecmp(names[i], name)) return i;
    return -1;
}

// Steps a GPU or display choice around the ring: Auto, the listed names, and
// a missing name while it is still chosen.
void ring_step(char *field, size_t field_size, const char *const *names, int n, int d)
{
    // A null list or a negative count is an empty list, so the ring holds only Auto and, while it
    // is chosen, the missing name.
    if (!names || n < 0) n = 0;
    // An empty field is Auto and is not looked up.
    int at = field[0] ? find(names, n, field) : -1;
    bool missing = field[0] && at < 0;
    // The ring is Auto at 0, the names at 1 to n, and a missing name at n + 1. For example, with n
    // = 2 and the field naming an absent GPU: count 4 and cur 3. +1 gives 0 (Auto), and -1 gives 2
    // (the second name).
    int count = n + 1 + (missing ? 1 : 0);
    int cur = !field[0] ? 0 : at >= 0 ? at + 1 : n + 1;
    // Stepping away overwrites the missing name, so it leaves the ring for good.
    int to = wrap(cur + d, count);
    // When to is n + 1, only a missing name is chosen and d kept it there, so the field is left as
    // it is.
    if (to == 0) field[0] = 0;
    else if (to <= n) SDL_strlcpy(field, names[to - 1], field_size);
}

// A code outside the table gives an empty word, so the row shows no text rather than reading past
// the table.
const char *pick(const char *const *words, int n, int code) { return code >= 0 && code < n ? words[code] : ""; }

} // namespace

bool options_binding_tab(int tab) { return tab == TAB_GAMEPAD || tab == TAB_KEYS1 || tab == TAB_KEYS2; }

// Binding tabs have one row per action. The check comes first because their numbers lie past
// tab_rows' four lists.
int options_tab_count(int tab)
{
    if (options_binding_tab(tab)) return SETTINGS_ACTIONS;
    // This keeps the tab_rows index within 0 to 3.
    if (tab < 0 || tab > TAB_SOUND) return 0;
    int n = 0;
    while (n < TAB_ROWS && tab_rows[tab][n] >= 0) n++;
    return n;
}

int options_tab_option(int tab, int row)
{
    // Binding tabs fail the tab > TAB_SOUND check, so their rows always give -1 here.
    if (tab < 0 || tab > TAB_SOUND || row < 0 || row >= options_tab_count(tab)) return -1;
    return tab_rows[tab][row];
}

// Example: stepping back from tab 0 is wrap(-1, 7) = 6, which is Keyboard 2.
int options_tab_step(int tab, int s) { return wrap(tab + s, SETTINGS_TABS); }

void option_row(const settings *s, const option_lists *lists, int o, option_rec *row, char *text, size_t text_size)
{
    // Index 0 is Auto because settings store fullscreen as -1 Auto, 0 off and 1 on, and the lookup
    // adds 1.
    static const char *const fs[3] = {"Auto", "Off", "On"};
    // These follow picture_names' order, so the stored code indexes both tables.
    static const char *const pic[5] = {"4:3", "16:10 wide", "16:9 wide", "21:9 ultrawide", "Stretch"};
    // This has the same order as settings_latency_name: auto, on, off.
    static const char *const lt[3] = {"Auto", "On", "Off"};
    static const char *const region[5] = {"Japan", "USA", "Export", "Korea", "Australia"};
    // Zeroing gives every kind on = 0, percent = 0, disabled = 0 and ends = 0 before the switch
    // sets its own.
    SDL_zerop(row);
    // The text is cleared before the range check, so a bad option number leaves an empty value.
    if (text && text_size) text[0] = 0;
    if (o < 0 || o >= OPTIONS) return;
    row->label = options[o].label;
    row->kind = OPT_KIND_VALUE;
    // Every kind points at the caller's buffer, so that buffer must outlive the use of row.
    row->value = text;
    const char *word = nullptr;
    switch (o) {
    // Only coins == 1 is Arcade coins; any other value shows Free play.
    case OPT_CREDITS: word = s->coins == 1 ? "Arcade coins" : "Free play"; break;
    case OPT_CARD_UNITS:
        row->kind = OPT_KIND_SWITCH;
        row->on = s->cards != 0;
        break;
    case OPT_FULLSCREEN: word = pick(fs, 3, s->fullscreen + 1); break;
    case OPT_WINDOW: {
        int w = 0, h = 0;
        // The size is asked for even at Auto, so the row can show the size that Auto picks.
        settings_window_size(s, &lists->screen, &w, &h);
        // A fixed size is shown as it is. An unmeasured screen (0 x 0) gives a plain Auto, and a
        // measured one gives Auto with its size.
        if (s->window != 0) SDL_snprintf(text, text_size, "%d x %d", w, h);
        else if (lists->screen.width < 1 || lists->screen.height < 1) word = "Auto";
        else SDL_snprintf(text, text_size, "Auto (%d x %d)", w, h);
        // A step that gives back the current value means there is no further size that way. Bit 0
        // marks the lower end and bit 1 the upper.
        if (window_step(s, &lists->screen, -1) == s->window) row->ends |= 1;
        if (window_step(s, &lists->screen, +1) == s->window) row->ends |= 2;
        break;
    }
    case OPT_PICTURE: word = pick(pic, 5, s->picture); break;
    case OPT_SCALING: word = s->filter == 1 ? "Sharp" : "Smooth"; break;
    case OPT_RENDERER: word = s->renderer != 0 ? "Software" : "GPU (Vulkan)"; break;
    case OPT_RESOLUTION:
        // The height is 480 times scale (scale 3 gives 1440), and the width is the picture's width
        // times the same factor.
        SDL_snprintf(text, text_size, "%d x %d", settings_picture_width(s->picture) * s->scale, 480 * s->scale);
        // This is dimmed whenever renderer is Software (nonzero).
        row->disabled = s->renderer != 0;
        break;
    case OPT_SOUND:
        row->kind = OPT_KIND_SWITCH;
        row->on = s->sound != 0;
        break;
    case OPT_VOLUME:
        row->kind = OPT_KIND_SLIDER;
        // The volume is already 0 to 100, so it is the slider's percent as it is.
        row->percent = s->volume;
        // The slider is dimmed while the sound is off.
        row->disabled = s->sound == 0;
        break;
    case OPT_NETWORK:
        row->kind = OPT_KIND_SWITCH;
        row->on = s->network != 0;
        break;
    case OPT_REGION: word = pick(region, 5, s->region); break;
    case OPT_DISPLAY:
        // A chosen display that is absent keeps its name, marked "(not connected)". The snprintf
        // writes text directly and word stays null, so the copy at the end leaves it alone.
        if (!s->display[0]) word = "Auto";
        else if (find(lists->display_names, lists->display_n, s->display) >= 0) word = s->display;
        else SDL_snprintf(text, text_size, "%s (not connected)", s->display);
        break;
    case OPT_GPU:
        if (!s->gpu[0]) word = "Auto";
        else if (find(lists->gpu_names, lists->gpu_n, s->gpu) >= 0) word = s->gpu;
        else SDL_snprintf(text, text_size, "%s (not found)", s->gpu);
        // GPU is dimmed under Software, as the resolution row is.
        row->disabled = s->renderer != 0;
        break;
    case OPT_LATENCY: word = pick(lt, 3, s->latency); break;
    // An empty card name shows None.
    case OPT_CARD1: word = s->card1[0] ? s->card1 : "None"; break;
    case OPT_CARD2: word = s->card2[0] ? s->card2 : "None"; break;
    default: break;
    }
    // Switch and slider rows, and the rows that wrote text with snprintf, leave word null, so
    // their text is kept as it is.
    if (word && text && text_size) SDL_strlcpy(text, word, text_size);
}

void option_change(settings *s, const option_lists *lists, int o, int d)
{
    switch (o) {
    // & 1 flips a two-valued setting for either sign of d. For example, coins 0 with d = -1 gives
    // -1 & 1 = 1.
    case OPT_CREDITS: s->coins = (s->coins + d) & 1; break;
    // Switches toggle whatever d is.
    case OPT_CARD_UNITS: s->cards = !s->cards; break;
    case OPT_SOUND: s->sound = !s->sound; break;
    case OPT_NETWORK: s->network = !s->network; break;
    // Shifting -1..1 to 0..2 lets wrap cycle it, then the shift is undone. For example, Auto (-1)
    // with d = -1: wrap(-1, 3) = 2, and back gives 1 (On), matching the row's order Auto, Off, On.
    case OPT_FULLSCREEN: s->fullscreen = wrap(s->fullscreen + 1 + d, 3) - 1; break;
    case OPT_WINDOW: s->window = window_step(s, &lists->screen, d); break;
    case OPT_PICTURE: s->picture = wrap(s->picture + d, 5); break;
    case OPT_SCALING: s->filter = (s->filter + d) & 1; break;
    case OPT_RENDERER: s->renderer = (s->renderer + d) & 1; break;
    // Scale cycles 1 to 4. At 4 with +1: (4 & 3) + 1 = 1. At 1 with -1: (-1 & 3) + 1 = 4.
    case OPT_RESOLUTION: s->scale = ((s->scale + d - 1) & 3) + 1; break;
    // Volume moves in tens and stops at the ends instead of wrapping.
    case OPT_VOLUME: s->volume = SDL_clamp(s->volume + 10 * d, 0, 100); break;
    case OPT_REGION: s->region = wrap(s->region + d, 5); break;
    case OPT_DISPLAY: ring_step(s->display, sizeof s->display, lists->display_names, lists->display_n, d); break;
    case OPT_GPU: ring_step(s->gpu, sizeof s->gpu, lists->gpu_names, lists->gpu_n, d); break;
    case OPT_LATENCY: s->latency = wrap(s->latency + d, 3); break;
    default: break; // the players' cards are given on the Cards tab
    }
}

const char *option_note(const settings *s, const option_lists *lists, int o, char *buf, size_t buf_size)
{
    // Without a buffer there is no note.
    if (!buf || !buf_size) return nullptr;
    buf[0] = 0;
    // Only a chosen Display or GPU has a note; Auto has none.
    if (o == OPT_DISPLAY && s->display[0]) {
        bool here = find(lists->display_names, lists->display_n, s->display) >= 0;
        // A connected display gives "NAME.", and an absent one gives "NAME: not connected."
        SDL_snprintf(buf, buf_size, here ? "%s." : "%s: not connected.", s->display);
        return buf;
    }
    if (o == OPT_GPU && s->gpu[0]) {
        bool here = find(lists->gpu_names, lists->gpu_n, s->gpu) >= 0;
        SDL_snprintf(buf, buf_size, here ? "%s." : "%s: not found.", s->gpu);
        return buf;
    }
    return nullptr;
}

binding *options_bindings(settings *s, int tab)
{
    switch (tab) {
    // Each list has SETTINGS_ACTIONS entries, and the row number is the action number.
    case TAB_GAMEPAD: return s->pad;
    case TAB_KEYS1: return s->key1;
    case TAB_KEYS2: return s->key2;
    default: return nullptr;
    }
}

// The binding of a row on a binding tab, or nullptr.
static binding *row_binding(settings *s, int tab, int row)
{
    binding *list = options_bindings(s, tab);
    // A row outside the action range gives no binding, so the edits below do nothing.
    return list && row >= 0 && row < SETTINGS_ACTIONS ? &list[row] : nullptr;
}

void options_capture(settings *s, int tab, int row, const char *name)
{
    binding *b = row_binding(s, tab, row);
    // An empty or null name keeps the old binding instead of clearing it.
    if (!b || !name || !name[0]) return;
    // Zeroing before the add leaves exactly the one captured input.
    SDL_zerop(b);
    settings_binding_add(b, name);
}

void options_clear(settings *s, int tab, int row)
{
    binding *b = row_binding(s, tab, row);
    if (b) SDL_zerop(b);
}

void options_default(settings *s, int tab, int row)
{
    // The check here also guarantees that the same tab and row give a binding on fresh below.
    binding *b = row_binding(s, tab, row);
    if (!b) return;
    static settings fresh; // off the stack; made again on every call
    // The whole record is refilled with the defaults. Keyboard 2's rows are zero there, so its
    // default is an empty binding.
    settings_defaults(&fresh);
    *b = *row_binding(&fresh, tab, row);
}

int options_open(settings *s, char *path, size_t path_size, const char *game, char *unread, size_t unread_size,
                 settings_seen *seen)
{
    // With unread_size 0, the buffer is never touched.
    if (unread_size) unread[0] = 0;
    // It starts as absent, so the early return leaves it absent.
    if (seen) *seen = settings_seen{SEEN_ABSENT, 0, 0};
    // Defaults go in first (with the Steam Deck's picture), so each failure path leaves s at the
    // defaults.
    settings_defaults_here(s);
    // A null game becomes "" only to keep the format defined; it is rejected just below.
    int n = SDL_snprintf(path, path_size, "%s/user/settings.txt", game ? game : "");
    // An empty game folder and a truncated path both empty the path and give -1.
    if (!game || !game[0] || n < 0 || (size_t)n >= path_size) {
        if (path_size) path[0] = 0;
        return -1;
    }
    // This fails only for a file that is there but unreadable; the file is not parsed then, so s
    // keeps the defaults. An absent file returns 0 and keeps the defaults too.
    if (settings_load_seen(s, path, nullptr, seen) != 0) {
        SDL_strlcpy(unread, plat_error(), unread_size);
        // A reason is needed to tell an unread file from a read one.
        if (unread_size > 1 && !unread[0]) SDL_strlcpy(unread, "unknown error", unread_size);
    }
    // An unread file still gives 0. The caller tells it apart by a non-empty unread.
    return 0;
}

int options_save(const settings *s, const char *path, const char *game, char *err, size_t err_size)
{
    // The message is empty on success.
    if (err_size) err[0] = 0;
    if (!path || !path[0] || !game || !game[0]) {
        SDL_strlcpy(err, "no install folder", err_size);
        return -1;
    }
    // This is the folder that holds settings.txt, made before the file is written.
    char user[PATH_NAME_LEN];
    int n = SDL_snprintf(user, sizeof user, "%s/user", game);
    if (n < 0 || (size_t)n >= sizeof user) {
        SDL_strlcpy(err, "the path is too long", err_size);
        return -1;
    }
    // Short-circuiting stops at the first failing step. The game folder is made before user, since
    // user lies inside it.
    if (!SDL_CreateDirectory(game) || !SDL_CreateDirectory(user) || settings_save(s, path) != 0) {
        SDL_strlcpy(err, plat_error(), err_size);
        return -1;
    }
    return 0;
}
