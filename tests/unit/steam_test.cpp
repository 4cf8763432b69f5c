// Add to Steam with the fake Steam tool and the fake game's picture mode:
// the whole chain, Steam running and Try again, pictures that are current,
// missing or older than the game, a picture run that fails or cannot
// start, the tool's failures, Proton, and when it is not offered at all.
#include "launcher/shell/actions.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/steam.h"
#include "launcher/shell/shell.h"

#include "launcher_state.h"

#include <algorithm>

namespace {

// Fixture for Add to Steam: it builds a fresh launcher folder with the fake Steam tool and a fake
// game, then resets the shared globals (paths, shell, procs, steam) that each test reads back
// after pressing the action. SetUp must leave no state from an earlier run, because the cancel
// test calls TearDown and SetUp again for each of its cases.
struct Steam : testing::Test {
    // tool_record and art_record are files the fakes append to; runs and tool_run read them as one
    // line per run. running is the marker file the fake tool is pointed at through FAKE_STEAM.
    std::string dir, gamedir, art, tool_record, art_record, running;
    void SetUp() override
    {
        dir = fresh_launcher("corva-steam", "/usr/bin/python3");
        gamedir = paths.game;
        art = gamedir + "/steam-art";
        tool_record = dir + "/tool.txt";
        art_record = dir + "/art.txt";
        running = dir + "/steam-running";
        // self_exe is set under dir so that add_line can build the exact path the tool is expected
        // to receive.
        SDL_snprintf(paths.self_exe, sizeof paths.self_exe, "%s/corva-launcher", dir.c_str());
        copy_fake("steam_shortcut.py", std::string(paths.root) + "tools/steam_shortcut.py");
        // These steps restore what the previous case or test changed: game file, Steam-started
        // flag, focus, status and both fake configs.
        built_for_windows();
        put_game();
        paths.steam_started = false;
        shell.focus = ACT_ADD_TO_STEAM;
        procs.status_kind = STATUS_NONE;
        procs.status_text[0] = 0;
        // Starting both configs with nothing extra gives fakes that only record, so a test changes
        // just the key it needs.
        steam_cfg("");
        art_cfg("");
    }
    void TearDown() override
    {
        // The order matters: the running process is killed and the chain drained before the folder
        // the fakes write into is removed.
        proc_kill();
        pump_until_idle(work_busy, pump);
        remove_tree(dir);
    }
    void put_game()
    {
        // The script is marked executable. Writing it again gives it a new modification time,
        // which is how a test makes the game newer than its pictures.
        put_file(gamedir + "/corva.exe", "#!/bin/sh\nexec /usr/bin/python3 " + fakes_dir() + "fake_game.py \"$@\"\n", true);
    }
    void steam_cfg(const std::string &more)
    {
        // The JSON is built by pasting, so more must be empty or begin with ", ": steam_cfg(",
        // \"add\": 3") gives {"record": "...", "running": "...", "add": 3}.
        child_env("FAKE_STEAM", "{\"record\": \"" + tool_record + "\", \"running\": \"" + running + "\"" + more + "}");
    }
    void art_cfg(const std::string &more)
    {
        child_env("FAKE_ART", "{\"record\": \"" + art_record + "\"" + more + "}");
    }
    // The loop's reading of the work slot, and the shell's taking of the flow's answer.
    static void pump()
    {
        pump_process();
        outcome_apply();
    }
    // Presses an action and lets the chain run to its end.
    static void press_and_wait(int action)
    {
        press(action);
        // ASSERT_TRUE inside this void helper returns only from the helper on failure, so the
        // calling test goes on and its own checks report what followed.
        ASSERT_TRUE(pump_until_idle(work_busy, pump));
    }
    int runs(const std::string &record)
    {
        std::string all = read_file(record);
        // Each newline counts as one run, so a record with two lines is two runs.
        return (int)std::count(all.begin(), all.end(), '\n');
    }
    std::string tool_run(int i)
    {
        std::string all = read_file(tool_record);
        size_t at = 0;
        // Skips i lines, counted from 0: tool_run(1) is the second run of the tool.
        for (int k = 0; k < i; k++) at = all.find('\n', at) + 1;
        // For a last line with no newline, find gives npos and substr takes the rest of the text.
        return all.substr(at, all.find('\n', at) - at);
    }
    std::string add_line(bool with_art)
    {
        // With art this is ["add", "<dir>/corva-launcher", "--art", "<game>/steam-art"]; without
        // art the two --art items are left out.
        return "[\"add\", \"" + std::string(paths.self_exe) + "\"" +
               (with_art ? ", \"--art\", \"" + art + "\"" : std::string()) + "]";
    }
};

TEST_F(Steam, MakesThePicturesThenAddsWithThem)
{
    press_and_wait(ACT_ADD_TO_STEAM);
    // Run 0 is the dry run that checks Steam; run 1 is the real add, and it carries --art because
    // the picture run succeeded.
    EXPECT_EQ(tool_run(0), "[\"add\", \"" + std::string(paths.self_exe) + "\", \"--dry-run\"]");
    EXPECT_EQ(tool_run(1), add_line(true));
    EXPECT_EQ(read_file(art_record), "[\"--art\", \"" + art + "\", \"--log\", \"" + art + "/art.log\"]\n");
    EXPECT_TRUE(art_fresh());
    EXPECT_TRUE(steam.art_made);
    EXPECT_EQ(procs.status_kind, STATUS_DONE);
    EXPECT_STREQ(procs.status_text, "Added to Steam with its pictures: start Steam again and it is in your library.");
    EXPECT_EQ(shell.pop, POP_STEAM_ADDED);
    EXPECT_EQ(shell.focus, ACT_POP_CLOSE);
    EXPECT_FALSE(steam.steam_proton);
    std::vector<std::string> log = ring();
    EXPECT_EQ(std::count(log.begin(), log.end(), "[0.02] art: drawing the pictures into " + art), 1);
    // The fake game prints more than the art line; only the art line reaches the log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "[0.01] renderer: vulkan on the first GPU"), 0); // the game's noise
    std::string prog = gamedir + "/corva.exe";
    // logged checks that each line is present, not the order of the lines.
    for (const std::string &want : std::vector<std::string>{"Steam is closed: the shortcut can be added",
                                    "Steam's pictures: " + prog + " --art " + art,
                                    "Steam's pictures are made: " + art, "added the shortcut",
                                    "Add to Steam: the note that it was added"})
        EXPECT_TRUE(logged(want)) << want << "\n" << ring_text();

    press(ACT_POP_CLOSE);
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_EQ(shell.focus, ACT_ADD_TO_STEAM);

    // Again: the pictures are newer than the game, so no picture run.
    log_ring_clear();
    press_and_wait(ACT_ADD_TO_STEAM);
    EXPECT_EQ(runs(art_record), 1);
    // The second press records runs 2 (dry) and 3 (add); the art record stays at one run.
    EXPECT_EQ(tool_run(3), add_line(true));
    EXPECT_TRUE(logged("Steam's pictures: the ones in " + art + " are newer than the game, so they are used"));

    // A missing icon alone makes them again; so does a game built after them.
    SDL_RemovePath((art + "/icon.png").c_str());
    press(ACT_POP_CLOSE);
    press_and_wait(ACT_ADD_TO_STEAM);
    EXPECT_EQ(runs(art_record), 2);
    // The pause lets the game rewritten on the next line get a modification time clearly later
    // than the pictures.
    SDL_Delay(20);
    put_game();
    EXPECT_FALSE(art_fresh());
    press(ACT_POP_CLOSE);
    press_and_wait(ACT_ADD_TO_STEAM);
    EXPECT_EQ(runs(art_record), 3);
    EXPECT_TRUE(art_fresh());
    // a folder where a picture should be is not a picture
    remove_tree(art + "/hero.png");
    SDL_CreateDirectory((art + "/hero.png").c_str());
    EXPECT_FALSE(art_fresh());
}

TEST_F(Steam, ACancelledChainStartsNoNextStep)
{
    // Cancel while the dry run, then while the picture run, is under way:
    // that step ends, and neither the pictures nor the real run follow.
    struct { const char *steam, *art; int tool_runs, art_runs; } cases[] = {
        {", \"slow\": 1", "", 1, 0},
        {"", ", \"hold\": 1", 1, 1},
    };
    // Each case starts from a fresh fixture; gtest still calls TearDown once more after the test.
    for (auto &c : cases) {
        TearDown();
        SetUp();
        steam_cfg(c.steam);
        art_cfg(c.art);
        press(ACT_ADD_TO_STEAM);
        // Only the process side is pumped here, so the outcome is not applied until the wanted
        // step (dry run or picture run) is the one running.
        while (work_busy() && procs.work.proc_kind != (c.art_runs ? PROC_ART : PROC_STEAM_CHECK)) {
            pump_process();
            SDL_Delay(5);
        }
        ASSERT_TRUE(work_busy()) << ring_text();
        cancel();
        ASSERT_TRUE(pump_until_idle(work_busy, pump));
        // In both cases the dry run was recorded once and the real add never ran.
        EXPECT_EQ(runs(tool_record), c.tool_runs) << ring_text();
        // In the first case the picture run never starts, so its record may not exist and counts
        // as zero runs.
        EXPECT_EQ(SDL_GetPathInfo(art_record.c_str(), nullptr) ? runs(art_record) : 0, c.art_runs) << ring_text();
        EXPECT_TRUE(logged("Add to Steam: cancelled: the next step is not started")) << ring_text();
        EXPECT_EQ(procs.status_kind, STATUS_NONE);
        EXPECT_EQ(shell.pop, POP_NONE);
        EXPECT_FALSE(logged("Add to Steam: the note that it was added"));
    }
}

TEST_F(Steam, SteamRunningThenTryAgain)
{
    put_file(running, "");
    press_and_wait(ACT_ADD_TO_STEAM);
    EXPECT_EQ(shell.pop, POP_STEAM_CLOSE);
    EXPECT_EQ(shell.focus, ACT_POP_TRY_AGAIN);
    EXPECT_EQ(procs.status_kind, STATUS_NONE);
    EXPECT_TRUE(logged("Add to Steam: the note to close Steam (Try again)"));
    // Only the dry run ran: it found the marker, and the chain stopped before the pictures.
    EXPECT_EQ(runs(tool_record), 1);
    EXPECT_FALSE(SDL_GetPathInfo(art_record.c_str(), nullptr));

    SDL_RemovePath(running.c_str());
    press_and_wait(ACT_POP_TRY_AGAIN);
    EXPECT_EQ(shell.pop, POP_STEAM_ADDED);
    EXPECT_EQ(procs.status_kind, STATUS_DONE);
    // Three runs: the first dry run, plus the dry run and the add started by Try again.
    EXPECT_EQ(runs(tool_record), 3);

    // The real run finding Steam running is the same note.
    press(ACT_POP_CLOSE);
    // This config makes the real add, not the dry run, report Steam running.
    steam_cfg(", \"add\": 3");
    press_and_wait(ACT_ADD_TO_STEAM);
    EXPECT_EQ(shell.pop, POP_STEAM_CLOSE);
    EXPECT_EQ(procs.status_kind, STATUS_NONE);
}

TEST_F(Steam, PicturesThatFailOrCannotStartAddWithoutThem)
{
    art_cfg(", \"exit\": 1");
    press_and_wait(ACT_ADD_TO_STEAM);
    // A failed picture run still leads to the add, only without --art.
    EXPECT_EQ(tool_run(1), add_line(false));
    EXPECT_FALSE(steam.art_made);
    EXPECT_STREQ(procs.status_text, "Added to Steam, without pictures (launcher.log says why): start Steam again and "
                                    "it is in your library.");
    EXPECT_EQ(shell.pop, POP_STEAM_ADDED);
    EXPECT_TRUE(logged("[0.30] art: the hero picture failed"));
    EXPECT_TRUE(logged("Steam's pictures could not be made (the game's exit code 1; the lines above, and " + art
                       + "/art.log if it is there, say why): the entry goes without them"))
        << ring_text();

    press(ACT_POP_CLOSE);
    log_ring_clear();
    // With the game gone the picture step cannot start, and the add still follows.
    SDL_RemovePath((gamedir + "/corva.exe").c_str());
    press_and_wait(ACT_ADD_TO_STEAM);
    EXPECT_TRUE(logged("Steam's pictures: the game did not start: the entry goes without them"));
    EXPECT_EQ(tool_run(3), add_line(false));
    EXPECT_EQ(procs.status_kind, STATUS_DONE);
}

TEST_F(Steam, TheToolsFailures)
{
    struct { const char *cfg; const char *status; } cases[] = {
        {", \"dry\": 1, \"error\": \"no Steam user found\"", "Could not add it to Steam: no Steam user found"},
        {", \"dry\": 2", "Could not add it to Steam: the Steam tool failed (launcher.log)"},
        {", \"add\": 1", "error: shortcuts.vdf is damaged"}, // the real run's last line
        {", \"add\": 1, \"quiet\": true", "Could not add it to Steam: the Steam tool failed (launcher.log)"},
    };
    // All four pictures are written after the game, so they count as current and no picture run
    // comes before the tool in these cases.
    put_file(art + "/capsule.png", "p");
    for (const char *name : {"wide.png", "hero.png", "icon.png"}) put_file(art + "/" + name, "p");
    for (auto &c : cases) {
        steam_cfg(c.cfg);
        // Resets the note so each case shows that a failure opens none.
        shell.pop = POP_NONE;
        press_and_wait(ACT_ADD_TO_STEAM);
        EXPECT_EQ(procs.status_kind, STATUS_ERROR) << c.cfg;
        EXPECT_STREQ(procs.status_text, c.status) << c.cfg;
        EXPECT_EQ(shell.pop, POP_NONE) << c.cfg;
    }
    // the tool cannot start at all
    SDL_strlcpy(paths.python, "/nonexistent/pythonw.exe", sizeof paths.python);
    press(ACT_ADD_TO_STEAM);
    EXPECT_FALSE(work_busy());
    EXPECT_EQ(procs.status_kind, STATUS_ERROR);
    EXPECT_EQ(std::string(procs.status_text).rfind("cannot start pythonw.exe: ", 0), 0u) << procs.status_text;
}

TEST_F(Steam, ProtonLineIsNoted)
{
    steam_cfg(", \"proton\": true");
    press_and_wait(ACT_ADD_TO_STEAM);
    EXPECT_TRUE(steam.steam_proton);
    EXPECT_EQ(shell.pop, POP_STEAM_ADDED);
    press(ACT_POP_CLOSE);
    steam_cfg("");
    // steam_proton is read again on each Add, so a run without the Proton line clears it.
    press_and_wait(ACT_ADD_TO_STEAM); // each Add starts without it
    EXPECT_FALSE(steam.steam_proton);
}

TEST_F(Steam, StartedBySteamOrALinuxBuildRunsNothing)
{
    // A launcher started by Steam gets the reopen note straight away, with no work started and
    // exactly two log lines.
    paths.steam_started = true;
    press(ACT_ADD_TO_STEAM);
    EXPECT_FALSE(work_busy());
    EXPECT_EQ(shell.pop, POP_STEAM_REOPEN);
    EXPECT_EQ(shell.focus, ACT_POP_CLOSE);
    EXPECT_EQ(ring(), (std::vector<std::string>{
                          "Add to Steam: Steam started the launcher, so it asks for Steam to be closed first",
                          "Add to Steam: the note to close Steam and open the launcher again"}));
    press(ACT_POP_CLOSE);
    EXPECT_EQ(shell.pop, POP_NONE);
    EXPECT_EQ(shell.focus, ACT_ADD_TO_STEAM);

    paths.steam_started = false;
    // A build.json whose target is linux, once load_install reads it, disables the action. A press
    // then logs nothing and never starts the tool.
    put_file(gamedir + "/build.json", "{\n  \"builder\": \"1.4.0\",\n  \"target\": \"linux\"\n}\n");
    load_install();
    EXPECT_FALSE(enabled(ACT_ADD_TO_STEAM));
    log_ring_clear();
    press(ACT_ADD_TO_STEAM);
    EXPECT_FALSE(work_busy());
    EXPECT_EQ(logs.nlines, 0);
    EXPECT_FALSE(SDL_GetPathInfo(tool_record.c_str(), nullptr));
}

} // namespace
