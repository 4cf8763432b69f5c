// The folder chooser: names in a person's order, the folder above a path,
// listing a small tree with hidden folders, files and links (one that loops,
// one that leads nowhere), moving and paging, where it opens, leaving with
// nothing, taking a folder for the set and for the install folder; and the
// whole of it driven by one of SDL's virtual pads, keys and the mouse.
#include "launcher/shell/actions.h"
#include "launcher/flows/chooser.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/pages/chooser_page.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input.h"
#include "launcher/pages/repeat.h"
#include "launcher/base/paths.h"
#include "launcher/shell/shell.h"
#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "ui/text.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launcher_state.h"
#include "pushed_input.h"
#include "test_log.h"
#include "ui_canvas.h"

namespace {

void mkdirs(const std::string &path) { ASSERT_TRUE(SDL_CreateDirectory(path.c_str())) << path; }

void make_set(const std::string &dir)
{
    put_file(dir + "/corvaset.zip", "z");
    put_file(dir + "/corvaset/corvadisc.chd", "c");
}

// Where the chosen folders are kept, beside the launcher.
void set_files()
{
    SDL_snprintf(paths.set_file, sizeof paths.set_file, "%slauncher-set.txt", paths.base);
    SDL_snprintf(paths.game_file, sizeof paths.game_file, "%slauncher-game.txt", paths.base);
}

std::vector<std::string> listed()
{
    std::vector<std::string> v;
    for (int i = 0; i < chooser.count; i++) v.push_back(chooser_name(i));
    return v;
}

TEST(ChooserOrder, NamesSortAsAPersonSortsThem)
{
    // Each pair in the order a person expects.
    const char *pairs[][2] = {
        {"disc 9", "disc 10"}, {"alpha", "Beta"}, {"Beta", "gamma"}, {"file2", "file10"}, {"x01", "x2"},
        {"7", "08x"},          {"2", "a"},        {"abc", "abcd"},   {"roms", "ROMS 1"}, {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89 2"},
        {"v1.9", "v1.10"},     {"Set 2 (old)", "set 12"},
    };
    for (auto &p : pairs) {
        EXPECT_LT(natural_cmp(p[0], p[1]), 0) << p[0] << " before " << p[1];
        EXPECT_GT(natural_cmp(p[1], p[0]), 0) << p[1] << " after " << p[0];
    }
    // Equal to a person, yet in a steady order; equal only to itself.
    EXPECT_NE(natural_cmp("Roms", "roms"), 0);
    EXPECT_EQ(natural_cmp("Roms", "roms"), -natural_cmp("roms", "Roms"));
    EXPECT_EQ(natural_cmp("disc 007", "disc 007"), 0);
}

// Letters as Unicode folds them one by one, and names no system should give
// (bytes that are not UTF-8) in their place.
TEST(ChooserOrder, LettersOfEveryKindAndBytesThatAreNoLetters)
{
    const char *pairs[][2] = {
        {"Massen", "Max"}, {"Max", "Ma\u00DFe"}, {"Ma\u00DFe", "Music"}, // ß is a letter of its own, after z
        {"\u1E9Ea", "\u00DFb"}, {"\u00DFa", "\u1E9Eb"},                 // capital ß is ß
        {"Ia", "ib"},           {"ib", "\u0131a"},                      // I is i; dotless ı is another letter
        {"\u0130a", "\u0131b"}, {"\u0130b", "\u0131a"},                 // İ keeps its dot (no one-letter fold)
        {"\u03A3a", "\u03C2b"}, {"\u03C2a", "\u03C3b"}, {"\u03C3a", "\u03A3b"}, // Σ, final ς and σ: one letter
        {"e\u0301", "f"},       {"f", "\u00E9"},                        // a combining mark is a letter of its own
        {"zz", "\377a"},     {"\xFE", "\xFF"},                       // a byte that is no letter: after them, by value
        {"\u00E9", "\xC3"},     {"Ma\u00DFe", "Ma\337e"},            // a letter cut short; Latin-1 bytes
        {"\303\2511", "\303\25101a"},
    };
    for (auto &p : pairs) {
        EXPECT_LT(natural_cmp(p[0], p[1]), 0) << p[0] << " before " << p[1];
        EXPECT_GT(natural_cmp(p[1], p[0]), 0) << p[1] << " after " << p[0];
    }
    // Equal to a person, in a steady order all the same.
    for (auto &p : {std::make_pair("\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"),
                    std::make_pair("\u1E9E", "\u00DF"), std::make_pair("x01", "x1")}) {
        EXPECT_NE(natural_cmp(p.first, p.second), 0);
        EXPECT_EQ(natural_cmp(p.first, p.second), -natural_cmp(p.second, p.first));
    }
}

// An order for any names: no two names each before the other, no three in
// a ring (what the sort leans on). The fuzz target natural_order tries far
// more names than these.
TEST(ChooserOrder, AnOrderForEveryThreeNames)
{
    const char *names[] = {"Massen", "Max", "Ma\u00DFe", "Ma\u1E9Ee", "masse", "MASSE", "Music", "Public",
                           "Videos", "\u0130", "\u0131", "i", "I", "\u03A3", "\u03C3", "\u03C2", "e\u0301",
                           "\u00E9", "\xC3", "\xFF", "\xC3\xA9\xFF", "a1", "a01", "a001b", "a1b", "a10",
                           "9", "09", "", "Ma\337e", "\xE2\x82", "\xF0\x9F\x98\x80", "-", "_"};
    int n = (int)SDL_arraysize(names);
    auto sign = [](int v) { return v < 0 ? -1 : v > 0; };
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            int ab = sign(natural_cmp(names[i], names[j])), ba = sign(natural_cmp(names[j], names[i]));
            EXPECT_EQ(ab, -ba) << names[i] << " | " << names[j];
            EXPECT_EQ(ab == 0, SDL_strcmp(names[i], names[j]) == 0) << names[i] << " | " << names[j];
            for (int k = 0; k < n; k++)
                if (ab < 0 && natural_cmp(names[j], names[k]) < 0) {
                    EXPECT_LT(natural_cmp(names[i], names[k]), 0) << names[i] << " | " << names[j] << " | " << names[k];
                }
        }
}

// However a comparison answers, the sort stays inside its list: the items
// come out as the same items, and nothing beside them is touched. A
// comparison that says "before" of every pair, or "after", or tosses a coin.
TEST(ChooserOrder, TheSortStaysInsideItsListWhateverTheComparisonSays)
{
    static Uint64 state = 7;
    int (*const answers[])(int, int) = {
        [](int, int) { return -1; },
        [](int, int) { return 1; },
        [](int, int) { return (int)(SDL_rand_bits_r(&state) % 3) - 1; },
    };
    for (auto cmp : answers)
        for (int n : {0, 1, 2, 3, 17, 1000, 4097}) {
            std::vector<int> items(n + 64), scratch(n + 64);
            for (int i = 0; i < n + 64; i++) items[i] = scratch[i] = i < 32 || i >= n + 32 ? -77 : i - 32;
            chooser_sort(items.data() + 32, n, scratch.data() + 32, cmp);
            for (int i = 0; i < 32; i++) {
                ASSERT_EQ(items[i], -77) << "before the list";
                ASSERT_EQ(items[n + 32 + i], -77) << "after the list";
                ASSERT_EQ(scratch[i], -77);
                ASSERT_EQ(scratch[n + 32 + i], -77);
            }
            std::vector<int> got(items.begin() + 32, items.end() - 32);
            std::sort(got.begin(), got.end());
            for (int i = 0; i < n; i++) ASSERT_EQ(got[i], i) << n;
        }
}

TEST(ChooserOrder, TheFolderAbove)
{
    struct row { const char *path, *up; } rows[] = {
        {"/home/deck", "/home"}, {"/home", "/"}, {"/", nullptr}, {"/home/deck/", "/home"},
        {"C:\\Games\\set", "C:\\Games"}, {"C:\\Games", "C:\\"}, {"C:\\", nullptr}, {"Z:/home", "Z:/"},
        {"name", nullptr},
    };
    for (auto &r : rows) {
        char out[PATH_MAX_LEN] = "unchanged";
        bool has = chooser_parent(r.path, out, sizeof out);
        EXPECT_EQ(has, r.up != nullptr) << r.path;
        if (r.up) {
            EXPECT_STREQ(out, r.up) << r.path;
        }
    }
}

struct Chooser : testing::Test {
    std::string dir;
    void SetUp() override
    {
        dir = fresh_launcher("corva-chooser", "/nonexistent/pythonw.exe");
        set_files();
        shell.page = PAGE_FILES;
        shell.focus = ACT_CHOOSE_SET;
    }
    void TearDown() override
    {
        std::string cmd = "chmod -R u+rwx '" + dir + "' 2>/dev/null";
        (void)!system(cmd.c_str());
        remove_tree(dir);
    }
    std::string norm(const std::string &p)
    {
        char out[PATH_MAX_LEN];
        plat_normalise_path(p.c_str(), out, sizeof out);
        return out;
    }
};

TEST_F(Chooser, ListsFoldersOnlyInOrderWithoutHiddenOnes)
{
    std::string t = dir + "/tree";
    for (const char *d : {"disc 10", "Disc 9", "alpha", ".cache", ".cache/inner", ".cache/.deeper", "alpha/in"})
        mkdirs(t + "/" + d);
    put_file(t + "/notes.txt", "a file is no folder");
    ASSERT_EQ(symlink("alpha", (t + "/linked").c_str()), 0);      // leads to a folder: one
    ASSERT_EQ(symlink("nowhere", (t + "/broken").c_str()), 0);    // leads nowhere: left out
    ASSERT_EQ(symlink(".", (t + "/loop").c_str()), 0);            // loops: a folder like any other
    ASSERT_EQ(symlink("notes.txt", (t + "/to-file").c_str()), 0); // a file by another name
    ASSERT_TRUE(chooser_list(t.c_str()));
    EXPECT_EQ(listed(), (std::vector<std::string>{"alpha", "Disc 9", "disc 10", "linked", "loop"}));
    // Inside a hidden folder, its hidden folders show.
    ASSERT_TRUE(chooser_list((t + "/.cache").c_str()));
    EXPECT_EQ(listed(), (std::vector<std::string>{".deeper", "inner"}));

    // A link that loops opens again and again, until the system no longer
    // follows so many links (the links are no longer listed) or the path
    // would be too long (said on screen); nothing breaks.
    ASSERT_TRUE(chooser_list(t.c_str()));
    auto loop_at = [] {
        for (int i = 0; i < chooser.count; i++)
            if (SDL_strcmp(chooser_name(i), "loop") == 0) return i;
        return -1;
    };
    int opened = 0;
    for (; opened < 2000 && !chooser.note[0] && loop_at() >= 0; opened++) {
        chooser.sel = loop_at();
        chooser_enter();
    }
    EXPECT_GT(opened, 10);
    EXPECT_LT(opened, 2000);
    EXPECT_LT(SDL_strlen(chooser.dir), (size_t)PATH_MAX_LEN);
    EXPECT_FALSE(chooser.unreadable) << chooser.reason;
}

TEST_F(Chooser, AFolderThatCannotBeListedOrIsGone)
{
    std::string t = dir + "/card";
    mkdirs(t + "/sub");
    ASSERT_FALSE(chooser_list((dir + "/no such folder").c_str()));
    EXPECT_TRUE(chooser.unreadable);
    EXPECT_TRUE(chooser.reason[0]);
    EXPECT_EQ(chooser.count, 0);
    EXPECT_TRUE(logged("folder chooser: " + dir + "/no such folder cannot be read (" + chooser.reason + ")"));

    // Listed, then its card is taken out: seen at the next look, at most a second later.
    chooser.open = true;
    ASSERT_TRUE(chooser_list(t.c_str()));
    Uint64 listed_at = SDL_GetTicks();
    remove_tree(t);
    chooser_look_due(listed_at);
    EXPECT_FALSE(chooser_gone()) << "no frame asks the disk";
    chooser_look_due(listed_at + 1000);
    EXPECT_TRUE(chooser_gone());
    chooser_enter(); // the folder in the list is gone too
    EXPECT_TRUE(chooser.unreadable);
    chooser_up();
    EXPECT_TRUE(chooser.unreadable);
    chooser_up();
    EXPECT_FALSE(chooser.unreadable) << "up to where the card was: listed again";
}

// Names that once made the order no order, and the sort walk out of the
// list: listed whole, in order, from a folder in either order of creation.
TEST_F(Chooser, NamesThatOnceBrokeTheSort)
{
    const char *names[] = {"Massen", "Max", "Ma\u00DFe", "Music", "Public", "Videos"};
    std::vector<std::string> want = {"Massen", "Max", "Ma\u00DFe", "Music", "Public", "Videos"};
    for (bool backwards : {false, true}) {
        std::string t = dir + (backwards ? "/home-b" : "/home-a");
        for (int i = 0; i < 6; i++) mkdirs(t + "/" + names[backwards ? 5 - i : i]);
        ASSERT_TRUE(chooser_list(t.c_str()));
        EXPECT_EQ(listed(), want);
        EXPECT_EQ(chooser.not_listed, 0);
    }
}

// More folders than the list holds: the first ones by the order, whatever
// order the system lists them in; and when their names fill the names' room
// first, the first ones that fit.
TEST_F(Chooser, MoreFoldersThanTheListHoldsKeepsTheFirstByTheOrder)
{
    // In memory where the system has a folder for it: 25 000 folders on a
    // disk take a minute to remove.
    std::string shm = "/dev/shm/corva-many-XXXXXX";
    std::string top = SDL_GetPathInfo("/dev/shm", nullptr) && mkdtemp(&shm[0]) ? shm : dir + "/top";
    struct gone {
        std::string path;
        ~gone() { remove_tree(path); }
    } cleanup{top};
    std::string t = top + "/many";
    mkdirs(t);
    for (int i = 0; i < 20000; i++) ASSERT_EQ(mkdir((t + "/Folder " + std::to_string(i)).c_str(), 0755), 0);
    ASSERT_TRUE(chooser_list(t.c_str()));
    ASSERT_EQ(chooser.count, CHOOSER_MAX);
    EXPECT_EQ(chooser.not_listed, 20000 - CHOOSER_MAX);
    for (int i = 0; i < chooser.count; i++) ASSERT_EQ(chooser_name(i), "Folder " + std::to_string(i)) << i;
    EXPECT_TRUE(logged("folder chooser: " + t + " has 8000 more folders than are listed"));

    // Names of 200 bytes: about 3900 fit in the names' room.
    std::string l = top + "/long";
    mkdirs(l);
    std::string pad(190, 'x');
    auto name = [&](int i) {
        char num[8];
        SDL_snprintf(num, sizeof num, "%05d", i);
        return pad + num;
    };
    for (int i = 0; i < 5000; i++) ASSERT_EQ(mkdir((l + "/" + name((i * 7919) % 5000)).c_str(), 0755), 0);
    ASSERT_TRUE(chooser_list(l.c_str()));
    int fit = (int)(CHOOSER_POOL / (pad.size() + 6));
    EXPECT_EQ(chooser.count, fit);
    EXPECT_EQ(chooser.count + chooser.not_listed, 5000);
    for (int i = 0; i < chooser.count; i++) ASSERT_EQ(chooser_name(i), name(i)) << i;
}

// A folder gone while shown is not taken: the chooser says so and stays,
// and nothing is saved.
TEST_F(Chooser, AFolderGoneWhileShownIsNotTaken)
{
    for (int purpose : {CHOOSER_SET, CHOOSER_INSTALL}) {
        std::string card = dir + "/media/Card";
        mkdirs(card + "/sub");
        chooser_open_at(purpose, card.c_str());
        std::string game = paths.game;
        remove_tree(dir + "/media");
        log_ring_clear();
        chooser_take();
        EXPECT_TRUE(chooser.open);
        EXPECT_TRUE(chooser.note[0]);
        EXPECT_EQ(ring(), std::vector<std::string>{"folder chooser: " + norm(card) + " is not there any more: "
                                                   "nothing chosen"});
        EXPECT_EQ(read_file(paths.set_file), "<none>");
        EXPECT_EQ(read_file(paths.game_file), "<none>");
        EXPECT_EQ(std::string(paths.game), game);
        chooser_cancel();
    }
}

TEST_F(Chooser, MovingWrapsOneStepPagesStopAtTheEnds)
{
    for (int i = 1; i <= 25; i++) mkdirs(dir + "/t/f" + std::to_string(i));
    ASSERT_TRUE(chooser_list((dir + "/t").c_str()));
    chooser.zone = CHOOSER_LIST;
    chooser_move(-1, true);
    EXPECT_EQ(chooser.sel, 24) << "up from the first goes round to the last";
    EXPECT_STREQ(chooser_name(chooser.sel), "f25");
    chooser_keep_in_view(CHOOSER_ROWS);
    EXPECT_EQ(chooser.top, 15);
    chooser_move(+1, true);
    EXPECT_EQ(chooser.sel, 0);
    chooser_keep_in_view(CHOOSER_ROWS);
    EXPECT_EQ(chooser.top, 0);
    chooser_move(-1, false);
    EXPECT_EQ(chooser.sel, 0) << "a held button stops at the end";
    chooser.sel = 20;
    chooser_move(+CHOOSER_ROWS, true);
    EXPECT_EQ(chooser.sel, 24) << "a page stops at the end";
}

TEST_F(Chooser, OpensWhereTheDialogWouldStart)
{
    mkdirs(dir + "/sets/wrong");
    SDL_strlcpy(paths.set_path, (dir + "/sets/wrong").c_str(), sizeof paths.set_path);
    chooser_open(CHOOSER_SET);
    EXPECT_TRUE(chooser.open);
    EXPECT_EQ(std::string(chooser.dir), norm(dir + "/sets/wrong"));
    EXPECT_TRUE(logged("folder chooser: opened for the set in " + norm(dir + "/sets/wrong")));

    SDL_strlcpy(paths.game, (dir + "/sets/not/made/yet").c_str(), sizeof paths.game);
    chooser_open(CHOOSER_INSTALL);
    EXPECT_EQ(std::string(chooser.dir), norm(dir + "/sets"));
    EXPECT_TRUE(logged("folder chooser: opened for the install folder in " + norm(dir + "/sets")));

    paths.set_path[0] = 0;
    chooser_open(CHOOSER_SET);
    EXPECT_EQ(std::string(chooser.dir), norm(SDL_GetUserFolder(SDL_FOLDER_HOME))) << "nothing chosen: home";
    ASSERT_GT(chooser.nplaces, 0);
    EXPECT_STREQ(chooser.places[0].label, "Home");
    bool root = false;
    for (int i = 0; i < chooser.nplaces; i++) root = root || SDL_strcmp(chooser.places[i].path, "/") == 0;
    EXPECT_TRUE(root);
}

TEST_F(Chooser, RemovableVolumesArePlaces)
{
    // A card mounted straight below the media root, and a user's folder of
    // volumes (the user has a home folder); a file there is no volume.
    mkdirs(dir + "/home/deck");
    mkdirs(dir + "/media/mmcblk0p1");
    mkdirs(dir + "/media/deck/SD card");
    mkdirs(dir + "/media/deck/USB stick");
    put_file(dir + "/media/readme.txt", "x");
    chooser_places_in((dir + "/home").c_str(), (dir + "/media").c_str());
    std::vector<std::string> volumes;
    for (int i = 0; i < chooser.nplaces; i++)
        if (SDL_strncmp(chooser.places[i].path, (dir + "/media").c_str(), dir.size() + 6) == 0)
            volumes.push_back(std::string(chooser.places[i].label) + " " + chooser.places[i].path);
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<std::string>{"SD card " + dir + "/media/deck/SD card",
                                                 "USB stick " + dir + "/media/deck/USB stick",
                                                 "mmcblk0p1 " + dir + "/media/mmcblk0p1"}));
    // No media root (a Windows machine): the other places all the same.
    chooser_places_in((dir + "/home").c_str(), (dir + "/no media").c_str());
    EXPECT_STREQ(chooser.places[0].label, "Home");
}

TEST_F(Chooser, TakingTheSetIsTheDialogsAnswer)
{
    std::string t = dir + "/shelf";
    mkdirs(t + "/empty");
    make_set(t + "/Corvane arcade");
    chooser_open_at(CHOOSER_SET, t.c_str());
    ASSERT_EQ(listed(), (std::vector<std::string>{"Corvane arcade", "empty"}));
    EXPECT_EQ(chooser_mark(0), MARK_SET);
    EXPECT_EQ(chooser_mark(1), MARK_NONE);
    bool holds = true;
    EXPECT_STREQ(chooser_set_line(chooser.dir, &holds), "This folder has no corvaset set: corvaset.zip is not in it");
    EXPECT_FALSE(holds);
    chooser_enter();
    EXPECT_STREQ(chooser_set_line(chooser.dir, &holds), "This folder holds the set");
    EXPECT_TRUE(holds);
    chooser_take();
    outcome_apply();
    std::string want = norm(t + "/Corvane arcade");
    EXPECT_FALSE(chooser.open);
    EXPECT_EQ(std::string(paths.set_path), want);
    EXPECT_EQ(read_file(paths.set_file), want);
    EXPECT_EQ(shell.focus, ACT_CONTINUE);
    EXPECT_EQ(ring(), (std::vector<std::string>{"folder chooser: opened for the set in " + norm(t),
                                                "folder chooser: " + want + " chosen", "set: " + want}));
    // The last folder chosen is a place the next time.
    chooser_open_at(CHOOSER_SET, t.c_str());
    EXPECT_STREQ(chooser.places[chooser.nplaces - 1].label, "Last chosen");
    EXPECT_EQ(std::string(chooser.places[chooser.nplaces - 1].path), want);

    // A folder without the set is taken all the same (the page says so).
    chooser_list(t.c_str());
    chooser.sel = 1;
    chooser_enter();
    chooser_take();
    outcome_apply();
    EXPECT_EQ(shell.focus, ACT_CHOOSE_SET);
    EXPECT_EQ(read_file(paths.set_file), norm(t + "/empty"));
}

TEST_F(Chooser, TakingTheInstallFolderChoosesIt)
{
    std::string t = dir + "/drive";
    put_file(t + "/Games/someone else's.txt", "x");
    chooser_open_at(CHOOSER_INSTALL, t.c_str());
    chooser_enter();
    chooser_take();
    std::string want = norm(t + "/Games") + "/Corvane";
    EXPECT_EQ(std::string(paths.game), want);
    EXPECT_EQ(read_file(paths.game_file), want);
    EXPECT_TRUE(logged("install folder: " + want + " (chosen)"));
    EXPECT_FALSE(SDL_GetPathInfo(want.c_str(), nullptr)) << "browsing made nothing";
}

TEST_F(Chooser, BackGoesUpThenLeavesWithNothing)
{
    std::string t = dir + "/start";
    mkdirs(t + "/a");
    mkdirs(t + "/b/deeper");
    SDL_strlcpy(paths.set_path, t.c_str(), sizeof paths.set_path);
    chooser_open(CHOOSER_SET);
    chooser.sel = 1;
    chooser_enter();
    EXPECT_EQ(listed(), std::vector<std::string>{"deeper"});
    chooser_back();
    EXPECT_TRUE(chooser.open);
    EXPECT_EQ(std::string(chooser.dir), norm(t));
    EXPECT_EQ(chooser.sel, 1) << "the folder come back from has the focus";
    chooser_back();
    EXPECT_FALSE(chooser.open);
    EXPECT_TRUE(logged("folder chooser: closed, nothing chosen"));
    EXPECT_EQ(read_file(paths.set_file), "<none>");
    EXPECT_EQ(shell.focus, ACT_CHOOSE_SET);
}

// Driven as a player drives it.
struct ChooserInput : PushedInput {
    std::string dir;
    canvas *cv = nullptr;
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(start_input());
        cv = new canvas(960, 600);
        dir = fresh_launcher("corva-chooser-in", "/nonexistent/pythonw.exe");
        set_files();
        shell.page = PAGE_FILES;
        shell.focus = ACT_CHOOSE_SET;
        ui_fit(960, 600, 960, 600);
        // Not found by the search: a folder of the player's own.
        mkdirs(dir + "/mine/aaa");
        make_set(dir + "/mine/my set");
        mkdirs(dir + "/mine/zzz");
        SDL_strlcpy(paths.set_path, (dir + "/mine").c_str(), sizeof paths.set_path);
    }
    void TearDown() override
    {
        delete cv;
        stop_input();
        remove_tree(dir);
    }
    // A frame of the chooser, whose hit boxes the mouse meets.
    void drawn()
    {
        cv->clear();
        frame.nhits = 0;
        draw_chooser();
    }
};

TEST_F(ChooserInput, APadAloneChoosesTheSet)
{
    ASSERT_NO_FATAL_FAILURE(attach_pad(0x045E, 0x0B12)); // an Xbox pad
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    e.gbutton.which = pad_id;
    e.gbutton.button = SDL_GAMEPAD_BUTTON_SOUTH;
    pads.dev = 0;
    EXPECT_FALSE(chooser_wanted()) << "keys and mouse: the system's dialog";
    ui_note_event(&e);
    EXPECT_TRUE(chooser_wanted()) << "the last device is a pad";
    pads.dev = 0;
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "SteamTenfoot", "1", true);
    EXPECT_TRUE(chooser_wanted()) << "Steam's Big Picture, keys or not";
    SDL_UnsetEnvironmentVariable(SDL_GetEnvironment(), "SteamTenfoot");
    EXPECT_FALSE(chooser_wanted());
    ui_note_event(&e); // the pad again (this fixture routes without noting)

    pad_press(SDL_GAMEPAD_BUTTON_SOUTH); // Choose folder…
    ASSERT_TRUE(chooser.open);
    EXPECT_EQ(listed(), (std::vector<std::string>{"aaa", "my set", "zzz"}));
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_UP); // round to the last
    EXPECT_EQ(chooser.sel, 2);
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_UP);
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH); // into "my set"
    EXPECT_EQ(listed(), (std::vector<std::string>{"corvaset"}));
    pad_press(SDL_GAMEPAD_BUTTON_START);
    EXPECT_FALSE(chooser.open);
    EXPECT_EQ(read_file(paths.set_file), dir + "/mine/my set");
    EXPECT_EQ(shell.focus, ACT_CONTINUE);
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_EQ(shell.page, PAGE_BUILD) << "and on to the Build page";
}

TEST_F(ChooserInput, EastFromTheStartAndCancelChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(attach_pad(0x045E, 0x0B12));
    pads.dev = STYLE_XBOX;
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    ASSERT_TRUE(chooser.open);
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH); // into "my set"
    pad_press(SDL_GAMEPAD_BUTTON_EAST);  // up again
    EXPECT_TRUE(chooser.open);
    EXPECT_EQ(chooser.sel, 1);
    pad_press(SDL_GAMEPAD_BUTTON_EAST); // from the start: leaves
    EXPECT_FALSE(chooser.open);
    EXPECT_EQ(read_file(paths.set_file), "<none>");
    EXPECT_EQ(shell.focus, ACT_CHOOSE_SET);
    EXPECT_EQ(std::string(paths.set_path), dir + "/mine");

    // Keys: Escape from deep inside, and the Cancel button.
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    keys({SDLK_DOWN, SDLK_RETURN});
    EXPECT_EQ(listed(), (std::vector<std::string>{"corvaset"}));
    key(SDLK_ESCAPE);
    EXPECT_FALSE(chooser.open);
    EXPECT_FALSE(input.quit_asked) << "Esc leaves the chooser, not the launcher";
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    keys({SDLK_TAB, SDLK_TAB}); // from the list: Use this folder, Cancel
    EXPECT_EQ(chooser.zone, CHOOSER_CANCEL);
    key(SDLK_RETURN);
    EXPECT_FALSE(chooser.open);
    EXPECT_EQ(read_file(paths.set_file), "<none>");
}

TEST_F(ChooserInput, AHeldDirectionRepeatsUntilLetGo)
{
    for (int i = 0; i < 30; i++) mkdirs(dir + "/mine/n" + std::to_string(i));
    ASSERT_NO_FATAL_FAILURE(attach_pad(0x045E, 0x0B12));
    pads.dev = STYLE_XBOX;
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    ASSERT_TRUE(chooser.open);
    SDL_Joystick *j = SDL_GetGamepadJoystick(pad);
    ASSERT_TRUE(SDL_SetJoystickVirtualButton(j, SDL_GAMEPAD_BUTTON_DPAD_DOWN, true));
    route_all();
    EXPECT_EQ(chooser.sel, 1);
    input_tick(held.at - 1);
    EXPECT_EQ(chooser.sel, 1) << "not before its time";
    for (int i = 0; i < 5; i++) input_tick(held.at);
    EXPECT_EQ(chooser.sel, 6);
    ASSERT_TRUE(SDL_SetJoystickVirtualButton(j, SDL_GAMEPAD_BUTTON_DPAD_DOWN, false));
    route_all();
    input_tick(held.at + 1000000000ull);
    EXPECT_EQ(chooser.sel, 6) << "let go: no more moves";
    pad_press(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER);
    EXPECT_EQ(chooser.sel, 6 + CHOOSER_ROWS);
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_LEFT);
    EXPECT_EQ(chooser.zone, CHOOSER_PLACES);
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH); // Home
    EXPECT_EQ(chooser.zone, CHOOSER_LIST);
    EXPECT_STREQ(chooser.dir, chooser.places[0].path);
}

// More places than the column shows: it scrolls with the focus as the list
// does, and every place, the drives after many volumes too, is reached with
// a pad.
TEST_F(ChooserInput, EveryPlaceIsReachedWithAPad)
{
    mkdirs(dir + "/homes/deck");
    for (int i = 1; i <= 16; i++) mkdirs(dir + "/media/deck/Volume " + std::to_string(i));
    ASSERT_NO_FATAL_FAILURE(attach_pad(0x045E, 0x0B12));
    pads.dev = STYLE_XBOX;
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    ASSERT_TRUE(chooser.open);
    chooser_places_in((dir + "/homes").c_str(), (dir + "/media").c_str());
    int volumes = 0, root = -1;
    for (int i = 0; i < chooser.nplaces; i++) {
        volumes += SDL_strncmp(chooser.places[i].label, "Volume ", 7) == 0;
        if (SDL_strcmp(chooser.places[i].path, "/") == 0) root = i;
    }
    EXPECT_EQ(volumes, 16);
    ASSERT_GT(root, CHOOSER_ROWS) << "the drive's root is among the places, past the first rows";
    pad_press(SDL_GAMEPAD_BUTTON_DPAD_LEFT);
    ASSERT_EQ(chooser.zone, CHOOSER_PLACES);
    for (int i = 0; i < root; i++) {
        pad_press(SDL_GAMEPAD_BUTTON_DPAD_DOWN);
        ASSERT_EQ(chooser.place_sel, i + 1);
        ASSERT_GE(chooser.place_sel, chooser.place_top) << "the focus is in view";
        ASSERT_LT(chooser.place_sel, chooser.place_top + CHOOSER_ROWS) << "the focus is in view";
    }
    pad_press(SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_STREQ(chooser.dir, "/");
    // A click on a row of the column is the place shown there.
    int top = chooser.place_top;
    ASSERT_GT(top, 0);
    drawn();
    mouse(100, 200 + 28 * 1 + 10, SDL_BUTTON_LEFT);
    EXPECT_EQ(chooser.place_sel, top + 1);
    EXPECT_STREQ(chooser.dir, chooser.places[top + 1].path);
}

TEST_F(ChooserInput, TheMouseClicksDoubleClicksAndScrolls)
{
    pads.dev = STYLE_XBOX;
    chooser_open(CHOOSER_SET);
    // Rows start at y 200, 28 high, in the list from x 272.
    auto click = [&](float x, float y, int clicks) {
        drawn();
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.down = true;
        e.button.clicks = (Uint8)clicks;
        e.button.x = x;
        e.button.y = y;
        ASSERT_TRUE(SDL_PushEvent(&e));
        route_all();
    };
    click(400, 200 + 28 * 2 + 10, 1);
    EXPECT_EQ(chooser.sel, 2);
    EXPECT_TRUE(chooser.open);
    click(400, 200 + 28 * 1 + 10, 2);
    EXPECT_EQ(listed(), (std::vector<std::string>{"corvaset"}));
    SDL_Event w;
    SDL_zero(w);
    w.type = SDL_EVENT_MOUSE_WHEEL;
    w.wheel.y = 1;
    key(SDLK_BACKSPACE);
    EXPECT_EQ(chooser.sel, 1);
    ASSERT_TRUE(SDL_PushEvent(&w));
    route_all();
    EXPECT_EQ(chooser.sel, 0) << "the wheel up moves up, stopping at the top";
    click(880, 540, 1); // Use this folder, the button at the right of the row
    EXPECT_FALSE(chooser.open);
    EXPECT_EQ(read_file(paths.set_file), dir + "/mine");
}

} // namespace
