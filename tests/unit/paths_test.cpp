// The launcher's small readers: JSON values, version order, the builder search,
// self_exe, path normalisation and state files.
#include "launcher/base/paths.h"
#include "platform/platform.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "test_files.h"
#include "test_temp.h"

// The table shows how json_string_value reads its input. The key must appear quoted, and only its
// first quoted occurrence counts. Whitespace and extra colons may sit between the key and its
// value. A value that is not a string fails. Escapes are not decoded, so the value stops at the
// first quote. At most max characters are copied. A value with no closing quote still succeeds
// with the rest of the text.
TEST(JsonStringValue, FindsTheFirstQuotedKey)
{
    struct { const char *text, *key; size_t max; const char *want; bool ok; } cases[] = {
        {"{\"version\": \"1.2.0\", \"platform\": \"win64\"}", "version", 63, "1.2.0", true},
        {"{\"version\"\n\t :: \r \"1.2\"}", "version", 63, "1.2", true},
        {"{\"version\": 12}", "version", 63, "", false},
        {"{\"versions\": \"9\"}", "version", 63, "", false},
        {"{\"a\": \"version\", \"version\": \"2\"}", "version", 63, "", false}, // first occurrence is a value
        {"{\"version\": \"abc\\\"def\"}", "version", 63, "abc\\", true},         // no escapes
        {"{\"version\": \"123456789\"}", "version", 4, "1234", true},
        {"{\"version\": \"unterminated", "version", 63, "unterminated", true},
        {"", "version", 63, "", false},
    };
    for (auto &c : cases) {
        // The buffer starts as "junk" so that every case, including the failing ones, shows that
        // out is always overwritten, with an empty string on failure.
        char out[64] = "junk";
        // The cases pass max 63 into a 64-byte buffer because max counts the kept characters.
        // "123456789" with max 4 gives "1234", so the buffer needs one more byte for the
        // terminator.
        EXPECT_EQ(json_string_value(c.text, c.key, out, c.max), c.ok) << c.text;
        EXPECT_STREQ(out, c.want) << c.text;
    }
}

// version_newer(r, v) is true only when r is strictly newer than v. Dotted parts compare as
// numbers, so 1.10.0 beats 1.9.3. A plain release beats the same number with a pre-release tail.
// Text left after the numbers, as in "1.2.0x", counts as newer.
TEST(VersionOrder, NumbersThenPreReleaseThenText)
{
    struct { const char *r, *v; bool newer; } cases[] = {
        {"1.2.0", "1.2.0-beta", true}, {"1.2.0-beta", "1.2.0", false}, {"1.2.0", "1.2.0", false},
        {"1.10.0", "1.9.3", true},     {"1.9.3", "1.10.0", false},     {"2", "1.99.99", true},
        {"1.2", "1.2.0", false},       {"1.2.1", "1.2", true},         {"1.2.0-rc2", "1.2.0-rc1", true},
        {"abc", "", true},             {"", "abc", false},             {"v2", "v1", true},
        {"1.2.0x", "1.2.0", true},     {"99999999999999999999", "1", true},
    };
    for (auto &c : cases) EXPECT_EQ(version_newer(c.r, c.v), c.newer) << c.r << " vs " << c.v;
}

// find_builder looks for tools/make_game.py in a builder/ folder beside the start folder and in
// the start folder's parents. It writes the folder it found, with a trailing slash, or an empty
// string when it finds none.
TEST(FindBuilder, BesideThenUpToFourFoldersAbove)
{
    std::string t = test_temp_dir("corva-builder");
    std::string sep(1, '/');
    std::string deep = t + "/a/b/c/d/e/";
    SDL_CreateDirectory(deep.c_str());
    char out[PATH_MAX_LEN];

    find_builder(deep.c_str(), out, sizeof out);
    EXPECT_STREQ(out, "") << "nothing anywhere";

    SDL_CreateDirectory((t + "/tools").c_str());
    test_write_file(t + "/tools/make_game.py", "x");
    // From e/, the parents are d, c, b and a, so t is the fifth folder up and is out of reach.
    // From d/, t is the fourth, and the search finds it.
    find_builder(deep.c_str(), out, sizeof out); // t is five folders above e/
    EXPECT_STREQ(out, "");
    find_builder((t + "/a/b/c/d/").c_str(), out, sizeof out); // four above
    EXPECT_EQ(std::string(out), t + "/");

    // A builder/ folder beside the start folder is found, and it is returned with its own trailing
    // slash.
    SDL_CreateDirectory((t + "/a/b/c/d/e/builder/tools").c_str());
    test_write_file(t + "/a/b/c/d/e/builder/tools/make_game.py", "x");
    find_builder(deep.c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), deep + "builder/");
}

// self_exe_of joins the root with the last component of the program path. Both '/' and '\\' count
// as separators. An empty, null or separator-ending path falls back to plat_self_name.
TEST(SelfExe, LastComponentWithTheProgramSuffix)
{
    char out[PATH_MAX_LEN];
    std::string suffix = plat_exe_suffix;
    self_exe_of("/r/", "/x/y/corva-launcher", out, sizeof out);
    EXPECT_EQ(std::string(out), "/r/corva-launcher" + suffix);
    // The expected result has nothing appended to "Launcher.EXE" on any platform.
    self_exe_of("/r/", "C:\\x\\Launcher.EXE", out, sizeof out);
    EXPECT_EQ(std::string(out), std::string("/r/Launcher.EXE") + (suffix == ".exe" ? "" : ""));
    self_exe_of("/r/", "", out, sizeof out);
    EXPECT_EQ(std::string(out), std::string("/r/") + plat_self_name);
    self_exe_of("/r/", nullptr, out, sizeof out);
    EXPECT_EQ(std::string(out), std::string("/r/") + plat_self_name);
    self_exe_of("/r/", "dir/", out, sizeof out);
    EXPECT_EQ(std::string(out), std::string("/r/") + plat_self_name);
}

// plat_normalise_path turns both separators into plat_sep and drops a trailing separator or a
// trailing "/.". A lone "/" is kept, and input that is too long is cut to 1023 characters rather
// than rejected.
TEST(PathNormalisation, SeparatorsAndTrailingParts)
{
    const char s = plat_sep;
    auto n = [](const char *in) {
        char out[PATH_MAX_LEN];
        plat_normalise_path(in, out, sizeof out);
        return std::string(out);
    };
    // p rewrites an expected path with the platform separator, so one table of cases serves both
    // Windows and Unix.
    auto p = [s](std::string t) {
        for (char &c : t)
            if (c == '/' || c == '\\') c = s;
        return t;
    };
    EXPECT_EQ(n("D:/roms/"), p("D:/roms"));
    EXPECT_EQ(n("D:\\roms\\."), p("D:/roms"));
    EXPECT_EQ(n("/home/deck/roms/./"), p("/home/deck/roms"));
    EXPECT_EQ(n("/"), p("/"));
    EXPECT_EQ(n(""), "");
    EXPECT_EQ(n("a.b"), "a.b");
    // On a backslash platform "C:\\" stays as a drive root. Elsewhere the backslash becomes a
    // trailing '/', which is dropped, leaving "C:".
    if (s == '\\') EXPECT_EQ(n("C:\\"), "C:\\");
    else EXPECT_EQ(n("C:\\"), "C:");
    std::string longer(3000, 'x');
    EXPECT_EQ(n(longer.c_str()).size(), 1023u);
}

// plat_windows_paths finds paths inside a message and turns their '/' into '\\'. A path starts at
// a one-letter drive, a UNC "\\\\" or a relative name. It ends at a colon or a newline. Words like
// "I/O", "input/output", "ABC:/x" and "a:b/c" are left untouched.
TEST(PathsInErrors, WindowsPathsInATextGetBackslashes)
{
    struct {
        const char *in, *out;
    } cases[] = {
        // SDL's own error for a file it could not open, with the system's reason
        {"Couldn't open Z:\\tmp\\rel\\game/user/settings.txt: Access denied.",
         "Couldn't open Z:\\tmp\\rel\\game\\user\\settings.txt: Access denied."},
        // a relative path is known by what comes before it
        {"Couldn't open game/user/cards/A.card: File not found.",
         "Couldn't open game\\user\\cards\\A.card: File not found."},
        {"\\\\server/share/corva: I/O error", "\\\\server\\share\\corva: I/O error"},
        // names hold no colon: the reason after one is left as it is
        {"cannot make C:/Games/Corvane/old-12: and/or I/O", "cannot make C:\\Games\\Corvane\\old-12: and/or I/O"},
        {"read C:/a/b\nthen I/O", "read C:\\a\\b\nthen I/O"},
        // no path: nothing changes
        {"Error reading from datastream: input/output", "Error reading from datastream: input/output"},
        {"ABC:/x and a:b/c", "ABC:/x and a:b/c"},
        {"", ""},
    };
    for (auto &c : cases) {
        char out[256];
        plat_windows_paths(c.in, out, sizeof out);
        EXPECT_STREQ(out, c.out) << c.in;
    }
    char small[8];
    // With an 8-byte buffer only 7 characters fit: the drive, the converted backslash and "abcd",
    // followed by the terminator.
    plat_windows_paths("C:/abcdefghij", small, sizeof small);
    EXPECT_STREQ(small, "C:\\abcd");
    plat_windows_paths(nullptr, small, sizeof small);
    EXPECT_STREQ(small, "");
}

// read_first_line fails only when the file cannot be read. An empty file succeeds with an empty
// line. The line ends at CR, LF or NUL and is cut to fit the buffer.
TEST(StateFiles, FirstLineIsBoundedAndBinarySafe)
{
    std::string t = test_temp_dir("corva-state");
    std::string f = t + "/launcher-set.txt";
    char out[PATH_MAX_LEN];

    EXPECT_FALSE(read_first_line((t + "/missing").c_str(), out, sizeof out));
    SDL_SaveFile(f.c_str(), "", 0);
    EXPECT_TRUE(read_first_line(f.c_str(), out, sizeof out));
    EXPECT_STREQ(out, "");
    SDL_SaveFile(f.c_str(), "D:/roms\r\nsecond", 16);
    read_first_line(f.c_str(), out, sizeof out);
    EXPECT_STREQ(out, "D:/roms");
    // The file is 10 << 20 = 10,485,760 bytes, far more than the buffer. The line must be
    // truncated at sizeof out - 1 characters, not rejected.
    std::string big(10 << 20, 'a'); // 10 MB without a line end
    SDL_SaveFile(f.c_str(), big.data(), big.size());
    read_first_line(f.c_str(), out, sizeof out);
    EXPECT_EQ(SDL_strlen(out), sizeof out - 1);
    const char bin[] = {'\x01', '\xff', '\0', 'z', '\n'};
    SDL_SaveFile(f.c_str(), bin, sizeof bin);
    read_first_line(f.c_str(), out, sizeof out);
    // The NUL ends the line, so only \x01 and \xff are kept, even though a newline comes later.
    EXPECT_STREQ(out, "\x01\xff");
    // A folder path may either fail or give an empty line. Either result is accepted.
    EXPECT_TRUE(read_first_line(t.c_str(), out, sizeof out) == false || out[0] == 0); // a folder
}
