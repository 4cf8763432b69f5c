// Playing: the game started hidden with its mark and no arguments, the two-PC
// requests written for it (and removed when it cannot start), the plain-Wine
// note, the game's end, the direct start switch and the two-PC memory file.
// The game is the fake game from tests/fakes, which records what it got.
#include "launcher/shell/actions.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/shell/shell.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_files.h"
#include "test_log.h"
#include "test_temp.h"

// The fixture builds a temp tree with rel/ as paths.base and game/ as paths.game, and installs the
// fake game there as corva.exe. The play, procs and shell state is global and persists between
// tests, so SetUp resets every field these tests read.
class Play : public testing::Test {
protected:
    std::string tmp, rel, inst, record, two_pc;
    void SetUp() override
    {
        tmp = test_temp_dir("corva-play");
        ASSERT_FALSE(tmp.empty());
        rel = tmp + "/rel/";
        inst = tmp + "/game";
        SDL_CreateDirectory(rel.c_str());
        SDL_CreateDirectory(inst.c_str());
        SDL_strlcpy(paths.base, rel.c_str(), sizeof paths.base);
        SDL_strlcpy(paths.game, inst.c_str(), sizeof paths.game);
        record = tmp + "/record.json";
        two_pc = inst + plat_sep + "user" + plat_sep + "two-pc.txt";
        std::string fake = std::string(CORVA_TEST_DIR) + "/fakes/fake_game.py";
        std::string exe = inst + "/corva.exe";
        // The fake game's script is copied under the program's name, and the owner gets every
        // permission so the file can be run.
        put_file(exe, read_file(fake));
        std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
        // An empty FAKE_GAME config means the fake game records nothing and exits normally.
        fake_game("{}");
        play.wine_warned = play.direct_run = play.game_close = paths.plain_wine = false;
        play.two_choice = 0;
        play.two_addr[0] = play.two_code[0] = play.two_last[0] = play.two_req[0] = play.two_written[0] = 0;
        play.two_loaded = false;
        procs.status_kind = STATUS_NONE;
        procs.status_text[0] = procs.error_line[0] = 0;
        shell.pop = POP_NONE;
        shell.focus = ACT_PLAY;
        log_ring_clear();
    }
    void TearDown() override
    {
        // TearDown waits for any game still running before it destroys the process handle and
        // removes the tree the game may still be writing to.
        if (procs.game_proc) SDL_WaitProcess(procs.game_proc, true, nullptr);
        SDL_DestroyProcess(procs.game_proc);
        procs.game_proc = nullptr;
        remove_tree(tmp);
    }
    // The fake game reads its behaviour from FAKE_GAME. The 1 tells setenv to overwrite the
    // previous test's value.
    void fake_game(const std::string &cfg) { setenv("FAKE_GAME", cfg.c_str(), 1); }
    // The fake game writes what it received to record.json. Anything in extra must begin with a
    // comma, because it is spliced after the record member.
    void fake_records(const std::string &extra = "")
    {
        fake_game("{\"record\": \"" + record + "\"" + extra + "}");
    }
    // Waits for the game and hands its end to the launcher; its exit code.
    int finish()
    {
        int code = -1;
        EXPECT_NE(procs.game_proc, nullptr);
        if (!procs.game_proc) return code;
        SDL_WaitProcess(procs.game_proc, true, &code);
        game_ended(code);
        return code;
    }
};

// This test checks what the game receives: an empty argument list, the corva_launcher mark set to
// "1", all three stream flags false, and no two-PC file.
TEST_F(Play, StartsTheGameWithItsMarkAndNothingElse)
{
    fake_records();
    play_game();
    ASSERT_TRUE(game_running());
    std::string prog = inst + plat_sep + "corva.exe";
    EXPECT_EQ(ring(), std::vector<std::string>{"started " + prog});
    EXPECT_EQ(finish(), 0);
    std::string rec = read_file(record);
    EXPECT_NE(rec.find("\"args\": []"), std::string::npos) << rec;
    EXPECT_NE(rec.find("\"corva_launcher\": \"1\""), std::string::npos) << rec;
    EXPECT_NE(rec.find("\"streams\": [false, false, false]"), std::string::npos) << rec;
    EXPECT_NE(rec.find("\"two_pc\": null"), std::string::npos) << rec;
    // Exit code 0 sets game_close, so the launcher closes after the game.
    EXPECT_TRUE(play.game_close);
    EXPECT_FALSE(game_running());
    EXPECT_TRUE(logged("the game ended"));
}

TEST_F(Play, TheGameEnds)
{
    // Exit 0 closes the launcher. Exit 64 is the game menu's Open the launcher, which gets its own
    // log line and no status. Any other code leaves an error status naming the code and corva.log.
    struct { int code; bool close; const char *line; const char *status; } cases[] = {
        {0, true, "the game ended", nullptr},
        {64, false, "the game ended: its menu's Open the launcher", nullptr},
        {65, false, "the game ended",
         "The game ended with an error (code 65): its log is corva.log in the install folder."},
        {1, false, "the game ended", "The game ended with an error (code 1): its log is corva.log in the install folder."},
    };
    for (auto &c : cases) {
        play.game_close = false;
        // direct_run is set before each run so the test can show that it survives only an exit
        // that closes the launcher.
        play.direct_run = true;
        procs.status_kind = STATUS_NONE;
        log_ring_clear();
        fake_game("{\"exit\": " + std::to_string(c.code) + "}");
        play_game();
        EXPECT_EQ(finish(), c.code);
        EXPECT_EQ(play.game_close, c.close) << c.code;
        EXPECT_TRUE(logged(c.line)) << c.code;
        EXPECT_EQ(play.direct_run, c.close) << c.code; // coming back ends the direct run
        if (c.status) {
            EXPECT_EQ(procs.status_kind, STATUS_ERROR);
            EXPECT_STREQ(procs.status_text, c.status);
            EXPECT_TRUE(logged(c.status));
        } else {
            EXPECT_EQ(procs.status_kind, STATUS_NONE) << c.code;
        }
    }
}

// A host request goes into user/two-pc.txt as the request line followed by the current time in
// Unix seconds. two_req is cleared once the file is written.
TEST_F(Play, HostAsPlayer2WritesTheRequestAndTheTime)
{
    fake_records();
    SDL_strlcpy(play.two_req, "host 2", sizeof play.two_req);
    SDL_Time t0, t1;
    SDL_GetCurrentTime(&t0);
    play_game();
    SDL_GetCurrentTime(&t1);
    ASSERT_TRUE(game_running());
    EXPECT_STREQ(play.two_req, "");
    EXPECT_STREQ(play.two_written, ""); // the file stays for the game
    std::string text = read_file(two_pc);
    ASSERT_EQ(text.compare(0, 7, "host 2\n"), 0) << text;
    // The time starts just past "host 2\n", 7 characters in. It is checked against the clock read
    // before and after play_game, both in seconds.
    long long when = std::atoll(text.c_str() + 7);
    EXPECT_GE(when, t0 / SDL_NS_PER_SECOND);
    EXPECT_LE(when, t1 / SDL_NS_PER_SECOND);
    EXPECT_EQ(text, "host 2\n" + std::to_string(when) + "\n");
    EXPECT_TRUE(logged("Two PCs: \"host 2\" in " + two_pc));
    finish();
    // The fake game recorded the file's contents, so the request reached the game before it
    // finished.
    EXPECT_NE(read_file(record).find("\"two_pc\": \"host 2\\n" + std::to_string(when) + "\\n\""), std::string::npos);
    EXPECT_TRUE(SDL_GetPathInfo(two_pc.c_str(), nullptr));
}

// A join request carries the address and the six-digit code. The log names only the address and
// says "and a code", so no log line may contain the digits.
TEST_F(Play, JoinNeverLogsTheCode)
{
    SDL_strlcpy(play.two_req, "join [fe80::1%eth0] 605718", sizeof play.two_req);
    play_game();
    ASSERT_TRUE(game_running());
    std::string text = read_file(two_pc);
    EXPECT_EQ(text.compare(0, 27, "join [fe80::1%eth0] 605718\n"), 0) << text;
    EXPECT_TRUE(logged("Two PCs: \"join [fe80::1%eth0]\" and a code in " + two_pc));
    for (auto &l : ring()) EXPECT_EQ(l.find("605718"), std::string::npos) << l;
    finish();
}

TEST_F(Play, AGameThatCannotStart)
{
    // An install folder as deep as a Steam library's: the status line names
    // the program and gives the reason; the log has the whole path.
    inst = tmp + "/" + std::string(60, 'x') + "/steamapps/common/Corvane/game";
    // Only the user folder is created here, and no corva.exe is placed in this new install folder,
    // so the game cannot start.
    SDL_CreateDirectory((inst + "/user").c_str());
    SDL_strlcpy(paths.game, inst.c_str(), sizeof paths.game);
    two_pc = inst + plat_sep + "user" + plat_sep + "two-pc.txt";
    SDL_strlcpy(play.two_req, "join 192.168.1.20 605718", sizeof play.two_req);
    play_game();
    EXPECT_FALSE(game_running());
    std::string prog = inst + plat_sep + "corva.exe";
    EXPECT_EQ(procs.status_kind, STATUS_ERROR);
    std::string status = procs.status_text, shown = "cannot start corva.exe: ";
    ASSERT_EQ(status.rfind(shown, 0), 0u) << status;
    std::string why = status.substr(shown.size());
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(logged("cannot start " + prog + ": " + why)) << status;
    // When the game fails to start, the request file already written for it is removed, and
    // two_written and two_req are both cleared.
    EXPECT_FALSE(SDL_GetPathInfo(two_pc.c_str(), nullptr));
    EXPECT_TRUE(logged("Two PCs: the game did not start, so " + two_pc + " is removed"));
    EXPECT_STREQ(play.two_written, "");
    EXPECT_STREQ(play.two_req, "");
    for (auto &l : ring()) EXPECT_EQ(l.find("started "), std::string::npos) << l;
}

// When the request file cannot be written, play stops with an error status. The first log line
// gives the full path and the reason.
TEST_F(Play, ARequestThatCannotBeWrittenStopsPlay)
{
    // "user" is a file, so no user/two-pc.txt can be made
    put_file(inst + "/user", "not a folder");
    SDL_strlcpy(play.two_req, "host", sizeof play.two_req);
    play_game();
    EXPECT_FALSE(game_running());
    EXPECT_STREQ(play.two_req, "");
    EXPECT_EQ(procs.status_kind, STATUS_ERROR);
    EXPECT_EQ(std::string(procs.status_text).rfind("Could not write the game's user/two-pc.txt: ", 0), 0u)
        << procs.status_text;
    ASSERT_GE(logs.nlines, 1);
    EXPECT_EQ(std::string(log_line(0)).rfind("Two PCs: cannot write " + two_pc + ": ", 0), 0u) << log_line(0);
}

// With plain Wine and no warning given yet, Play opens the note instead of starting the game.
// outcome_apply shows the note with focus on Add to Steam. No request file is written yet.
TEST_F(Play, PlainWineNoteOnceThenPlay)
{
    paths.plain_wine = true;
    SDL_strlcpy(play.two_req, "host", sizeof play.two_req);
    play_game();
    EXPECT_FALSE(game_running());
    outcome_apply();
    EXPECT_EQ(shell.pop, POP_WINE);
    EXPECT_EQ(shell.focus, ACT_POP_ADD_TO_STEAM);
    EXPECT_EQ(ring(), std::vector<std::string>{"Play: the note on plain Wine (Add to Steam, Play anyway, Cancel)"});
    EXPECT_FALSE(SDL_GetPathInfo(two_pc.c_str(), nullptr));
    EXPECT_STREQ(play.two_req, "host"); // still pending until Play anyway or Cancel
    // accepted (or a direct start): Play starts the game
    shell.pop = POP_NONE;
    // Setting wine_warned stands for Play anyway. With it set, the same request is written and the
    // game starts without the note.
    play.wine_warned = true;
    play_game();
    EXPECT_TRUE(game_running());
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_EQ(read_file(two_pc).compare(0, 5, "host\n"), 0);
    finish();
}

// direct_switch flips paths.play_direct. Turning it on writes "1\n" to the direct_path file, and
// turning it off removes that file. Each change logs one line.
TEST_F(Play, DirectSwitchWritesAndRemovesItsFile)
{
    char path[PATH_NAME_LEN];
    direct_path(path, sizeof path);
    SDL_RemovePath(path);
    paths.play_direct = false;
    direct_switch();
    EXPECT_TRUE(paths.play_direct);
    EXPECT_EQ(read_file(path), "1\n");
    direct_switch();
    EXPECT_FALSE(paths.play_direct);
    EXPECT_FALSE(SDL_GetPathInfo(path, nullptr));
    EXPECT_EQ(ring(), (std::vector<std::string>{
                            "start the game directly: on (from the next start; the game's menu has Open the launcher)",
                            "start the game directly: off"}));
}

TEST_F(Play, TwoPcMemoryIsReadOncePerRun)
{
    const std::string ones63(63, '1');
    // The memory file's first line is the last address, with any " #" comment dropped and the
    // length cut to 63 characters. On the second line, "host 2" gives choice 1, "join" gives 2 and
    // "host" gives 0. Any other text, including a trailing space, leaves the choice as it was. A
    // NUL ends the line it is in.
    struct { std::string text; std::string last; int choice; } cases[] = {
        {"192.168.1.20 # the flat upstairs\nhost 2\n", "192.168.1.20", 1},
        {"[fe80::1%eth0]\r\njoin\r\n", "[fe80::1%eth0]", 2},
        {"host.example\nhost\n", "host.example", 0},
        {"10.0.0.1\nsomething else\n", "10.0.0.1", 7},
        {"10.0.0.1\nhost 2 \n", "10.0.0.1", 7},
        {"10.0.0.1", "10.0.0.1", 7},
        {"", "", 7},
        {std::string(5000, '1') + "\nhost 2\n", ones63, 1},
        {std::string("\0\xff\x01junk\n\0host 2", 13), "", 7},
        {std::string("ab\0cd\nhost 2\n", 13), "ab", 1},
    };
    std::string path = rel + "launcher-two-pc.txt";
    for (auto &c : cases) {
        put_file(path, c.text);
        play.two_loaded = false;
        // Choice 7 is not a value the file can set, so it shows which cases leave the choice
        // alone. Setting two_last to "old" shows that two_last is always replaced, even by an
        // empty string.
        play.two_choice = 7; // a choice the file does not set stays
        SDL_strlcpy(play.two_last, "old", sizeof play.two_last);
        two_load();
        EXPECT_EQ(std::string(play.two_last), c.last) << c.text.substr(0, 40);
        EXPECT_EQ(play.two_choice, c.choice) << c.text.substr(0, 40);
    }
    // once per run
    put_file(path, "10.9.9.9\njoin\n");
    // two_loaded was set by the last call in the loop, so this second read is skipped and the new
    // file is ignored.
    two_load();
    EXPECT_STRNE(play.two_last, "10.9.9.9");
    // no file: nothing changes
    SDL_RemovePath(path.c_str());
    play.two_loaded = false;
    play.two_choice = 1;
    two_load();
    EXPECT_EQ(play.two_choice, 1);
}

// two_save writes two_last and then the choice word. When hosting (choice 1) it writes the last
// address joined. When joining (choice 2) it first copies two_addr into two_last.
TEST_F(Play, TwoPcMemoryIsSaved)
{
    std::string path = rel + "launcher-two-pc.txt";
    SDL_strlcpy(play.two_last, "10.0.0.7", sizeof play.two_last);
    SDL_strlcpy(play.two_addr, "192.168.1.20", sizeof play.two_addr);
    play.two_choice = 1;
    two_save();
    EXPECT_EQ(read_file(path), "10.0.0.7\nhost 2\n"); // hosting keeps the last address joined
    play.two_choice = 2;
    two_save();
    EXPECT_STREQ(play.two_last, "192.168.1.20");
    EXPECT_EQ(read_file(path), "192.168.1.20\njoin\n");
    // and it reads back
    play.two_loaded = false;
    play.two_choice = 0;
    play.two_last[0] = 0;
    two_load();
    EXPECT_EQ(play.two_choice, 2);
    EXPECT_STREQ(play.two_last, "192.168.1.20");
    // a folder that cannot take it: a log line only
    SDL_strlcpy(paths.base, (tmp + "/rel/launcher-two-pc.txt/").c_str(), sizeof paths.base);
    log_ring_clear();
    two_save();
    ASSERT_EQ(logs.nlines, 1);
    EXPECT_EQ(std::string(log_line(0)).rfind("Two PCs: cannot write ", 0), 0u) << log_line(0);
}
