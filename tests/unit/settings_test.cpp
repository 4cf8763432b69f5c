// The settings model: the file's exact text, the reader's line rules and its
// messages, round trips, the name rules, bindings, the Steam Deck kind, and
// the writer's care for the old file when something fails.
#include "settings/settings.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "test_files.h"
#include "test_temp.h"

namespace fs = std::filesystem;

#include <unistd.h>

namespace {

const char *const NOT_VALUE = "not a setting, or not one of its values";

// Every test shares this list. collect is passed to the loader as its message sink and appends
// each line it receives. SettingsFiles::SetUp clears the list, and tests that load more than once
// clear it before each load, so a check such as size() == 1 counts one load only.
std::vector<std::string> messages;
void collect(const char *line) { messages.push_back(line); }

// symlink_status does not follow a final link, so a dangling link or a directory still counts as
// present. The error_code overload does not throw, and a failed look reports not_found, so it
// gives false.
bool exists(const std::string &path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Renders a binding through settings_binding_text into a 200-byte buffer so it can be compared as
// a std::string. The default key1[0] gives "Up, W", and a binding with no names gives "-".
std::string text_of(const binding &b)
{
    char out[200];
    settings_binding_text(&b, out, sizeof out);
    return out;
}

// A fresh folder per test, removed afterwards.
class SettingsFiles : public ::testing::Test {
protected:
    // Each test's own folder from test_temp_dir. SetUp fails the test at once if it comes back
    // empty, so at() never builds a path from an empty folder name.
    std::string dir;
    void SetUp() override
    {
        dir = test_temp_dir("corva-settings");
        ASSERT_FALSE(dir.empty());
        messages.clear();
    }
    // Removes the whole folder, including any links, directories and .tmp files a test left
    // behind.
    void TearDown() override { remove_tree(dir); }
    // Joins a name onto the test folder, and the name may hold subfolders. For example,
    // at("cloud/settings.txt") gives dir + "/cloud/settings.txt".
    std::string at(const char *name) const { return dir + "/" + name; }
    std::string skipped(const std::string &path, int line, const char *key, const char *reason) const
    {
        return "settings: " + path + " line " + std::to_string(line) + " skipped (\"" + key + "\": " + reason + ")";
    }
};

// ---------------------------------------------------------------- writing

TEST_F(SettingsFiles, DefaultsAreWrittenByteForByte)
{
    settings s;
    settings_defaults(&s);
    std::string path = at("settings.txt");
    // The saved defaults must equal the fixture byte for byte. After a save succeeds, the
    // temporary path + ".tmp" must be gone.
    ASSERT_EQ(settings_save(&s, path.c_str()), 0);
    EXPECT_EQ(read_file(path), read_file(CORVA_TEST_DIR "/fixtures/settings/defaults.txt"));
    EXPECT_FALSE(exists(path + ".tmp"));
}

TEST_F(SettingsFiles, ValuesFillTheirTemplates)
{
    settings s;
    settings_defaults(&s);
    s.window = 1000;
    s.picture = 3;
    SDL_strlcpy(s.gpu, "My GPU", sizeof s.gpu);
    SDL_strlcpy(s.card2, "Ann", sizeof s.card2);
    s.volume = 5;
    std::string path = at("settings.txt");
    ASSERT_EQ(settings_save(&s, path.c_str()), 0);
    std::string text = read_file(path);
    // Each fragment starts with "\n" so it only matches at the start of a line. The spaces before
    // '#' are part of each fragment, so the template's layout is pinned as well as the value.
    const char *lines[] = {
        "\nwindow = 1000           # the window's height: auto (the largest of these that leaves a tenth of\n",
        "\npicture = 21:9          # 4:3 | 16:10",
        "\ngpu = My GPU              # the GPU the game",
        "\nvolume = 5             # 0 to 100 (%); the game's menu changes it too\n",
        "\ncard2 = Ann            # player 2's\n",
    };
    for (const char *line : lines) EXPECT_NE(text.find(line), std::string::npos) << line;

    // "window = 480" is followed by 12 spaces where "window = 1000" had 11. The padding shrinks or
    // grows with the value's length, so the '#' stays where it was.
    s.window = 480;
    s.picture = 9;  // not a shape: written as the first
    ASSERT_EQ(settings_save(&s, path.c_str()), 0);
    text = read_file(path);
    EXPECT_NE(text.find("\nwindow = 480            # the window's"), std::string::npos);
    EXPECT_NE(text.find("\npicture = 4:3          # 4:3"), std::string::npos);
}

TEST_F(SettingsFiles, SaveReplacesTheWholeFile)
{
    std::string path = at("settings.txt");
    // 20000 bytes is longer than the defaults' text. A save that wrote over the old bytes without
    // truncating would leave a tail of 'x', and comparing with the fixture catches that.
    put_file(path, std::string(20000, 'x'));
    settings s;
    settings_defaults(&s);
    ASSERT_EQ(settings_save(&s, path.c_str()), 0);
    EXPECT_EQ(read_file(path), read_file(CORVA_TEST_DIR "/fixtures/settings/defaults.txt"));
}

// Whatever fails, the old file stays as it was and no temporary file is left.
TEST_F(SettingsFiles, FailedSaveLeavesTheOldFile)
{
    settings s;
    settings_defaults(&s);
    // A text that is not the defaults. Comparing the file against it after each failed save shows
    // the file was never touched.
    const std::string old = "volume = 7\n# the user's own\n";

    // The folder is missing.
    EXPECT_EQ(settings_save(&s, at("missing/settings.txt").c_str()), -1);
    // The save must fail without creating the missing folder on its way.
    EXPECT_FALSE(exists(at("missing")));

    // A folder stands where the temporary file should go: it is not removed.
    std::string path = at("settings.txt");
    put_file(path, old);
    // A directory at path + ".tmp" makes creating the temporary file fail. The file inside it is
    // read back afterwards to show the save neither removed nor emptied that directory.
    ASSERT_TRUE(SDL_CreateDirectory((path + ".tmp").c_str()));
    put_file(path + ".tmp/keep", "k");
    EXPECT_EQ(settings_save(&s, path.c_str()), -1);
    EXPECT_EQ(read_file(path), old);
    EXPECT_EQ(read_file(path + ".tmp/keep"), "k");

    // The rename fails (a folder with something in it holds the file's name).
    std::string busy = at("busy.txt");
    // busy.txt is a directory holding a file. The temporary file busy.txt.tmp can be written, but
    // renaming a plain file over a directory fails. The save then returns -1, the directory keeps
    // its content, and the temporary file must have been cleaned up.
    ASSERT_TRUE(SDL_CreateDirectory(busy.c_str()));
    put_file(busy + "/inside", "i");
    EXPECT_EQ(settings_save(&s, busy.c_str()), -1);
    EXPECT_EQ(read_file(busy + "/inside"), "i");
    EXPECT_FALSE(exists(busy + ".tmp"));
}

// A disk that fills up while the temporary file is written: the size limit of
// files this process may write stands in for it.
TEST_F(SettingsFiles, FullDiskLeavesTheOldFile)
{
    settings s;
    settings_defaults(&s);
    std::string path = at("settings.txt");
    const std::string old = "coins = arcade\n";
    put_file(path, old);
    // The old limits are saved first so they can be put back. Only rlim_cur is lowered, and
    // rlim_max stays as it was, so the setrlimit call after the save can raise the limit again.
    struct rlimit was;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    struct rlimit small = was;
    small.rlim_cur = 1000;
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring the
    // signal before lowering the limit turns that into a failed write instead. The defaults' text
    // has to pass 1000 bytes for the write to reach the limit.
    void (*was_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = settings_save(&s, path.c_str());
    // The limit and the signal handler are put back before any expectation runs. Test output and
    // later tests are then not held to 1000 bytes.
    setrlimit(RLIMIT_FSIZE, &was);
    signal(SIGXFSZ, was_handler);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(read_file(path), old);
    EXPECT_FALSE(exists(path + ".tmp"));
}

// A file kept as a link (into a synced folder) is written where the link
// leads: the temporary file beside the target, the rename over the target,
// and the link stays a link. A link whose target is not there now (a drive
// not mounted yet) is never replaced by a file: the write fails and says so.
TEST_F(SettingsFiles, SavingThroughALinkKeepsTheLink)
{
    settings s;
    settings_defaults(&s);
    s.volume = 42;
    ASSERT_TRUE(SDL_CreateDirectory(at("cloud").c_str()));
    put_file(at("cloud/settings.txt"), "volume = 7\n");
    put_file(at("cloud/real.txt"), "volume = 8\n");
    // chained.txt links to real.txt by a path relative to its own folder. It is used for the row
    // where one link leads to another.
    ASSERT_EQ(symlink("real.txt", at("cloud/chained.txt").c_str()), 0);
    // link is the text stored in the link, and nullptr means the target's full path. target is
    // where the bytes should land, relative to the test folder.
    struct row { const char *what, *link, *target; } rows[] = {
        {"a link by a relative path", "cloud/settings.txt", "cloud/settings.txt"},
        {"a link by a full path", nullptr, "cloud/settings.txt"},
        {"a link to a link", "cloud/chained.txt", "cloud/real.txt"},
    };
    for (auto &r : rows) {
        // A relative link resolves from the folder holding the link. So "cloud/settings.txt",
        // stored in dir/settings.txt, reaches at("cloud/settings.txt").
        std::string link = at("settings.txt"), to = r.link ? r.link : at(r.target);
        // remove on a link deletes the link itself, not its target. Each row therefore starts from
        // a fresh link.
        remove(link.c_str());
        ASSERT_EQ(symlink(to.c_str(), link.c_str()), 0) << r.what;
        ASSERT_EQ(settings_save(&s, link.c_str()), 0) << r.what << ": " << SDL_GetError();
        // readlink does not write a terminating NUL. The buffer starts zeroed and one byte is held
        // back, so back is always terminated.
        char back[1024] = "";
        // readlink only succeeds on a symbolic link. A positive length proves the save did not
        // replace settings.txt with a plain file.
        ASSERT_GT(readlink(link.c_str(), back, sizeof back - 1), 0) << r.what << ": the link is still a link";
        EXPECT_EQ(std::string(back), to) << r.what;
        settings got;
        settings_defaults(&got);
        // Loading the target directly shows the value 42 reached the file the link leads to.
        ASSERT_EQ(settings_load(&got, at(r.target).c_str(), nullptr), 0) << r.what;
        EXPECT_EQ(got.volume, 42) << r.what;
        EXPECT_FALSE(exists(link + ".tmp")) << r.what;
        EXPECT_FALSE(exists(at(r.target) + ".tmp")) << r.what;
        // The target is put back to volume 7 before the next row, so a leftover 42 cannot pass
        // that row's check.
        put_file(at(r.target), "volume = 7\n");
    }

    // Nothing there at the far end, or no folder on the way there: the link
    // stays as it was and nothing is made anywhere.
    struct gone { const char *what, *to; } gones[] = {
        {"a link into a folder not there now", "../card/settings.txt"},
        {"a link to a file not there now", "cloud/none.txt"},
    };
    // "../card/settings.txt" resolves from the test folder to a sibling folder that does not
    // exist. "cloud/none.txt" lies in an existing folder but names no file.
    for (auto &g : gones) {
        std::string link = at("settings.txt");
        remove(link.c_str());
        ASSERT_EQ(symlink(g.to, link.c_str()), 0);
        EXPECT_EQ(settings_save(&s, link.c_str()), -1) << g.what;
        // The error must quote the link's stored text, not only report that no file exists.
        EXPECT_NE(std::string(SDL_GetError()).find(std::string("it is a link to ") + g.to), std::string::npos)
            << g.what << ": " << SDL_GetError();
        char back[1024] = "";
        ASSERT_GT(readlink(link.c_str(), back, sizeof back - 1), 0) << g.what;
        EXPECT_STREQ(back, g.to) << g.what;
        // Neither the missing target nor a temporary file beside it may have been created by the
        // failed save.
        EXPECT_FALSE(exists(at("cloud/none.txt")) || exists(at("cloud/none.txt.tmp"))) << g.what;
        EXPECT_FALSE(exists(link + ".tmp")) << g.what;
    }
}

// ---------------------------------------------------------------- reading

// The record the line cases start from: defaults with a few values changed,
// so that both "set" and "kept" show.
void line_case_base(settings *s)
{
    // A rejected line leaves these values as they were. So a case that wants "720", "1", "30", "3"
    // or "Old" shows the line was skipped rather than reset to a default.
    settings_defaults(s);
    s->window = 720;
    s->fullscreen = 0;
    s->coins = 1;
    s->volume = 30;
    s->scale = 3;
    SDL_strlcpy(s->gpu, "Old GPU", sizeof s->gpu);
    SDL_strlcpy(s->card1, "Old", sizeof s->card1);
}

// One reader case. field reads the single field under test as text, and want is that text after
// loading. key and reason fill skipped(), and msg_line is the 1-based line of the one message
// expected.
struct line_case {
    const char *file;
    std::string (*field)(const settings &);
    const char *want;
    int msg_line;     // 0: no message
    const char *key;  // as the message quotes it
    const char *reason;
};

std::string f_window(const settings &s) { return std::to_string(s.window); }
std::string f_fullscreen(const settings &s) { return std::to_string(s.fullscreen); }
std::string f_coins(const settings &s) { return std::to_string(s.coins); }
std::string f_volume(const settings &s) { return std::to_string(s.volume); }
std::string f_scale(const settings &s) { return std::to_string(s.scale); }
std::string f_gpu(const settings &s) { return s.gpu; }
std::string f_display(const settings &s) { return s.display; }
std::string f_card1(const settings &s) { return s.card1; }
// The indexes match the action table as the line cases show. key1.UP lands in [0], key1.coin and
// key2.coin land in [12], and pad.punch lands in [5].
std::string f_key1_up(const settings &s) { return text_of(s.key1[0]); }
std::string f_key2_coin(const settings &s) { return text_of(s.key2[12]); }
std::string f_key1_coin(const settings &s) { return text_of(s.key1[12]); }
std::string f_pad_punch(const settings &s) { return text_of(s.pad[5]); }

const line_case line_cases[] = {
    {"window = Auto\n", f_window, "720", 1, "window", NOT_VALUE},
    {"window = auto\n", f_window, "0", 0, nullptr, nullptr},
    {"window = 1000\n", f_window, "1000", 0, nullptr, nullptr},
    {"window = 1000 px\n", f_window, "1000", 0, nullptr, nullptr},
    {"window = 240\n", f_window, "240", 0, nullptr, nullptr},
    {"window = 239\n", f_window, "720", 1, "window", NOT_VALUE},
    {"window = 4321\n", f_window, "720", 1, "window", NOT_VALUE},
    {"fullscreen = AUTO\n", f_fullscreen, "-1", 0, nullptr, nullptr},
    {"coins = Free Play\n", f_coins, "0", 0, nullptr, nullptr},
    {"Coins = free play\n", f_coins, "1", 1, "Coins", NOT_VALUE},
    {"coins = arcade\nCoins = free play\n", f_coins, "1", 2, "Coins", NOT_VALUE},
    {"volume = 50%\n", f_volume, "30", 1, "volume", NOT_VALUE},
    {"volume = 50\n", f_volume, "50", 0, nullptr, nullptr},
    {"volume = 0\n", f_volume, "0", 0, nullptr, nullptr},
    {"volume = 101\n", f_volume, "30", 1, "volume", NOT_VALUE},
    {"volume = -5\n", f_volume, "30", 1, "volume", NOT_VALUE},
    {"volume = 10\nvolume = 20\n", f_volume, "20", 0, nullptr, nullptr},
    {"scale = 4x\n", f_scale, "4", 0, nullptr, nullptr},
    {"scale = 5\n", f_scale, "3", 1, "scale", NOT_VALUE},
    {"key1.JUMP = Space\n", f_key1_up, "Up, W", 1, "key1.JUMP", NOT_VALUE},
    {"key1.UP = Space\n", f_key1_up, "Space", 0, nullptr, nullptr},
    {"KEY1.up = Space\n", f_key1_up, "Up, W", 1, "KEY1.up", NOT_VALUE},
    {"key1. = Space\n", f_key1_up, "Up, W", 1, "key1.", NOT_VALUE},
    {"pad.punch = a, b, a, x, y, leftshoulder\n", f_pad_punch, "b, x, y, leftshoulder", 0, nullptr, nullptr},
    {"key1.coin = -\n", f_key1_coin, "-", 0, nullptr, nullptr},
    {"key1.coin =\n", f_key1_coin, "-", 0, nullptr, nullptr},
    {"key2.coin = Space ,\tKeypad Enter\t, ,Return\n", f_key2_coin, "Space, Keypad Enter, Return", 0, nullptr,
     nullptr},
    {"gpu = My GPU # 2\n", f_gpu, "My GPU", 0, nullptr, nullptr},
    {"gpu = AUTO\n", f_gpu, "", 0, nullptr, nullptr},
    {"display =  \tWide Screen 2  \r\n", f_display, "Wide Screen 2", 0, nullptr, nullptr},
    {"card1 = none\n", f_card1, "", 0, nullptr, nullptr},
    {"card1 = NONE\n", f_card1, "", 0, nullptr, nullptr},
    {"card1 = Ann Lee\n", f_card1, "Ann Lee", 0, nullptr, nullptr},
    {"card1 = .hidden\n", f_card1, "Old", 1, "card1", NOT_VALUE},
    {"card1 = aux\n", f_card1, "Old", 1, "card1", NOT_VALUE},
    {"card1 = \n", f_card1, "Old", 1, "card1", NOT_VALUE},
    {"card1 = abcdefghijabcdefghijabcdefghij12\n", f_card1, "Old", 1, "card1", NOT_VALUE},
    {"= arcade\n", f_coins, "1", 0, nullptr, nullptr},
    {"   = arcade\n", f_coins, "1", 0, nullptr, nullptr},
    {"coins\n", f_coins, "1", 1, "coins", "no '='"},
    {"# notes\n\n  coins  # free play\n", f_coins, "1", 3, "coins", "no '='"},
    {"  # only a comment = arcade\n\n\t\r\n", f_coins, "1", 0, nullptr, nullptr},
    {"colour = red\n", f_coins, "1", 1, "colour", NOT_VALUE},
};

// The file is rewritten and the record rebuilt for every case. The load still returns 0 when a
// line is skipped, because skipping a line is not a failure of the load.
TEST_F(SettingsFiles, LineCases)
{
    std::string path = at("settings.txt");
    for (const line_case &c : line_cases) {
        SCOPED_TRACE(c.file);
        put_file(path, c.file);
        settings s;
        line_case_base(&s);
        messages.clear();
        EXPECT_EQ(settings_load(&s, path.c_str(), collect), 0);
        EXPECT_EQ(c.field(s), c.want);
        if (c.msg_line) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], skipped(path, c.msg_line, c.key, c.reason));
        } else {
            // gtest only evaluates the streamed messages[0] when the expectation fails. At that
            // point the list has at least one entry.
            EXPECT_TRUE(messages.empty()) << messages[0];
        }
    }
}

// A missing file is not an error: the load returns 0, no message is sent, and the record keeps
// every byte it had.
TEST_F(SettingsFiles, MissingFileKeepsTheRecord)
{
    settings s, before;
    line_case_base(&s);
    before = s;
    EXPECT_EQ(settings_load(&s, at("none.txt").c_str(), collect), 0);
    EXPECT_EQ(SDL_memcmp(&s, &before, sizeof s), 0);
    EXPECT_TRUE(messages.empty());
}

// Only a file that is really not there is missing; one the reader cannot
// even look at (a link going round in a circle stops even root, as a link
// into a folder that may not be entered stops a player) is "cannot read",
// and says what it saw for the check before a save.
TEST_F(SettingsFiles, OnlyAFileReallyNotThereIsMissing)
{
    // plain is a file, so "plain/settings.txt" fails because a file stands where a folder should
    // be. That row still counts as absent.
    put_file(at("plain"), "x");
    // loop.txt links to itself, so following it can never finish. Any path through it must be
    // reported as unreadable.
    ASSERT_EQ(symlink("loop.txt", at("loop.txt").c_str()), 0);
    struct row { const char *what; std::string path; int result, state; } rows[] = {
        {"no such file", at("none.txt"), 0, SEEN_ABSENT},
        {"no such folder on the way", at("no folder/settings.txt"), 0, SEEN_ABSENT},
        {"a file on the way", at("plain/settings.txt"), 0, SEEN_ABSENT},
        {"a link that cannot be followed", at("loop.txt"), -1, SEEN_UNREAD},
        {"a link through it", at("loop.txt/settings.txt"), -1, SEEN_UNREAD},
        {"a link to nothing there now", at("gone.txt"), -1, SEEN_UNREAD},
        {"a folder that is a link to nothing there now", at("drive/settings.txt"), -1, SEEN_UNREAD},
    };
    // Both links lead into a folder "not mounted" that does not exist. One link names the file,
    // and the other names the folder on the way.
    ASSERT_EQ(symlink("not mounted/settings.txt", at("gone.txt").c_str()), 0);
    ASSERT_EQ(symlink("not mounted", at("drive").c_str()), 0);
    for (auto &r : rows) {
        messages.clear();
        settings s, before;
        line_case_base(&s);
        before = s;
        // seen starts as SEEN_READ, so every row shows that the load sets the state itself,
        // including SEEN_ABSENT.
        settings_seen seen = {SEEN_READ, 1, 1};
        EXPECT_EQ(settings_load_seen(&s, r.path.c_str(), collect, &seen), r.result) << r.what;
        EXPECT_EQ(seen.state, r.state) << r.what;
        EXPECT_EQ(SDL_memcmp(&s, &before, sizeof s), 0) << r.what;
        // Absent rows return 0 and send no message. Unreadable rows return -1 and send exactly one
        // message.
        EXPECT_EQ(messages.size(), r.result ? 1u : 0u) << r.what;
        settings_seen now;
        // A fresh look at the same path must match what the load recorded. A check made just
        // before a save then finds nothing changed.
        settings_seen_now(r.path.c_str(), &now);
        EXPECT_TRUE(settings_seen_same(&now, &seen)) << r.what;
    }
    // Where the link leads is said, not only that there is no such file.
    messages.clear();
    settings s;
    settings_defaults(&s);
    settings_load(&s, at("gone.txt").c_str(), collect);
    ASSERT_EQ(messages.size(), 1u);
    // The message for a dangling link names the link's stored target, followed by the system's
    // error text in brackets.
    EXPECT_EQ(messages[0], "settings: cannot read " + at("gone.txt") +
                               ": it is a link to not mounted/settings.txt, which cannot be reached now (No such file "
                               "or directory)");
    messages.clear();
    settings_load(&s, at("drive/settings.txt").c_str(), collect);
    ASSERT_EQ(messages.size(), 1u);
    // When the broken link is a folder on the way, the message names that folder and its target,
    // not the file.
    EXPECT_EQ(messages[0], "settings: cannot read " + at("drive/settings.txt") + ": " + at("drive") +
                               " on its way is a link to not mounted, which cannot be reached now (No such file or "
                               "directory)");
}

// What the reader saw tells any other bytes on disk from the same ones.
TEST_F(SettingsFiles, WhatWasSeenTellsOtherBytes)
{
    std::string path = at("settings.txt");
    put_file(path, "volume = 5\n");
    settings s;
    settings_defaults(&s);
    settings_seen seen, now;
    ASSERT_EQ(settings_load_seen(&s, path.c_str(), nullptr, &seen), 0);
    EXPECT_EQ(seen.state, SEEN_READ);
    settings_seen_now(path.c_str(), &now);
    EXPECT_TRUE(settings_seen_same(&now, &seen));
    // Three ways the bytes can differ: one byte changed at the same length, one byte added, and an
    // empty file. Each must no longer count as the same.
    for (const char *other : {"volume = 6\n", "volume = 5\n\n", ""}) {
        put_file(path, other);
        settings_seen_now(path.c_str(), &now);
        EXPECT_FALSE(settings_seen_same(&now, &seen)) << other;
    }
    // After the file is removed, the look reports SEEN_ABSENT, and that differs from a state
    // recorded by a read.
    SDL_RemovePath(path.c_str());
    settings_seen_now(path.c_str(), &now);
    EXPECT_EQ(now.state, SEEN_ABSENT);
    EXPECT_FALSE(settings_seen_same(&now, &seen));
}

// The same values make the same file, however they were reached.
TEST_F(SettingsFiles, SameValuesAreTheSameFile)
{
    settings a, b;
    settings_defaults(&a);
    settings_defaults(&b);
    EXPECT_TRUE(settings_same(&a, &b));
    SDL_strlcpy(b.gpu, "A longer name", sizeof b.gpu);
    SDL_strlcpy(b.gpu, "", sizeof b.gpu); // bytes left after the end do not count
    EXPECT_TRUE(settings_same(&a, &b));
    b.volume = 90;
    EXPECT_FALSE(settings_same(&a, &b));
    b.volume = a.volume;
    // A name added to one binding is enough to make the records differ.
    settings_binding_add(&b.key2[3], "X");
    EXPECT_FALSE(settings_same(&a, &b));
}

TEST_F(SettingsFiles, FolderInPlaceOfTheFile)
{
    std::string path = at("settings.txt");
    ASSERT_TRUE(SDL_CreateDirectory(path.c_str()));
    settings s, before;
    line_case_base(&s);
    before = s;
    // A folder cannot be read as the file. The load returns -1 and leaves the record exactly as it
    // was.
    EXPECT_EQ(settings_load(&s, path.c_str(), collect), -1);
    EXPECT_EQ(SDL_memcmp(&s, &before, sizeof s), 0);
    ASSERT_EQ(messages.size(), 1u);
    // rfind(prefix, 0) == 0 checks that the message starts with the prefix. The system's error
    // text after it is left unchecked.
    EXPECT_EQ(messages[0].rfind("settings: cannot read " + path + ": ", 0), 0u) << messages[0];
    // And no sink at all is fine too.
    EXPECT_EQ(settings_load(&s, path.c_str(), nullptr), -1);
}

TEST_F(SettingsFiles, NulBytesEndTheirLineOnly)
{
    std::string path = at("settings.txt");
    // sizeof - 1 drops only the literal's own terminator, so the final "\0" in the text reaches
    // the file. The NUL ends "coins = arcade", so " junk" is ignored. Lines made only of NULs
    // produce no message.
    const char text[] = "coins = arcade\0 junk\nvolume = 40\n\0\0\0\nscale = 3\n\0";
    put_file(path, std::string(text, sizeof text - 1));
    settings s;
    settings_defaults(&s);
    EXPECT_EQ(settings_load(&s, path.c_str(), collect), 0);
    EXPECT_EQ(s.coins, 1);
    EXPECT_EQ(s.volume, 40);
    EXPECT_EQ(s.scale, 3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsFiles, HugeLinesAreCut)
{
    std::string path = at("settings.txt");
    const std::string mb(1 << 20, 'x');
    put_file(path, "gpu = " + mb + "\n" + mb + "\nvolume = 40\n" + mb + " = 1\n");
    settings s;
    settings_defaults(&s);
    EXPECT_EQ(settings_load(&s, path.c_str(), collect), 0);
    EXPECT_EQ(std::string(s.gpu), std::string(127, 'x'));
    EXPECT_EQ(s.volume, 40);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].size(), 299u);  // formatted into 300 bytes
    EXPECT_EQ(messages[0].rfind("settings: " + path + " line 2 skipped (\"xxx", 0), 0u);
    EXPECT_EQ(messages[1].rfind("settings: " + path + " line 4 skipped (\"xxx", 0), 0u);
}

TEST_F(SettingsFiles, InvalidUtf8InNames)
{
    std::string path = at("settings.txt");
    // A name cut at 127 bytes loses the character that the cut would split.
    std::string cut_name = std::string(126, 'a') + "\xc3\xa9";
    put_file(path, "gpu = \xff\xfe GPU \xc3\n"
                    "display = " + cut_name + "\n"
                    "card1 = \xc3\x28\xa0\n"
                    "card2 = \xff\n");
    settings s;
    settings_defaults(&s);
    EXPECT_EQ(settings_load(&s, path.c_str(), collect), 0);
    EXPECT_STREQ(s.gpu, "\xff\xfe GPU \xc3");
    EXPECT_EQ(std::string(s.display), std::string(126, 'a'));
    EXPECT_STREQ(s.card1, "\xc3\x28\xa0");
    EXPECT_STREQ(s.card2, "\xff");
    EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsFiles, TenThousandLines)
{
    std::string path = at("settings.txt");
    std::string text;
    // Each value i % 101 lies in 0..100, so all 9999 lines are valid. The last one, 9999 % 101, is
    // 0, since 101 * 99 = 9999.
    for (int i = 1; i < 10000; i++) text += "volume = " + std::to_string(i % 101) + "\n";
    // A last line without a line feed is still read and reported, with its number counted as
    // 10000.
    text += "volume = loud";  // line 10000, without a final line feed
    put_file(path, text);
    settings s;
    settings_defaults(&s);
    EXPECT_EQ(settings_load(&s, path.c_str(), collect), 0);
    EXPECT_EQ(s.volume, 9999 % 101);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], skipped(path, 10000, "volume", NOT_VALUE));
}

TEST_F(SettingsFiles, OnlyComments)
{
    std::string path = at("settings.txt");
    // "#two = 2" holds an '=' but is still a comment. Comments may also be indented or end in
    // "\r\n".
    put_file(path, "# one\n#two = 2\n   # three\r\n\n");
    settings s, defaults;
    settings_defaults(&s);
    settings_defaults(&defaults);
    EXPECT_EQ(settings_load(&s, path.c_str(), collect), 0);
    EXPECT_EQ(SDL_memcmp(&s, &defaults, sizeof s), 0);
    EXPECT_TRUE(messages.empty());
}

// ---------------------------------------------------------------- round trips

void expect_same(const settings &a, const settings &b)
{
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.fullscreen, b.fullscreen);
    EXPECT_EQ(a.window, b.window);
    EXPECT_EQ(a.picture, b.picture);
    EXPECT_EQ(a.filter, b.filter);
    EXPECT_EQ(a.renderer, b.renderer);
    EXPECT_STREQ(a.gpu, b.gpu);
    EXPECT_STREQ(a.display, b.display);
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.sound, b.sound);
    EXPECT_EQ(a.volume, b.volume);
    EXPECT_EQ(a.cards, b.cards);
    EXPECT_STREQ(a.card1, b.card1);
    EXPECT_STREQ(a.card2, b.card2);
    EXPECT_EQ(a.network, b.network);
    EXPECT_EQ(a.region, b.region);
    EXPECT_EQ(a.latency, b.latency);
    for (int i = 0; i < SETTINGS_ACTIONS; i++) {
        for (int k = 0; k < BINDING_SLOTS; k++) {
            EXPECT_STREQ(a.key1[i].slot[k], b.key1[i].slot[k]) << "key1 " << i;
            EXPECT_STREQ(a.key2[i].slot[k], b.key2[i].slot[k]) << "key2 " << i;
            EXPECT_STREQ(a.pad[i].slot[k], b.pad[i].slot[k]) << "pad " << i;
        }
    }
}

TEST_F(SettingsFiles, SaveThenLoadGivesTheSameRecord)
{
    std::string path = at("settings.txt");
    const char *gpus[] = {"", "Radeon RX 7600 (RADV NAVI33)", "Größe GPU", "x"};
    const char *cards[] = {"", "Ann", "Zoë", "a.b c"};
    // Five records between them use every code of every coded field.
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        settings s;
        settings_defaults(&s);
        s.coins = i % 2;
        s.fullscreen = i % 3 - 1;
        s.window = i == 0 ? 0 : 240 + 1000 * i;
        s.picture = i;
        s.filter = (i + 1) % 2;
        s.renderer = i % 2;
        SDL_strlcpy(s.gpu, gpus[i % 4], sizeof s.gpu);
        SDL_strlcpy(s.display, gpus[(i + 1) % 4], sizeof s.display);
        s.scale = 1 + i % 4;
        s.sound = i % 2;
        s.volume = i * 25;
        s.cards = (i + 1) % 2;
        SDL_strlcpy(s.card1, cards[i % 4], sizeof s.card1);
        SDL_strlcpy(s.card2, cards[(i + 2) % 4], sizeof s.card2);
        s.network = (i + 1) % 2;
        s.region = i;
        s.latency = i % 3;
        // A string literal cannot bind to a non-const char pointer, so each parse_binding value is
        // held in a writable array.
        char space[] = "Space", four[] = "Keypad Enter, Left Shift, F12, =", none[] = "-";
        parse_binding(&s.key1[i], space);
        // key2[14 - i] covers actions 14 down to 10. The four names fill every slot, one of them
        // "=", which must survive the first '=' splitting the line.
        parse_binding(&s.key2[14 - i], four);
        parse_binding(&s.pad[i], none);
        settings_binding_add(&s.pad[10 + i], "paddle1");

        ASSERT_EQ(settings_save(&s, path.c_str()), 0);
        settings back;
        // back starts from the machine's defaults, not from s. Every field compared afterwards
        // must therefore have come from the file.
        settings_defaults_here(&back);
        messages.clear();
        ASSERT_EQ(settings_load(&back, path.c_str(), collect), 0);
        // messages[0] is only evaluated when the expectation fails, that is when the list is not
        // empty.
        EXPECT_TRUE(messages.empty()) << messages[0];
        expect_same(s, back);
    }
}

// Names the file's syntax cannot carry: a comma splits a value, "#" starts a
// comment, and a lone "-" means no input.
TEST_F(SettingsFiles, InputNamesTheFileCannotCarry)
{
    std::string path = at("settings.txt");
    settings s;
    settings_defaults(&s);
    SDL_zero(s.key1[0]);
    settings_binding_add(&s.key1[0], ",");
    settings_binding_add(&s.key1[0], "Up");
    SDL_zero(s.key1[1]);
    settings_binding_add(&s.key1[1], "#");
    settings_binding_add(&s.key1[1], "Down");
    SDL_zero(s.key1[2]);
    settings_binding_add(&s.key1[2], "-");
    ASSERT_EQ(settings_save(&s, path.c_str()), 0);
    std::string text = read_file(path);
    // The save writes "," and "#" as they are. On loading, the lone "," gives an empty name that
    // is dropped, leaving "Up". The "#" starts a comment and leaves no names, so the binding reads
    // back as "-".
    EXPECT_NE(text.find("\nkey1.up = ,, Up\n"), std::string::npos);
    EXPECT_NE(text.find("\nkey1.down = #, Down\n"), std::string::npos);
    EXPECT_NE(text.find("\nkey1.left = -\n"), std::string::npos);
    settings back;
    settings_defaults(&back);
    ASSERT_EQ(settings_load(&back, path.c_str(), nullptr), 0);
    EXPECT_EQ(text_of(back.key1[0]), "Up");
    EXPECT_EQ(text_of(back.key1[1]), "-");
    EXPECT_EQ(text_of(back.key1[2]), "-");
}

// ---------------------------------------------------------------- tables and rules

TEST(SettingsModel, Defaults)
{
    settings s;
    settings_defaults(&s);
    EXPECT_EQ(s.fullscreen, -1);
    EXPECT_EQ(s.scale, 2);
    EXPECT_EQ(s.volume, 100);
    EXPECT_EQ(text_of(s.key1[0]), "Up, W");
    EXPECT_EQ(text_of(s.pad[5]), "y, a");
    EXPECT_EQ(text_of(s.pad[13]), "-");
    // Player 2's keys have no inputs by default, so every action's key2 binding shows "-".
    for (int a = 0; a < SETTINGS_ACTIONS; a++) EXPECT_EQ(text_of(s.key2[a]), "-");
    EXPECT_STREQ(settings_action_name(7), "throw");
    EXPECT_STREQ(settings_action_text(7), "Throw (P+G)");
    EXPECT_STREQ(settings_action_name(14), "service");
    EXPECT_STREQ(settings_action_text(14), "Service (operator)");
    // Indexes outside the action table, such as 15 and -1, give an empty string rather than a
    // name.
    EXPECT_STREQ(settings_action_name(15), "");
    EXPECT_STREQ(settings_action_text(-1), "");
}

TEST(SettingsModel, BindingAdd)
{
    binding b;
    SDL_zero(b);
    // An empty or null name is ignored, so the binding still shows "-".
    settings_binding_add(&b, "");
    settings_binding_add(&b, nullptr);
    EXPECT_EQ(text_of(b), "-");
    settings_binding_add(&b, "Up");
    // Names are compared without regard to case. "UP" repeats "Up", and later "a" repeats "A", so
    // neither adds a slot.
    settings_binding_add(&b, "UP");  // the same input
    settings_binding_add(&b, "W");
    settings_binding_add(&b, "A");
    settings_binding_add(&b, "S");
    EXPECT_EQ(text_of(b), "Up, W, A, S");
    settings_binding_add(&b, "D");  // the oldest drops out
    EXPECT_EQ(text_of(b), "W, A, S, D");
    settings_binding_add(&b, "a");
    EXPECT_EQ(text_of(b), "W, A, S, D");

    SDL_zero(b);
    const char *long_name = "A name far longer than any slot";
    // The name is cut to 23 bytes when stored. The second add is compared in its cut form, so it
    // counts as a repeat and slot[1] stays empty.
    settings_binding_add(&b, long_name);
    settings_binding_add(&b, long_name);  // still the same input once cut
    EXPECT_STREQ(b.slot[0], "A name far longer than ");
    EXPECT_STREQ(b.slot[1], "");
}

TEST(SettingsModel, BindingText)
{
    binding b;
    char value[] = "Up, W";
    parse_binding(&b, value);
    char out[8];
    SDL_memset(out, '?', sizeof out);
    // With size 0 nothing is written, not even a terminator, so the '?' stays.
    settings_binding_text(&b, out, 0);
    EXPECT_EQ(out[0], '?');
    // With size 4 there is room for three characters and the terminator, so "Up, W" becomes "Up,".
    // Size 1 leaves room only for the terminator.
    settings_binding_text(&b, out, 4);
    EXPECT_STREQ(out, "Up,");
    settings_binding_text(&b, out, 1);
    EXPECT_STREQ(out, "");
    SDL_zero(b);
    settings_binding_text(&b, out, 2);
    EXPECT_STREQ(out, "-");
}

TEST(SettingsModel, CardNames)
{
    // Accepted: names of 1 to 31 bytes, any non-ASCII bytes, "com" or "lpt" without a single
    // digit, a device word that is not the whole stem ("x.con", "con x"), and an inner space
    // before a dot ("a .con").
    const char *good[] = {"Ann", "a", "Ann Lee", "a.b", "Zoë", "\xff\xfe", "com10", "com", "lptx", "conx",
                          "nul2", "abcdefghijabcdefghijabcdefghij1", "a-b_c!", "x.con", "com\xc2\xb4", "con x",
                          "con x.y", "a .con"};
    for (const char *n : good) EXPECT_EQ(settings_card_name_ok(n), 1) << n;
    const char *bad[] = {"", "abcdefghijabcdefghijabcdefghij12", "none", "NoNe", " a", "a ", ".a", "a.",
                         "a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a#b", "a\x1f" "b",
                         "a\x7f" "b", "con", "CON", "Prn", "aux", "NUL", "com1", "COM0", "lpt9", "LPT5",
                         // device names stay devices with an extension, and superscript digits count
                         "con.x", "NUL.tar.gz", "com1.a", "com\xc2\xb9", "LPT\xc2\xb3.b",
                         // Windows drops spaces and dots before the extension's dot
                         "con .x", "aux .y", "nul .z", "com1 .a", "PRN  .b", "lpt9 . .c", "com\xc2\xb9 .d"};
    for (const char *n : bad) EXPECT_EQ(settings_card_name_ok(n), 0) << n;
    EXPECT_EQ(settings_card_name_ok(nullptr), 0);
}

TEST(SettingsModel, NameClean)
{
    struct {
        const char *src;
        size_t size;
        const char *want;
    } cases[] = {
        {"  #  GPU\tname\x7f#x  ", 128, "GPU name  x"},
        {"\x01\x1f GPU", 128, "GPU"},
        {"abc", 1, ""},
        {"abcdef", 4, "abc"},
        {"ab\xc3\xa9", 4, "ab"},          // the cut falls after the lead byte
        {"ab\xc3\xa9", 5, "ab\xc3\xa9"},  // all of it fits
        {"\xe2\x82\xac", 3, ""},          // not one whole character fits
        {"a\xe2\x82\xac", 4, "a"},
        {"a \xe2\x82\xac", 5, "a"},       // then the space before it goes
        {"ab\x80\x80", 3, "ab"},
        {"\xff\xfe GPU", 128, "\xff\xfe GPU"},
        {"", 128, ""},
        {"###", 128, ""},
    };
    for (const auto &c : cases) {
        char out[128];
        settings_name_clean(out, c.size, c.src);
        EXPECT_STREQ(out, c.want) << c.src << " in " << c.size;
    }
    char out[4] = "xyz";
    // With size 0, out is not written at all and keeps "xyz".
    settings_name_clean(out, 0, "abc");
    EXPECT_STREQ(out, "xyz");
}

// ---------------------------------------------------------------- Steam Deck

class SteamDeck : public SettingsFiles {
protected:
    // SetUp saves and clears all four variables so the host's environment cannot sway a result,
    // and TearDown restores them. kind() sets only the first three, and SteamTenfoot is set
    // directly in DefaultsAndFullscreen.
    static constexpr const char *vars[] = {"WINEPREFIX", "STEAM_COMPAT_DATA_PATH", "SteamDeck", "SteamTenfoot"};
    std::string saved[4];
    bool had[4] = {};
    std::string board;

    void SetUp() override
    {
        SettingsFiles::SetUp();
        for (int i = 0; i < 4; i++) {
            const char *v = SDL_getenv(vars[i]);
            had[i] = v != nullptr;
            saved[i] = v ? v : "";
            SDL_unsetenv_unsafe(vars[i]);
        }
        // The board file lives in the test folder and is handed to settings_steam_deck_reset as
        // the path to read.
        board = at("product_name");
    }
    void TearDown() override
    {
        for (int i = 0; i < 4; i++) {
            if (had[i]) SDL_setenv_unsafe(vars[i], saved[i].c_str(), 1);
            else SDL_unsetenv_unsafe(vars[i]);
        }
        // The reset runs after the environment is restored, so no kind worked out in this test
        // carries into the next.
        settings_steam_deck_reset(nullptr);
        SettingsFiles::TearDown();
    }
    // kind removes any earlier board file and writes the new one only when board_text is given,
    // then sets or clears each variable. It resets the detection with the board path and returns
    // the fresh result.
    int kind(const char *board_text, const char *wine, const char *compat, const char *deck)
    {
        SDL_RemovePath(board.c_str());
        if (board_text) put_file(board, board_text);
        const char *values[] = {wine, compat, deck};
        for (int i = 0; i < 3; i++) {
            if (values[i]) SDL_setenv_unsafe(vars[i], values[i], 1);
            else SDL_unsetenv_unsafe(vars[i]);
        }
        settings_steam_deck_reset(board.c_str());
        return settings_steam_deck();
    }
};

TEST_F(SteamDeck, Kinds)
{
    // The board is only read when WINEPREFIX or STEAM_COMPAT_DATA_PATH is set. "Jupiter" gives LCD
    // and "Galileo" gives OLED, with or without a trailing line feed. A cut or space-led name does
    // not match.
    EXPECT_EQ(kind("Jupiter\n", "/pfx", nullptr, nullptr), DECK_LCD);
    EXPECT_EQ(kind("Galileo\n", nullptr, "/compat", nullptr), DECK_OLED);
    EXPECT_EQ(kind("Galileo", "/pfx", nullptr, "1"), DECK_OLED);  // the board wins over the variable
    EXPECT_EQ(kind("Jupiter\n", nullptr, nullptr, nullptr), DECK_NONE);  // outside Wine the board is not read
    EXPECT_EQ(kind("Jupite", "/pfx", nullptr, nullptr), DECK_NONE);
    EXPECT_EQ(kind(" Jupiter", "/pfx", nullptr, nullptr), DECK_NONE);
    EXPECT_EQ(kind("Desktop PC\n", "/pfx", nullptr, nullptr), DECK_NONE);
    EXPECT_EQ(kind(nullptr, "/pfx", nullptr, nullptr), DECK_NONE);
    // Without a matching board, SteamDeck set to "1" or "2 yes" gives DECK_BY_ENV. "0", "yes" and
    // an empty value do not.
    EXPECT_EQ(kind(nullptr, nullptr, nullptr, "1"), DECK_BY_ENV);
    EXPECT_EQ(kind("Desktop", "/pfx", nullptr, "2 yes"), DECK_BY_ENV);
    EXPECT_EQ(kind(nullptr, nullptr, nullptr, "0"), DECK_NONE);
    EXPECT_EQ(kind(nullptr, nullptr, nullptr, "yes"), DECK_NONE);
    EXPECT_EQ(kind(nullptr, nullptr, nullptr, ""), DECK_NONE);
}

TEST_F(SteamDeck, KeptForTheRun)
{
    EXPECT_EQ(kind("Jupiter", "/pfx", nullptr, nullptr), DECK_LCD);
    // Both the environment and the board change after the first call. The result staying DECK_LCD
    // shows the kind is kept until the next reset.
    SDL_unsetenv_unsafe("WINEPREFIX");
    put_file(board, "Other");
    EXPECT_EQ(settings_steam_deck(), DECK_LCD);
}

TEST_F(SteamDeck, DefaultsAndFullscreen)
{
    settings s;
    kind("Jupiter\n", nullptr, "/compat", nullptr);
    // settings_defaults_here returns the kind it found and chooses picture 1 on the deck, but 0
    // elsewhere.
    EXPECT_EQ(settings_defaults_here(&s), DECK_LCD);
    EXPECT_EQ(s.picture, 1);
    // With fullscreen left at -1 the deck wants fullscreen, and an explicit 0 turns it off.
    EXPECT_EQ(settings_fullscreen_wanted(&s), 1);
    s.fullscreen = 0;
    EXPECT_EQ(settings_fullscreen_wanted(&s), 0);

    kind(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(settings_defaults_here(&s), DECK_NONE);
    EXPECT_EQ(s.picture, 0);
    EXPECT_EQ(settings_fullscreen_wanted(&s), 0);
    s.fullscreen = 1;
    EXPECT_EQ(settings_fullscreen_wanted(&s), 1);
    // Values other than -1, 0 and 1 count as not wanted, as 7 shows. With -1 off the deck,
    // SteamTenfoot decides: "1" wants fullscreen and "0" does not.
    s.fullscreen = 7;
    EXPECT_EQ(settings_fullscreen_wanted(&s), 0);
    s.fullscreen = -1;
    SDL_setenv_unsafe("SteamTenfoot", "1", 1);
    EXPECT_EQ(settings_fullscreen_wanted(&s), 1);
    SDL_setenv_unsafe("SteamTenfoot", "0", 1);
    EXPECT_EQ(settings_fullscreen_wanted(&s), 0);
}

}  // namespace
