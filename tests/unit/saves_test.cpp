// Carrying the saves over to a new install folder.
#include "launcher/flows/build.h"
#include "launcher/base/log.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "test_files.h"
#include "test_temp.h"

// The newest line in the log ring, or an empty string when the ring holds none.
static std::string last_log() { return logs.nlines ? log_line(logs.nlines - 1) : ""; }

class Saves : public testing::Test {
protected:
    std::string from, to;
    void SetUp() override
    {
        from = test_temp_dir("corva-saves-from");
        // The destination name has a space in it, and SetUp never creates it, so copy_saves must
        // make it.
        to = test_temp_dir("corva-saves-to") + "/new install";
        // SDL3's SDL_CreateDirectory also makes the missing parent folders, so this one call
        // creates both user and user/cards.
        SDL_CreateDirectory((from + "/user/cards").c_str());
        test_write_file(from + "/user/settings.txt", "volume = 50\n");
        test_write_file(from + "/user/cards/Mine.card", "card");
        // Clearing the ring here means last_log sees only the lines copy_saves writes.
        log_ring_clear();
    }
};

TEST_F(Saves, CopiesNestedFoldersIntoANewInstallFolder)
{
    copy_saves(from.c_str(), to.c_str());
    EXPECT_EQ(read_file(to + "/user/settings.txt"), "volume = 50\n");
    EXPECT_EQ(read_file(to + "/user/cards/Mine.card"), "card");
    EXPECT_EQ(last_log(), "saves: copied your saves and settings from " + from + "/user");
    EXPECT_EQ(read_file(from + "/user/cards/Mine.card"), "card"); // the old ones stay
}

TEST_F(Saves, AnEmptyUserFolderCountsAsNothing)
{
    // An existing but empty user folder in the destination does not stop the copy.
    SDL_CreateDirectory((to + "/user").c_str());
    copy_saves(from.c_str(), to.c_str());
    EXPECT_EQ(read_file(to + "/user/settings.txt"), "volume = 50\n");
}

TEST_F(Saves, AFolderWithItsOwnSavesIsLeftAlone)
{
    SDL_CreateDirectory((to + "/user").c_str());
    test_write_file(to + "/user/settings.txt", "mine\n");
    copy_saves(from.c_str(), to.c_str());
    EXPECT_EQ(read_file(to + "/user/settings.txt"), "mine\n");
    // The destination's own saves block the whole copy, so nothing is merged into it, not even the
    // cards folder.
    EXPECT_FALSE(SDL_GetPathInfo((to + "/user/cards").c_str(), nullptr));
    EXPECT_EQ(last_log(), "saves: " + to + "/user has its own already; those in " + from + "/user stay where they are");
}

TEST_F(Saves, AFileThatCannotBeReadIsLoggedAndTheRestCopied)
{
    // A socket cannot be opened as a file, whoever runs the test (root reads
    // any file whatever its permissions).
    std::string sock = from + "/user/broken";
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path is a fixed-size array, so SDL_strlcpy truncates a long temp path; the ASSERT on
    // bind stops the test if the socket could not be made.
    SDL_strlcpy(addr.sun_path, sock.c_str(), sizeof addr.sun_path);
    ASSERT_EQ(bind(fd, (sockaddr *)&addr, sizeof addr), 0);
    // A dangling link cannot even be examined: no line of its own, but counted.
    ASSERT_EQ(symlink("/no/such/file", (from + "/user/dangling").c_str()), 0);
    // A readable file beside the two bad entries, which must still arrive.
    test_write_file(from + "/user/zlast.txt", "z");
    copy_saves(from.c_str(), to.c_str());
    EXPECT_EQ(read_file(to + "/user/zlast.txt"), "z");
    EXPECT_EQ(read_file(to + "/user/cards/Mine.card"), "card");
    bool said = false;
    for (int i = 0; i < logs.nlines; i++)
        said = said || std::string(log_line(i)).rfind("saves: cannot copy " + from + "/user/broken: ", 0) == 0;
    EXPECT_TRUE(said);
    EXPECT_EQ(last_log(), "saves: not all of " + from + "/user could be copied (the old ones are still there)");
    // Closing the descriptor leaves the socket file in place; only the fd is released.
    close(fd);
}

TEST_F(Saves, AnInstallFolderThatCannotBeMade)
{
    std::string file = to + "-file";
    // A plain file stands where the install folder would go, so making its user folder fails.
    test_write_file(file, "a file where the install folder should be");
    copy_saves(from.c_str(), file.c_str());
    // The failure line comes just before the closing summary line.
    EXPECT_EQ(std::string(log_line(logs.nlines - 2)).rfind("saves: cannot make " + file + "/user: ", 0), 0u);
    EXPECT_EQ(last_log(), "saves: not all of " + from + "/user could be copied (the old ones are still there)");
}

TEST_F(Saves, NeverCopiedIntoAFolderInsideThemselves)
{
    // The new install folder inside the old one's user folder, however its
    // path is spelt; each copy is whole and holds no copy of itself.
    for (const char *inner : {"/user/new", "//user//new/", "/user"}) {
        // Each spelling gets a fresh old install, so earlier copies cannot affect it.
        std::string old = test_temp_dir("corva-saves-old");
        SDL_CreateDirectory((old + "/user/cards").c_str());
        test_write_file(old + "/user/settings.txt", "volume = 50\n");
        test_write_file(old + "/user/cards/Mine.card", "card");
        std::string dest = old + inner;
        log_ring_clear();
        copy_saves(old.c_str(), dest.c_str());
        EXPECT_EQ(read_file(dest + "/user/settings.txt"), "volume = 50\n") << inner;
        EXPECT_EQ(read_file(dest + "/user/cards/Mine.card"), "card") << inner;
        // With "/user/new", a copy that went into itself would leave user/new inside dest.
        EXPECT_FALSE(SDL_GetPathInfo((dest + "/user/new").c_str(), nullptr)) << inner;
        // With "/user", dest is old/user, so a nested copy would appear as user/user.
        EXPECT_FALSE(SDL_GetPathInfo((dest + "/user/user").c_str(), nullptr)) << inner;
        ASSERT_GE(logs.nlines, 2) << inner;
        // The second-last line names the entry under old/user that was left out.
        EXPECT_EQ(std::string(log_line(logs.nlines - 2)).rfind("saves: " + old + "/user/", 0), 0u) << log_line(logs.nlines - 2);
        EXPECT_NE(std::string(log_line(logs.nlines - 2)).find(" is left out: the new install folder is inside it"),
                  std::string::npos);
        EXPECT_EQ(last_log(), "saves: copied your saves and settings from " + old + "/user") << inner;
    }
}
