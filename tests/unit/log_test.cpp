// The launcher log: file line format, the 1023-byte cut, the ring of 200
// lines of 239 bytes, and append after an update.
#include "launcher/base/log.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/resource.h>

#include "test_files.h"
#include "test_temp.h"

TEST(Log, FileLineStamps)
{
    char out[64];
    log_stamp(out, sizeof out, 3460);
    EXPECT_STREQ(out, "[    3.5] ");
    log_stamp(out, sizeof out, 12345600);
    EXPECT_STREQ(out, "[12345.6] ");
    log_stamp(out, sizeof out, 0);
    EXPECT_STREQ(out, "[    0.0] ");
}

TEST(Log, RingKeepsTheLast200CutTo239)
{
    log_ring_clear();
    std::string longer(500, 'y');
    log_ring_add(longer.c_str());
    EXPECT_EQ(logs.nlines, 1);
    EXPECT_EQ(SDL_strlen(log_line(0)), 239u);
    for (int i = 1; i <= 200; i++) log_ring_add(std::to_string(i).c_str());
    EXPECT_EQ(logs.nlines, 200);
    EXPECT_STREQ(log_line(0), "1"); // the long first line dropped out
    EXPECT_STREQ(log_line(199), "200");
    EXPECT_STREQ(log_line(200), "");
    log_ring_clear();
    EXPECT_EQ(logs.nlines, 0);
    log_ring_add("after");
    EXPECT_STREQ(log_line(0), "after");
}

TEST(Log, FileCutAppendAndTruncate)
{
    std::string dir = test_temp_dir("corva-log");
    std::string path = dir + "/launcher.log";
    log_open(path.c_str(), false);
    std::string big(1500, 'z');
    say("%s", big.c_str());
    say_line("second");
    log_close();
    std::string text = read_file(path);
    size_t nl = text.find('\n');
    ASSERT_NE(nl, std::string::npos);
    EXPECT_EQ(nl, 10u + 1023u); // "[    0.0] " and the cut message
    EXPECT_NE(text.find("] second\n"), std::string::npos);
    EXPECT_EQ(SDL_strlen(log_line(logs.nlines - 2)), 239u);

    log_open(path.c_str(), true); // after an update in place the story goes on
    say("third");
    log_close();
    EXPECT_EQ(read_file(path).find(text), 0u);
    EXPECT_NE(read_file(path).find("] third\n"), std::string::npos);

    log_open(path.c_str(), false); // any other run starts empty
    log_close();
    EXPECT_EQ(read_file(path), "");

    log_open((dir + "/no/such/folder/launcher.log").c_str(), false);
    say("still to the ring"); // no file: nothing breaks
    EXPECT_STREQ(log_line(logs.nlines - 1), "still to the ring");
    log_close();
}

TEST(Log, EachLineIsInTheFileAtOnceAndABurstAtItsEnd)
{
    // A folder named the way players' folders often are.
    std::string dir = test_temp_dir("corva-log") + "/Jos\xC3\xA9 \xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87";
    ASSERT_TRUE(SDL_CreateDirectory(dir.c_str()));
    std::string path = dir + "/launcher.log";
    log_open(path.c_str(), false);
    say("first");
    EXPECT_NE(read_file(path).find("] first\n"), std::string::npos); // not held back until the close
    log_batch_begin();
    for (int i = 0; i < 3000; i++) say("burst line %d", i); // more than the 64 KB buffer
    log_batch_end();
    std::string text = read_file(path);
    EXPECT_NE(text.find("] burst line 0\n"), std::string::npos);
    EXPECT_NE(text.find("] burst line 2999\n"), std::string::npos);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 3001u);
    log_close();
    EXPECT_EQ(read_file(path), text);
}

// A log that cannot be written stops at its last whole line, says so in the
// ring and on SDL's log, and the window's texts no longer send the player
// there but say why it could not be written.
TEST(Log, ALogThatCannotBeWrittenStopsAtAWholeLineAndTheWindowSaysWhy)
{
    std::string dir = test_temp_dir("corva-log");
    std::string path = dir + "/launcher.log";
    // The file may grow to 100 bytes: the third line crosses that, and the
    // system writes what fits of it before it refuses the rest.
    struct rlimit was;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    struct rlimit small = was;
    small.rlim_cur = 100;
    void (*was_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    log_open(path.c_str(), false);
    ASSERT_STREQ(log_problem(), "");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    say("first line, thirty bytes long");
    say("second line, thirty bytes lon");
    say("third line, which the file has no room for");
    say("fourth line");
    setrlimit(RLIMIT_FSIZE, &was);
    signal(SIGXFSZ, was_handler);
    std::string problem = log_problem();
    std::string text = read_file(path);
    EXPECT_EQ(problem, "File too large");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "no half line: " << text;
    EXPECT_NE(text.find("] second line, thirty bytes lon\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("third"), std::string::npos) << text;
    EXPECT_EQ(text.find("fourth"), std::string::npos) << "nothing after a lost line: " << text;
    // The ring has every line, and why the file has not.
    EXPECT_STREQ(log_line(logs.nlines - 1), "fourth line");
    bool told = false;
    for (int i = 0; i < logs.nlines; i++)
        told = told || std::string(log_line(i)) == "launcher.log: cannot write: File too large (no more lines go there)";
    EXPECT_TRUE(told);

    struct row { const char *text, *want; } rows[] = {
        {"The settings could not be saved (launcher.log says why). Done again leaves without saving them.",
         "The settings could not be saved (launcher.log could not be written: File too large). Done again leaves "
         "without saving them."},
        {"See launcher.log.", "launcher.log could not be written: File too large."},
        {"the Steam tool failed (launcher.log)", "the Steam tool failed (launcher.log could not be written: File too large)"},
        {"Nothing about the log here.", "Nothing about the log here."},
    };
    for (auto &r : rows) EXPECT_STREQ(log_refer(r.text), r.want);

    // Opened again (the next run), the log is whole again and the texts point there.
    log_open(path.c_str(), true);
    EXPECT_STREQ(log_problem(), "");
    say("after");
    std::string again = read_file(path);
    EXPECT_EQ(again.rfind(text, 0), 0u);
    EXPECT_NE(again.find("] after\n", text.size()), std::string::npos) << again;
    EXPECT_STREQ(log_refer("See launcher.log."), "See launcher.log.");
    log_close();

    // A log that cannot even be opened says why as well.
    log_open(dir.c_str(), false); // a folder
    EXPECT_STRNE(log_problem(), "");
    EXPECT_EQ(std::string(log_refer("See launcher.log.")), std::string("launcher.log could not be written: ") +
                                                               log_problem() + ".");
    log_close();
    EXPECT_STREQ(log_problem(), "");
}
