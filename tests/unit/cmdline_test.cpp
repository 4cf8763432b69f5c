/*
 * Checks cmdline_parse on argument lists: the defaults with no arguments, every option taking its
 * values with later repeats winning, options that lack their values going to the ignored list,
 * everything after --then kept for the next launcher, the cap on kept unknown arguments, numbers
 * that fail to parse, and when a --cancel-after time comes due. Most tests call parse, which puts
 * a program name first as argv[0].
 */
#include "launcher/base/cmdline.h"

#include <gtest/gtest.h>

#include <vector>

static cmdline parse(std::vector<const char *> args)
{
    // argv[0] is never read as an option: in the tests below, ignored[0] is always the first real
    // argument.
    args.insert(args.begin(), "corva-launcher.exe");
    cmdline c;
    cmdline_parse((int)args.size(), const_cast<char **>(args.data()), &c);
    return c;
}

TEST(Cmdline, DefaultsWithoutArguments)
{
    cmdline c;
    // A count of zero with a null list must still leave every default in place: cancel_after -1
    // means off, and shot_scale is 1.
    cmdline_parse(0, nullptr, &c);
    EXPECT_EQ(c.game, nullptr);
    EXPECT_EQ(c.action, nullptr);
    EXPECT_FALSE(c.exit);
    EXPECT_DOUBLE_EQ(c.cancel_after, -1);
    EXPECT_EQ(c.shot_scale, 1);
    EXPECT_EQ(c.nignored, 0);
}

TEST(Cmdline, EveryOptionAndLaterRepeatsWin)
{
    // --game comes twice, and the second value "G2" wins; nignored of 0 shows that every value was
    // used, including both of --shot's.
    cmdline c = parse({"--game", "G1", "--set", "S", "--pick-game", "P", "--do", "build", "--exit", "--show",
                       "--after-game", "--cancel-after", "0.5", "--shot", "play", "out.bmp", "--shot-device",
                       "ps", "--shot-scale", "2", "--shot-keys", "down", "--game", "G2"});
    EXPECT_STREQ(c.game, "G2");
    EXPECT_STREQ(c.set, "S");
    EXPECT_STREQ(c.pick_game, "P");
    EXPECT_STREQ(c.action, "build");
    EXPECT_TRUE(c.exit && c.show && c.after_game);
    EXPECT_DOUBLE_EQ(c.cancel_after, 0.5);
    EXPECT_STREQ(c.shot_name, "play");
    EXPECT_STREQ(c.shot_file, "out.bmp");
    EXPECT_STREQ(c.shot_device, "ps");
    EXPECT_EQ(c.shot_scale, 2);
    EXPECT_STREQ(c.shot_keys, "down");
    EXPECT_EQ(c.nignored, 0);
}

TEST(Cmdline, OptionsWithoutTheirValuesAreIgnored)
{
    // Each option stands last with no value after it, so it goes to the ignored list instead of
    // reading past the end.
    for (const char *opt : {"--game", "--set", "--pick-game", "--do", "--cancel-after", "--shot-device",
                            "--shot-scale", "--shot-keys"}) {
        cmdline c = parse({opt});
        ASSERT_EQ(c.nignored, 1) << opt;
        EXPECT_STREQ(c.ignored[0], opt);
    }
    cmdline c = parse({"--shot", "play"}); // --shot needs two values
    // With one of its two values, both --shot and "play" are ignored, and shot_name stays unset.
    ASSERT_EQ(c.nignored, 2);
    EXPECT_STREQ(c.ignored[0], "--shot");
    EXPECT_STREQ(c.ignored[1], "play");
    EXPECT_EQ(c.shot_name, nullptr);
}

TEST(Cmdline, EverythingAfterThenIsForTheLauncherStartedAfterwards)
{
    // what the way-back copy of a launcher gets to put the new one in place
    // then_argv points into the argument list, which must outlive it
    std::vector<const char *> args = {"corva-launcher.exe", "--finish-update", "C:\\Games\\Corvane", "--then",
                                      "--game", "G", "--exit", "--bogus"};
    // This test calls cmdline_parse directly instead of parse, because then_argv points into args,
    // and args must still exist when the checks below read it.
    cmdline c;
    cmdline_parse((int)args.size(), const_cast<char **>(args.data()), &c);
    EXPECT_STREQ(c.finish_update, "C:\\Games\\Corvane");
    EXPECT_TRUE(c.then_start);
    ASSERT_EQ(c.then_argc, 4);
    EXPECT_STREQ(c.then_argv[0], "--game");
    EXPECT_STREQ(c.then_argv[3], "--bogus");
    // --game and --exit after --then are not applied here, and --bogus is not counted as ignored.
    EXPECT_EQ(c.game, nullptr);
    EXPECT_FALSE(c.exit);
    EXPECT_EQ(c.nignored, 0);
    c = parse({"--finish-update", "D"});
    EXPECT_FALSE(c.then_start);
    EXPECT_EQ(c.then_argc, 0);
}

TEST(Cmdline, OnlyTheFirstEightUnknownOptionsAreKept)
{
    // Nine unknown arguments: a1 to a8 are kept and a9 is dropped, so nignored stays 8.
    cmdline c = parse({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"});
    ASSERT_EQ(c.nignored, 8);
    EXPECT_STREQ(c.ignored[0], "a1");
    EXPECT_STREQ(c.ignored[7], "a8");
}

TEST(Cmdline, BadNumbersKeepTheDefaults)
{
    EXPECT_DOUBLE_EQ(parse({"--cancel-after", "abc"}).cancel_after, -1);
    EXPECT_DOUBLE_EQ(parse({"--cancel-after", "0"}).cancel_after, 0);
    EXPECT_EQ(parse({"--shot-scale", "abc"}).shot_scale, 1);
    EXPECT_EQ(parse({"--shot-scale", "0"}).shot_scale, 0);   // used as 1 when the window is made
    EXPECT_EQ(parse({"--shot-scale", "99"}).shot_scale, 99);
    // A number this large is refused and the default of 1 is kept, while 99 passes unchanged.
    EXPECT_EQ(parse({"--shot-scale", "99999999999999"}).shot_scale, 1);
}

TEST(Cmdline, CancelAfterComesDueOnlyInRange)
{
    struct { const char *value; unsigned long long elapsed_ms; bool due; } cases[] = {
        {"5", 4999, false},
        {"5", 5000, true},
        {"0", 0, true},
        {"0.5", 499, false},
        {"1e19", 0, false},
        {"1e19", ~0ull, false}, // longer than any run, still not due
        {"1e30", ~0ull, false},
        {"inf", ~0ull, false},
        {"1.8e16", ~0ull, true}, // the largest count of milliseconds passes it
        {"-1", ~0ull, false},    // off
        {"-inf", ~0ull, false},
        {"nan", ~0ull, false},   // not a number: off
    };
    for (auto &c : cases) {
        // 1.8e16 seconds is 1.8e19 ms, just below the largest 64-bit count (about 1.8447e19), so
        // it comes due; 1e19 seconds is above it and never does.
        double seconds = parse({"--cancel-after", c.value}).cancel_after;
        EXPECT_EQ(cancel_after_due(seconds, c.elapsed_ms), c.due) << c.value << " at " << c.elapsed_ms;
    }
}
