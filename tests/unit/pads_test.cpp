// Steam Input twins and the last device, on SDL's real virtual pads: which
// pads are left out, whose events are dropped, the lines logged, Steam's pad
// list file (parsed, re-read by its time, unreadable things reported once).
#include <gtest/gtest.h>

#include "test_log.h"
#include <SDL3/SDL.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "test_files.h"
#include "test_temp.h"
#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "virtual_pad.h"

namespace {

// Counts exact matches among the lines the pad code logged through keep_line, so a test can check
// that a line was said once and not merely said.
int said_count(const std::string &line)
{
    int n = 0;
    for (auto &s : kept_lines) n += s == line;
    return n;
}
// compare(0, n, start) on a line shorter than start compares the whole line and fails, so short
// lines never count.
int said_starting(const std::string &start)
{
    int n = 0;
    for (auto &s : kept_lines) n += s.compare(0, start.size(), start) == 0;
    return n;
}

// Both the process's environment, where SDL's gamepad code reads the Steam
// pad rule, and SDL's copy of it.
void set_env(const char *name, const char *value)
{
    // A null value removes the variable, so a case can test the rule as unset rather than as an
    // empty string.
    if (value) SDL_setenv_unsafe(name, value, 1);
    else SDL_unsetenv_unsafe(name);
}

// These ids feed the virtual pads. VALVE with STEAM_PAD gives the pad that ui_pad_is_steam reports
// true for; the SONY pairs are the pads a list slot can name.
const Uint16 SONY = 0x054C, DUALSENSE = 0x0CE6, DS4 = 0x05C4, VALVE = 0x28DE, STEAM_PAD = 0x11FF;

// Each test starts with the three environment variables unset, HIDAPI off, the pad log captured
// into kept_lines and a fresh temporary folder for list files. TearDown undoes each of these.
struct Twins : testing::Test {
    std::string dir;
    void SetUp() override
    {
        set_env("SteamVirtualGamepadInfo", nullptr);
        set_env("SDL_GAMECONTROLLER_ALLOW_STEAM_VIRTUAL_GAMEPAD", nullptr);
        set_env("SteamDeck", nullptr);
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD));
        kept_lines.clear();
        // The logger is set before any pad is attached, so lines said on a pad's first look are
        // caught.
        ui_pad_logger(keep_line);
        dir = test_temp_dir("pads");
    }
    void TearDown() override
    {
        virtual_pads_detach_all();
        ui_pad_logger(nullptr);
        SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
        SDL_RemovePath(dir.c_str());
    }
    // A virtual pad, opened so that it sends events.
    SDL_JoystickID attach(Uint16 vendor, Uint16 product, const char *name = "test pad", bool open = true)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void. A failed attach returns 0 and the test goes on.
        SDL_JoystickID id = virtual_pad(vendor, product, name);
        EXPECT_NE(id, 0u) << SDL_GetError();
        if (open) {
            EXPECT_NE(SDL_OpenGamepad(id), nullptr) << SDL_GetError();
        }
        return id;
    }
    std::string list(const std::string &text, const char *name = "steam_pads.txt")
    {
        // The list is written into the test's folder and SteamVirtualGamepadInfo points at it. The
        // path is returned so a test can match the logged path line or rewrite the file.
        std::string path = dir + "/" + name;
        EXPECT_TRUE(test_write_file(path, text));
        set_env("SteamVirtualGamepadInfo", path.c_str());
        return path;
    }
    // SDL's list, examined now (as a pad's arrival makes the event path do).
    void examine()
    {
        int n = 0;
        // SDL_GetGamepads returns an array the caller frees. twin_examine gets the ids in SDL's
        // order, which the order-based slot rule and the sixteen-pad limit depend on.
        SDL_JoystickID *ids = SDL_GetGamepads(&n);
        twin_examine(ids, n);
        SDL_free(ids);
    }
};

SDL_Event button_event(SDL_JoystickID id, Uint32 type = SDL_EVENT_GAMEPAD_BUTTON_DOWN)
{
    SDL_Event e{};
    e.type = type;
    e.gbutton.which = id;
    e.gbutton.button = SDL_GAMEPAD_BUTTON_SOUTH;
    // down follows the type, so one helper builds either a press or a release of the south button.
    e.gbutton.down = type == SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    return e;
}

// Presses then releases a real button on each pad and takes SDL's events:
// how many of each pad's gamepad events the event path dropped and passed.
struct event_counts {
    int dropped = 0, passed = 0;
};
void press_real(const std::vector<SDL_JoystickID> &ids, std::vector<event_counts> &out)
{
    // Events are pumped and flushed first, so only this press and release are counted.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    // Down and then up, each followed by SDL_UpdateJoysticks, so each pad queues one press and one
    // release. A dropped count of 2 therefore means both were hidden.
    for (int down = 1; down >= 0; down--) {
        for (SDL_JoystickID id : ids) SDL_SetJoystickVirtualButton(SDL_GetJoystickFromID(id), SDL_GAMEPAD_BUTTON_SOUTH, down);
        SDL_UpdateJoysticks();
    }
    out.assign(ids.size(), event_counts{});
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Only button events count. Each is matched to its pad by which and judged by
        // ui_pad_event_hidden.
        if (e.type != SDL_EVENT_GAMEPAD_BUTTON_DOWN && e.type != SDL_EVENT_GAMEPAD_BUTTON_UP) continue;
        for (size_t i = 0; i < ids.size(); i++)
            if (e.gbutton.which == ids[i]) (ui_pad_event_hidden(&e) ? out[i].dropped : out[i].passed)++;
    }
}

// Builds the exact line logged when a pad is left out for a Steam pad: its id, name and vid:pid as
// four lowercase hex digits each, then the Steam pad's id and the slot.
std::string left_out_line(SDL_JoystickID id, SDL_JoystickID by, int slot)
{
    char line[512];
    SDL_snprintf(line, sizeof line, "gamepad %u \"%s\" %04x:%04x left out: Steam Input gives it as its pad %u (slot %d)",
                 (unsigned)id, SDL_GetGamepadNameForID(id), SDL_GetJoystickVendorForID(id),
                 SDL_GetJoystickProductForID(id), (unsigned)by, slot);
    return line;
}

// The line logged when the environment rule hides a pad because no list could be read.
std::string unread_line(SDL_JoystickID id)
{
    char line[512];
    SDL_snprintf(line, sizeof line,
                 "gamepad %u \"%s\" %04x:%04x left out: a Steam Input pad is there and Steam's pad list cannot be read",
                 (unsigned)id, SDL_GetGamepadNameForID(id), SDL_GetJoystickVendorForID(id),
                 SDL_GetJoystickProductForID(id));
    return line;
}

// The line logged when a pad that was left out is no longer hidden.
std::string used_again(SDL_JoystickID id) { return "gamepad " + std::to_string(id) + " is used again"; }

} // namespace

// steam_list_parse fills the slots from "[slot N]" sections of KEY=value lines. Numbers take C
// bases (0x for hex, a leading 0 for octal). Keys need exact case, but type matches in any case,
// and values keep their low 16 bits. A bad or out-of-range header ends the section before it, so
// the lines after it go nowhere.
TEST(SteamList, ParsedAsATable)
{
    struct {
        const char *what;
        std::string text;
        int slot;
        int present;
        Uint16 vid, pid;
        Uint32 type;
        const char *name;
    } cases[] = {
        {"hexadecimal", "[slot 0]\nVID=0x054c\nPID=0x0CE6\ntype=ps5\nname=DualSense\n", 0, 1, 0x054C, 0x0CE6, 6, "DualSense"},
        {"decimal", "[slot 3]\nVID=1356\nPID=3302\n", 3, 1, 1356, 3302, 0, ""},
        {"octal", "[slot 7]\nVID=0777\nPID=010\n", 7, 1, 0777, 8, 0, ""},
        {"CR line ends", "[slot 1]\rVID=0x10\rPID=0x20\rname=pad\r", 1, 1, 0x10, 0x20, 0, "pad"},
        {"CR LF line ends", "[slot 1]\r\nVID=0x10\r\n\r\nPID=0x20\r\n", 1, 1, 0x10, 0x20, 0, ""},
        {"no line end at all", "[slot 2]\nVID=5", 2, 1, 5, 0, 0, ""},
        {"keys of the wrong case", "[slot 0]\nvid=0x10\nPid=0x20\nTYPE=ps4\nName=x\n", 0, 1, 0, 0, 0, ""},
        {"a missing =", "[slot 0]\nVID 0x10\nPID=0x20\n", 0, 1, 0, 0x20, 0, ""},
        {"other keys and junk", "[slot 0]\nguid=abc\nVID=0x10\n#x=y\n=\n", 0, 1, 0x10, 0, 0, ""},
        {"a type of any case", "[slot 0]\ntype=XboxOne\n", 0, 1, 0, 0, 3, ""},
        {"an unknown type", "[slot 0]\ntype=wheel\n", 0, 1, 0, 0, 0, ""},
        {"lines before the first slot", "VID=0x10\nname=early\n[slot 4]\n", 4, 1, 0, 0, 0, ""},
        {"slot 8 is out of range", "[slot 8]\nVID=0x10\n", 7, 0, 0, 0, 0, ""},
        {"a negative slot", "[slot -1]\nVID=0x10\n", 0, 0, 0, 0, 0, ""},
        {"out of range ends the slot before", "[slot 5]\nVID=1\n[slot 9]\nVID=2\nname=nine\n", 5, 1, 1, 0, 0, ""},
        {"a slot opened twice", "[slot 6]\nVID=1\n[slot 0]\n[slot 6]\nPID=2\n", 6, 1, 1, 2, 0, ""},
        {"not a number", "[slot x]\nVID=1\n", 0, 0, 0, 0, 0, ""},
        {"a value too big for 16 bits", "[slot 0]\nVID=0x12345\n", 0, 1, 0x2345, 0, 0, ""},
        {"a name with = in it", "[slot 0]\nname=a=b\n", 0, 1, 0, 0, 0, "a=b"},
        {"an empty file", "", 0, 0, 0, 0, 0, ""},
    };
    for (auto &c : cases) {
        steam_slot slots[STEAM_SLOTS];
        SDL_memset(slots, 0x5A, sizeof slots); // cleared by the parse
        steam_list_parse(c.text.data(), c.text.size(), slots);
        const steam_slot &s = slots[c.slot];
        EXPECT_EQ(s.present, c.present) << c.what;
        EXPECT_EQ(s.vendor, c.vid) << c.what;
        EXPECT_EQ(s.product, c.pid) << c.what;
        EXPECT_EQ(s.type, c.type) << c.what;
        EXPECT_STREQ(s.name, c.name) << c.what;
        int others = 0;
        for (int i = 0; i < STEAM_SLOTS; i++) others += i != c.slot && slots[i].present;
        // Only the twice-opened case has another present slot: slot 0, whose empty header still
        // marks it present.
        EXPECT_EQ(others, c.what == std::string("a slot opened twice") ? 1 : 0) << c.what;
    }
    // A name longer than 63 bytes keeps its first 63.
    std::string text = "[slot 0]\nname=" + std::string(100, 'n') + "\n";
    steam_slot slots[STEAM_SLOTS];
    steam_list_parse(text.data(), text.size(), slots);
    EXPECT_EQ(std::string(slots[0].name), std::string(63, 'n'));
    // Only the given length is read, zero bytes included.
    const char with_zero[] = "[slot 1]\nVID=0x1\0\n[slot 2]\n";
    // 12 bytes reach only "[slot 1]\nVID", so slot 1 opens and slot 2 is never seen.
    steam_list_parse(with_zero, 12, slots);
    EXPECT_TRUE(slots[1].present);
    EXPECT_FALSE(slots[2].present);
    // sizeof minus 1 drops only the literal's closing zero. The zero after VID=0x1 lies inside the
    // length, so parsing goes past it to slot 2.
    steam_list_parse(with_zero, sizeof with_zero - 1, slots);
    EXPECT_TRUE(slots[2].present);
}

TEST(SteamList, RandomBytesNeverOverrun)
{
    // A fixed seed makes every run parse the same bytes.
    SDL_srand(7);
    std::vector<char> text(STEAM_LIST_MAX);
    const char bits[] = "[slot 0123456789]=\r\nVIDPtypename0x-";
    for (int round = 0; round < 200; round++) {
        // Even rounds draw only from the list's own syntax, so headers, keys and numbers come up
        // often. Odd rounds use any byte. sizeof bits - 1 leaves out the terminator.
        for (auto &ch : text) ch = round % 2 ? (char)SDL_rand(256) : bits[SDL_rand((Sint32)sizeof bits - 1)];
        steam_slot slots[STEAM_SLOTS];
        steam_list_parse(text.data(), text.size(), slots);
        for (auto &s : slots) {
            EXPECT_LT(SDL_strlen(s.name), sizeof s.name);
            EXPECT_TRUE(s.present == 0 || s.present == 1);
        }
    }
}

// The list puts the SONY/DUALSENSE ids in slot 0, so the VALVE pad takes slot 0. The real pad's
// press and release are both dropped while the Steam pad's pass. The path, the slot and the
// left-out line are each logged once.
TEST_F(Twins, DualSenseHiddenBehindTheSteamPadOfItsSlot)
{
    std::string path = list("[slot 0]\nVID=0x054c\nPID=0x0ce6\ntype=ps5\nname=DualSense Wireless Controller\n");
    SDL_JoystickID ds = attach(SONY, DUALSENSE, "DualSense");
    SDL_JoystickID steam = attach(VALVE, STEAM_PAD, "Steam Virtual Gamepad");
    EXPECT_TRUE(ui_pad_is_steam(steam));
    EXPECT_FALSE(ui_pad_is_steam(ds));

    std::vector<event_counts> counts;
    press_real({ds, steam}, counts);
    EXPECT_EQ(counts[0].passed, 0);
    EXPECT_EQ(counts[0].dropped, 2);
    EXPECT_EQ(counts[1].dropped, 0);
    EXPECT_EQ(counts[1].passed, 2);

    EXPECT_EQ(said_count("Steam's pad list: " + path), 1);
    EXPECT_EQ(said_count("Steam's pad list: slot 0 \"DualSense Wireless Controller\" 054c:0ce6 ps5"), 1);
    EXPECT_EQ(said_count(left_out_line(ds, steam, 0)), 1);
    EXPECT_EQ(twin_slot_of(steam), 0);
    EXPECT_EQ(twin_slot_of(ds), -1);

    // The Steam pad shows the style and the faces of the pad in its slot.
    EXPECT_EQ(style_of(steam), STYLE_PS5);
    SDL_Event e = button_event(steam);
    EXPECT_EQ(ui_note_event(&e), 1);
    EXPECT_EQ(pads.dev, STYLE_PS5);
    EXPECT_EQ(pads.last_face[0], SDL_GAMEPAD_BUTTON_LABEL_CROSS);
    EXPECT_EQ(pads.last_face[1], SDL_GAMEPAD_BUTTON_LABEL_CIRCLE);
    // Added, removed and remapped events are never dropped.
    for (Uint32 t : {SDL_EVENT_GAMEPAD_ADDED, SDL_EVENT_GAMEPAD_REMOVED, SDL_EVENT_GAMEPAD_REMAPPED}) {
        SDL_Event d{};
        d.type = t;
        d.gdevice.which = ds;
        EXPECT_EQ(ui_pad_event_hidden(&d), 0);
    }
    // Other events never are either, whatever they carry.
    SDL_Event k{};
    k.type = SDL_EVENT_JOYSTICK_BUTTON_DOWN;
    k.jbutton.which = ds;
    EXPECT_EQ(ui_pad_event_hidden(&k), 0);
    // Nothing is logged twice when nothing changes.
    press_real({ds, steam}, counts);
    // 1010 ms passes the one-second window after which the same pads are examined again. Both the
    // repeat of the events and the lack of new lines are checked on a real second look.
    SDL_Delay(1010);
    press_real({ds, steam}, counts);
    EXPECT_EQ(counts[0].dropped, 2);
    EXPECT_EQ(said_count(left_out_line(ds, steam, 0)), 1);
    EXPECT_EQ(said_starting("Steam's pad list: slot"), 1);
}

// With no list named, only the environment rule decides. While a Steam pad is attached, "1" or
// "true" in any case hides every other pad and logs an unread line for each. Any other value, or
// none, hides nothing, and the Steam pad itself is never hidden.
TEST_F(Twins, WithoutAListTheEnvironmentRuleHidesEveryOtherPad)
{
    struct {
        const char *allow;
        bool hidden;
    } cases[] = {{"true", true}, {"1", true}, {"TRUE", true}, {"0", false}, {"yes", false}, {nullptr, false}};
    SDL_JoystickID ds = attach(SONY, DUALSENSE, "DualSense");
    SDL_JoystickID ds4 = attach(SONY, DS4, "DualShock 4");
    SDL_JoystickID steam = attach(VALVE, STEAM_PAD, "Steam Virtual Gamepad");
    for (auto &c : cases) {
        // Reset and clear for each case, so each value is judged afresh and its lines are counted
        // alone.
        ui_pads_reset();
        kept_lines.clear();
        set_env("SDL_GAMECONTROLLER_ALLOW_STEAM_VIRTUAL_GAMEPAD", c.allow);
        SDL_Event e = button_event(ds);
        EXPECT_EQ(ui_pad_event_hidden(&e), c.hidden ? 1 : 0) << (c.allow ? c.allow : "unset");
        EXPECT_EQ(ui_pad_hidden(ds4), c.hidden);
        EXPECT_FALSE(ui_pad_hidden(steam));
        EXPECT_EQ(said_count(unread_line(ds)), c.hidden ? 1 : 0);
        EXPECT_EQ(said_count(unread_line(ds4)), c.hidden ? 1 : 0);
        EXPECT_EQ(said_starting("Steam's pad list"), 0); // no list named
    }
    // Without a Steam pad the rule hides nothing.
    set_env("SDL_GAMECONTROLLER_ALLOW_STEAM_VIRTUAL_GAMEPAD", "1");
    // With the Steam pad closed, detached and the state reset, examine sees only the two SONY pads
    // under the rule "1".
    SDL_CloseGamepad(SDL_GetGamepadFromID(steam));
    SDL_DetachVirtualJoystick(steam);
    ui_pads_reset();
    examine();
    EXPECT_FALSE(ui_pad_hidden(ds));
}

// A Steam pad takes the slot its player index names if that slot is present; otherwise it takes
// present slots in order among the Steam pads. A pad left without a slot shows STYLE_XBOX, or
// STYLE_STEAM when SteamDeck is set.
TEST_F(Twins, SlotsByPlayerIndexThenByOrder)
{
    list("[slot 0]\nVID=0x054c\nPID=0x05c4\ntype=ps4\n[slot 1]\nVID=0x057e\nPID=0x2009\ntype=switchpro\n");
    SDL_JoystickID s1 = attach(VALVE, STEAM_PAD), s2 = attach(VALVE, STEAM_PAD), s3 = attach(VALVE, STEAM_PAD);
    // Player index 5: no such slot, so the order among Steam pads decides.
    SDL_SetGamepadPlayerIndex(SDL_GetGamepadFromID(s1), 5);
    SDL_SetGamepadPlayerIndex(SDL_GetGamepadFromID(s2), 6);
    SDL_SetGamepadPlayerIndex(SDL_GetGamepadFromID(s3), 7);
    examine();
    EXPECT_EQ(twin_slot_of(s1), 0);
    EXPECT_EQ(twin_slot_of(s2), 1);
    EXPECT_EQ(twin_slot_of(s3), -1);
    EXPECT_EQ(style_of(s1), STYLE_PS4);
    EXPECT_EQ(style_of(s2), STYLE_SWITCH);
    EXPECT_EQ(style_of(s3), STYLE_XBOX); // no slot, not a Deck
    // SteamDeck is read whenever style_of is called, so no reset or examine is needed.
    set_env("SteamDeck", "1");
    EXPECT_EQ(style_of(s3), STYLE_STEAM);

    // A player index that names a present slot wins over the order.
    SDL_SetGamepadPlayerIndex(SDL_GetGamepadFromID(s1), 1);
    ui_pads_reset();
    examine();
    EXPECT_EQ(twin_slot_of(s1), 1);
    EXPECT_EQ(twin_slot_of(s2), 1); // the second Steam pad: the second present slot
    EXPECT_EQ(twin_slot_of(s3), -1);
}

// Two pads with the same ids and two slots naming them: s1 with slot 0 hides a and s2 with slot 1
// hides b. The pad with unknown ids passes.
TEST_F(Twins, TwoSamePadsAndTwoSteamPadsHideDifferentPads)
{
    list("[slot 0]\nVID=0x054c\nPID=0x0ce6\n[slot 1]\nVID=0x054c\nPID=0x0ce6\n");
    SDL_JoystickID a = attach(SONY, DUALSENSE), b = attach(SONY, DUALSENSE);
    SDL_JoystickID s1 = attach(VALVE, STEAM_PAD), s2 = attach(VALVE, STEAM_PAD);
    SDL_JoystickID other = attach(0x1234, 0x5678);
    std::vector<event_counts> counts;
    press_real({a, b, s1, s2, other}, counts);
    EXPECT_EQ(counts[0].dropped, 2);
    EXPECT_EQ(counts[1].dropped, 2);
    EXPECT_EQ(counts[2].passed, 2);
    EXPECT_EQ(counts[3].passed, 2);
    EXPECT_EQ(counts[4].passed, 2);
    EXPECT_EQ(said_count(left_out_line(a, s1, 0)), 1);
    EXPECT_EQ(said_count(left_out_line(b, s2, 1)), 1);
    // A slot without a vendor hides nothing.
    ui_pads_reset();
    kept_lines.clear();
    list("[slot 0]\nPID=0x0ce6\n[slot 1]\nname=x\n", "second.txt");
    examine();
    EXPECT_FALSE(ui_pad_hidden(a));
    EXPECT_FALSE(ui_pad_hidden(b));
    // No line starting with "gamepad" either: after the reset neither pad was hidden, so there is
    // no left-out line and no "used again" line.
    EXPECT_EQ(said_starting("gamepad"), 0);
}

// A hidden pad is not given back the moment its Steam pad goes, because a look within 250 ms is
// reused. A GAMEPAD_REMOVED event makes the next pad event look again and log "used again".
TEST_F(Twins, DetachingTheSteamPadGivesThePadBack)
{
    list("[slot 0]\nVID=0x054c\nPID=0x0ce6\n");
    SDL_JoystickID ds = attach(SONY, DUALSENSE);
    SDL_JoystickID steam = attach(VALVE, STEAM_PAD);
    SDL_Event e = button_event(ds);
    EXPECT_EQ(ui_pad_event_hidden(&e), 1);
    SDL_CloseGamepad(SDL_GetGamepadFromID(steam));
    SDL_DetachVirtualJoystick(steam);
    // Within 250 ms of the last look the state is taken as current...
    EXPECT_EQ(ui_pad_event_hidden(&e), 1);
    // ...unless a pad was removed: then the next pad event looks again.
    SDL_Event gone{};
    gone.type = SDL_EVENT_GAMEPAD_REMOVED;
    gone.gdevice.which = steam;
    // The removed event itself passes, as device events do, and it makes the state stale.
    EXPECT_EQ(ui_pad_event_hidden(&gone), 0);
    EXPECT_EQ(ui_pad_event_hidden(&e), 0);
    EXPECT_EQ(said_count(used_again(ds)), 1);

    // Back again: hidden at the next look after 250 ms, with no event about it.
    steam = attach(VALVE, STEAM_PAD);
    EXPECT_EQ(ui_pad_event_hidden(&e), 0);
    // 260 ms is past the 250 ms window, so this look finds the new Steam pad and hides ds again.
    SDL_Delay(260);
    EXPECT_EQ(ui_pad_event_hidden(&e), 1);
    EXPECT_EQ(said_count(left_out_line(ds, steam, 0)), 1);
    // A hidden pad that is unplugged is not "used again".
    SDL_CloseGamepad(SDL_GetGamepadFromID(ds));
    SDL_DetachVirtualJoystick(ds);
    kept_lines.clear();
    // After unplugging, ds is no longer in SDL's list, so it leaves the hidden set without a "used
    // again" line.
    examine();
    EXPECT_EQ(said_count(used_again(ds)), 0);
}

// A stick axis switches the device only when its value goes past 20000 in either direction: ±20000
// keeps device 0, while ±20001 and the extremes pick STYLE_PS4. ui_note_event returns 1 only when
// the device changed.
TEST_F(Twins, AxisBeyond20000AndKeysChooseTheDevice)
{
    SDL_JoystickID ds4 = attach(SONY, DS4);
    struct {
        Sint16 value;
        int dev;
    } cases[] = {{20000, 0}, {-20000, 0}, {20001, STYLE_PS4}, {-20001, STYLE_PS4}, {32767, STYLE_PS4}, {-32768, STYLE_PS4}};
    for (auto &c : cases) {
        // pads.dev is reset by hand for each case, so every axis value starts from the keyboard.
        pads.dev = 0;
        SDL_Event e{};
        e.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
        e.gaxis.which = ds4;
        e.gaxis.axis = SDL_GAMEPAD_AXIS_LEFTX;
        e.gaxis.value = c.value;
        EXPECT_EQ(ui_note_event(&e), c.dev != 0) << c.value;
        EXPECT_EQ(pads.dev, c.dev) << c.value;
    }
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    // A key press makes the keyboard (0) the device but keeps STYLE_PS4 as last_pad_style.
    EXPECT_EQ(ui_note_event(&key), 1);
    EXPECT_EQ(pads.dev, 0);
    EXPECT_EQ(pads.last_pad_style, STYLE_PS4);
    SDL_Event up = button_event(ds4, SDL_EVENT_GAMEPAD_BUTTON_UP), move{};
    move.type = SDL_EVENT_MOUSE_MOTION;
    EXPECT_EQ(ui_note_event(&up), 0); // a release is no use
    EXPECT_EQ(ui_note_event(&move), 0);
    SDL_Event down = button_event(ds4);
    EXPECT_EQ(ui_note_event(&down), 1);
    SDL_Event click{};
    click.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    // A mouse click also picks device 0 and counts as a change, unlike mouse motion.
    EXPECT_EQ(ui_note_event(&click), 1);
    EXPECT_EQ(pads.dev, 0);
    // A pad that is not open has no labels.
    SDL_JoystickID closed = attach(0x045E, 0x0B12, "Xbox pad", false);
    SDL_Event x = button_event(closed);
    ui_note_event(&x);
    EXPECT_EQ(pads.dev, STYLE_XBOX);
    // The style comes from the ids alone, so it is set, but the unopened pad gives no face labels
    // and all four stay 0.
    for (int b = 0; b < 4; b++) EXPECT_EQ(pads.last_face[b], 0);
}

// ui_pads_start makes STYLE_STEAM the device only when SteamDeck is "1"; unset, "0" and empty
// leave the keyboard and show STYLE_XBOX. A key press then returns to the keyboard, and it reports
// a change only if the device was the Steam one.
TEST_F(Twins, OnTheDeckTheRunStartsWithTheDecksPadUntilAKeyIsPressed)
{
    struct {
        const char *deck;
        int dev, style; // after the start, and the style hints show
    } cases[] = {{nullptr, 0, STYLE_XBOX}, {"0", 0, STYLE_XBOX}, {"", 0, STYLE_XBOX}, {"1", STYLE_STEAM, STYLE_STEAM}};
    for (auto &c : cases) {
        ui_pads_reset();
        set_env("SteamDeck", c.deck);
        ui_pads_start();
        EXPECT_EQ(pads.dev, c.dev) << (c.deck ? c.deck : "(unset)");
        EXPECT_EQ(ui_pad_style(), c.style) << (c.deck ? c.deck : "(unset)");
        for (int b = 0; b < 4; b++) EXPECT_EQ(pads.last_face[b], 0);
        SDL_Event key{};
        key.type = SDL_EVENT_KEY_DOWN;
        EXPECT_EQ(ui_note_event(&key), c.dev != 0);
        EXPECT_EQ(pads.dev, 0);
    }
    // Unset so the variable does not outlive this test.
    set_env("SteamDeck", nullptr);
}

// twin_examine looks at no more than the first sixteen ids. The Steam pad comes first and takes
// slot 0, but the matching SONY pad is seventeenth, so it is neither hidden nor logged.
TEST_F(Twins, OnlyTheFirstSixteenPadsAreExamined)
{
    list("[slot 0]\nVID=0x054c\nPID=0x0ce6\n");
    SDL_JoystickID steam = attach(VALVE, STEAM_PAD, "Steam Virtual Gamepad", false);
    for (int i = 0; i < 15; i++) attach(0x1234, 0x5678, "filler", false);
    SDL_JoystickID ds = attach(SONY, DUALSENSE, "DualSense", false); // the 17th
    examine();
    EXPECT_EQ(twin_slot_of(steam), 0);
    EXPECT_FALSE(ui_pad_hidden(ds));
    EXPECT_EQ(said_starting("gamepad"), 0);
}

// The list is read again only when its modification time changes. back holds the same pads in the
// other order and is passed where a look is wanted straight after one made with ids.
TEST_F(Twins, AChangedListIsReadAgainByItsTime)
{
    std::string path = list("[slot 0]\nVID=0x054c\nPID=0x05c4\nname=first\n");
    SDL_JoystickID ds = attach(SONY, DUALSENSE);
    SDL_JoystickID steam = attach(VALVE, STEAM_PAD);
    SDL_JoystickID ids[2] = {ds, steam}, back[2] = {steam, ds};
    // Slot 0 names the DS4 ids, so the DUALSENSE pad is not hidden. The slot is logged with "(no
    // type)" because the list gives no type.
    twin_update(ids, 2);
    EXPECT_FALSE(ui_pad_hidden(ds));
    EXPECT_EQ(said_count("Steam's pad list: slot 0 \"first\" 054c:05c4 (no type)"), 1);

    // Rewritten with the same time: the list kept is the one read.
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    ASSERT_TRUE(test_write_file(path, "[slot 0]\nVID=0x054c\nPID=0x0ce6\nname=second\n"));
    // Putting back the access and modification times from stat leaves only the content different
    // from what was read.
    struct timespec same[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), same, 0), 0);
    twin_update(back, 2);
    EXPECT_FALSE(ui_pad_hidden(ds));
    // A new time: read again.
    struct timespec later[2] = {st.st_atim, st.st_mtim};
    // Only the modification time moves on, by five seconds.
    later[1].tv_sec += 5;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    twin_update(ids, 2);
    EXPECT_TRUE(ui_pad_hidden(ds));
    EXPECT_EQ(said_count("Steam's pad list: slot 0 \"second\" 054c:0ce6 (no type)"), 1);
    // The same pads looked at again within a second: nothing is looked at.
    later[1].tv_sec += 5;
    ASSERT_TRUE(test_write_file(path, "[slot 0]\nVID=0x054c\nPID=0x05c4\nname=third\n"));
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    twin_update(ids, 2);
    EXPECT_TRUE(ui_pad_hidden(ds));
    // After 1010 ms the same ids are looked at again. The newer time is seen, and the third list,
    // naming the DS4 ids, frees ds.
    SDL_Delay(1010);
    twin_update(ids, 2);
    EXPECT_FALSE(ui_pad_hidden(ds));
    EXPECT_EQ(said_count(used_again(ds)), 1);

    // Gone, then back: "cannot be read now" once, then read again.
    ASSERT_TRUE(SDL_RemovePath(path.c_str()));
    twin_update(back, 2);
    twin_update(ids, 2);
    // Across two looks the missing file is reported once as "cannot be read now", never with the
    // "cannot be read" wording used for bad files.
    EXPECT_EQ(said_starting("Steam's pad list: cannot be read now: "), 1);
    EXPECT_EQ(said_starting("Steam's pad list: cannot be read: "), 0);
    ASSERT_TRUE(test_write_file(path, "[slot 0]\nVID=0x054c\nPID=0x0ce6\nname=fourth\n"));
    // Once the file is written again, the next look reads it and ds is hidden once more.
    twin_update(back, 2);
    EXPECT_TRUE(ui_pad_hidden(ds));
    EXPECT_EQ(said_count("Steam's pad list: slot 0 \"fourth\" 054c:0ce6 (no type)"), 1);
}

// Whatever the environment names, nothing blocks and nothing big is read:
// anything but a small regular file "cannot be read", kept_lines once, and the
// pads then fall back to the environment rule.
TEST_F(Twins, BadListsAreReportedOnceAndNeverBlock)
{
    std::string folder = dir + "/a folder", fifo = dir + "/fifo", big = dir + "/big.txt", junk = dir + "/junk.txt",
                edge = dir + "/edge.txt";
    ASSERT_TRUE(SDL_CreateDirectory(folder.c_str()));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        SDL_IOStream *io = SDL_IOFromFile(big.c_str(), "wb");
        ASSERT_NE(io, nullptr);
        std::string head = "[slot 0]\nVID=0x054c\nPID=0x0ce6\n";
        SDL_WriteIO(io, head.data(), head.size());
        SDL_SeekIO(io, 100 * 1024 * 1024, SDL_IO_SEEK_SET); // 100 MB, sparse
        SDL_WriteIO(io, "\n", 1);
        SDL_CloseIO(io);
    }
    std::string one_more = "[slot 0]\nVID=0x054c\nPID=0x0ce6\n";
    // One byte past STEAM_LIST_MAX, padded with line ends after a valid slot, so only the size can
    // fail it.
    one_more.resize(STEAM_LIST_MAX + 1, '\n');
    ASSERT_TRUE(test_write_file(edge, one_more));
    std::string random(4096, 0);
    SDL_srand(3);
    for (auto &ch : random) ch = (char)SDL_rand(256);
    ASSERT_TRUE(test_write_file(junk, random));

    SDL_JoystickID ds = attach(SONY, DUALSENSE);
    SDL_JoystickID steam = attach(VALVE, STEAM_PAD);
    SDL_JoystickID ids[2] = {ds, steam}, back[2] = {steam, ds};
    // With the rule on, each list that cannot be read falls back to hiding ds with the unread
    // line.
    set_env("SDL_GAMECONTROLLER_ALLOW_STEAM_VIRTUAL_GAMEPAD", "1");
    struct {
        std::string path;
        const char *why; // none: read
    } cases[] = {
        {folder, "not a regular file"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {big, "larger than 65536 bytes"},
        {edge, "larger than 65536 bytes"},
        {junk, nullptr},
    };
    for (auto &c : cases) {
        ui_pads_reset();
        kept_lines.clear();
        set_env("SteamVirtualGamepadInfo", c.path.c_str());
        Uint64 t0 = SDL_GetTicks();
        // Three looks alternate between ids and back, so each is a real look, yet each failure is
        // still logged only once.
        for (int i = 0; i < 3; i++) twin_update(i % 2 ? back : ids, 2);
        EXPECT_LT(SDL_GetTicks() - t0, 5000u) << c.path; // a read that blocks would never end
        if (c.why) {
            EXPECT_EQ(said_count(std::string("Steam's pad list: cannot be read: ") + c.why), 1) << c.path;
            EXPECT_EQ(kept_lines.size(), 3u) << c.path; // the path, the failure, the pad left out
            EXPECT_EQ(said_count(unread_line(ds)), 1) << c.path;
        } else {
            EXPECT_EQ(said_starting("Steam's pad list: cannot"), 0) << c.path;
            EXPECT_EQ(said_count(unread_line(ds)), 0) << c.path; // a list was read: no fallback
        }
    }
    // Exactly the limit is still a list.
    one_more.resize(STEAM_LIST_MAX);
    ASSERT_TRUE(test_write_file(edge, one_more));
    ui_pads_reset();
    kept_lines.clear();
    set_env("SteamVirtualGamepadInfo", edge.c_str());
    twin_update(ids, 2);
    EXPECT_TRUE(ui_pad_hidden(ds));
    EXPECT_EQ(said_count(left_out_line(ds, steam, 0)), 1);
}

TEST_F(Twins, ALinuxPathThatIsNotThereIsLookedForOnDriveZ)
{
    set_env("SteamVirtualGamepadInfo", "/tmp/no-such-corva-folder/steam_pad_info.txt");
    attach(VALVE, STEAM_PAD);
    examine();
    EXPECT_EQ(said_count("Steam's pad list: Z:/tmp/no-such-corva-folder/steam_pad_info.txt"), 1);
    EXPECT_EQ(said_starting("Steam's pad list: cannot"), 0); // never read: nothing to say
    // A path that is there is taken as it is; an empty value names no list.
    ui_pads_reset();
    kept_lines.clear();
    std::string path = list("[slot 0]\n");
    examine();
    EXPECT_EQ(said_count("Steam's pad list: " + path), 1);
    ui_pads_reset();
    kept_lines.clear();
    set_env("SteamVirtualGamepadInfo", "");
    examine();
    EXPECT_TRUE(kept_lines.empty());
    // A path too long to keep is not cut to something else.
    ui_pads_reset();
    kept_lines.clear();
    std::string long_path = dir + "/" + std::string(PATH_MAX_LEN, 'p');
    set_env("SteamVirtualGamepadInfo", long_path.c_str());
    examine();
    EXPECT_EQ(said_starting("Steam's pad list: its path is too long ("), 1);
    // The too-long line is the only line, so no shortened path was tried or logged.
    EXPECT_EQ(kept_lines.size(), 1u);
}
