// The Settings page's model: every option stepped past both ends, the row
// texts, the GPU and display rings, the notes, the binding rows, the tabs,
// and opening and saving the file (golden defaults, junk files, a failed
// write that leaves the old file alone).
#include "settings/options.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "test_files.h"
#include "test_temp.h"

#include <string>

namespace {

// The file a save of the defaults must match byte for byte; the junk-file test below also patches
// a copy of it to get what a changed save should write.
std::string golden() { return read_file(CORVA_TEST_DIR "/fixtures/settings/defaults.txt"); }

// Shared at namespace scope because the row and step calls all take it; the fixture resets it to
// empty before each test, so screens, GPU or display names set by one test never reach the next.
option_lists lists; // what the page would gather

// Fills a local record and a buffer of OPTION_TEXT bytes through option_row, copies the record out
// only when asked, and returns the row's text as a string for direct comparison.
std::string row_text(const settings &s, int o, option_rec *rec = nullptr)
{
    char text[OPTION_TEXT];
    option_rec r;
    option_row(&s, &lists, o, &r, text, sizeof text);
    if (rec) *rec = r;
    return text;
}

// A cleared binding reads "-" and several names are joined by ", ", as in "Up, W" and "y, a"
// below.
std::string binding_text(const binding &b)
{
    char out[200];
    settings_binding_text(&b, out, sizeof out);
    return out;
}

// Each test starts from settings_defaults and empty lists; tests change a copy, or compare bytes
// against s, to show what a call touched.
struct Options : ::testing::Test {
    settings s;
    void SetUp() override
    {
        settings_defaults(&s);
        lists = option_lists{};
    }
};

// ---------------------------------------------------------------- stepping

struct step_case {
    // The option's index, as used by option_change and the options table.
    int option;
    // A pointer to the int member that option is expected to change, so one loop can check every
    // option.
    int settings::*field;
    int from;
    int dir;
    int to;
};

// Each case puts one field at its start value, steps once in one direction and checks where it
// lands; the volume cases show the clamp, 95 + 10 held at 100 and 5 - 10 held at 0.
TEST_F(Options, EveryOptionStepsPastBothEndsAsItsRuleSays)
{
    const step_case cases[] = {
        // Credits, Scaling and Renderer alternate both ways.
        {OPT_CREDITS, &settings::coins, 0, +1, 1},
        {OPT_CREDITS, &settings::coins, 1, +1, 0},
        {OPT_CREDITS, &settings::coins, 0, -1, 1},
        {OPT_CREDITS, &settings::coins, 1, -1, 0},
        {OPT_SCALING, &settings::filter, 0, +1, 1},
        {OPT_SCALING, &settings::filter, 1, +1, 0},
        {OPT_SCALING, &settings::filter, 0, -1, 1},
        {OPT_RENDERER, &settings::renderer, 1, +1, 0},
        {OPT_RENDERER, &settings::renderer, 0, -1, 1},
        {OPT_RENDERER, &settings::renderer, 1, -1, 0},
        // Switches flip whatever the direction.
        {OPT_CARD_UNITS, &settings::cards, 1, +1, 0},
        {OPT_CARD_UNITS, &settings::cards, 1, -1, 0},
        {OPT_CARD_UNITS, &settings::cards, 0, -1, 1},
        {OPT_SOUND, &settings::sound, 1, +1, 0},
        {OPT_SOUND, &settings::sound, 0, -1, 1},
        {OPT_NETWORK, &settings::network, 0, +1, 1},
        {OPT_NETWORK, &settings::network, 1, -1, 0},
        // Fullscreen: Auto, Off, On in a ring.
        {OPT_FULLSCREEN, &settings::fullscreen, -1, +1, 0},
        {OPT_FULLSCREEN, &settings::fullscreen, 0, +1, 1},
        {OPT_FULLSCREEN, &settings::fullscreen, 1, +1, -1},
        {OPT_FULLSCREEN, &settings::fullscreen, -1, -1, 1},
        {OPT_FULLSCREEN, &settings::fullscreen, 0, -1, -1},
        // Picture and Region wrap over five values, Latency over three.
        {OPT_PICTURE, &settings::picture, 4, +1, 0},
        {OPT_PICTURE, &settings::picture, 0, -1, 4},
        {OPT_PICTURE, &settings::picture, 2, +1, 3},
        {OPT_REGION, &settings::region, 4, +1, 0},
        {OPT_REGION, &settings::region, 0, -1, 4},
        {OPT_LATENCY, &settings::latency, 2, +1, 0},
        {OPT_LATENCY, &settings::latency, 0, -1, 2},
        {OPT_LATENCY, &settings::latency, 0, +1, 1},
        // Internal resolution: 1, 2, 3, 4, then 1 again.
        {OPT_RESOLUTION, &settings::scale, 4, +1, 1},
        {OPT_RESOLUTION, &settings::scale, 1, -1, 4},
        {OPT_RESOLUTION, &settings::scale, 2, +1, 3},
        // Volume: steps of 10, held within 0 to 100.
        {OPT_VOLUME, &settings::volume, 95, +1, 100},
        {OPT_VOLUME, &settings::volume, 100, +1, 100},
        {OPT_VOLUME, &settings::volume, 5, -1, 0},
        {OPT_VOLUME, &settings::volume, 0, -1, 0},
        {OPT_VOLUME, &settings::volume, 50, -1, 40},
    };
    // Each case starts from a copy of the defaults, so cases do not build on one another.
    for (const auto &c : cases) {
        settings t = s;
        t.*c.field = c.from;
        option_change(&t, &lists, c.option, c.dir);
        // The message names the option's label, the start and the direction, so a failing case can
        // be found among the many.
        EXPECT_EQ(t.*c.field, c.to) << options[c.option].label << " from " << c.from << " by " << c.dir;
        // Nothing else changes.
        t.*c.field = s.*c.field;
        // The stepped field has just been put back, so any other byte that differs from the
        // defaults means the step changed a second setting.
        EXPECT_EQ(0, SDL_memcmp(&t, &s, sizeof s)) << options[c.option].label;
    }
}

// Steps the window height down until a step leaves it unchanged, then up the same way, and checks
// the record's end marks at each stop.
TEST_F(Options, WindowSizeStepsAmongTheOfferedSizesAndStopsAtBothEnds)
{
    settings_screen scr = {1920, 1080, 1.0f};
    // A measured 1920 by 1080 screen limits which window heights are offered.
    lists.screen = scr;
    option_rec rec;
    s.window = 0;
    // With a screen measured, Auto's row starts "Auto (" with more after it; rfind at 0 checks
    // only the start.
    EXPECT_EQ(row_text(s, OPT_WINDOW, &rec).rfind("Auto (", 0), 0u);
    // Down to the smallest, then no further; its row marks the lower end.
    int guard = 0;
    // The guard caps the walk at 40 steps so a step that never stops cannot hang the test; a step
    // that leaves the value unchanged means the end is reached.
    while (guard++ < 40) {
        int before = s.window;
        option_change(&s, &lists, OPT_WINDOW, -1);
        if (s.window == before) break;
    }
    EXPECT_EQ(s.window, settings_window_heights[0]);
    row_text(s, OPT_WINDOW, &rec);
    // In ends, bit 1 marks the lower end and bit 2 the upper one; at the smallest height only the
    // lower bit is set.
    EXPECT_EQ(rec.ends & 1, 1);
    EXPECT_EQ(rec.ends & 2, 0);
    // Up to the largest that fits; the upper end is marked.
    guard = 0;
    while (guard++ < 40) {
        int before = s.window;
        option_change(&s, &lists, OPT_WINDOW, +1);
        if (s.window == before) break;
    }
    row_text(s, OPT_WINDOW, &rec);
    EXPECT_EQ(rec.ends & 2, 2);
    // The height reached must still fit the 1080-line screen for the current picture; Auto is
    // passed as 1 to the fit check.
    EXPECT_TRUE(settings_window_fits(s.picture, s.window ? s.window : 1, &scr));
    EXPECT_LE(s.window, 1080);

    // With no screen measured Auto shows bare.
    settings_screen none = {0, 0, 1.0f};
    lists.screen = none;
    s.window = 0;
    EXPECT_EQ(row_text(s, OPT_WINDOW), "Auto");
    s.window = 720;
    // A fixed height is shown with its width: 720 times 4/3 gives 960 for the default picture.
    EXPECT_EQ(row_text(s, OPT_WINDOW), "960 x 720");
}

// ---------------------------------------------------------------- rows

TEST_F(Options, RowsShowTheirValuesKindsAndDimming)
{
    // set changes a copy of the defaults before the row is built; disabled is the dimming expected
    // for that row.
    struct row_case {
        int option;
        void (*set)(settings *);
        const char *text;
        int kind;
        int disabled;
    };
    // Internal resolution is 640 x 480 times the scale: scale 3 gives 1920 x 1440 and the defaults
    // give 1280 x 960. The Software renderer dims the resolution and GPU rows, sound off dims
    // Volume, and switch and slider rows have no text.
    const row_case cases[] = {
        {OPT_CREDITS, [](settings *) {}, "Free play", OPT_KIND_VALUE, 0},
        {OPT_CREDITS, [](settings *t) { t->coins = 1; }, "Arcade coins", OPT_KIND_VALUE, 0},
        {OPT_FULLSCREEN, [](settings *) {}, "Auto", OPT_KIND_VALUE, 0},
        {OPT_FULLSCREEN, [](settings *t) { t->fullscreen = 1; }, "On", OPT_KIND_VALUE, 0},
        {OPT_PICTURE, [](settings *t) { t->picture = 3; }, "21:9 ultrawide", OPT_KIND_VALUE, 0},
        {OPT_PICTURE, [](settings *t) { t->picture = 1; }, "16:10 wide", OPT_KIND_VALUE, 0},
        {OPT_SCALING, [](settings *t) { t->filter = 1; }, "Sharp", OPT_KIND_VALUE, 0},
        {OPT_RENDERER, [](settings *) {}, "GPU (Vulkan)", OPT_KIND_VALUE, 0},
        {OPT_RENDERER, [](settings *t) { t->renderer = 1; }, "Software", OPT_KIND_VALUE, 0},
        {OPT_RESOLUTION, [](settings *t) { t->picture = 2; }, "1708 x 960", OPT_KIND_VALUE, 0},
        {OPT_RESOLUTION, [](settings *t) { t->scale = 3; }, "1920 x 1440", OPT_KIND_VALUE, 0},
        {OPT_RESOLUTION, [](settings *t) { t->renderer = 1; }, "1280 x 960", OPT_KIND_VALUE, 1},
        {OPT_REGION, [](settings *t) { t->region = 4; }, "Australia", OPT_KIND_VALUE, 0},
        {OPT_LATENCY, [](settings *t) { t->latency = 2; }, "Off", OPT_KIND_VALUE, 0},
        {OPT_DISPLAY, [](settings *) {}, "Auto", OPT_KIND_VALUE, 0},
        {OPT_GPU, [](settings *) {}, "Auto", OPT_KIND_VALUE, 0},
        {OPT_GPU, [](settings *t) { SDL_strlcpy(t->gpu, "Card X", sizeof t->gpu); }, "Card X (not found)",
         OPT_KIND_VALUE, 0},
        {OPT_GPU, [](settings *t) { t->renderer = 1; }, "Auto", OPT_KIND_VALUE, 1},
        {OPT_CARD_UNITS, [](settings *) {}, "", OPT_KIND_SWITCH, 0},
        {OPT_SOUND, [](settings *) {}, "", OPT_KIND_SWITCH, 0},
        {OPT_NETWORK, [](settings *) {}, "", OPT_KIND_SWITCH, 0},
        {OPT_VOLUME, [](settings *) {}, "", OPT_KIND_SLIDER, 0},
        {OPT_VOLUME, [](settings *t) { t->sound = 0; }, "", OPT_KIND_SLIDER, 1},
    };
    for (const auto &c : cases) {
        settings t = s;
        c.set(&t);
        option_rec rec;
        EXPECT_EQ(row_text(t, c.option, &rec), c.text) << options[c.option].label;
        // Every row takes its label from the options table, whatever its kind.
        EXPECT_STREQ(rec.label, options[c.option].label);
        EXPECT_EQ(rec.kind, c.kind) << options[c.option].label;
        EXPECT_EQ(rec.disabled, c.disabled) << options[c.option].label;
    }
    // A slider's value comes in percent and a switch's in on, not in the row text.
    option_rec rec;
    s.volume = 70;
    s.network = 1;
    row_text(s, OPT_VOLUME, &rec);
    EXPECT_EQ(rec.percent, 70);
    row_text(s, OPT_NETWORK, &rec);
    EXPECT_EQ(rec.on, 1);
    row_text(s, OPT_CARD_UNITS, &rec);
    EXPECT_EQ(rec.on, 1);
}

TEST_F(Options, TabsHoldTheirRowsAndWrapBothWays)
{
    const int game[] = {OPT_CREDITS, OPT_CARD_UNITS, OPT_NETWORK, OPT_REGION, OPT_LATENCY};
    const int picture[] = {OPT_FULLSCREEN, OPT_DISPLAY, OPT_WINDOW, OPT_PICTURE,
                           OPT_SCALING,    OPT_RENDERER, OPT_GPU,   OPT_RESOLUTION};
    // ASSERT rather than EXPECT, because the loops below read the expected arrays up to these
    // counts.
    ASSERT_EQ(options_tab_count(TAB_GAME), 5);
    ASSERT_EQ(options_tab_count(TAB_PICTURE), 8);
    EXPECT_EQ(options_tab_count(TAB_SOUND), 2);
    // The Cards tab has no option rows.
    EXPECT_EQ(options_tab_count(TAB_CARDS), 0);
    // The three binding tabs have 15 rows each, so row 15 is just past their end.
    for (int t : {TAB_GAMEPAD, TAB_KEYS1, TAB_KEYS2}) EXPECT_EQ(options_tab_count(t), 15);
    for (int r = 0; r < 5; r++) EXPECT_EQ(options_tab_option(TAB_GAME, r), game[r]);
    for (int r = 0; r < 8; r++) EXPECT_EQ(options_tab_option(TAB_PICTURE, r), picture[r]);
    // Past the last row, and on a binding tab, there is no option: the answer is -1.
    EXPECT_EQ(options_tab_option(TAB_GAME, 5), -1);
    EXPECT_EQ(options_tab_option(TAB_KEYS1, 0), -1);
    // The tabs form a ring: Game steps back to Keys2 and Keys2 forward to Game, while Game forward
    // is Cards.
    EXPECT_EQ(options_tab_step(TAB_GAME, -1), TAB_KEYS2);
    EXPECT_EQ(options_tab_step(TAB_KEYS2, +1), TAB_GAME);
    EXPECT_EQ(options_tab_step(TAB_GAME, +1), TAB_CARDS);
    // The options read only at start are exactly these four.
    for (int o = 0; o < OPTIONS; o++)
        EXPECT_EQ(options[o].at_start, o == OPT_CARD_UNITS || o == OPT_SOUND || o == OPT_NETWORK || o == OPT_REGION)
            << o;
    // The literal is split before 1080 because a hex escape goes on through any hex digits, and 1,
    // 0, 8 and 0 would be read as part of it.
    EXPECT_NE(SDL_strstr(options[OPT_WINDOW].help, "1920\xc2\xa0x\xc2\xa0" "1080"), nullptr);
}

// ---------------------------------------------------------------- GPU and display rings

TEST_F(Options, GpuRingOffersAutoTheListAndAMissingNameUntilLeft)
{
    // The ring runs Auto, the listed names in order, then Auto again; an empty name is Auto, as
    // row 643 prints.
    const char *const gpus[] = {"Alpha", "Beta"};
    lists.gpu_names = gpus, lists.gpu_n = 2;
    std::string seen;
    for (int i = 0; i < 3; i++) {
        option_change(&s, &lists, OPT_GPU, +1);
        seen += std::string(s.gpu[0] ? s.gpu : "Auto") + ";";
    }
    EXPECT_EQ(seen, "Alpha;Beta;Auto;");

    // A stored name that is not listed shows "(not found)"; stepping forward from it goes to Auto
    // first, and stepping back goes to the last listed name.
    SDL_strlcpy(s.gpu, "Gamma", sizeof s.gpu);
    EXPECT_EQ(row_text(s, OPT_GPU), "Gamma (not found)");
    seen.clear();
    for (int i = 0; i < 4; i++) {
        option_change(&s, &lists, OPT_GPU, +1);
        seen += std::string(s.gpu[0] ? s.gpu : "Auto") + ";";
    }
    EXPECT_EQ(seen, "Auto;Alpha;Beta;Auto;");
    SDL_strlcpy(s.gpu, "Gamma", sizeof s.gpu);
    option_change(&s, &lists, OPT_GPU, -1);
    EXPECT_STREQ(s.gpu, "Beta");
    // A listed name in other letter case counts as listed.
    SDL_strlcpy(s.gpu, "ALPHA", sizeof s.gpu);
    EXPECT_EQ(row_text(s, OPT_GPU), "ALPHA");
    option_change(&s, &lists, OPT_GPU, +1);
    EXPECT_STREQ(s.gpu, "Beta");
}

// With no display list any step lands on Auto, the empty name, and stays there.
TEST_F(Options, DisplayWithoutAnyListStepsToAutoAndStays)
{
    SDL_strlcpy(s.display, "Screen 2", sizeof s.display);
    EXPECT_EQ(row_text(s, OPT_DISPLAY), "Screen 2 (not connected)");
    for (int d : {+1, -1}) {
        settings t = s;
        option_change(&t, &lists, OPT_DISPLAY, d);
        EXPECT_STREQ(t.display, "");
        option_change(&t, &lists, OPT_DISPLAY, d);
        EXPECT_STREQ(t.display, "");
    }
    const char *const shown[] = {"Screen 1", "Screen 2"};
    lists.display_names = shown, lists.display_n = 2;
    EXPECT_EQ(row_text(s, OPT_DISPLAY), "Screen 2");
    // The pointer is still set, but a count of 0 makes the name unlisted again.
    lists.display_names = shown, lists.display_n = 0; // a count of 0 is no list
    EXPECT_EQ(row_text(s, OPT_DISPLAY), "Screen 2 (not connected)");
}

TEST_F(Options, NotesNameAMissingOrPresentDevice)
{
    char buf[OPTION_NOTE];
    // Auto, and options with no device, give no note at all.
    EXPECT_EQ(option_note(&s, &lists, OPT_GPU, buf, sizeof buf), nullptr);
    EXPECT_EQ(option_note(&s, &lists, OPT_DISPLAY, buf, sizeof buf), nullptr);
    EXPECT_EQ(option_note(&s, &lists, OPT_VOLUME, buf, sizeof buf), nullptr);
    SDL_strlcpy(s.gpu, "Beta", sizeof s.gpu);
    SDL_strlcpy(s.display, "Screen 2", sizeof s.display);
    EXPECT_STREQ(option_note(&s, &lists, OPT_GPU, buf, sizeof buf), "Beta: not found.");
    EXPECT_STREQ(option_note(&s, &lists, OPT_DISPLAY, buf, sizeof buf), "Screen 2: not connected.");
    const char *const gpus[] = {"beta"};
    const char *const shown[] = {"Screen 2"};
    lists.gpu_names = gpus, lists.gpu_n = 1;
    lists.display_names = shown, lists.display_n = 1;
    // Matching ignores letter case, and the note keeps the stored spelling: "Beta" against a
    // listed "beta" gives "Beta.".
    EXPECT_STREQ(option_note(&s, &lists, OPT_GPU, buf, sizeof buf), "Beta.");
    EXPECT_STREQ(option_note(&s, &lists, OPT_DISPLAY, buf, sizeof buf), "Screen 2.");
    // A name as long as the field still gives a bounded note.
    SDL_memset(s.gpu, 'g', sizeof s.gpu - 1);
    s.gpu[sizeof s.gpu - 1] = 0;
    char small[16];
    EXPECT_EQ(SDL_strlen(option_note(&s, &lists, OPT_GPU, small, sizeof small)), sizeof small - 1);
}

// ---------------------------------------------------------------- bindings

TEST_F(Options, BindingRowsCaptureClearAndTakeTheirDefaults)
{
    // Row indexes in the binding tables, as the default texts show: row 5 defaults to K on Keys1
    // and to "y, a" on the gamepad.
    const int PUNCH = 5, UP = 0, COIN = 12;
    EXPECT_EQ(binding_text(s.key1[PUNCH]), "K");
    // A capture replaces the whole binding with the one name given.
    options_capture(&s, TAB_KEYS1, PUNCH, "W");
    EXPECT_EQ(binding_text(s.key1[PUNCH]), "W");
    options_capture(&s, TAB_GAMEPAD, PUNCH, "lefttrigger"); // "y, a" before
    EXPECT_EQ(binding_text(s.pad[PUNCH]), "lefttrigger");
    options_capture(&s, TAB_KEYS2, COIN, "Keypad 5");
    EXPECT_EQ(binding_text(s.key2[COIN]), "Keypad 5");

    options_clear(&s, TAB_KEYS1, UP);
    EXPECT_EQ(binding_text(s.key1[UP]), "-");
    options_default(&s, TAB_KEYS1, UP);
    EXPECT_EQ(binding_text(s.key1[UP]), "Up, W");
    // Coin on Keys2 has no default key, so taking the default leaves it showing "-".
    options_default(&s, TAB_KEYS2, COIN);
    EXPECT_EQ(binding_text(s.key2[COIN]), "-");
    options_default(&s, TAB_GAMEPAD, PUNCH);
    EXPECT_EQ(binding_text(s.pad[PUNCH]), "y, a");

    // Rows and tabs outside the lists change nothing.
    settings before = s;
    options_capture(&s, TAB_PICTURE, 0, "W");
    // Row 15 is one past the 15 rows, row -1 is before them, and an empty name is refused.
    options_clear(&s, TAB_KEYS1, 15);
    options_default(&s, TAB_KEYS1, -1);
    options_capture(&s, TAB_KEYS1, 0, "");
    EXPECT_EQ(0, SDL_memcmp(&before, &s, sizeof s));
}

// ---------------------------------------------------------------- the file

struct OptionsFiles : Options {
    std::string game;
    // Filled with "x" so each test can see whether options_open emptied it or wrote why the file
    // could not be read.
    char unread[256] = "x";
    void SetUp() override
    {
        Options::SetUp();
        game = test_temp_dir("options");
        ASSERT_FALSE(game.empty());
    }
    // Nothing is removed afterwards: the temporary folder belongs to the test run.
    void TearDown() override
    {
        // Leave the folder: testing::TempDir is the test run's own.
    }
    // The settings file lives under user/ in the install folder given to open and save.
    std::string file() const { return game + "/user/settings.txt"; }
    // Compares the whole struct, byte for byte, with settings_defaults_here.
    static bool are_defaults(const settings &t)
    {
        settings d;
        settings_defaults_here(&d);
        return SDL_memcmp(&t, &d, sizeof t) == 0;
    }
};

TEST_F(OptionsFiles, NoFileOpensOnTheDefaultsAndSavingWritesTheWholeDefaultFile)
{
    char path[PATH_NAME_LEN];
    settings t;
    // No file is not an error: the call returns 0, gives the path it would use, and leaves unread
    // empty.
    ASSERT_EQ(options_open(&t, path, sizeof path, game.c_str(), unread, sizeof unread), 0);
    EXPECT_EQ(std::string(path), file());
    EXPECT_STREQ(unread, "");
    EXPECT_TRUE(are_defaults(t));
    // Filled with "x" so the test sees the save empty it on success.
    char err[256] = "x";
    ASSERT_EQ(options_save(&t, path, game.c_str(), err, sizeof err), 0) << err;
    EXPECT_STREQ(err, "");
    EXPECT_EQ(read_file(file()), golden());
}

TEST_F(OptionsFiles, SavingMakesTheInstallFolderWhenMissing)
{
    // Neither this folder nor its user/ exists yet; the save must make both.
    std::string deeper = game + "/not yet";
    char path[PATH_NAME_LEN];
    settings t;
    ASSERT_EQ(options_open(&t, path, sizeof path, deeper.c_str(), unread, sizeof unread), 0);
    char err[256];
    ASSERT_EQ(options_save(&t, path, deeper.c_str(), err, sizeof err), 0) << err;
    EXPECT_EQ(read_file(deeper + "/user/settings.txt"), golden());
}

TEST_F(OptionsFiles, JunkFileOpensWithWhatItCouldReadAndSavesAWholeFile)
{
    ASSERT_TRUE(SDL_CreateDirectory((game + "/user").c_str()));
    // Lines without '=', an unknown key, a key with a NUL inside, only signs, a million-digit
    // window, bare NULs and bytes that are not UTF-8, with three good values among them.
    std::string junk = "garbage without equals\n"
                       "colour = purple\n"
                       "volume = 40\n";
    // The length 25 keeps the NUL and the text after it; the reader still takes "arcade" for
    // coins.
    junk += std::string("coins = arcade\0 = hidden\n", 25);
    junk += "=== only signs\n";
    junk += "window = " + std::string(1 << 20, '7') + "\n";
    junk += std::string("\0\0\0\n", 4);
    junk += "key1.punch = Q\n";
    junk += "\xff\xfe\x80 = \xc3\n";
    ASSERT_TRUE(test_write_file(file(), junk));

    char path[PATH_NAME_LEN];
    settings t;
    ASSERT_EQ(options_open(&t, path, sizeof path, game.c_str(), unread, sizeof unread), 0);
    // Junk lines are skipped, not reported: unread stays empty for a file that could be opened.
    EXPECT_STREQ(unread, "");
    EXPECT_EQ(t.volume, 40);
    EXPECT_EQ(t.coins, 1);
    // The oversized window value is not taken, and the window stays at Auto.
    EXPECT_EQ(t.window, 0);
    EXPECT_EQ(binding_text(t.key1[5]), "Q");

    char err[256];
    ASSERT_EQ(options_save(&t, path, game.c_str(), err, sizeof err), 0) << err;
    std::string want = golden();
    // Each swap first asserts that its pattern is in the golden text, so a changed fixture fails
    // here and not as a puzzling whole-file difference.
    auto swap = [&](const std::string &from, const std::string &to) {
        size_t at = want.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        want.replace(at, from.size(), to);
    };
    swap("coins = free play ", "coins = arcade ");
    swap("volume = 100 ", "volume = 40 ");
    swap("key1.punch = K\n", "key1.punch = Q\n");
    EXPECT_EQ(read_file(file()), want);
}

TEST_F(OptionsFiles, AFailedWriteLeavesTheOldFileByteForByteAndSaysWhy)
{
    ASSERT_TRUE(SDL_CreateDirectory((game + "/user").c_str()));
    const std::string old = "volume = 30\n# the user's own words\n";
    ASSERT_TRUE(test_write_file(file(), old));
    // A folder where the temporary file would go: the write cannot happen,
    // even for a user whom permissions do not stop.
    ASSERT_TRUE(SDL_CreateDirectory((file() + ".tmp").c_str()));
    char path[PATH_NAME_LEN];
    settings t;
    ASSERT_EQ(options_open(&t, path, sizeof path, game.c_str(), unread, sizeof unread), 0);
    t.volume = 90;
    char err[256] = "";
    // The save fails with -1 and a reason, and the old file, with its own comment line, is byte
    // for byte the same.
    EXPECT_EQ(options_save(&t, path, game.c_str(), err, sizeof err), -1);
    EXPECT_STRNE(err, "");
    EXPECT_EQ(read_file(file()), old);

    // An install folder that is a file cannot hold user/.
    std::string not_dir = game + "/plain";
    ASSERT_TRUE(test_write_file(not_dir, "x"));
    char path2[PATH_NAME_LEN];
    // Opening still succeeds on the defaults; only the save, which needs user/ inside a plain
    // file, fails.
    ASSERT_EQ(options_open(&t, path2, sizeof path2, not_dir.c_str(), unread, sizeof unread), 0);
    EXPECT_EQ(options_save(&t, path2, not_dir.c_str(), err, sizeof err), -1);
    EXPECT_STRNE(err, "");
    EXPECT_EQ(read_file(not_dir), "x");
}

// A settings file that is there but cannot be read opens on the defaults and
// says why, so that the page can keep from writing over it. (A folder in its
// place cannot be read even by a user whom permissions do not stop.)
TEST_F(OptionsFiles, AFileThatCannotBeReadOpensOnTheDefaultsAndSaysWhy)
{
    ASSERT_TRUE(SDL_CreateDirectory((game + "/user").c_str()));
    ASSERT_TRUE(SDL_CreateDirectory(file().c_str()));
    char path[PATH_NAME_LEN];
    settings t;
    // An unreadable file still opens with 0 and its path, but unread says why, so the page can
    // keep from saving over it.
    ASSERT_EQ(options_open(&t, path, sizeof path, game.c_str(), unread, sizeof unread), 0);
    EXPECT_EQ(std::string(path), file());
    EXPECT_STRNE(unread, "");
    EXPECT_TRUE(are_defaults(t));
}

TEST_F(OptionsFiles, NoInstallFolderOrATooLongOneOpensOnDefaultsAndNeverWrites)
{
    char path[PATH_NAME_LEN] = "x";
    settings t;
    // An empty install folder gives -1 and an empty path, and the save that follows refuses as
    // well.
    EXPECT_EQ(options_open(&t, path, sizeof path, "", unread, sizeof unread), -1);
    EXPECT_STREQ(path, "");
    char err[256];
    EXPECT_EQ(options_save(&t, path, "", err, sizeof err), -1);
    // A folder name of 1090 characters is refused the same way, and the settings stay on the
    // defaults.
    std::string longest(1090, 'a');
    EXPECT_EQ(options_open(&t, path, sizeof path, longest.c_str(), unread, sizeof unread), -1);
    EXPECT_STREQ(path, "");
    EXPECT_TRUE(are_defaults(t));
}

} // namespace
