// The GPU list through the stand-in loader and the system's, and the display
// names with their numbered duplicates.
#include "gpu/gpus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Points SDL_VULKAN_LIBRARY at a file and CORVA_FAKE_VULKAN at a device
// description for one test, and puts both back afterwards.
struct vulkan_env {
    explicit vulkan_env(const char *library, const char *devices = nullptr)
    {
        SDL_SetHintWithPriority(SDL_HINT_VULKAN_LIBRARY, library, SDL_HINT_OVERRIDE);
        if (devices)
            SDL_setenv_unsafe("CORVA_FAKE_VULKAN", devices, 1);
        else
            SDL_unsetenv_unsafe("CORVA_FAKE_VULKAN");
    }
    ~vulkan_env()
    {
        SDL_ResetHint(SDL_HINT_VULKAN_LIBRARY);
        SDL_unsetenv_unsafe("CORVA_FAKE_VULKAN");
    }
};

// The stand-in loader, kept loaded so that its counters outlive the list's
// own load and unload.
struct fake_loader {
    SDL_SharedObject *lib = SDL_LoadObject(CORVA_FAKE_VULKAN);
    int live()
    {
        auto fn = (int (*)())SDL_LoadFunction(lib, "fake_vulkan_live_instances");
        return fn ? fn() : -1;
    }
    std::string app()
    {
        auto fn = (const char *(*)())SDL_LoadFunction(lib, "fake_vulkan_app");
        return fn ? fn() : "?";
    }
    ~fake_loader() { SDL_UnloadObject(lib); }
};

} // namespace

TEST(GpusList, ListsGpusInOrderDroppingCpuDevicesAndRepeatedNames)
{
    fake_loader fake;
    ASSERT_NE(fake.lib, nullptr);
    vulkan_env env(CORVA_FAKE_VULKAN, "1:Intel Arc Mobile:gp:s;4:llvmpipe (LLVM 15):gp:s;"
                                      "2:  Radeon RX 7600 ##:gp:s;2:radeon rx 7600:gp:s;"
                                      "3:Virtio GPU:gp:s;0:Other Thing:gp:s;1:#  :gp:s");
    gpu_record g[8];
    char reason[120] = "stale";
    int n = gpus_list(g, 8, reason, sizeof reason);
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(g[0].name, "Intel Arc Mobile");
    EXPECT_EQ(g[0].type, 1);
    EXPECT_EQ(g[0].vendor, 0x1000u);
    EXPECT_EQ(g[0].device, 0x2000u);
    EXPECT_STREQ(g[1].name, "Radeon RX 7600"); // cleaned; the second card of that name is dropped
    EXPECT_EQ(g[1].type, 2);
    EXPECT_EQ(g[1].device, 0x2002u);
    EXPECT_STREQ(g[2].name, "Virtio GPU");
    EXPECT_EQ(g[2].type, 3);
    EXPECT_STREQ(reason, "");
    EXPECT_EQ(fake.live(), 0); // the instance was destroyed
    EXPECT_EQ(fake.app(), "corva 1 corva 1 1.0");
}

TEST(GpusList, StopsAtTheCapacityAndWorksWithoutAReasonBuffer)
{
    fake_loader fake;
    vulkan_env env(CORVA_FAKE_VULKAN, "2:A:g:s;2:B:g:s;2:C:g:s");
    gpu_record g[2];
    EXPECT_EQ(gpus_list(g, 2, nullptr, 0), 2);
    EXPECT_STREQ(g[1].name, "B");
    EXPECT_EQ(gpus_list(g, 0, nullptr, 0), 0);
    EXPECT_EQ(fake.live(), 0);
}

TEST(GpusList, ReasonsForAnEmptyList)
{
    fake_loader fake;
    struct {
        const char *library, *devices, *reason;
    } cases[] = {
        {CORVA_FAKE_VULKAN, "4:llvmpipe:gp:s;0:Other:gp:s",
         "Vulkan lists no GPU (only ones that draw on the processor)"},
        {CORVA_FAKE_VULKAN, "", "Vulkan lists no GPU"},
        {CORVA_FAKE_VULKAN, "fail-enum", "Vulkan lists no GPU"},
        {CORVA_FAKE_VULKAN, "fail-create", "Vulkan cannot start (no driver for it)"},
        {CORVA_FAKE_VULKAN, "no-create", "not a Vulkan library"},
        {"libm.so.6", nullptr, "not a Vulkan library"}, // a library, but not a loader
        {CORVA_TEST_DIR "/CMakeLists.txt", nullptr, "no Vulkan library (" CORVA_TEST_DIR "/CMakeLists.txt)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + (c.devices ? c.devices : "-"));
        vulkan_env env(c.library, c.devices);
        gpu_record g[8];
        char reason[120];
        EXPECT_EQ(gpus_list(g, 8, reason, sizeof reason), 0);
        EXPECT_STREQ(reason, c.reason);
        EXPECT_EQ(fake.live(), 0);
    }
}

TEST(GpusList, ReasonIsCutToItsBuffer)
{
    vulkan_env env(CORVA_FAKE_VULKAN, "4:llvmpipe:gp:s");
    gpu_record g[8];
    char reason[12];
    EXPECT_EQ(gpus_list(g, 8, reason, sizeof reason), 0);
    EXPECT_STREQ(reason, "Vulkan list");
}

// The system's loader with only Mesa's processor driver, as on the build
// machines: nothing that draws on the processor is a GPU.
TEST(GpusList, SystemLoaderWithOnlyLavapipeListsNoGpu)
{
    const char *icd = "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json";
    if (!SDL_GetPathInfo(icd, nullptr)) GTEST_SKIP() << "no lavapipe driver here";
    SDL_setenv_unsafe("VK_DRIVER_FILES", icd, 1);
    SDL_setenv_unsafe("VK_ICD_FILENAMES", icd, 1);
    SDL_ResetHint(SDL_HINT_VULKAN_LIBRARY);
    gpu_record g[8];
    char reason[120];
    int n = gpus_list(g, 8, reason, sizeof reason);
    SDL_unsetenv_unsafe("VK_DRIVER_FILES");
    SDL_unsetenv_unsafe("VK_ICD_FILENAMES");
    if (SDL_strncmp(reason, "no Vulkan library", 17) == 0) GTEST_SKIP() << reason;
    EXPECT_EQ(n, 0);
    EXPECT_STREQ(reason, "Vulkan lists no GPU (only ones that draw on the processor)");
}

TEST(DisplayNames, NumbersDisplaysThatShareAName)
{
    const char *raw[] = {"DELL U2720Q", "Generic PnP", "dell u2720q", nullptr, "", "#\x01 ", "DELL U2720Q",
                         "Display 4"};
    char names[8][DISPLAY_NAME];
    displays_names(raw, 8, names);
    EXPECT_STREQ(names[0], "DELL U2720Q");
    EXPECT_STREQ(names[1], "Generic PnP");
    EXPECT_STREQ(names[2], "dell u2720q (2)"); // alike ignoring case
    EXPECT_STREQ(names[3], "Display 4");       // SDL gave no name
    EXPECT_STREQ(names[4], "Display 5");       // an empty one
    EXPECT_STREQ(names[5], "Display 6");       // one that cleans to nothing
    EXPECT_STREQ(names[6], "DELL U2720Q (3)");
    EXPECT_STREQ(names[7], "Display 4 (2)"); // a real name can meet a made-up one
}

TEST(DisplayNames, ALongNameMakesRoomForItsNumberAtACharacterBoundary)
{
    // 122 bytes of "a", "é" (2 bytes), "bb": 126 bytes in all, fits 128 alone.
    std::string longname = std::string(122, 'a') + "\xc3\xa9" + "bb";
    const char *raw[] = {longname.c_str(), longname.c_str()};
    char names[2][DISPLAY_NAME];
    displays_names(raw, 2, names);
    EXPECT_EQ(std::string(names[0]), longname);
    // Room for 123 bytes before " (2)": the "é" would straddle the cut, so it goes.
    EXPECT_EQ(std::string(names[1]), std::string(122, 'a') + " (2)");
    EXPECT_LT(strlen(names[1]), (size_t)DISPLAY_NAME);
}

TEST(DisplayList, ListsAndFindsTheConnectedDisplays)
{
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    char names[DISPLAYS_MAX][DISPLAY_NAME];
    SDL_DisplayID ids[DISPLAYS_MAX];
    int n = displays_list(names, ids, DISPLAYS_MAX);
    ASSERT_GE(n, 1);
    EXPECT_EQ(displays_list(names, nullptr, 0), 0);
    displays_list(names, ids, DISPLAYS_MAX);
    EXPECT_EQ(displays_find(names[0]), ids[0]);
    std::string upper = names[0];
    for (char &c : upper) c = (char)SDL_toupper((unsigned char)c);
    EXPECT_EQ(displays_find(upper.c_str()), ids[0]);
    EXPECT_EQ(displays_find("A display that is not connected"), 0u);
    EXPECT_EQ(displays_find(""), 0u);
    EXPECT_EQ(displays_find(nullptr), 0u);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
