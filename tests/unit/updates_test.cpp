// The updater as the launcher sees it: its lines, the 511-byte cut, the ends
// of a check and a download (with the fake updater), cancelling, the manual
// check's status, and the game's update request.
#include "launcher/flows/proc.h"
#include "launcher/flows/updates.h"

#include "flow_test_util.h"

#include <algorithm>

namespace {

// Each test gets a fresh release folder at version 1.4.0 whose tools/update.py is the fake
// updater. The fake is steered by the FAKE_UPDATER environment value, a JSON object that defaults
// to "{}".
struct Updates : testing::Test {
    std::string dir;
    void SetUp() override
    {
        dir = test_temp_dir("corva-upd");
        use_release_folder(dir);
        SDL_strlcpy(paths.rel_version, "1.4.0", sizeof paths.rel_version);
        copy_fake("update.py", std::string(paths.root) + "tools/update.py");
        reset(UPD_IDLE);
        child_env("FAKE_UPDATER", "{}");
    }
    void TearDown() override
    {
        // Kills any updater still held by a test before its folder is removed beneath it.
        upd_kill();
        remove_tree(dir);
    }
    // Clears the updater fields, the status line and the log ring, so each case sees only its own
    // output. It leaves upd_stage and upd_pct alone, which LinesInTheirOrder sets by hand.
    static void reset(int state)
    {
        updates.upd = state;
        updates.upd_version[0] = updates.upd_error[0] = 0;
        updates.upd_size = 0;
        updates.upd_when = UPD_NOW;
        updates.upd_auto = updates.upd_manual = false;
        procs.status_kind = STATUS_NONE;
        procs.status_text[0] = 0;
        log_ring_clear();
    }
    // Starts the updater with cfg and pumps until it is no longer busy, so the callers check only
    // the end state.
    static void run(int kind, const std::string &cfg)
    {
        child_env("FAKE_UPDATER", cfg);
        upd_start(kind);
        ASSERT_TRUE(upd_busy());
        ASSERT_TRUE(pump_until_idle(upd_busy, upd_pump));
    }
};

TEST_F(Updates, LinesInTheirOrder)
{
    // Before each line the state is idle, the stage 0 and the percentage 7. Only @update, @ready
    // and plain text log anything, and an unknown "@" line is dropped silently.
    struct { const char *line; int state; const char *version; long long size; int stage, pct; const char *log; } cases[] = {
        {"@update none", UPD_NEWEST, "", 0, 0, -1, "update: 1.4.0 is the newest release"},
        {"@update 1.5.0", UPD_OUT, "1.5.0", 0, 0, -1, "update: 1.5.0 is out (this is 1.4.0)"},
        {"@update 1.5.0 16787587", UPD_OUT, "1.5.0", 16787587, 0, -1, "update: 1.5.0 is out (this is 1.4.0)"},
        {"@stage 2 2 Unpacking", UPD_IDLE, "", 0, 2, -1, nullptr},
        {"@stage 2 2", UPD_IDLE, "", 0, 2, -1, nullptr},
        {"@stage two", UPD_IDLE, "", 0, 0, -1, nullptr},
        {"@pct 40", UPD_IDLE, "", 0, 0, 40, nullptr},
        {"@ready 1.5.1", UPD_READY, "1.5.1", 0, 0, -1, "update: 1.5.1 is downloaded"},
        {"@something else", UPD_IDLE, "", 0, 0, -1, nullptr},
        {"fetching the list", UPD_IDLE, "", 0, 0, -1, "update: fetching the list"},
    };
    for (auto &c : cases) {
        reset(UPD_IDLE);
        updates.upd_stage = 0;
        updates.upd_pct = 7;
        upd_line(c.line);
        EXPECT_EQ(updates.upd, c.state) << c.line;
        EXPECT_STREQ(updates.upd_version, c.version) << c.line;
        EXPECT_EQ(updates.upd_size, c.size) << c.line;
        EXPECT_EQ(updates.upd_stage, c.stage) << c.line;
        // A percentage line sets pct, and a stage line that parses resets it: "@stage 2 2" leaves
        // stage 2 and pct -1. "@stage two" parses to no stage, so its pct is not checked.
        if (SDL_strncmp(c.line, "@pct", 4) == 0 || (SDL_strncmp(c.line, "@stage", 6) == 0 && c.stage)) {
            EXPECT_EQ(updates.upd_pct, c.pct) << c.line;
        }
        if (c.log) EXPECT_EQ(ring(), std::vector<std::string>{c.log}) << c.line;
        else EXPECT_EQ(logs.nlines, 0) << c.line;
    }
    // An error line keeps at most 299 bytes of its text and does not change the state it arrives
    // in.
    reset(UPD_FETCHING);
    std::string long_error = "error: " + std::string(400, 'e');
    upd_line(long_error.c_str());
    EXPECT_EQ(std::string(updates.upd_error), std::string(299, 'e'));
    EXPECT_EQ(updates.upd, UPD_FETCHING);
}

TEST_F(Updates, LinesAreGatheredAndCutAt511Bytes)
{
    // "error: " and 600 more bytes: the first 511 bytes are one line, the
    // rest (96 bytes) the next, which is logged as an ordinary line.
    std::string text = "error: " + std::string(600, 'x') + "\n";
    text += "@pct 1";
    text += "2\r\n\n\r\n@update 2.0.0 9\n";
    // The text is fed five bytes at a time, so lines are joined across chunks. "@pct 1" and "2"
    // make 12, and the blank and bare CR lines log nothing.
    line_gatherer g{};
    g.longest = UPD_LINE_MAX;
    for (size_t i = 0; i < text.size(); i += 5)
        gather_bytes(&g, text.data() + i, SDL_min((size_t)5, text.size() - i), upd_line);
    // The first line is "error: " plus 600 bytes, 607 in all. Cut at 511, it gives the error 504
    // x's, of which 299 are kept. The other 96 x's come next as an ordinary line.
    EXPECT_EQ(std::string(updates.upd_error), std::string(299, 'x'));
    EXPECT_EQ(updates.upd_pct, 12);
    EXPECT_EQ(updates.upd, UPD_OUT);
    EXPECT_EQ(updates.upd_size, 9);
    // (the ring keeps 239 bytes of a line)
    std::vector<std::string> want = {("update: " + std::string(299, 'x')).substr(0, 239), "update: " + std::string(96, 'x'),
                                     "update: 2.0.0 is out (this is 1.4.0)"};
    EXPECT_EQ(ring(), want);

    // The real updater's lines are cut there too, not at the work slot's 1023.
    reset(UPD_IDLE);
    // The fake reports 600 y's, and the 96-byte tail shows the cut at 511 applies to a live
    // updater too.
    run(UPD_CHECK, "{\"check\": \"error\", \"check_exit\": 1, \"error\": \"" + std::string(600, 'y') + "\"}");
    EXPECT_TRUE(logged("update: " + std::string(96, 'y'))) << ring_text();
}

TEST_F(Updates, CheckEnds)
{
    // The end comes from the answer line, not the exit code. A check that prints no answer fails
    // with its code, and a null size leaves upd_size at 0.
    struct { const char *cfg; int state; const char *error, *version; } cases[] = {
        {"{\"check\": \"none\"}", UPD_NEWEST, "", ""},
        {"{\"check\": \"none\", \"check_exit\": 1}", UPD_NEWEST, "", ""}, // the answer counts, not the code
        {"{\"check\": \"out\", \"size\": null}", UPD_OUT, "", "1.5.0"},
        {"{\"check\": \"silent\"}", UPD_CHECK_FAILED, "the check ended with code 0", ""},
        {"{\"check\": \"silent\", \"check_exit\": 7}", UPD_CHECK_FAILED, "the check ended with code 7", ""},
        {"{\"check\": \"error\", \"check_exit\": 1, \"error\": \"no network\"}", UPD_CHECK_FAILED, "no network", ""},
    };
    for (auto &c : cases) {
        reset(UPD_IDLE);
        run(UPD_CHECK, c.cfg);
        EXPECT_EQ(updates.upd, c.state) << c.cfg;
        EXPECT_STREQ(updates.upd_error, c.error) << c.cfg;
        EXPECT_STREQ(updates.upd_version, c.version) << c.cfg;
        EXPECT_EQ(updates.upd_size, 0) << c.cfg;
        EXPECT_EQ(procs.status_kind, STATUS_NONE) << c.cfg; // the automatic check shows no status
        // The process slot is freed after every run.
        EXPECT_EQ(updates.slot.proc_kind, 0);
    }
}

TEST_F(Updates, AskedForCheckThatFailsShowsTheStatusOnce)
{
    // A manual check's failure is shown as an error status once, and upd_manual is cleared. This
    // is why the next, automatic, failure leaves the status alone.
    updates.upd_manual = true;
    run(UPD_CHECK, "{\"check\": \"error\", \"error\": \"no network\"}");
    EXPECT_EQ(procs.status_kind, STATUS_ERROR);
    EXPECT_STREQ(procs.status_text, "Could not check for updates: no network");
    EXPECT_FALSE(updates.upd_manual);
    // the next, automatic, failure leaves the status as it is
    procs.status_kind = STATUS_NONE;
    run(UPD_CHECK, "{\"check\": \"silent\"}");
    EXPECT_EQ(procs.status_kind, STATUS_NONE);
}

TEST_F(Updates, DownloadEnds)
{
    updates.upd = UPD_OUT;
    SDL_strlcpy(updates.upd_version, "1.5.0", sizeof updates.upd_version);
    std::string record = dir + "/record.txt";
    // The fake writes its arguments to the record file. It places each listed file under
    // update/new, and a finished download ends at stage 2.
    run(UPD_FETCH, "{\"files\": {\"corva-launcher\": \"new\", \"builder/tools/x.py\": \"x\"}, \"record\": \"" + record
                       + "\"}");
    EXPECT_EQ(updates.upd, UPD_READY);
    EXPECT_EQ(updates.upd_stage, 2);
    EXPECT_EQ(read_file(dir + "/update/new/corva-launcher"), "new");
    EXPECT_EQ(read_file(record), "[\"fetch\", \"" + dir + "\", \"1.5.0\", \"--launcher\"]\n");
    EXPECT_TRUE(logged("update: 1.5.0 is downloaded"));
    EXPECT_TRUE(logged("update: downloading 1.5.0"));

    // A download may be started again from a failed state, and each failure's text replaces the
    // last one's.
    updates.upd = UPD_FAILED;
    run(UPD_FETCH, "{\"fetch\": \"fail\", \"error\": \"checksum mismatch\"}");
    EXPECT_EQ(updates.upd, UPD_FAILED);
    EXPECT_STREQ(updates.upd_error, "checksum mismatch");
    run(UPD_FETCH, "{\"fetch\": \"silent\", \"fetch_exit\": 5}");
    EXPECT_EQ(updates.upd, UPD_FAILED);
    EXPECT_STREQ(updates.upd_error, "the download ended with code 5");
    EXPECT_TRUE(logged("update: the download ended with code 5"));
    // 3 without a cancel is a cancel too: the release is offered again
    run(UPD_FETCH, "{\"fetch\": \"silent\", \"fetch_exit\": 3}");
    EXPECT_EQ(updates.upd, UPD_OUT);
    EXPECT_TRUE(logged("update: the download was cancelled"));
}

TEST_F(Updates, CancellingADownloadOffersItAgain)
{
    updates.upd = UPD_OUT;
    SDL_strlcpy(updates.upd_version, "1.5.0", sizeof updates.upd_version);
    // A hold of 30 keeps the fake running long enough to cancel it.
    child_env("FAKE_UPDATER", "{\"hold\": 30}");
    upd_start(UPD_FETCH);
    EXPECT_EQ(updates.upd, UPD_FETCHING);
    EXPECT_TRUE(upd_input_open());
    // Cancelling closes the updater's input. The second call logs nothing, so "cancelling" appears
    // once.
    upd_cancel();
    upd_cancel(); // once
    EXPECT_FALSE(upd_input_open());
    ASSERT_TRUE(pump_until_idle(upd_busy, upd_pump));
    EXPECT_EQ(updates.upd, UPD_OUT);
    EXPECT_FALSE(logged("update: the download ended with code 3"));
    std::vector<std::string> log = ring();
    EXPECT_EQ(std::count(log.begin(), log.end(), "update: cancelling"), 1);
    EXPECT_TRUE(logged("update: the download was cancelled"));
    // A cancelled download leaves no ready.json behind.
    EXPECT_FALSE(SDL_GetPathInfo((dir + "/update/ready.json").c_str(), nullptr));
}

TEST_F(Updates, KillEndsAHangingUpdater)
{
    child_env("FAKE_UPDATER", "{\"hold\": 60}");
    upd_start(UPD_CHECK);
    ASSERT_TRUE(upd_busy());
    // The fake holds for 60 seconds, so finishing within 5 shows that upd_kill ends the process
    // instead of waiting for it.
    Uint64 t0 = SDL_GetTicks();
    upd_kill();
    EXPECT_FALSE(upd_busy());
    EXPECT_LT(SDL_GetTicks() - t0, 5000u);
    // After a kill the pump has nothing left to report, and the slot stays free.
    upd_pump(); // nothing left to notice
    EXPECT_EQ(updates.slot.proc_kind, 0);
}

TEST_F(Updates, NotStartedOrNotARelease)
{
    // With no interpreter at that path, the start fails at once. The error begins with "cannot
    // start <path>: ", 39 bytes, and is logged as the last line.
    SDL_strlcpy(paths.python, "/nonexistent/pythonw.exe", sizeof paths.python);
    upd_start(UPD_CHECK);
    EXPECT_EQ(updates.upd, UPD_CHECK_FAILED);
    EXPECT_EQ(SDL_strncmp(updates.upd_error, "cannot start /nonexistent/pythonw.exe: ", 39), 0) << updates.upd_error;
    EXPECT_EQ("update: " + std::string(updates.upd_error), ring().back());
    updates.upd = UPD_OUT;
    // A download that cannot start goes to UPD_FAILED, not back to UPD_OUT.
    upd_start(UPD_FETCH);
    EXPECT_EQ(updates.upd, UPD_FAILED);
    // Outside a release (UPD_NONE) a check does not start, and the state stays as it is.
    reset(UPD_NONE);
    upd_start(UPD_CHECK);
    EXPECT_FALSE(upd_busy());
    EXPECT_EQ(updates.upd, UPD_NONE);
}

TEST_F(Updates, TheGamesRequest)
{
    std::string req = dir + "/update/at-game-quit";
    // not a release: the file stays for a launcher that updates itself
    reset(UPD_NONE);
    put_file(req, "{}");
    EXPECT_FALSE(take_game_request());
    EXPECT_TRUE(SDL_GetPathInfo(req.c_str(), nullptr));

    // A missing or empty version is named "an update". Each request deletes the file, sets both
    // flags and starts a check, which the fake answers with "out".
    struct { const char *text; const char *want; } cases[] = {
        {"{}", "an update"}, {"{\"version\": \"\"}", "an update"}, {"{\"version\": \"1.6.0\"}", "1.6.0"}};
    for (auto &c : cases) {
        reset(UPD_NEWEST);
        child_env("FAKE_UPDATER", "{\"check\": \"out\"}");
        put_file(req, c.text);
        EXPECT_TRUE(take_game_request());
        EXPECT_FALSE(SDL_GetPathInfo(req.c_str(), nullptr)) << "deleted";
        EXPECT_EQ(ring().front(), std::string("update: the game's menu asked for ") + c.want
                                      + " when the game quits: updating now");
        EXPECT_TRUE(updates.upd_auto);
        EXPECT_TRUE(updates.upd_manual);
        EXPECT_EQ(updates.upd, UPD_CHECKING);
        ASSERT_TRUE(pump_until_idle(upd_busy, upd_pump));
        EXPECT_EQ(updates.upd, UPD_OUT);
    }
    // a download already known: no new check
    reset(UPD_OUT);
    put_file(req, "{}");
    EXPECT_TRUE(take_game_request());
    EXPECT_FALSE(upd_busy());
    EXPECT_EQ(updates.upd, UPD_OUT);
    EXPECT_FALSE(take_game_request()); // the file is gone
}

} // namespace
