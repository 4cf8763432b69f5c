// The set and the install folder: what counts as a set, the search over a
// temporary tree laid out like real homes and media, the install folder
// choice with its subfolder rule and saves, and the folder dialogs' hand-over.
#include "launcher/shell/actions.h"
#include "launcher/flows/build.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/base/startup.h"
#include "launcher/flows/outcome.h"
#include "launcher/flows/proc.h"
#include "launcher/shell/shell.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"
#include "test_log.h"
#include "test_temp.h"

static void put(const std::string &path, const char *text = "x") { put_file(path, text); }

static void mkdir_p(const std::string &path)
{
    ASSERT_TRUE(SDL_CreateDirectory(path.c_str())) << path;
}

static std::string normalised(const std::string &path)
{
    char out[PATH_MAX_LEN];
    plat_normalise_path(path.c_str(), out, sizeof out);
    return out;
}

class GameFiles : public testing::Test {
protected:
    std::string tmp;
    void SetUp() override
    {
        tmp = test_temp_dir("corva-gamefiles");
        ASSERT_FALSE(tmp.empty());
        std::string rel = tmp + "/rel/";
        mkdir_p(rel);
        SDL_strlcpy(paths.base, rel.c_str(), sizeof paths.base);
        SDL_snprintf(paths.set_file, sizeof paths.set_file, "%slauncher-set.txt", paths.base);
        SDL_snprintf(paths.game_file, sizeof paths.game_file, "%slauncher-game.txt", paths.base);
        SDL_snprintf(paths.game, sizeof paths.game, "%sgame", paths.base);
        gamefiles.found_path[0] = paths.set_path[0] = build.saves_from[0] = gamefiles.game_note[0] = 0;
        gamefiles.game_note_bad = false;
        log_ring_clear();
    }
    void TearDown() override
    {
        remove_tree(tmp);
    }
    // A fresh tree within one test.
    void fresh()
    {
        TearDown();
        SetUp();
    }
};

TEST_F(GameFiles, WhatCountsAsASet)
{
    std::string d = tmp + "/sets";
    put(d + "/zip-only/corvaset.zip");
    put(d + "/chd-only/corvadisc.chd");
    put_set(d + "/beside");
    put_set(d + "/in-subfolder", true);
    put(d + "/chd-elsewhere/corvaset.zip");
    put(d + "/chd-elsewhere/other/corvadisc.chd");
    struct { const char *name; bool set; } cases[] = {
        {"zip-only", false}, {"chd-only", false}, {"beside", true}, {"in-subfolder", true},
        {"chd-elsewhere", false}, {"missing", false},
    };
    for (auto &c : cases) EXPECT_EQ(is_set((d + "/" + c.name).c_str()), c.set) << c.name;
}

// The chosen set is looked at when it is chosen and then at most once a
// second: a card pulled out, or put back, shows at the next look.
TEST_F(GameFiles, TheChosenSetIsLookedAtOnceASecond)
{
    std::string d = tmp + "/card";
    put_set(d);
    take_set_folder(d.c_str());
    ASSERT_TRUE(set_chosen_ok());
    Uint64 at = gamefiles.set_looked_at;
    SDL_RemovePath((d + "/corvadisc.chd").c_str());
    set_look_due(at + 999);
    EXPECT_TRUE(set_chosen_ok()) << "no look within the second";
    set_look_due(at + 1000);
    EXPECT_FALSE(set_chosen_ok());
    put_set(d);
    set_look_due(at + 1500);
    EXPECT_FALSE(set_chosen_ok());
    set_look_due(at + 2000);
    EXPECT_TRUE(set_chosen_ok());
    // Another folder than the last one looked at is looked at when asked.
    SDL_strlcpy(paths.set_path, (tmp + "/nothing").c_str(), sizeof paths.set_path);
    EXPECT_FALSE(set_chosen_ok());
}

// A temporary tree with a home root, a media root and a user profile.
class SetSearch : public GameFiles {
protected:
    std::string home, media, profile;
    void SetUp() override
    {
        GameFiles::SetUp();
        home = tmp + "/home";
        media = tmp + "/media";
        profile = tmp + "/profile";
        mkdir_p(home + "/deck");
        mkdir_p(media);
        mkdir_p(profile);
    }
    void search() { search_set_in(home.c_str(), media.c_str(), profile.c_str()); }
    void expect_found(const std::string &dir)
    {
        EXPECT_EQ(std::string(gamefiles.found_path), normalised(dir));
        EXPECT_TRUE(logged("found a set in " + normalised(dir) + ": offered on the Game files page"));
        EXPECT_FALSE(logged("no set found by itself: choose its folder"));
    }
};

TEST_F(SetSearch, SteamDeckHome)
{
    std::string dir = home + "/deck/Emulation/roms/arcade";
    put_set(dir);
    search();
    expect_found(dir);
    // one log line for the search, with the path in the platform's own separators
    EXPECT_EQ(logs.nlines, 1);
    EXPECT_EQ(SDL_strchr(gamefiles.found_path, plat_sep == '/' ? '\\' : '/'), nullptr);
}

TEST_F(SetSearch, RemovableMediaOneLevelDeeper)
{
    mkdir_p(media + "/deck");
    std::string dir = media + "/deck/SDCARD/roms";
    put_set(dir, true);
    search();
    expect_found(dir);
}

TEST_F(SetSearch, DownloadsSubfolderAndProfileFolders)
{
    std::string dir = home + "/deck/Downloads/set-folder";
    put_set(dir);
    search();
    expect_found(dir);

    fresh();
    put_set(profile + "/Documents/corva");
    search();
    expect_found(profile + "/Documents/corva");

    fresh();
    put_set(profile + "/Desktop");
    search();
    expect_found(profile + "/Desktop");
}

TEST_F(SetSearch, EachPlaceIsOneWalkInOrder)
{
    // "Games" comes after "Emulation/roms/arcade": the first pattern is tried
    // under every home before the second, whatever order the folder lists the
    // homes in (so both ways round).
    for (bool swap : {false, true}) {
        fresh();
        std::string early = home + (swap ? "/zzz" : "/aaa"), late = home + (swap ? "/aaa" : "/zzz");
        put_set(early + "/Games");
        put_set(late + "/Emulation/roms/arcade");
        put_set(media + "/card/roms");
        put_set(profile + "/Downloads");
        search();
        expect_found(late + "/Emulation/roms/arcade");
    }

    // the launcher's own folder and its "set" come before everything
    log_ring_clear();
    put_set(std::string(paths.base) + "set");
    search();
    expect_found(std::string(paths.base) + "set");
    put_set(paths.base);
    search();
    expect_found(paths.base);

    // media before the profile
    fresh();
    put_set(media + "/card/Emulation/roms/naomi2");
    put_set(profile + "/Downloads");
    search();
    expect_found(media + "/card/Emulation/roms/naomi2");

    // in the profile: Downloads' entries before Documents
    fresh();
    put_set(profile + "/Downloads/x");
    put_set(profile + "/Documents");
    search();
    expect_found(profile + "/Downloads/x");
}

TEST_F(SetSearch, NothingFoundAndBadRoots)
{
    put(home + "/deck/Emulation/roms/arcade/corvaset.zip"); // no disc: not a set
    search();
    EXPECT_EQ(gamefiles.found_path[0], 0);
    EXPECT_EQ(ring(), std::vector<std::string>{"no set found by itself: choose its folder"});

    // roots that are files, a profile that does not exist, no profile, no roots
    log_ring_clear();
    put(tmp + "/file-root");
    std::string f = tmp + "/file-root", missing = tmp + "/no/such/profile";
    search_set_in(f.c_str(), f.c_str(), missing.c_str());
    search_set_in(nullptr, nullptr, nullptr);
    search_set_in((tmp + "/missing").c_str(), f.c_str(), f.c_str());
    EXPECT_EQ(logs.nlines, 3);
    EXPECT_EQ(gamefiles.found_path[0], 0);

    // a file where a folder is expected inside the homes is passed over
    log_ring_clear();
    put(home + "/deck/Downloads/not-a-folder");
    put(home + "/plain-file");
    put_set(home + "/deck/Desktop");
    search();
    expect_found(home + "/deck/Desktop");
}

TEST_F(GameFiles, KnownEntriesWithoutRegardToCase)
{
    for (const char *name : {"build", "BUILD", "Data", "user", "build.log", "BUILD.JSON", "build.json.part",
                             "read me.txt", "Font license.txt", "Corva.exe", "corva", "sdl3.dll", "corva.log",
                             "vkd3d-proton.cache", "vkd3d-proton.cache.write", "corva.dxvk-cache", "Steam-Art"})
        EXPECT_TRUE(known_entry(name)) << name;
    for (const char *name : {"photo.jpg", "builds", "corva.exe.bak", "", "READ ME"})
        EXPECT_FALSE(known_entry(name)) << name;
}

TEST_F(GameFiles, ChooseEmptyKnownAndMissingFolders)
{
    std::string empty = tmp + "/empty";
    mkdir_p(empty);
    choose_game_dir((empty + "/").c_str()); // one trailing separator dropped
    EXPECT_EQ(std::string(paths.game), empty);
    EXPECT_EQ(read_file(paths.game_file), empty);
    EXPECT_STREQ(gamefiles.game_note, "");
    EXPECT_TRUE(logged("install folder: " + empty + " (chosen)"));

    // an install folder of known entries, in any letter case, is taken as it is;
    // its build.json is read
    std::string inst = tmp + "/install";
    put(inst + "/BUILD/x");
    put(inst + "/Corva.EXE");
    put(inst + "/user/settings.txt", "");
    put(inst + "/build.json", "{\"builder\": \"1.4.0\", \"target\": \"windows\"}");
    paths.built = false;
    choose_game_dir(inst.c_str());
    EXPECT_EQ(std::string(paths.game), inst);
    EXPECT_TRUE(paths.built);
    EXPECT_STREQ(paths.built_ver, "1.4.0");

    // a folder that does not exist is used unchanged (the builder makes it)
    std::string missing = tmp + "/not/yet";
    choose_game_dir(missing.c_str());
    EXPECT_EQ(std::string(paths.game), missing);
    EXPECT_STREQ(gamefiles.game_note, "");
    EXPECT_FALSE(paths.built);
    EXPECT_FALSE(path_exists(missing.c_str()));

    // the same folder again: nothing changes, nothing is logged
    log_ring_clear();
    choose_game_dir(missing.c_str());
    choose_game_dir((missing + "/").c_str());
    EXPECT_EQ(logs.nlines, 0);
    EXPECT_EQ(read_file(paths.game_file), missing);
}

TEST_F(GameFiles, FolderFullOfOtherFilesGetsASubfolder)
{
    std::string desk = tmp + "/Desktop";
    put(desk + "/holiday.jpg");
    put(desk + "/build.json");
    choose_game_dir(desk.c_str());
    std::string sub = desk + plat_sep + "Corvane";
    EXPECT_EQ(std::string(paths.game), sub);
    EXPECT_STREQ(gamefiles.game_note,
                 "The folder you chose has other files in it, so the game goes in a folder of its own there.");
    EXPECT_FALSE(gamefiles.game_note_bad);
    EXPECT_TRUE(logged("install folder: " + sub + " (chosen)"));

    // a Corvane folder that is an install folder already is fine too
    put(desk + "/Corvane/user/x");
    SDL_strlcpy(paths.game, "/elsewhere", sizeof paths.game);
    choose_game_dir(desk.c_str());
    EXPECT_EQ(std::string(paths.game), sub);
}

TEST_F(GameFiles, RefusedWhenTheSubfolderHasAStrayFile)
{
    std::string desk = tmp + "/Desktop";
    put(desk + "/holiday.jpg");
    put(desk + "/Corvane/notes.txt");
    std::string before = paths.game;
    choose_game_dir(desk.c_str());
    EXPECT_EQ(std::string(paths.game), before);
    EXPECT_TRUE(gamefiles.game_note_bad);
    EXPECT_STREQ(gamefiles.game_note, "Not changed: the folder you chose has other files in it, and so has its "
                                      "\"Corvane\" folder. Choose an empty folder.");
    EXPECT_EQ(ring(), std::vector<std::string>{"install folder: not changed: " + desk + plat_sep
                                                 + "Corvane has other files in it (notes.txt)"});
    EXPECT_EQ(read_file(paths.game_file), "<none>");

    // a later good choice clears the refusal
    std::string empty = tmp + "/empty";
    mkdir_p(empty);
    choose_game_dir(empty.c_str());
    EXPECT_FALSE(gamefiles.game_note_bad);
    EXPECT_STREQ(gamefiles.game_note, "");
}

TEST_F(GameFiles, UnreadableFoldersAndTooLongPaths)
{
    // A file chosen as the folder cannot be walked: it counts as holding other
    // files, and its "Corvane" (a file too) refuses with the walk's error.
    std::string f = tmp + "/a-file";
    put(f);
    choose_game_dir(f.c_str());
    EXPECT_EQ(std::string(paths.game), f + plat_sep + "Corvane");
    EXPECT_FALSE(gamefiles.game_note_bad);

    std::string d = tmp + "/dir";
    put(d + "/stray");
    put(d + "/Corvane");
    std::string before = paths.game;
    log_ring_clear();
    choose_game_dir(d.c_str());
    EXPECT_EQ(std::string(paths.game), before);
    EXPECT_TRUE(gamefiles.game_note_bad);
    ASSERT_EQ(logs.nlines, 1);
    std::string line = log_line(0);
    std::string head = "install folder: not changed: " + d + plat_sep + "Corvane has other files in it (";
    EXPECT_EQ(line.compare(0, head.size(), head), 0) << line;
    EXPECT_GT(line.size(), head.size() + 1) << line;

    // a path too long to hold is refused rather than cut into another folder
    std::string longer = tmp + "/" + std::string(2000, 'a');
    log_ring_clear();
    choose_game_dir(longer.c_str());
    EXPECT_EQ(std::string(paths.game), before);
    EXPECT_TRUE(gamefiles.game_note_bad);
    EXPECT_EQ(logs.nlines, 1);
}

// The root is a folder like any other: full of other files, so the game goes
// in a folder of its own there. A build never starts without a folder to
// build into.
TEST_F(GameFiles, TheRootAndNoFolderAtAll)
{
    choose_game_dir("/");
    EXPECT_EQ(std::string(paths.game), "/Corvane");
    EXPECT_EQ(read_file(paths.game_file), "/Corvane");
    EXPECT_TRUE(logged("install folder: /Corvane (chosen)"));
    EXPECT_FALSE(gamefiles.game_note_bad);

    log_ring_clear();
    choose_game_dir("");
    EXPECT_EQ(std::string(paths.game), "/Corvane");
    EXPECT_TRUE(gamefiles.game_note_bad);
    EXPECT_TRUE(logged("install folder: not changed: no folder was given"));

    // However it came to be empty (--game "", say), Build refuses first.
    SDL_strlcpy(paths.set_path, tmp.c_str(), sizeof paths.set_path);
    SDL_strlcpy(paths.python, "/bin/true", sizeof paths.python);
    SDL_strlcpy(paths.root, (tmp + "/").c_str(), sizeof paths.root);
    paths.game[0] = 0;
    log_ring_clear();
    do_build(false);
    EXPECT_EQ(procs.work.proc, nullptr) << "the builder started";
    EXPECT_EQ(ring(), std::vector<std::string>{"build: not started: no install folder is set"});
    EXPECT_EQ(outcome.page, PAGE_FAIL) << "the flow answers the fail page";
    outcome_apply();
    EXPECT_EQ(shell.page, PAGE_FAIL);
    EXPECT_NE(std::string(procs.error_line).find("No install folder is set"), std::string::npos);
}

TEST_F(GameFiles, LeavingAFolderWithSavesAndComingBack)
{
    std::string a = tmp + "/a", b = tmp + "/b", c = tmp + "/c";
    put(a + "/user/cards/P1.card");
    mkdir_p(b);
    mkdir_p(c);
    SDL_strlcpy(paths.game, a.c_str(), sizeof paths.game);
    choose_game_dir(b.c_str());
    EXPECT_EQ(std::string(build.saves_from), a);
    // moving on keeps the first folder with saves
    choose_game_dir(c.c_str());
    EXPECT_EQ(std::string(build.saves_from), a);
    // going back empties it
    choose_game_dir(a.c_str());
    EXPECT_STREQ(build.saves_from, "");
    // an empty user folder is no saves
    std::string e = tmp + "/e";
    mkdir_p(e + "/user");
    SDL_strlcpy(paths.game, e.c_str(), sizeof paths.game);
    choose_game_dir(b.c_str());
    EXPECT_STREQ(build.saves_from, "");
}

TEST_F(GameFiles, NearestExistingFolder)
{
    char out[PATH_MAX_LEN];
    std::string deep = tmp + "/x/y/z";
    nearest_folder(deep.c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), tmp);
    nearest_folder(tmp.c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), tmp);
    std::string back = tmp + "\\x\\y";
    nearest_folder(back.c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), tmp);
    nearest_folder("nowhere-at-all", out, sizeof out);
    EXPECT_STREQ(out, "");
    nearest_folder("", out, sizeof out);
    EXPECT_STREQ(out, "");
}

TEST_F(GameFiles, DialogCallbacksOnlyHandOver)
{
    ASSERT_TRUE(SDL_Init(SDL_INIT_EVENTS));
    startup.wake_event = SDL_RegisterEvents(1);
    SDL_SetAtomicInt(&gamefiles.picked, 0);
    SDL_SetAtomicInt(&gamefiles.picked_game, 0);
    // an error and a cancel change nothing
    const char *none[] = {nullptr};
    on_folder(nullptr, nullptr, -1);
    on_folder(nullptr, none, -1);
    on_game_folder(nullptr, none, -1);
    EXPECT_EQ(SDL_GetAtomicInt(&gamefiles.picked), 0);
    EXPECT_EQ(SDL_GetAtomicInt(&gamefiles.picked_game), 0);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}

    std::string longer(1500, 'p');
    const char *one[] = {longer.c_str(), "/second", nullptr};
    on_folder(nullptr, one, -1);
    EXPECT_EQ(SDL_GetAtomicInt(&gamefiles.picked), 1);
    EXPECT_EQ(std::string(gamefiles.picked_path), longer.substr(0, 1023));
    const char *two[] = {"/chosen/install", nullptr};
    on_game_folder(nullptr, two, -1);
    EXPECT_EQ(SDL_GetAtomicInt(&gamefiles.picked_game), 1);
    EXPECT_STREQ(gamefiles.picked_game_path, "/chosen/install");
    int wakes = 0;
    while (SDL_PollEvent(&e)) wakes += e.type == startup.wake_event;
    EXPECT_EQ(wakes, 2);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(GameFiles, UseTheFoundSet)
{
    SDL_strlcpy(gamefiles.found_path, "/media/set", sizeof gamefiles.found_path);
    use_found_set();
    EXPECT_EQ(outcome.page, PAGE_BUILD) << "the flow answers the page; the shell goes there";
    outcome_apply();
    EXPECT_STREQ(paths.set_path, "/media/set");
    EXPECT_EQ(read_file(paths.set_file), "/media/set");
    EXPECT_EQ(shell.page, PAGE_BUILD);
    EXPECT_EQ(shell.focus, ACT_BUILD);
    EXPECT_TRUE(logged("set: /media/set (the one found, chosen)"));
}
