// The window's pages and popups drawn from set-up states into a software
// target and read back: the frame (step bar, buttons, focus ring, hit
// boxes, veil, present failures), each page's states, the popups, and text
// too long for its box. With CORVA_PICTURES set, every state is saved there
// as a BMP to be looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/shell/actions.h"
#include "launcher/flows/build.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/steam.h"
#include "launcher/flows/updates.h"
#include "launcher/pages/draw.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/pages.h"
#include "launcher/pages/popups_draw.h"
#include "launcher/base/paths.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/shell.h"
#include "launcher/base/startup.h"
#include "test_files.h"
#include "test_log.h"
#include "test_temp.h"
#include "ui/palette.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui_canvas.h"

namespace {

const Uint32 RGB = 0xFFFFFF;

// A child that stands for a running builder while a state is drawn.
struct busy_child {
    explicit busy_child(bool on = true)
    {
        const char *args[] = {"sleep", "60", nullptr};
        if (on) procs.work.proc = SDL_CreateProcess(args, false);
    }
    ~busy_child()
    {
        if (!procs.work.proc) return;
        SDL_KillProcess(procs.work.proc, true);
        SDL_WaitProcess(procs.work.proc, true, nullptr);
        SDL_DestroyProcess(procs.work.proc);
        procs.work.proc = nullptr;
    }
};

std::string set_dir; // a folder holding a set

// Everything the pages read, back to a plain start.
void blank()
{
    shell.page = PAGE_FILES, shell.pop = POP_NONE, shell.focus = -1;
    paths.set_path[0] = gamefiles.found_path[0] = 0;
    SDL_strlcpy(paths.game, "/home/player/Games/Corvane", sizeof paths.game);
    SDL_strlcpy(paths.root, "/home/player/corva/builder/", sizeof paths.root);
    SDL_strlcpy(paths.builder_ver, "2.3.0", sizeof paths.builder_ver);
    paths.built = paths.built_linux = false;
    paths.built_ver[0] = 0;
    paths.play_direct = false;
    updates.upd = UPD_NONE, updates.upd_version[0] = 0, updates.upd_size = 0, updates.upd_when = UPD_NOW;
    updates.upd_stage = 1, updates.upd_pct = -1;
    updates.slot.proc_t0 = SDL_GetTicks(), updates.upd_error[0] = 0;
    SDL_strlcpy(paths.rel_version, "1.8.0", sizeof paths.rel_version);
    procs.status_kind = STATUS_NONE, procs.status_text[0] = 0;
    procs.stage_text[0] = 0, procs.stage_n = procs.stage_of = 0, procs.stage_pct = -1;
    procs.work.cancel_at = 0, procs.work.proc_t0 = SDL_GetTicks();
    procs.work.proc_kind = PROC_NONE;
    procs.cancelled = false, procs.error_line[0] = 0;
    gamefiles.game_note[0] = 0, gamefiles.game_note_bad = false, build.saves_from[0] = 0;
    ::frame.shot_elapsed = -1;
    log_ring_clear();
    card_list.cp_n = 0, shell.cp_text[0] = 0, shell.cp_error[0] = 0, shell.cp_fresh = 0, settings_page.st_row = 0;
    settings_page.st.card1[0] = settings_page.st.card2[0] = 0;
    play.two_choice = 0, play.two_addr[0] = 0, play.two_code[0] = 0;
    steam.art_made = true, steam.steam_proton = false;
    startup.shot_run = true; // the caret stays put
}

void add_log(int n, const char *fmt = "builder: step line %d")
{
    for (int i = 1; i <= n; i++) {
        char line[64];
        SDL_snprintf(line, sizeof line, fmt, i);
        log_ring_add(line);
    }
}

void use_set()
{
    SDL_strlcpy(paths.set_path, set_dir.c_str(), sizeof paths.set_path);
}

struct pages_test : ::testing::Test {
    canvas c{960, 600};
    void SetUp() override
    {
        renderer.ren = c.ren;
        blank();
    }
    void TearDown() override { renderer.ren = nullptr; }
    // Draws the whole frame and reads it back.
    void frame()
    {
        c.shot([] { draw(); });
    }
    void save(const std::string &name)
    {
        keep(c, name.c_str());
    }
    // The rename popup on Akira with `typed` in its field, drawn and kept.
    void rename_typed(const char *typed, const std::string &name)
    {
        cp_refresh(paths.game, &settings_page.st, "Akira", &settings_page.st_row);
        SDL_strlcpy(shell.cp_text, "Akira", sizeof shell.cp_text);
        pop_open(POP_RENAME);
        SDL_strlcpy(shell.cp_text, typed, sizeof shell.cp_text);
        pop_text_changed();
        shell.cp_fresh = 0;
        frame();
        save(name);
    }
    // The rename popup's body height, which the field stands under.
    static float rename_body_h() { return pop_text(0, 0, 620 - 72, pop_row(POP_RENAME)->body, 0); }
    bool is(int x, int y, Uint32 colour, int tol = 0) const
    {
        Uint32 p = c.at(x, y), q = colour & RGB;
        for (int k = 0; k < 24; k += 8) {
            int d = (int)((p >> k) & 0xFF) - (int)((q >> k) & 0xFF);
            if (d > tol || d < -tol) return false;
        }
        return true;
    }
    // Pixels of exactly this colour inside a box.
    int count(int x0, int y0, int x1, int y1, Uint32 colour) const
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += c.at(x, y) == (colour & RGB);
        return n;
    }
};

// The left edges of the step bar's three circles.
std::vector<float> step_x()
{
    const char *names[] = {"Game files", "Build", "Play"};
    float x = 920;
    for (const char *n : names) x -= ui_text_w(FACE_MEDIUM, 15, n);
    x -= 170;
    std::vector<float> xs;
    for (const char *n : names) {
        xs.push_back(x);
        x += 30 + ui_text_w(FACE_MEDIUM, 15, n) + 40;
    }
    return xs;
}

const hit_box *hit_of(int action)
{
    for (int i = 0; i < ::frame.nhits; i++)
        if (::frame.hits[i].action == action) return &::frame.hits[i];
    return nullptr;
}

struct probe {
    int x, y;
    Uint32 colour;
};

struct state_case {
    const char *name;
    std::function<void()> set;
    std::vector<probe> probes;
    std::vector<int> clickable;     // actions that must have a hit box
    std::vector<int> not_clickable; // actions that must have none
    int focus_ring;                 // the action whose ring shows, -1 none
    bool child = false;             // drawn while a child runs in the work slot
};

} // namespace

class pages_env : public ::testing::Environment {
public:
    void SetUp() override
    {
        set_dir = test_temp_dir("pages-set");
        put_set(set_dir);
    }
};
static ::testing::Environment *const env = ::testing::AddGlobalTestEnvironment(new pages_env);

// Every page and popup state: the colours drawn at their places, the hit
// boxes the page registers and the focus ring where the focus is.
TEST_F(pages_test, states_draw_their_pages)
{
    const std::vector<state_case> cases = {
        {"files_none", [] { go(PAGE_FILES); },
         {{96, 300, COL_BUTTON}, {80, 350, COL_PANEL}, {70, 380, COL_WELL}},
         {ACT_CHOOSE_SET, ACT_CONTINUE}, {ACT_USE_FOUND_SET}, ACT_CHOOSE_SET},
        {"files_found",
         [] {
             SDL_strlcpy(gamefiles.found_path, set_dir.c_str(), sizeof gamefiles.found_path);
             go(PAGE_FILES);
         },
         {{96, 300, COL_ACCENT}, {80, 372, COL_PANEL}},
         {ACT_CHOOSE_SET, ACT_USE_FOUND_SET}, {ACT_CONTINUE}, ACT_USE_FOUND_SET},
        {"files_valid",
         [] {
             use_set();
             go(PAGE_FILES);
         },
         {{96, 300, COL_OK}, {80, 372, COL_WELL}},
         {ACT_CHOOSE_SET, ACT_CONTINUE}, {}, ACT_CONTINUE},
        {"files_not_a_set",
         [] {
             SDL_strlcpy(paths.set_path, "/home/player/Downloads", sizeof paths.set_path);
             SDL_strlcpy(gamefiles.found_path, set_dir.c_str(), sizeof gamefiles.found_path);
             go(PAGE_FILES);
         },
         {{96, 300, COL_BAD}},
         {ACT_CHOOSE_SET, ACT_CONTINUE}, {ACT_USE_FOUND_SET}, ACT_CHOOSE_SET},
        {"build_first",
         [] {
             use_set();
             go(PAGE_BUILD);
         },
         {{70, 300, COL_PANEL}},
         {ACT_CHANGE_INSTALL, ACT_BACK, ACT_BUILD}, {}, ACT_BUILD},
        {"build_no_set_note_saves",
         [] {
             SDL_strlcpy(gamefiles.game_note,
                         "This folder holds other files: the game goes into its subfolder Corvane.",
                         sizeof gamefiles.game_note);
             gamefiles.game_note_bad = true;
             SDL_strlcpy(build.saves_from, "/home/player/Games/OldCorvane", sizeof build.saves_from);
             paths.built = true;
             go(PAGE_BUILD);
             shell.focus = ACT_CHANGE_INSTALL;
         },
         {}, {ACT_CHANGE_INSTALL, ACT_BACK, ACT_BUILD}, {}, ACT_CHANGE_INSTALL},
        {"work_known",
         [] {
             SDL_strlcpy(procs.stage_text, "Compiling the game", sizeof procs.stage_text);
             procs.stage_n = 3, procs.stage_of = 7, procs.stage_pct = 40;
             ::frame.shot_elapsed = 3725;
             add_log(8);
             shell.page = PAGE_WORK, shell.focus = ACT_CANCEL_BUILD;
         },
         // the fill ends at 92 + 0.4 x 776 = 402.4
         {{395, 294, COL_ACCENT}, {410, 294, COL_BUTTON}, {70, 240, COL_PANEL}, {70, 450, COL_WELL}},
         {ACT_CANCEL_BUILD}, {}, -1},
        {"work_running_indeterminate",
         [] {
             SDL_strlcpy(procs.stage_text, "Downloading the compiler", sizeof procs.stage_text);
             procs.stage_n = 1, procs.stage_of = 7;
             ::frame.shot_elapsed = 1.1;
             add_log(3);
             procs.work.proc_kind = PROC_BUILD;
             go(PAGE_WORK);
         },
         // the sweeping segment at 1.1 s: from 0.305 to 0.605 of the track
         {{92 + 300, 294, COL_ACCENT}, {92 + 200, 294, COL_BUTTON}, {92 + 500, 294, COL_BUTTON}},
         {ACT_CANCEL_BUILD}, {}, ACT_CANCEL_BUILD, true},
        {"play_while_building",
         [] {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             updates.upd = UPD_IDLE;
             set_status(STATUS_WORKING, "Adding the game to Steam\xE2\x80\xA6");
             shell.page = PAGE_PLAY, shell.focus = ACT_DIRECT_SWITCH;
         },
         // no ring around the inactive switch, its knob in the line colour
         {{57, 360, COL_WELL}, {70, 346, COL_LINE}},
         {ACT_PLAY, ACT_DIRECT_SWITCH, ACT_CHECK_UPDATES}, {}, -1, true},
        {"work_cancelling",
         [] {
             SDL_strlcpy(procs.stage_text, "Unpacking the disc", sizeof procs.stage_text);
             procs.work.proc_kind = PROC_UPDATE;
             procs.work.cancel_at = 1;
             add_log(3);
             shell.page = PAGE_WORK, shell.focus = ACT_CANCEL_BUILD;
         },
         {}, {ACT_CANCEL_BUILD}, {}, -1},
        {"fail_error",
         [] {
             SDL_strlcpy(procs.error_line, "ERROR: corvadisc.chd is not the disc of this set (its checksum differs).",
                         sizeof procs.error_line);
             add_log(250);
             go(PAGE_FAIL);
         },
         {{70, 400, COL_WELL}}, {ACT_BACK, ACT_TRY_AGAIN}, {}, ACT_TRY_AGAIN},
        {"fail_cancelled",
         [] {
             procs.cancelled = true;
             SDL_strlcpy(procs.error_line, "never shown", sizeof procs.error_line);
             add_log(2);
             go(PAGE_FAIL);
         },
         {}, {ACT_BACK, ACT_TRY_AGAIN}, {}, ACT_TRY_AGAIN},
        {"play_not_built", [] { go(PAGE_PLAY); },
         {}, {ACT_PLAY, ACT_SETTINGS, ACT_ADD_TO_STEAM, ACT_BUILD_AGAIN, ACT_GAME_FILES, ACT_DIRECT_SWITCH,
              ACT_TWO_PCS},
         {ACT_CHECK_UPDATES}, ACT_BUILD_AGAIN},
        {"play_ready",
         [] {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             updates.upd = UPD_NEWEST;
             set_status(STATUS_DONE, "Built.");
             go(PAGE_PLAY);
         },
         // the Play button is amber; the switch's knob is off
         {{70, 250, COL_ACCENT}, {70, 350, COL_FOCUS}},
         {ACT_PLAY, ACT_SETTINGS, ACT_ADD_TO_STEAM, ACT_BUILD_AGAIN, ACT_GAME_FILES, ACT_DIRECT_SWITCH,
          ACT_TWO_PCS, ACT_CHECK_UPDATES},
         {}, ACT_PLAY},
        {"play_switch_focus_direct_linux",
         [] {
             paths.built = paths.built_linux = paths.play_direct = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             updates.upd = UPD_CHECKING;
             set_status(STATUS_ERROR, "The game could not start: corva.exe is missing.");
             go(PAGE_PLAY);
             shell.focus = ACT_DIRECT_SWITCH;
         },
         // the ring around the row, the knob on the right and amber
         {{57, 360, COL_TEXT}, {140, 346, COL_ACCENT}},
         {ACT_PLAY, ACT_DIRECT_SWITCH}, {ACT_ADD_TO_STEAM}, -1},
        {"play_new_builder",
         [] {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.2.1", sizeof paths.built_ver);
             updates.upd = UPD_CHECK_FAILED;
             set_status(STATUS_WORKING, "Checking the Steam library\xE2\x80\xA6");
             go(PAGE_PLAY);
         },
         // the panel's amber border; the Play button is not amber then
         {{64, 280, COL_ACCENT}, {70, 360, COL_FOCUS}},
         {ACT_NEW_BUILDER, ACT_PLAY}, {ACT_DIRECT_SWITCH, ACT_TWO_PCS}, ACT_PLAY},
        {"play_update_out",
         [] {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             updates.upd = UPD_OUT;
             SDL_strlcpy(updates.upd_version, "1.9.0", sizeof updates.upd_version);
             updates.upd_size = 16787587;
             go(PAGE_PLAY);
         },
         {{64, 280, COL_ACCENT}},
         {ACT_UPDATE_NOW, ACT_UPDATE_AT_CLOSE, ACT_PLAY}, {ACT_DIRECT_SWITCH, ACT_CHECK_UPDATES}, ACT_PLAY},
        {"play_update_fetching",
         [] {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             updates.upd = UPD_FETCHING;
             SDL_strlcpy(updates.upd_version, "1.9.0", sizeof updates.upd_version);
             updates.upd_pct = 25;
             go(PAGE_PLAY);
         },
         {}, {ACT_CANCEL_DOWNLOAD, ACT_PLAY}, {ACT_UPDATE_NOW}, ACT_PLAY},
        {"play_update_fetching_at_close",
         [] {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             updates.upd = UPD_FETCHING, updates.upd_when = UPD_AT_CLOSE, updates.upd_stage = 2;
             SDL_strlcpy(updates.upd_version, "1.9.0", sizeof updates.upd_version);
             go(PAGE_PLAY);
         },
         {}, {ACT_CANCEL_DOWNLOAD, ACT_UPDATE_NOW}, {}, ACT_PLAY},
        {"play_update_ready_at_close",
         [] {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             updates.upd = UPD_READY, updates.upd_when = UPD_AT_CLOSE;
             SDL_strlcpy(updates.upd_version, "1.9.0", sizeof updates.upd_version);
             go(PAGE_PLAY);
         },
         {}, {ACT_UPDATE_NOW}, {ACT_CANCEL_DOWNLOAD}, ACT_PLAY},
        {"play_update_ready_now",
         [] {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             updates.upd = UPD_READY;
             SDL_strlcpy(updates.upd_version, "1.9.0", sizeof updates.upd_version);
             go(PAGE_PLAY);
         },
         {}, {ACT_PLAY}, {ACT_UPDATE_NOW}, ACT_PLAY},
        {"play_update_failed",
         [] {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             updates.upd = UPD_FAILED;
             SDL_strlcpy(updates.upd_version, "1.9.0", sizeof updates.upd_version);
             SDL_strlcpy(updates.upd_error, "update: the download stopped (the connection was reset).",
                         sizeof updates.upd_error);
             go(PAGE_PLAY);
             shell.focus = ACT_UPDATE_NOW;
         },
         // a red border
         {{64, 280, COL_BAD}}, {ACT_UPDATE_NOW, ACT_PLAY}, {}, ACT_UPDATE_NOW},
    };
    for (const state_case &k : cases) {
        SCOPED_TRACE(k.name);
        blank();
        k.set();
        {
            busy_child child_runs(k.child);
            if (k.child) {
                ASSERT_NE(procs.work.proc, nullptr);
            }
            frame();
        }
        save(k.name);
        for (const probe &p : k.probes)
            EXPECT_TRUE(is(p.x, p.y, p.colour, 1))
                << "at " << p.x << "," << p.y << " " << std::hex << c.at(p.x, p.y) << " wanted " << (p.colour & RGB);
        // the hint bar's key caps at (64, 540), on every page but the work page
        int caps = count(64, 526, 300, 554, COL_FOCUS);
        if (shell.page == PAGE_WORK) {
            EXPECT_EQ(caps, 0);
        } else {
            EXPECT_GT(caps, 50);
        }
        for (int a : k.clickable) EXPECT_NE(hit_of(a), nullptr) << "action " << a;
        for (int a : k.not_clickable) EXPECT_EQ(hit_of(a), nullptr) << "action " << a;
        // The ring: 2 units of COL_TEXT 3 to 4 units outside the button's top edge.
        for (int i = 0; i < ::frame.nhits; i++) {
            const hit_box &b = ::frame.hits[i];
            if (b.action == ACT_DIRECT_SWITCH) continue;
            bool ring = is((int)(b.x + b.w / 2), (int)b.y - 3, COL_TEXT);
            EXPECT_EQ(ring, b.action == k.focus_ring) << "ring of action " << b.action;
        }
    }
}

// The step bar: the three looks of each step by page, at their circles.
// "Game files" is done once a folder holding the set is chosen, and only then.
TEST_F(pages_test, step_bar_looks)
{
    struct {
        int page;
        Uint32 discs[3];
    } cases[] = {
        {PAGE_FILES, {COL_ACCENT, COL_BUTTON, COL_BUTTON}},
        {PAGE_BUILD, {COL_OK, COL_ACCENT, COL_BUTTON}},
        {PAGE_WORK, {COL_OK, COL_ACCENT, COL_BUTTON}},
        {PAGE_FAIL, {COL_OK, COL_ACCENT, COL_BUTTON}},
        {PAGE_PLAY, {COL_OK, COL_OK, COL_ACCENT}},
    };
    std::vector<float> xs = step_x();
    for (bool chosen : {true, false}) {
        if (chosen) use_set();
        else paths.set_path[0] = 0;
        for (auto &k : cases) {
            SCOPED_TRACE(testing::Message() << "page " << k.page << (chosen ? ", a set chosen" : ", no set"));
            go(k.page);
            frame();
            for (int s = 0; s < 3; s++) {
                Uint32 disc = !chosen && s == 0 && k.page != PAGE_FILES ? COL_BUTTON : k.discs[s];
                // left of the number or check, inside the circle
                EXPECT_TRUE(is((int)xs[s] + 3, 36, disc, 1)) << "step " << s << " " << std::hex << c.at((int)xs[s] + 3, 36);
                // the finished step's check is dark on green, in the middle
                if (disc == COL_OK) {
                    EXPECT_GT(count((int)xs[s] + 4, 28, (int)xs[s] + 18, 44, COL_ON_ACCENT), 3);
                }
            }
            // nothing of the bar right of x 920
            EXPECT_EQ(count(921, 20, 960, 52, COL_WELL), 39 * 32);
        }
    }
}

// A frame with more buttons than hit boxes: all drawn, the first 24 clickable;
// the keys and rows of a widget still register after them.
TEST_F(pages_test, more_than_24_buttons)
{
    shell.page = PAGE_PLAY;
    paths.built = true;
    shell.focus = -1;
    c.shot([] {
        ::frame.nhits = 0;
        for (int i = 0; i < 30; i++) button(ACT_SETTINGS, 10 + (float)(i % 6) * 150, 90 + (float)(i / 6) * 90, 130, 48, "Settings", 0, -1);
    });
    save("buttons_30");
    EXPECT_EQ(::frame.nhits, 24);
    for (int i = 0; i < 30; i++) {
        int x = 10 + (i % 6) * 150 + 4, y = 90 + (i / 6) * 90 + 24;
        EXPECT_TRUE(is(x, y, COL_BUTTON)) << "button " << i;
    }
    EXPECT_EQ(::frame.hits[23].x, 10 + 5 * 150.0f);
    EXPECT_EQ(::frame.hits[23].y, 90 + 3 * 90.0f);
    for (int i = 0; i < HITS_MAX; i++) add_item_hit(HIT_KEY, i, 0, 0, 10, 10);
    EXPECT_EQ(::frame.nhits, (int)HITS_MAX) << "up to the list's end";
    EXPECT_EQ(::frame.hits[24].kind, HIT_KEY);
}

// A disabled button keeps its place and hit box, with a dim label and no ring.
TEST_F(pages_test, disabled_focused_button)
{
    go(PAGE_BUILD); // no set: Build is not available
    ASSERT_EQ(shell.focus, ACT_BUILD);
    ASSERT_FALSE(enabled(ACT_BUILD));
    frame();
    save("build_disabled_focus");
    const hit_box *b = hit_of(ACT_BUILD);
    ASSERT_NE(b, nullptr);
    int x0 = (int)b->x, y0 = (int)b->y, x1 = (int)(b->x + b->w), y1 = (int)(b->y + b->h);
    EXPECT_TRUE(is(x0 + 4, y0 + 24, COL_BUTTON)); // not amber
    EXPECT_GT(count(x0, y0, x1, y1, COL_DIM), 5);
    EXPECT_EQ(count(x0, y0, x1, y1, COL_ON_ACCENT), 0);
    EXPECT_EQ(count(x0 - 6, y0 - 6, x1 + 6, y0, COL_TEXT), 0); // no ring
    // the primary label is dark on amber once it is available
    use_set();
    frame();
    EXPECT_TRUE(is(x0 + 4, y0 + 24, COL_ACCENT));
    EXPECT_GT(count(x0, y0, x1, y1, COL_ON_ACCENT), 5);
    EXPECT_GT(count(x0 - 6, y0 - 6, x1 + 6, y0, COL_TEXT), 20);
}

// The Build page's lead wraps before "200", not between the number and its
// unit: its second line holds more than "MB.".
TEST_F(pages_test, build_lead_keeps_the_size_with_its_unit)
{
    for (bool again : {false, true}) {
        paths.built = again;
        go(PAGE_BUILD);
        frame();
        int right = -1; // the rightmost ink of the lead's second line (capitals' middle at y 197)
        for (int y = 185; y < 206; y++)
            for (int x = 64; x < 960; x++)
                if (c.at(x, y) != (COL_WELL & RGB)) right = SDL_max(right, x);
        ASSERT_GT(right, 64) << "a second line";
        EXPECT_GT(right - 64, (int)ui_text_w(FACE_REGULAR, 16.5f, "200 MB.") - 2);
    }
}

// Ten frames that cannot be shown give one line, then the count.
TEST_F(pages_test, failed_presentations_logged_once_per_run)
{
    log_ring_clear();
    SDL_Renderer *gone = SDL_CreateSoftwareRenderer(c.target);
    ASSERT_NE(gone, nullptr);
    SDL_DestroyRenderer(gone);
    renderer.ren = gone; // SDL refuses every call on it
    for (int i = 0; i < 10; i++) draw();
    renderer.ren = c.ren;
    draw();
    draw();
    std::vector<std::string> lines = ring();
    int cannot = 0, again = 0;
    for (const std::string &l : lines) {
        cannot += l.rfind("window: the picture cannot be shown (", 0) == 0;
        again += l == "window: the picture shows again (after 10 failed frames)";
    }
    EXPECT_EQ(cannot, 1);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(lines.size(), 2u);
}

// With a popup open only its buttons are clickable, the veil darkens the
// letterbox too, and the box is centred in the canvas's height.
TEST_F(pages_test, popups_over_their_veil)
{
    canvas wide(1200, 600); // 120 pixels of letterbox each side
    renderer.ren = wide.ren;
    struct {
        int kind;
        int focus;
        std::vector<int> buttons;
    } cases[] = {
        {POP_STEAM_REOPEN, ACT_POP_CLOSE, {ACT_POP_CLOSE}},
        {POP_STEAM_CLOSE, ACT_POP_TRY_AGAIN, {ACT_POP_CLOSE, ACT_POP_TRY_AGAIN}},
        {POP_STEAM_ADDED, ACT_POP_CLOSE, {ACT_POP_CLOSE}},
        {POP_WINE, ACT_POP_ADD_TO_STEAM, {ACT_POP_CLOSE, ACT_PLAY_ANYWAY, ACT_POP_ADD_TO_STEAM}},
        {POP_RENAME, ACT_POP_CONFIRM, {ACT_POP_CLOSE, ACT_POP_CONFIRM}},
        {POP_DELETE, ACT_POP_CLOSE, {ACT_POP_CLOSE, ACT_POP_CONFIRM}},
        {POP_RING_NAME, ACT_POP_CONFIRM, {ACT_POP_CLOSE, ACT_POP_CONFIRM}},
        {POP_TWO_PC, ACT_HOST_P2, {ACT_POP_CLOSE, ACT_JOIN_ASK, ACT_HOST_P2, ACT_HOST_P1}},
        {POP_JOIN_ADDR, ACT_JOIN_NEXT, {ACT_POP_CLOSE, ACT_JOIN_NEXT}},
        {POP_JOIN_CODE, ACT_JOIN, {ACT_POP_CLOSE, ACT_JOIN}},
    };
    int last_height = 0;
    for (auto &k : cases) {
        SCOPED_TRACE(k.kind);
        blank();
        renderer.ren = wide.ren;
        paths.built = true;
        go(PAGE_PLAY);
        SDL_strlcpy(paths.game, "/nowhere/for/cards", sizeof paths.game);
        card_list.cp_n = 1;
        SDL_strlcpy(card_list.cp_names[0], "Akira", sizeof card_list.cp_names[0]);
        card_list.cp_has[0] = 1;
        SDL_strlcpy(settings_page.st.card1, "akira", sizeof settings_page.st.card1);
        SDL_strlcpy(shell.cp_text, "Akira", sizeof shell.cp_text);
        play.two_choice = 1;
        SDL_strlcpy(play.two_addr, "192.168.1.20", sizeof play.two_addr);
        SDL_strlcpy(play.two_code, "4821", sizeof play.two_code);
        steam.art_made = false;
        pop_open(k.kind);
        if (k.kind == POP_JOIN_CODE) shell.cp_fresh = 0; // the code typed, no longer selected
        EXPECT_EQ(shell.focus, k.focus);
        wide.shot([] { draw(); });
        char name[32];
        SDL_snprintf(name, sizeof name, "popup_%d", k.kind);
        keep(wide, name);
        // only the popup's buttons
        ASSERT_EQ(::frame.nhits, (int)k.buttons.size());
        for (size_t i = 0; i < k.buttons.size(); i++) EXPECT_EQ(::frame.hits[i].action, k.buttons[i]);
        // right to left: the first ends 36 units inside the box's right edge
        for (size_t i = 1; i < k.buttons.size(); i++)
            EXPECT_FLOAT_EQ(::frame.hits[i].x + ::frame.hits[i].w + 14, ::frame.hits[i - 1].x);
        // the veil over the letterbox: (14, 16, 22) under (6, 7, 10) at 210
        // (the software renderer truncates where a GPU rounds)
        Uint32 p = wide.at(20, 300);
        EXPECT_NEAR((int)(p & 0xFF), 7, 2);
        EXPECT_NEAR((int)(p >> 8 & 0xFF), 9, 2);
        EXPECT_NEAR((int)(p >> 16 & 0xFF), 12, 2);
        // the box's border line, top and bottom, centred on 300
        int top = -1, bottom = -1;
        for (int y = 0; y < 600; y++)
            if (wide.at(600, y) == (COL_LINE & RGB)) {
                if (top < 0) top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0);
        EXPECT_NEAR((top + bottom + 1) / 2.0, 300, 1.0);
        if (k.kind == POP_WINE) {
            EXPECT_GT(bottom - top, last_height); // the long body makes it taller
        }
        last_height = bottom - top;
        // the primary button is amber and the focused one ringed
        for (int i = 0; i < ::frame.nhits; i++) {
            int y = (int)::frame.hits[i].y;
            bool ringed = wide.at((int)(::frame.hits[i].x + 120 + ::frame.hits[i].w / 2), y - 3) == (COL_TEXT & RGB);
            EXPECT_EQ(ringed, ::frame.hits[i].action == shell.focus && enabled(shell.focus)) << "button " << i;
        }
    }
}

// The popup body: paragraphs 10 units apart, bullets indented by 16.
TEST_F(pages_test, pop_text_paragraphs_and_bullets)
{
    float one = pop_text(0, 0, 500, "A short line.", 0);
    EXPECT_EQ(one, 24);
    EXPECT_EQ(pop_text(0, 0, 500, "", 0), 0);
    EXPECT_EQ(pop_text(0, 0, 500, "One.\nTwo.\nThree.", 0), 3 * 24 + 2 * 10);
    // the bullet's text wraps in 16 units less than the paragraph's width
    const char *words = "Controllers go through Wine, not Steam Input";
    float w = ui_text_w(FACE_REGULAR, 16, words);
    std::string bullet = std::string("\xE2\x80\xA2 ") + words;
    EXPECT_EQ(pop_text(0, 0, SDL_ceilf(w) + 16, bullet.c_str(), 0), 24);
    EXPECT_EQ(pop_text(0, 0, SDL_floorf(w) + 15, bullet.c_str(), 0), 48);
    EXPECT_EQ(pop_text(0, 0, SDL_floorf(w) + 15, words, 0), 24);
    // drawn: the bullet at x + 2, the text from x + 16
    c.shot([] { pop_text(100, 100, 500, "\xE2\x80\xA2 Text", 1); });
    int left = -1, text_left = -1;
    for (int x = 95; x < 140 && text_left < 0; x++)
        for (int y = 85; y < 115; y++)
            if (c.at(x, y)) {
                if (left < 0) left = x;
                if (x >= 114 && text_left < 0) text_left = x;
                break;
            }
    EXPECT_GE(left, 102);
    EXPECT_LE(left, 104);
    EXPECT_GE(text_left, 116);
    EXPECT_LE(text_left, 118);
    // a paragraph of 1000 bytes counts as its first 599
    std::string big(1000, 'x');
    std::string cut(599, 'x');
    EXPECT_EQ(pop_text(0, 0, 300, big.c_str(), 0), pop_text(0, 0, 300, cut.c_str(), 0));
}

// The rename popup checks the name as it changes: another card's name shows
// the message and disables Rename.
TEST_F(pages_test, rename_popup_checks_the_name)
{
    std::string dir = test_temp_dir("pages-cards");
    SDL_strlcpy(paths.game, dir.c_str(), sizeof paths.game);
    put_file(dir + "/user/cards/Akira.card", std::string(128, '\0'));
    put_file(dir + "/user/cards/Jacky.card", std::string(128, '\0'));
    shell.page = PAGE_SETTINGS;
    rename_typed("jacky", "popup_rename_taken");
    EXPECT_STREQ(shell.cp_error, "Another card has that name.");
    const hit_box *b = hit_of(ACT_POP_CONFIRM);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(is((int)b->x + 4, (int)b->y + 24, COL_BUTTON)); // disabled, not amber
    EXPECT_GT(count(100, 0, 860, 600, COL_BAD), 5);
    SDL_strlcpy(shell.cp_text, "AKIRA", sizeof shell.cp_text);
    pop_text_changed();
    frame();
    EXPECT_STREQ(shell.cp_error, "");
    EXPECT_TRUE(is((int)b->x + 4, (int)b->y + 24, COL_ACCENT));
    EXPECT_EQ(count(100, 0, 860, 600, COL_BAD), 0);
    shell.pop = POP_NONE;
}

// A name with no room for the letter typed says so on the field's line,
// where an error would stand: inside the box's text width, above the Deck
// note, and only while the field is full.
TEST_F(pages_test, a_full_name_says_so_on_its_line)
{
    std::string dir = test_temp_dir("pages-full");
    SDL_strlcpy(paths.game, dir.c_str(), sizeof paths.game);
    put_file(dir + "/user/cards/Akira.card", std::string(128, '\0'));
    shell.page = PAGE_SETTINGS;
    std::string name;
    for (int i = 0; i < 15; i++) name += "\xd0\x96";
    rename_typed(name.c_str(), "popup_rename_roomy");
    std::vector<Uint32> roomy = c.px;
    shell.field_full = 1;
    frame();
    save("popup_rename_full");
    int field = -1;
    for (int y = 0; y < 600 && field < 0; y++)
        if (c.at(480, y) == (COL_ACCENT & RGB)) field = y;
    ASSERT_GT(field, 0);
    const int X = 170, T = 620 - 72;
    int changed = 0, text2 = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 960; x++) {
            if (c.at(x, y) == roomy[(size_t)y * 960 + (size_t)x]) continue;
            changed++;
            text2 += c.at(x, y) == (COL_TEXT2 & RGB);
            EXPECT_TRUE(x >= X + 36 && x < X + 36 + T && y >= field + 56 && y <= field + 84) << x << "," << y;
        }
    EXPECT_GT(changed, 200);
    EXPECT_GT(text2, 20);
    EXPECT_EQ(count(0, 0, 960, 600, COL_BAD), 0);
    std::string shown = pop_row(POP_RENAME)->field.full;
    EXPECT_LE(ui_text_w(FACE_REGULAR, 14.5f, shown.c_str()), (float)T) << "read whole, not cut";
    shell.field_full = 0;
    shell.pop = POP_NONE;
    remove_tree(dir);
}

// The caret blinks with a 1060 ms period and asks for the frame that
// changes it; the indeterminate bar asks for the next refresh; an idle page
// asks for nothing.
TEST_F(pages_test, redraw_requests)
{
    paths.built = true;
    go(PAGE_PLAY);
    frame();
    EXPECT_EQ(::frame.wake_due, 0u);
    shell.page = PAGE_WORK, procs.stage_pct = 30;
    frame();
    EXPECT_EQ(::frame.wake_due, 0u);
    procs.stage_pct = -1;
    frame();
    EXPECT_EQ(::frame.wake_due, ::frame.draw_t0 + 1000000000ull / 60);
    startup.shot_run = false;
    go(PAGE_PLAY);
    pop_open(POP_JOIN_CODE);
    frame();
    Uint64 ms = ::frame.draw_t0 / 1000000;
    EXPECT_EQ(::frame.wake_due, (ms / 530 + 1) * 530 * 1000000);
    // The caret (empty field: at x 170 + 54) shows in even half-periods
    // only, and always in screenshots.
    bool seen_on = false, seen_off = false;
    Uint64 until = SDL_GetTicks() + 30000; // both come within about a second
    while (SDL_GetTicks() < until && !(seen_on && seen_off)) {
        frame();
        bool even = (::frame.draw_t0 / 1000000 / 530) % 2 == 0;
        int amber = count(224, 0, 226, 600, COL_ACCENT);
        EXPECT_EQ(amber > 40, even) << amber;
        (even ? seen_on : seen_off) = true;
    }
    EXPECT_TRUE(seen_on && seen_off);
    startup.shot_run = true;
    for (int i = 0; i < 3; i++) {
        frame();
        EXPECT_GT(count(224, 0, 226, 600, COL_ACCENT), 40);
    }
    shell.pop = POP_NONE;
}

// Text longer than its box stays inside the box: nothing outside it
// differs from the same state with a short text.
TEST_F(pages_test, long_texts_stay_in_their_boxes)
{
    std::string long_path = "/home/player";
    while (long_path.size() < 2000) long_path += "/a folder with a long name";
    std::string long_error = "ERROR:";
    while (long_error.size() < 300) long_error += " the builder could not read the set";
    long_error.resize(299);
    std::string long_line(1023, 'W');
    std::string bad_utf8;
    for (int i = 0; i < 120; i++) bad_utf8 += "\xE2\x82 \xFF\xC3";
    std::string long_version(100, '8');
    std::string long_status(299, 'M');
    struct box_case {
        const char *name;
        std::function<void(bool)> set; // long: the text that does not fit
        std::vector<SDL_Rect> boxes;    // where it may change, in pixels at scale 1
    };
    const std::vector<box_case> cases = {
        {"set_path_files",
         [&](bool l) {
             SDL_strlcpy(paths.set_path, l ? long_path.c_str() : "/home/player/x", sizeof paths.set_path);
             go(PAGE_FILES);
         },
         {{164, 300, 704, 32}}},
        {"found_path_files",
         [&](bool l) {
             SDL_strlcpy(gamefiles.found_path, l ? long_path.c_str() : "/home/player/x", sizeof gamefiles.found_path);
             go(PAGE_FILES);
         },
         {{164, 300, 704, 32}}},
        {"set_and_game_build",
         [&](bool l) {
             SDL_strlcpy(paths.set_path, l ? long_path.c_str() : "/home/player/x", sizeof paths.set_path);
             SDL_strlcpy(paths.game, l ? long_path.c_str() : "/home/player/y", sizeof paths.game);
             go(PAGE_BUILD);
         },
         {{242, 264, 626, 68}}},
        {"saves_from_build",
         [&](bool l) {
             SDL_strlcpy(build.saves_from, l ? long_path.c_str() : "/home/player/x", sizeof build.saves_from);
             SDL_strlcpy(paths.game, "/nowhere/at/all", sizeof paths.game);
             go(PAGE_BUILD);
         },
         {{64, 408, 832, 32}}},
        {"fail_error_line",
         [&](bool l) {
             SDL_strlcpy(procs.error_line, l ? long_error.c_str() : "ERROR: short", sizeof procs.error_line);
             go(PAGE_FAIL);
         },
         {{64, 150, 832, 96}}},
        {"fail_whole_log_path",
         [&](bool l) {
             SDL_strlcpy(paths.game, l ? long_path.c_str() : "/home/player/y", sizeof paths.game);
             go(PAGE_FAIL);
         },
         {{64, 474, 832, 24}}},
        {"work_long_lines",
         [&](bool l) {
             for (int i = 0; i < 5; i++) log_ring_add(l ? long_line.c_str() : "short");
             shell.page = PAGE_WORK, procs.stage_pct = 10, ::frame.shot_elapsed = 5;
         },
         {{64, 368, 832, 130}}},
        {"work_bad_utf8",
         [&](bool l) {
             for (int i = 0; i < 5; i++) log_ring_add(l ? bad_utf8.c_str() : "short");
             shell.page = PAGE_WORK, procs.stage_pct = 10, ::frame.shot_elapsed = 5;
         },
         {{64, 368, 832, 130}}},
        {"fail_long_lines",
         [&](bool l) {
             for (int i = 0; i < 12; i++) log_ring_add(l ? (i % 2 ? long_line : bad_utf8).c_str() : "short");
             go(PAGE_FAIL);
         },
         {{64, 246, 832, 220}}},
        {"work_long_stage",
         [&](bool l) {
             SDL_strlcpy(procs.stage_text, l ? long_line.c_str() : "short", sizeof procs.stage_text);
             procs.stage_n = 2, procs.stage_of = 9, procs.stage_pct = 10, ::frame.shot_elapsed = 5;
             shell.page = PAGE_WORK;
         },
         {{92, 250, 632, 32}}},
        {"header_version",
         [&](bool l) {
             SDL_strlcpy(paths.builder_ver, l ? long_version.c_str() : "1", sizeof paths.builder_ver);
             shell.page = PAGE_FAIL;
         },
         {{100, 20, 500, 32}}},
        {"play_versions",
         [&](bool l) {
             paths.built = true;
             SDL_strlcpy(paths.builder_ver, "2", sizeof paths.builder_ver);
             SDL_strlcpy(paths.built_ver, l ? long_version.c_str() : "1", sizeof paths.built_ver);
             updates.upd = UPD_OUT;
             SDL_strlcpy(updates.upd_version, l ? long_version.c_str() : "1", sizeof updates.upd_version);
             go(PAGE_PLAY);
         },
         // the lead and the panel's title
         {{64, 150, 832, 130}}},
        {"play_status",
         [&](bool l) {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
             set_status(STATUS_ERROR, "%s", l ? long_status.c_str() : "x");
             go(PAGE_PLAY);
         },
         {{84, 458, 812, 28}}},
        {"play_new_builder_version",
         [&](bool l) {
             paths.built = true;
             SDL_strlcpy(paths.built_ver, "1", sizeof paths.built_ver);
             SDL_strlcpy(paths.builder_ver, l ? long_version.c_str() : "2", sizeof paths.builder_ver);
             go(PAGE_PLAY);
         },
         // the panel's title (the header's version has its own case)
         {{88, 250, 612, 28}, {100, 20, 500, 32}}},
    };
    for (const box_case &k : cases) {
        SCOPED_TRACE(k.name);
        blank();
        k.set(false);
        frame();
        std::vector<Uint32> short_px = c.px;
        blank();
        k.set(true);
        frame();
        save(std::string("long_") + k.name);
        int outside = 0, inside = 0;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 960; x++) {
                bool in = false;
                for (const SDL_Rect &b : k.boxes) in = in || (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h);
                bool differs = c.px[(size_t)y * 960 + (size_t)x] != short_px[(size_t)y * 960 + (size_t)x];
                if (!differs) continue;
                if (in) inside++;
                else outside++;
            }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
    }
}

// Popup texts that once ran out of their place: the rename check's long
// rule message, a Delete title with a wide name, and the caret of a field
// whose text is cut at its start.
TEST_F(pages_test, popup_texts_that_do_not_fit)
{
    std::string dir = test_temp_dir("pages-fit");
    const std::string wide(31, 'W');
    SDL_strlcpy(paths.game, dir.c_str(), sizeof paths.game);
    put_file(dir + "/user/cards/Akira.card", std::string(128, '\0'));
    put_file(dir + "/user/cards/" + wide + ".card", std::string(128, '\0'));
    shell.page = PAGE_SETTINGS;
    // The box's top and bottom border rows at column x.
    auto box = [&](int x, int *top, int *bottom) {
        *top = *bottom = -1;
        for (int y = 0; y < 600; y++)
            if (c.at(x, y) == (COL_LINE & RGB)) {
                if (*top < 0) *top = y;
                *bottom = y;
            }
    };
    const int X = 170, W = 620, T = W - 72;

    // The rename rule's message wraps whole above the buttons: every line
    // of it drawn, the Deck note below it, the box grown to hold both.
    rename_typed("Fred.", "popup_rename_rule");
    ASSERT_GT(SDL_strlen(shell.cp_error), 100u) << shell.cp_error;
    int lines = ui_wrap_lines(FACE_REGULAR, 14.5f, (float)T, shell.cp_error);
    ASSERT_GE(lines, 2);
    std::vector<Uint32> popup = c.px;
    int top, bottom;
    box(480, &top, &bottom);
    std::vector<int> bad_rows;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 960; x++)
            if (popup[(size_t)y * 960 + (size_t)x] == (COL_BAD & RGB)) {
                EXPECT_TRUE(x >= X + 36 && x < X + W - 36 && y > top && y < bottom) << x << "," << y;
                if (bad_rows.empty() || bad_rows.back() != y) bad_rows.push_back(y);
            }
    ASSERT_FALSE(bad_rows.empty());
    int bands = 1;
    for (size_t i = 1; i < bad_rows.size(); i++) bands += bad_rows[i] > bad_rows[i - 1] + 4;
    EXPECT_EQ(bands, lines);
    // the same solid pixels as the whole message wrapped on its own
    std::string msg = shell.cp_error;
    float f = (float)top + 88 + rename_body_h() + 12;
    c.shot([&] { ui_wrap(FACE_REGULAR, 14.5f, X + 36, f + 70, (float)T, 20, COL_BAD, msg.c_str()); });
    int alone = count(0, 0, 960, 600, COL_BAD);
    c.px = popup;
    EXPECT_EQ(count(0, 0, 960, 600, COL_BAD), alone);
    // the Deck note under the last line, well above the buttons (whose
    // disabled label is dim too)
    const hit_box *b = hit_of(ACT_POP_CONFIRM);
    ASSERT_NE(b, nullptr);
    int note_top = -1, note_bottom = -1;
    for (int y = bad_rows.front(); y < (int)b->y; y++)
        for (int x = X + 36; x < X + W - 36; x++)
            if (c.at(x, y) == (COL_DIM & RGB)) {
                if (note_top < 0) note_top = y;
                note_bottom = y;
            }
    EXPECT_GT(note_top, bad_rows.back());
    EXPECT_GT(b->y, note_bottom + 20);
    EXPECT_NEAR((top + bottom + 1) / 2.0, 300, 1.0); // grown, still centred
    shell.pop = POP_NONE;

    // "Delete %s?" with 31 "W": cut with "…" inside the box's text width.
    cp_refresh(paths.game, &settings_page.st, wide.c_str(), &settings_page.st_row);
    ASSERT_STREQ(card_list.cp_names[settings_page.st_row], wide.c_str());
    shell.pop = POP_DELETE;
    shell.focus = ACT_POP_CLOSE;
    frame();
    save("popup_delete_wide_name");
    box(480, &top, &bottom);
    int right = -1;
    for (int y = top + 30; y < top + 62; y++)
        for (int x = X; x < 960; x++)
            if (c.at(x, y) == (COL_TEXT & RGB)) right = SDL_max(right, x);
    EXPECT_LT(right, X + 36 + T);
    EXPECT_GT(right, X + 36 + T - 60) << "the room is used";
    shell.pop = POP_NONE;

    // A name wider than the field keeps its end in view; the caret stands
    // right after the last glyph drawn, and the selection mark ends with it.
    cp_refresh(paths.game, &settings_page.st, "Akira", &settings_page.st_row);
    pop_open(POP_RENAME);
    SDL_strlcpy(shell.cp_text, wide.c_str(), sizeof shell.cp_text);
    ASSERT_GT(ui_text_w(FACE_MEDIUM, 18, shell.cp_text), T - 32);
    for (int fresh : {0, 1}) {
        SCOPED_TRACE(fresh);
        shell.cp_fresh = fresh;
        frame();
        save(fresh ? "popup_rename_cut_selected" : "popup_rename_cut");
        box(480, &top, &bottom);
        int field = top + 88 + (int)rename_body_h() + 12; // the field's top, under the body
        Uint32 behind = fresh ? COL_FOCUS : COL_WELL;
        int caret = -1, text_end = -1;
        for (int x = X + 40; x < X + 36 + T - 6 && caret < 0; x++)
            for (int y = field + 14; y < field + 34; y++)
                if (c.at(x, y) == (COL_ACCENT & RGB)) caret = x;
        ASSERT_GT(caret, 0);
        for (int x = X + 40; x < caret; x++)
            for (int y = field + 14; y < field + 34; y++)
                if (c.at(x, y) != (behind & RGB)) text_end = x;
        EXPECT_GE(caret - text_end, 1);
        EXPECT_LE(caret - text_end, 4);
        if (fresh) {
            int mark_end = -1;
            for (int x = X + 40; x < X + 36 + T; x++)
                if (c.at(x, field + 12) == (COL_FOCUS & RGB)) mark_end = x;
            EXPECT_NEAR(mark_end, caret, 4);
        }
    }
    shell.pop = POP_NONE;
}
