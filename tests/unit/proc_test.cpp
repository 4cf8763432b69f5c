// Child output as lines: the gatherer's rules, the builder's progress lines,
// error lines, the picture run's noise, and a real child end to end; the
// awake clock that the limits on children count in.
#include "launcher/shell/actions.h"
#include "launcher/flows/awake.h"
#include "launcher/flows/build.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/steam.h"
#include "launcher/base/log.h"
#include "launcher/shell/shell.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "test_log.h"

#include <string>
#include <vector>

static std::vector<std::string> got;
static void keep(const char *line) { got.push_back(line); }

static std::vector<std::string> gather(std::vector<std::string> chunks, bool flush = true)
{
    got.clear();
    line_gatherer g{};
    for (auto &c : chunks) gather_bytes(&g, c.data(), c.size(), keep);
    if (flush) gather_flush(&g, keep);
    return got;
}

TEST(LineGatherer, LineEndsCarriageReturnsAndEmptyLines)
{
    EXPECT_EQ(gather({"one\r\ntwo\n\n\r\nthree"}), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(gather({"spl", "it\nac", "ross\n"}), (std::vector<std::string>{"split", "across"}));
    EXPECT_EQ(gather({"no end"}, false), (std::vector<std::string>{}));
    EXPECT_EQ(gather({"a\rb\n"}), (std::vector<std::string>{"a\rb"})); // only a final CR goes
}

TEST(LineGatherer, LongLinesAreHandedOverIn1023BytePieces)
{
    auto lines = gather({std::string(3000, 'x') + "\n"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 1023u);
    EXPECT_EQ(lines[1].size(), 1023u);
    EXPECT_EQ(lines[2].size(), 954u);
    lines = gather({std::string(1023, 'y'), "\n", "next\n"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 1023u);
    EXPECT_EQ(lines[1], "next");
}

class TakeLine : public testing::Test {
protected:
    void SetUp() override
    {
        log_ring_clear();
        procs.error_line[0] = 0;
        procs.stage_n = procs.stage_of = 0;
        procs.stage_pct = -1;
        SDL_strlcpy(procs.stage_text, "Starting", sizeof procs.stage_text);
    }
    int kind = PROC_NONE; // whose rules the lines follow
    void take_line(const char *line)
    {
        const child_kind *row = kind == PROC_BUILD || kind == PROC_UPDATE ? build_kind(kind == PROC_UPDATE) : steam_kind(kind);
        row->on_line(line);
    }
};

TEST_F(TakeLine, BuilderProgressIsNeverLogged)
{
    kind = PROC_BUILD;
    take_line("@stage 2 5 Compiling the game");
    EXPECT_EQ(procs.stage_n, 2);
    EXPECT_EQ(procs.stage_of, 5);
    EXPECT_STREQ(procs.stage_text, "Compiling the game");
    EXPECT_EQ(procs.stage_pct, -1);
    take_line("@pct 40");
    EXPECT_EQ(procs.stage_pct, 40);
    take_line("@stage 3 5");
    EXPECT_EQ(procs.stage_n, 3);
    EXPECT_STREQ(procs.stage_text, "");
    EXPECT_EQ(procs.stage_pct, -1);
    take_line("@stage soon"); // dropped
    take_line("@whatever");
    EXPECT_EQ(procs.stage_n, 3);
    std::string longer = "@stage 1 2 " + std::string(200, 't');
    take_line(longer.c_str());
    EXPECT_EQ(SDL_strlen(procs.stage_text), 95u);
    EXPECT_EQ(logs.nlines, 0);
}

TEST_F(TakeLine, ErrorLinesAndLogging)
{
    kind = PROC_BUILD;
    take_line("error: disk full:");
    EXPECT_STREQ(procs.error_line, "disk full");
    EXPECT_STREQ(log_line(logs.nlines - 1), "error: disk full:");
    take_line("error:nospace");
    EXPECT_STREQ(procs.error_line, "disk full");
    kind = PROC_UPDATE;
    take_line("plain message");
    EXPECT_STREQ(log_line(logs.nlines - 1), "plain message");
}

TEST_F(TakeLine, PictureRunNoiseAndProgressOfOtherKinds)
{
    kind = PROC_ART;
    take_line("[ 0.1] loading");
    take_line("[ 0.2] art: capsule.png");
    take_line("[ 0.3] shader failed");
    take_line("@stage 1 2 not progress here");
    EXPECT_EQ(logs.nlines, 3);
    EXPECT_STREQ(log_line(0), "[ 0.2] art: capsule.png");
    EXPECT_STREQ(log_line(2), "@stage 1 2 not progress here");
    EXPECT_EQ(procs.stage_n, 0);
}

// An argument list for start() from plain texts.
static arglist args_of(std::initializer_list<const char *> texts)
{
    arglist a;
    args_clear(&a);
    for (const char *t : texts) args_add(&a, t);
    return a;
}

#ifndef _WIN32
// A real child through SDL: lines read without blocking, the end noticed once,
// the end step's page and the Try-again kind.
TEST(Process, BuilderEndsAndItsLinesArrive)
{
    log_ring_clear();
    arglist args = args_of({"/bin/sh", "-c", "printf '@stage 1 1 Go\\nhello\\nerror: bad:\\npartial'; exit 7"});
    ASSERT_EQ(start(build_kind(false), args), 0);
    EXPECT_EQ(start(build_kind(false), args), -1); // the slot is busy
    int code = -1;
    for (Uint64 end = SDL_GetTicks() + 120000; code < 0 && SDL_GetTicks() < end;) { // a limit only
        code = pump_process();
        if (code < 0) SDL_Delay(10);
    }
    EXPECT_EQ(code, 7);
    EXPECT_EQ(pump_process(), -1);
    EXPECT_FALSE(work_busy());
    EXPECT_EQ(procs.last_kind, PROC_BUILD);
    outcome_apply();
    EXPECT_EQ(shell.page, PAGE_FAIL);
    EXPECT_EQ(shell.focus, ACT_TRY_AGAIN);
    EXPECT_STREQ(procs.error_line, "bad");
    EXPECT_FALSE(procs.cancelled);
    EXPECT_EQ(ring(), (std::vector<std::string>{"hello", "error: bad:", "partial", "the build stopped (exit code 7)"}));
}

TEST(Process, CancelClosesTheInputOnce)
{
    log_ring_clear();
    // Reads its input to the end, then says so and ends with 3.
    arglist args = args_of({"/bin/sh", "-c", "cat >/dev/null; echo stopped; exit 3"});
    ASSERT_EQ(start(build_kind(true), args), 0);
    EXPECT_TRUE(enabled(ACT_CANCEL_BUILD));
    cancel();
    cancel();
    EXPECT_FALSE(enabled(ACT_CANCEL_BUILD));
    int code = -1;
    for (Uint64 end = SDL_GetTicks() + 120000; code < 0 && SDL_GetTicks() < end;) { // a limit only
        code = pump_process();
        if (code < 0) SDL_Delay(10);
    }
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(procs.cancelled);
    EXPECT_EQ(procs.last_kind, PROC_UPDATE);
    EXPECT_EQ(ring(), (std::vector<std::string>{"cancelling (the builder stops its work and keeps the game as it was)",
                                             "stopped", "cancelled"}));
}

TEST(Process, AProgramThatCannotStart)
{
    arglist args = args_of({"/no/such/program"});
    log_ring_clear();
    EXPECT_EQ(start(build_kind(false), args), -1);
    std::string shown = procs.error_line;
    ASSERT_EQ(shown.rfind("cannot start program: ", 0), 0u) << shown;
    EXPECT_TRUE(logged("cannot start /no/such/program: " + shown.substr(22))) << shown;
    EXPECT_FALSE(work_busy());
}
#endif

// An argument is never cut to fit: a list that lost one starts nothing, and
// says why, where a cut path would have run the program on another file.
TEST(Process, AnArgumentThatDoesNotFitStartsNothing)
{
    std::string fits(ARG_LEN - 1, 'a'), too_long(ARG_LEN, 'a');
    struct row {
        const char *what;
        int extra; // further short arguments
        const std::string *last;
        bool whole;
    } rows[] = {
        {"the longest argument", 0, &fits, true},
        {"one byte longer", 0, &too_long, false},
        {"the most arguments", ARGS_MAX - 2, &fits, true},
        {"one argument more", ARGS_MAX - 1, &fits, false},
    };
    for (const row &r : rows) {
        arglist a = args_of({"/bin/true"});
        for (int i = 0; i < r.extra; i++) args_add(&a, "-x");
        args_add(&a, r.last->c_str());
        char why[120] = "";
        EXPECT_EQ(args_whole(a, why, sizeof why), r.whole) << r.what;
        for (int i = 0; i < a.n; i++) EXPECT_LT(SDL_strlen(a.argv[i]), (size_t)ARG_LEN) << r.what;
        if (r.whole) continue;
        log_ring_clear();
        EXPECT_EQ(start(build_kind(false), a), -1) << r.what;
        EXPECT_FALSE(work_busy()) << r.what;
        EXPECT_STREQ(procs.error_line, "cannot start true: an argument is longer than 1199 bytes, or there are more "
                                       "than 16") << r.what;
        EXPECT_TRUE(logged("cannot start /bin/true: an argument is longer than 1199 bytes, or there are more than 16"))
            << r.what;
    }
}

TEST(AwakeClock, AGapBetweenReadingsCountsAtMostOneSecond)
{
    // SDL's ticks at each reading, and the clock's time then
    const struct { Uint64 ticks, want; } steps[] = {
        {5000, 5000},   // starts at SDL's ticks
        {5050, 5050},   // turns while a child runs
        {6050, 6050},   // the longest wait of a turn counts whole
        {66050, 7050},  // a minute stopped or asleep counts as a second
        {66000, 7050},  // a clock that went back adds nothing
        {66100, 7150},
    };
    awake_state c = {};
    for (auto &s : steps) EXPECT_EQ(awake_at(&c, s.ticks), s.want) << s.ticks;
    awake_state first = {};
    EXPECT_EQ(awake_at(&first, 0), 1u); // never 0, which means "not asked" to a limit
}
