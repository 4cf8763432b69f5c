// The window's renderer: the fallback chain and its lines, the window's
// Vulkan set-up through the stand-in loader, and the follower.
//
// The X11 cases need an X server that does not reset when its last client
// leaves, and skip without one; run them with
//   xvfb-run -a -s -noreset build/tests/unit_tests --gtest_filter='RendererX11*'
// SDL's own choice is held to "software" by the hint (not the environment
// variable, which would skip Vulkan), on X11's own framebuffer: Mesa's
// lavapipe here crashes SDL's vulkan renderer on its first drawing, so no
// test may end up there. The stand-in loader's GPUs fail in SDL's vulkan
// renderer before anything is drawn.
#include "gpu/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gpu/vk_window.h"
#include "settings/settings.h"
#include "ui/shapes.h"
#include "ui/text.h"

namespace {

bool starts(const std::string &s, const std::string &prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The lines of the chain, and apart from them the refusals of the drivers
// that SDL's order walks past ("renderer: NAME cannot start (WHY)"), which
// depend on what this machine's video driver offers.
std::vector<std::string> lines, refused;
void capture(const char *line)
{
    std::string l = line;
    size_t at = l.find(" cannot start (");
    bool walk = starts(l, "renderer: ") && at != std::string::npos && l.find(' ', 10) == at;
    (walk ? refused : lines).push_back(l);
}

const char *const lavapipe_icd = "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json";

// Environment variables set for one test and put back afterwards.
struct env_guard {
    std::vector<std::pair<std::string, std::string>> saved; // "\x01" for unset
    void set(const char *name, const char *value)
    {
        const char *old = SDL_getenv(name);
        saved.emplace_back(name, old ? old : "\x01");
        if (value)
            SDL_setenv_unsafe(name, value, 1);
        else
            SDL_unsetenv_unsafe(name);
    }
    ~env_guard()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second == "\x01")
                SDL_unsetenv_unsafe(it->first.c_str());
            else
                SDL_setenv_unsafe(it->first.c_str(), it->second.c_str(), 1);
        }
    }
};

// One video driver and one window for a test; the renderer module's state is
// cleared on both sides.
class RendererBase : public ::testing::Test {
protected:
    env_guard env;
    SDL_Window *window = nullptr;
    settings s;

    bool start(const char *video)
    {
        env.set("SDL_RENDER_DRIVER", nullptr);
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, video, SDL_HINT_OVERRIDE);
        if (!SDL_InitSubSystem(SDL_INIT_VIDEO)) return false;
        settings_defaults(&s);
        lines.clear();
        refused.clear();
        renderer_set_log(capture);
        renderer.ren_vulkan_first = 0;
        return true;
    }
    void open_window(SDL_WindowFlags flags)
    {
        window = SDL_CreateWindow("corva test", 320, 200, SDL_WINDOW_HIDDEN | flags);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        ui_quit();
        renderer_destroy();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        renderer_set_log(nullptr);
        renderer.ren_vulkan_first = 0;
        SDL_ResetHints();
    }
};

class RendererDummy : public RendererBase {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start("dummy")) << SDL_GetError();
        open_window(0);
    }
};

} // namespace

TEST_F(RendererDummy, SoftwareBySettingIsOneLine)
{
    s.renderer = 1;
    SDL_strlcpy(s.gpu, "Radeon RX 7600", sizeof s.gpu);
    ASSERT_EQ(renderer_make(window, &s, false), 0);
    ASSERT_NE(renderer.ren, nullptr);
    EXPECT_STREQ(SDL_GetRendererName(renderer.ren), "software");
    EXPECT_EQ(lines, std::vector<std::string>{"renderer: software (the Renderer setting)"});
    EXPECT_EQ(renderer.ren_soft, 0);
    EXPECT_STREQ(renderer.ren_gpu, "");
    EXPECT_EQ(renderer.ren_for.renderer, 1);
    EXPECT_STREQ(renderer.ren_for.gpu, "Radeon RX 7600");
}

TEST_F(RendererDummy, DriverVariableAndPictureSkipVulkan)
{
    struct {
        const char *variable;
        bool picture;
        int renderer;
        const char *line;
    } cases[] = {
        {"software", false, 0, "renderer: software (SDL_RENDER_DRIVER)"},
        {"software", false, 1, "renderer: software (SDL_RENDER_DRIVER)"},
        {nullptr, true, 0, "renderer: software (SDL's choice for a picture)"},
        {"software", true, 1, "renderer: software (SDL's choice for a picture)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        env_guard here;
        here.set("SDL_RENDER_DRIVER", c.variable);
        lines.clear();
        refused.clear();
        s.renderer = c.renderer;
        renderer.ren_vulkan_first = 1; // the variable and the picture outrank it
        ASSERT_EQ(renderer_make(window, &s, c.picture), 0);
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        EXPECT_EQ(renderer.ren_soft, 0);
        renderer_destroy();
    }
}

TEST_F(RendererDummy, NoVulkanFallsToSoftwareAndSaysNoGpuCanDraw)
{
    renderer.ren_vulkan_first = 1;
    ASSERT_EQ(renderer_make(window, &s, false), 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(starts(lines[0], "renderer: no GPU for this window with Vulkan (Vulkan cannot start ("));
    EXPECT_TRUE(SDL_strstr(lines[0].c_str(), ")): SDL's own order")) << lines[0];
    EXPECT_EQ(lines[1], "renderer: software (no GPU can draw this window)");
    EXPECT_EQ(renderer.ren_soft, 1);
    EXPECT_STREQ(renderer.ren_gpu, "");
}

TEST_F(RendererDummy, WhenSdlsChoiceFailsSoftwareIsTheLastResort)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "no-such-driver"); // the hint only: Vulkan is still tried
    ASSERT_EQ(renderer_make(window, &s, false), 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(starts(lines[0], "renderer: no GPU for this window with Vulkan ("));
    EXPECT_TRUE(starts(lines[1], "renderer: none of SDL's starts (")) << lines[1];
    EXPECT_EQ(lines[2], "renderer: software (no GPU can draw this window)");
}

// Under Wine Direct3D 11 and 12 refuse the window: the walk goes on past a
// refusal, which the log names with SDL's reason, and ends on one that draws.
TEST_F(RendererDummy, EachRefusalIsLoggedAndTheWalkGoesOn)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl,no-such-driver,software"); // the dummy video has no OpenGL
    refused.clear();
    ASSERT_EQ(renderer_make(window, &s, true), 0);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(starts(refused[0], "renderer: opengl cannot start (")) << refused[0];
    EXPECT_GT(refused[0].size(), SDL_strlen("renderer: opengl cannot start ()")) << "the reason is empty";
    EXPECT_EQ(lines, std::vector<std::string>{"renderer: software (SDL's choice for a picture)"});
}

// A window takes one renderer: with another's already on it, none starts.
TEST_F(RendererDummy, NoRendererAtAllIsMinusOne)
{
    SDL_Renderer *other = SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    EXPECT_EQ(renderer_make(window, &s, true), -1);
    EXPECT_EQ(renderer.ren, nullptr);
    SDL_DestroyRenderer(other);
}

TEST_F(RendererDummy, FollowMakesAgainOnlyOnARealChange)
{
    s.renderer = 1;
    ASSERT_EQ(renderer_make(window, &s, false), 0);
    lines.clear();
    refused.clear();

    SDL_strlcpy(s.gpu, "Radeon RX 7600", sizeof s.gpu); // the GPU does not matter to software
    renderer_follow(&s, "Settings");
    EXPECT_TRUE(lines.empty());

    s.renderer = 0;
    renderer_follow(&s, "another install folder");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "renderer: Renderer GPU, GPU Radeon RX 7600 (another install folder): made again");
    EXPECT_EQ(lines[2], "renderer: software (no GPU can draw this window)");
    ASSERT_NE(renderer.ren, nullptr);
    int vsync = 0;
    EXPECT_TRUE(SDL_GetRenderVSync(renderer.ren, &vsync));
    EXPECT_EQ(vsync, 1);
    EXPECT_EQ(renderer.ren_for.renderer, 0);

    lines.clear();
    refused.clear();
    SDL_strlcpy(s.gpu, "RADEON rx 7600", sizeof s.gpu); // the same GPU in other letters
    renderer_follow(&s, "Settings");
    EXPECT_TRUE(lines.empty());

    s.gpu[0] = 0;
    renderer_follow(&s, "Settings");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "renderer: Renderer GPU, GPU Auto (Settings): made again");

    lines.clear();
    refused.clear();
    s.renderer = 1;
    renderer_follow(&s, "the game ended");
    EXPECT_EQ(lines, (std::vector<std::string>{"renderer: Renderer Software, GPU Auto (the game ended): made again",
                                               "renderer: software (the Renderer setting)"}));
    EXPECT_EQ(renderer.ren_soft, 0);
}

TEST_F(RendererDummy, FollowLeavesAPictureRunAndAMissingRendererAlone)
{
    renderer_follow(&s, "Settings"); // nothing made yet
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(renderer.ren, nullptr);

    ASSERT_EQ(renderer_make(window, &s, true), 0);
    SDL_Renderer *first = renderer.ren;
    lines.clear();
    refused.clear();
    s.renderer = 1;
    renderer_follow(&s, "Settings");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(renderer.ren, first);
}

TEST_F(RendererDummy, FollowReportsWhenNothingCanStart)
{
    s.renderer = 1;
    ASSERT_EQ(renderer_make(window, &s, false), 0);
    // The module is handed a renderer of its own to drop, while the
    // window's stays on it: the window takes no other, so none can start.
    SDL_Renderer *window_own = renderer.ren;
    SDL_Surface *pixels = SDL_CreateSurface(16, 16, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pixels, nullptr);
    renderer.ren = SDL_CreateSoftwareRenderer(pixels);
    ASSERT_NE(renderer.ren, nullptr) << SDL_GetError();
    s.renderer = 0;
    lines.clear();
    refused.clear();
    EXPECT_EQ(renderer_follow(&s, "Settings"), -1); // the caller ends the run; the process goes on
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("renderer: none can start (", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("): the launcher closes"), std::string::npos) << lines.back();
    EXPECT_EQ(renderer.ren, nullptr);
    SDL_DestroyRenderer(window_own);
    SDL_DestroySurface(pixels);
}

// --- With an X server: a real Vulkan surface for the window ---------------

namespace {

class RendererX11 : public RendererBase {
protected:
    SDL_SharedObject *fake = nullptr;

    void SetUp() override
    {
        const char *display = SDL_getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X server (run under xvfb-run)";
        // With an X server there, X11 starts: a start that fails is a fault
        // of the server's (below), not a reason to skip.
        ASSERT_TRUE(start("x11")) << "no X11 video: " << SDL_GetError();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // X11's own framebuffer: otherwise SDL backs the software renderer
        // with a hardware one (which may be vulkan, and which drops the
        // window's Vulkan flag when it is OpenGL).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    void TearDown() override
    {
        RendererBase::TearDown();
        if (fake) SDL_UnloadObject(fake);
    }
    // The stand-in loader with these devices, for SDL and the window.
    void use_fake(const char *devices)
    {
        env.set("CORVA_FAKE_VULKAN", devices);
        SDL_SetHintWithPriority(SDL_HINT_VULKAN_LIBRARY, CORVA_FAKE_VULKAN, SDL_HINT_OVERRIDE);
        if (!fake) fake = SDL_LoadObject(CORVA_FAKE_VULKAN);
        ASSERT_NE(fake, nullptr) << SDL_GetError();
    }
    int fake_count(const char *fn)
    {
        auto f = (int (*)())SDL_LoadFunction(fake, fn);
        return f ? f() : -1;
    }
    std::string fake_text(const char *fn)
    {
        auto f = (const char *(*)())SDL_LoadFunction(fake, fn);
        return f ? f() : "?";
    }
};

} // namespace

// The X server the tests share outlives its last client. One that resets
// when its last client leaves refuses connections meanwhile: SDL then finds
// "No available video device", and a test that starts SDL's video just
// after another stopped it fails by chance, the more often the busier the
// machine (scripts/test starts Xvfb with -noreset).
TEST_F(RendererX11, TheXServerOutlivesItsLastClient)
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO); // SetUp's start
    for (int i = 0; i < 20; i++) {
        ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO))
            << "start " << i << ": " << SDL_GetError() << ": the X server reset when its last client left (run "
            << "Xvfb with -noreset, as scripts/test does)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError(); // TearDown's to stop
}

TEST_F(RendererX11, OnlyLavapipeMeansNoGpuThenSdlsOwnOrder)
{
    if (!SDL_GetPathInfo(lavapipe_icd, nullptr)) GTEST_SKIP() << "no lavapipe here";
    env.set("VK_DRIVER_FILES", lavapipe_icd);
    env.set("VK_ICD_FILENAMES", lavapipe_icd);
    open_window(SDL_WINDOW_VULKAN);
    if (HasFatalFailure()) return;
    ASSERT_EQ(renderer_make(window, &s, false), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "renderer: no GPU for this window with Vulkan (Vulkan lists no GPU (only ones that draw on "
                         "the processor)): SDL's own order without Vulkan",
                         "renderer: software (no GPU can draw this window)"}));
    EXPECT_EQ(renderer.ren_soft, 1);
}

// SDL 3.2 gave such a window no surface; 3.4 gives one, on which its Vulkan
// renderer then cannot start. Either way the chain goes on without Vulkan
// and leaves no instance behind.
TEST_F(RendererX11, AWindowMadeWithoutVulkanEndsWithoutVulkan)
{
    use_fake("2:Radeon:gp:s");
    open_window(0);
    if (HasFatalFailure()) return;
    ASSERT_EQ(renderer_make(window, &s, false), 0);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(starts(lines[lines.size() - 2], "renderer: no GPU for this window with Vulkan (")) << lines[0];
    EXPECT_EQ(lines.back(), "renderer: software (no GPU can draw this window)");
    EXPECT_EQ(fake_count("fake_vulkan_live_instances"), 0);
}

TEST_F(RendererX11, VulkanSetUpListsGpusThatCanShowTheWindow)
{
    use_fake("2:Split Card:g,p:s;"      // graphics and present in different families
             "1:Same Card:p,gp,g,p:s;"  // one family for both ends the walk
             "4:llvmpipe:gp:s;"         // draws on the processor
             "2:Last Ones:g,p,g,p:s;"   // the last of each
             "2:No Present:g,-:s;"      // cannot show the window
             "2:No Swapchain:gp:-;"     // cannot present without a swapchain
             "3:Zero Queues:zgp,g,p:s"); // a family without queues does not count
    open_window(SDL_WINDOW_VULKAN);
    if (HasFatalFailure()) return;
    vk_window w;
    char reason[160] = "stale";
    ASSERT_EQ(vk_window_open(window, &w, reason, sizeof reason), 0) << reason;
    EXPECT_STREQ(reason, "");
    ASSERT_EQ(w.count, 4);
    struct {
        const char *name;
        Uint32 graphics, present;
    } want[] = {{"Split Card", 0, 1}, {"Same Card", 1, 1}, {"Last Ones", 2, 3}, {"Zero Queues", 1, 2}};
    for (int i = 0; i < 4; i++) {
        EXPECT_STREQ(w.gpu[i].name, want[i].name);
        EXPECT_EQ(w.gpu[i].graphics, want[i].graphics) << want[i].name;
        EXPECT_EQ(w.gpu[i].present, want[i].present) << want[i].name;
    }
    EXPECT_EQ(fake_text("fake_vulkan_extensions"),
              "VK_KHR_surface VK_KHR_xlib_surface VK_KHR_get_physical_device_properties2");
    EXPECT_EQ(fake_text("fake_vulkan_app"), "corva 1 corva 1 1.0");

    SDL_PropertiesID props = vk_window_props(&w, 0, window);
    EXPECT_STREQ(SDL_GetStringProperty(props, "SDL.renderer.create.name", ""), "vulkan");
    EXPECT_EQ(SDL_GetPointerProperty(props, "SDL.renderer.create.window", nullptr), window);
    EXPECT_EQ(SDL_GetPointerProperty(props, "SDL.renderer.create.vulkan.instance", nullptr), (void *)w.instance);
    EXPECT_EQ(SDL_GetNumberProperty(props, "SDL.renderer.create.vulkan.surface", 0), (Sint64)w.surface);
    EXPECT_EQ(SDL_GetPointerProperty(props, "SDL.renderer.create.vulkan.physical_device", nullptr),
              (void *)w.gpu[0].device);
    EXPECT_EQ(SDL_GetNumberProperty(props, "SDL.renderer.create.vulkan.graphics_queue_family_index", -1), 0);
    EXPECT_EQ(SDL_GetNumberProperty(props, "SDL.renderer.create.vulkan.present_queue_family_index", -1), 1);
    SDL_DestroyProperties(props);

    vk_window_close(&w);
    EXPECT_EQ(w.instance, nullptr);
    EXPECT_EQ(fake_count("fake_vulkan_live_instances"), 0);
    EXPECT_EQ(fake_count("fake_vulkan_live_surfaces"), 0);
    vk_window_close(&w); // closing twice is harmless
}

TEST_F(RendererX11, VulkanSetUpReasons)
{
    // The window loads the library when it is made; the stand-in reads its
    // devices when an instance is made, so one window serves every case.
    use_fake("");
    open_window(SDL_WINDOW_VULKAN);
    if (HasFatalFailure()) return;
    struct {
        const char *devices;
        int result;
        const char *reason;
    } cases[] = {
        {"4:llvmpipe:gp:s;0:Other:gp:s", 0, "Vulkan lists no GPU (only ones that draw on the processor)"},
        {"", 0, "Vulkan lists no GPU"},
        {"fail-enum", 0, "Vulkan lists no GPU"},
        {"4:llvmpipe:gp:s;2:Radeon:g:s", 0, "no GPU can show the window with Vulkan"},
        {"fail-create", -1, "Vulkan cannot start (no driver for it)"},
        {"no-create", -1, "not a Vulkan library"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.devices);
        SDL_setenv_unsafe("CORVA_FAKE_VULKAN", c.devices, 1);
        vk_window w;
        char reason[160];
        EXPECT_EQ(vk_window_open(window, &w, reason, sizeof reason), c.result);
        EXPECT_STREQ(reason, c.reason);
        EXPECT_EQ(w.count, 0);
        if (c.result == 0) {
            EXPECT_NE(w.instance, nullptr); // open until the caller closes it
        }
        vk_window_close(&w);
        EXPECT_EQ(fake_count("fake_vulkan_live_instances"), 0);
        EXPECT_EQ(fake_count("fake_vulkan_live_surfaces"), 0);
    }
}

TEST_F(RendererX11, VulkanSetUpKeepsAtMostEightGpus)
{
    use_fake("2:G1:gp:s;2:G2:gp:s;2:G3:gp:s;2:G4:gp:s;2:G5:gp:s;2:G6:gp:s;2:G7:gp:s;2:G8:gp:s;2:G9:gp:s;2:G10:gp:s");
    open_window(SDL_WINDOW_VULKAN);
    if (HasFatalFailure()) return;
    vk_window w;
    ASSERT_EQ(vk_window_open(window, &w, nullptr, 0), 0);
    EXPECT_EQ(w.count, 8);
    EXPECT_STREQ(w.gpu[7].name, "G8");
    vk_window_close(&w);
}

// The stand-in's GPUs cannot make a Vulkan renderer (SDL finds its functions
// missing), which walks the whole chain down to SDL's own order.
TEST_F(RendererX11, ChosenGpuFirstThenTheOthersThenSdlsOwnOrder)
{
    use_fake("2:Split Card:g,p:s;1:Same Card:gp:s;4:llvmpipe:gp:s");
    open_window(SDL_WINDOW_VULKAN);
    if (HasFatalFailure()) return;
    struct {
        const char *gpu;
        std::vector<std::string> prefixes;
    } cases[] = {
        {"same CARD",
         {"renderer: vulkan cannot start on Same Card (", "renderer: vulkan cannot start on Split Card ("}},
        {"Missing Card",
         {"renderer: the GPU chosen (Missing Card) is not here or cannot show this window: the first that works "
          "instead",
          "renderer: vulkan cannot start on Split Card (", "renderer: vulkan cannot start on Same Card ("}},
        {"", {"renderer: vulkan cannot start on Split Card (", "renderer: vulkan cannot start on Same Card ("}},
        {"llvmpipe", // not a GPU, so never chosen
         {"renderer: the GPU chosen (llvmpipe) is not here or cannot show this window: the first that works instead",
          "renderer: vulkan cannot start on Split Card (", "renderer: vulkan cannot start on Same Card ("}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gpu);
        lines.clear();
        refused.clear();
        SDL_strlcpy(s.gpu, c.gpu, sizeof s.gpu);
        ASSERT_EQ(renderer_make(window, &s, false), 0);
        ASSERT_EQ(lines.size(), c.prefixes.size() + 2);
        for (size_t i = 0; i < c.prefixes.size(); i++) EXPECT_TRUE(starts(lines[i], c.prefixes[i])) << lines[i];
        EXPECT_EQ(lines[c.prefixes.size()],
                  "renderer: no GPU for this window with Vulkan (no GPU could draw with it): SDL's own order without "
                  "Vulkan");
        EXPECT_EQ(lines.back(), "renderer: software (no GPU can draw this window)");
        EXPECT_EQ(renderer.ren_soft, 1);
        EXPECT_EQ(fake_count("fake_vulkan_live_instances"), 0); // all failed: the set-up is closed
        renderer_destroy();
    }
}

// SDL's Vulkan renderer takes whatever device Vulkan lists, and on one that
// draws on the processor (lavapipe) it can crash: when the launcher's own
// check finds no GPU, SDL's own choice goes without Vulkan, for the window
// and for a picture. A real GPU keeps Vulkan first; the player's
// SDL_RENDER_DRIVER is taken as it stands. SDL's Vulkan renderer fails at
// once on the stand-in, at a function the stand-in does not know: the
// unknown lookups count its tries.
TEST_F(RendererX11, SdlsOwnChoiceGoesWithoutVulkanWhenVulkanHasNoGpu)
{
    use_fake("");
    open_window(SDL_WINDOW_VULKAN);
    if (HasFatalFailure()) return;
    const std::string cpu_only = "(Vulkan lists no GPU (only ones that draw on the processor)): SDL's own order "
                                 "without Vulkan";
    struct {
        const char *devices;
        const char *order; // the hint, as start-up sets it under Wine
        const char *variable; // SDL_RENDER_DRIVER in the environment
        bool picture;
        std::vector<std::string> lines; // each a line's start
        int vulkan_tries; // SDL's Vulkan renderer, by the chain or by SDL's own choice
    } cases[] = {
        {"4:llvmpipe:gp:s", "vulkan,software", nullptr, false,
         {"renderer: no GPU for this window with Vulkan " + cpu_only,
          "renderer: software (no GPU can draw this window)"}, 0},
        {"4:llvmpipe:gp:s", "vulkan,software", nullptr, true,
         {"renderer: no GPU for this picture with Vulkan " + cpu_only,
          "renderer: software (SDL's choice for a picture, without Vulkan)"}, 0},
        {"", "vulkan,software", nullptr, true,
         {"renderer: no GPU for this picture with Vulkan (Vulkan lists no GPU): SDL's own order without Vulkan",
          "renderer: software (SDL's choice for a picture, without Vulkan)"}, 0},
        // Vulkan alone in the order: software, not SDL's whole order again
        {"4:llvmpipe:gp:s", "vulkan", nullptr, false,
         {"renderer: no GPU for this window with Vulkan " + cpu_only,
          "renderer: software (no GPU can draw this window)"}, 0},
        // every GPU failed in the chain: SDL's Vulkan would fare no better
        {"2:Radeon:gp:s", "vulkan,software", nullptr, false,
         {"renderer: vulkan cannot start on Radeon (",
          "renderer: no GPU for this window with Vulkan (no GPU could draw with it): SDL's own order without Vulkan",
          "renderer: software (no GPU can draw this window)"}, 1},
        // a GPU: Vulkan stays first
        {"2:Radeon:gp:s", "vulkan,software", nullptr, true, {"renderer: software (SDL's choice for a picture)"}, 1},
        // Vulkan not first: no check (it would log the lavapipe line); the
        // player's SDL_RENDER_DRIVER as it stands
        {"4:llvmpipe:gp:s", "software,vulkan", nullptr, true, {"renderer: software (SDL's choice for a picture)"}, 0},
        {"4:llvmpipe:gp:s", nullptr, "vulkan,software", true, {"renderer: software (SDL's choice for a picture)"}, 1},
        {"4:llvmpipe:gp:s", nullptr, "vulkan,software", false, {"renderer: software (SDL_RENDER_DRIVER)"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.devices) + " | " + (c.order ? c.order : c.variable)
                     + (c.picture ? " | picture" : ""));
        env_guard here;
        here.set("CORVA_FAKE_VULKAN", c.devices);
        here.set("SDL_RENDER_DRIVER", c.variable);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.order);
        lines.clear();
        refused.clear();
        int tries = fake_count("fake_vulkan_unknown_lookups");
        ASSERT_EQ(renderer_make(window, &s, c.picture), 0);
        ASSERT_EQ(lines.size(), c.lines.size()) << (lines.empty() ? "" : lines.back());
        for (size_t i = 0; i < lines.size(); i++) EXPECT_TRUE(starts(lines[i], c.lines[i])) << lines[i];
        EXPECT_EQ(fake_count("fake_vulkan_unknown_lookups") - tries, c.vulkan_tries);
        EXPECT_EQ(fake_count("fake_vulkan_live_instances"), 0);
        renderer_destroy();
    }
}

// The whole success path on Mesa's lavapipe, which the stand-in passes off as
// an integrated GPU. It makes (and destroys, without drawing) SDL's vulkan
// renderer on lavapipe, which the rule above keeps out of the normal runs:
//   xvfb-run -a -s -noreset env SDL_VIDEO_DRIVER=x11 build/tests/unit_tests
//     --gtest_also_run_disabled_tests --gtest_filter='RendererX11.DISABLED_*'
TEST_F(RendererX11, DISABLED_VulkanOnTheChosenGpuThenTheFirstThatWorks)
{
    if (!SDL_GetPathInfo(lavapipe_icd, nullptr)) GTEST_SKIP() << "no lavapipe here";
    env.set("VK_DRIVER_FILES", lavapipe_icd);
    env.set("VK_ICD_FILENAMES", lavapipe_icd);
    use_fake("wrap");
    open_window(SDL_WINDOW_VULKAN);
    if (HasFatalFailure()) return;
    vk_window w;
    ASSERT_EQ(vk_window_open(window, &w, nullptr, 0), 0);
    ASSERT_EQ(w.count, 1);
    std::string name = w.gpu[0].name;
    vk_window_close(&w);

    ASSERT_EQ(renderer_make(window, &s, false), 0);
    EXPECT_STREQ(SDL_GetRendererName(renderer.ren), "vulkan");
    EXPECT_EQ(lines, std::vector<std::string>{"renderer: vulkan on " + name + " (the first that works)"});
    EXPECT_EQ(renderer.ren_gpu, name);
    EXPECT_EQ(renderer.ren_soft, 0);

    lines.clear();
    refused.clear();
    std::string upper = name;
    for (char &c : upper) c = (char)SDL_toupper((unsigned char)c);
    SDL_strlcpy(s.gpu, upper.c_str(), sizeof s.gpu);
    renderer_follow(&s, "Settings");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "renderer: vulkan on " + name + " (the GPU chosen)");

    char gpu[128] = "";
    EXPECT_NE(vk_renderer_gpu(renderer.ren, gpu, sizeof gpu), nullptr);
    EXPECT_EQ(gpu, name);
}

// After a remake the toolkit's textures belong to the new renderer: text and
// rounded boxes draw the same pixels as before.
TEST_F(RendererDummy, TheToolkitDrawsTheSameAfterARemake)
{
    s.renderer = 1;
    ASSERT_EQ(renderer_make(window, &s, false), 0);
    ASSERT_EQ(ui_init(renderer.ren), 0);
    auto picture = [] {
        SDL_Texture *target = SDL_CreateTexture(renderer.ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 160, 60);
        SDL_SetRenderTarget(renderer.ren, target);
        SDL_SetRenderDrawColor(renderer.ren, 0, 0, 0, 255);
        SDL_RenderClear(renderer.ren);
        ui_fit(160, 60, 160, 60);
        ui_round(4, 4, 60, 30, 8, 0xff3080f0);
        ui_text(FACE_BOLD, 18, 70, 20, 0xffffffff, "AVé");
        SDL_Surface *s = SDL_RenderReadPixels(renderer.ren, nullptr);
        SDL_SetRenderTarget(renderer.ren, nullptr);
        SDL_DestroyTexture(target);
        std::vector<Uint8> px;
        if (s) {
            SDL_Surface *c = SDL_ConvertSurface(s, SDL_PIXELFORMAT_ABGR8888);
            px.assign((Uint8 *)c->pixels, (Uint8 *)c->pixels + c->pitch * c->h);
            SDL_DestroySurface(c);
            SDL_DestroySurface(s);
        }
        return px;
    };
    std::vector<Uint8> before = picture();
    size_t lit = 0;
    for (size_t i = 0; i < before.size(); i += 4) lit += before[i] > 200; // the white text
    EXPECT_GT(lit, 20u);

    s.renderer = 0; // remade: software again here, but a new renderer all the same
    renderer_follow(&s, "Settings");
    ASSERT_NE(renderer.ren, nullptr);
    EXPECT_EQ(picture(), before);
}
