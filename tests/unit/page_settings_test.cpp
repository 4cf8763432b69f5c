// The Settings page's tabs, its Cards tab and the card editor page, drawn
// into a software-rendered 960 x 600 canvas and probed: which texts the about
// panel gets, the rows' looks, the GPU lines in the log. With
// CORVA_TEST_PICTURES naming a folder, each picture is saved there as BMP.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <string>
#include <vector>

#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/base/log.h"
#include "launcher/loop.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/input_settings.h"
#include "launcher/pages/page_settings.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/settings_press.h"
#include "launcher/shell/shell.h"
#include "settings/options.h"
#include "test_log.h"
#include "test_temp.h"
#include "ui/pad_faces.h"
#include "ui/pads.h"
#include "ui/palette.h"
#include "ui/text.h"
#include "ui/widgets.h"
#include "ui_canvas.h"

namespace {

// The about panel of the last shot against one drawn alone with these texts.
void expect_about(canvas &cv, float h, const char *title, const char *body, const char *note)
{
    auto page = crop(cv, 604, 164, 920, (int)(164 + h));
    cv.shot([&] { ui_about(604, 164, 316, h, title, body, note); });
    EXPECT_TRUE(page == crop(cv, 604, 164, 920, (int)(164 + h)))
        << "about panel differs from \"" << (title ? title : "") << "\" / \"" << (note ? note : "") << "\"";
}

// The hit box of an action drawn in the last shot; w is 0 when there is none.
hit_box hit_of(int action)
{
    for (int i = 0; i < frame.nhits; i++)
        if (frame.hits[i].action == action) return frame.hits[i];
    return hit_box{action, 0, 0, 0, 0};
}

// A button's width by its label, at least `least`.
float button_w(const char *label, float pad, float least)
{
    return SDL_max(least, ui_text_w(FACE_MEDIUM, 16, label) + pad);
}

// The rows' y centre on the page.
float row_y(int r) { return 164 + 42 * (float)r + 21; }

class SettingsPage : public testing::Test {
protected:
    canvas cv{960, 600};
    void SetUp() override
    {
        settings_defaults(&settings_page.st);
        settings_page.st_tab = TAB_GAME;
        settings_page.st_row = settings_page.st_top = settings_page.capturing = 0;
        renderer.ren_soft = 0;
        renderer.ren_gpu[0] = 0;
        ui_set_device(0);
        log_ring_clear(); // tests count the lines they add: a full ring adds none
        SDL_SetHintWithPriority(SDL_HINT_VULKAN_LIBRARY, CORVA_FAKE_VULKAN, SDL_HINT_OVERRIDE);
        SDL_setenv_unsafe("CORVA_FAKE_VULKAN", "2:Radeon Test 7600:gp:s;1:Iris Test:gp:s", 1);
    }
    void TearDown() override
    {
        SDL_ResetHint(SDL_HINT_VULKAN_LIBRARY);
        SDL_unsetenv_unsafe("CORVA_FAKE_VULKAN");
        ui_set_device(0);
    }
    void shot(const char *name)
    {
        frame.nhits = 0;
        cv.shot([] { draw_settings(); });
        keep(cv, name);
    }
};

} // namespace

TEST_F(SettingsPage, GameTab)
{
    settings_page.st_row = 1;
    shot("settings_game");
    // The tab strip with Game selected, and the five rows with Card units focused.
    ASSERT_EQ(widgets.last_tabs.count, 7);
    EXPECT_EQ(cv.at((int)widgets.last_tabs.edges[0] + 4, 113), rgb(COL_ACCENT));
    EXPECT_EQ(cv.at((int)widgets.last_tabs.edges[1] + 4, 113), 0u);
    EXPECT_EQ(widgets.last_rows.count, 5);
    EXPECT_EQ(cv.at(300, (int)row_y(1) - 17), rgb(COL_BUTTON));
    EXPECT_EQ(cv.at(300, (int)row_y(0) - 17), 0u);
    // Card units is a switch; Credits a value with arrows.
    EXPECT_EQ(cv.at(41, (int)row_y(1)), rgb(COL_ACCENT));
    EXPECT_GT(count(cv, 420, row_y(1) - 13, 566, row_y(1) + 13, COL_WELL), 100);
    EXPECT_EQ(count(cv, 420, row_y(0) - 13, 566, row_y(0) + 13, COL_WELL), 0);
    // The lines under the tabs and above the hints, the hints, nothing past the panel.
    EXPECT_EQ(cv.at(480, 148), rgb(COL_LINE));
    EXPECT_EQ(cv.at(480, 516), rgb(COL_LINE));
    EXPECT_GT(count(cv, 40, 546, 400, 570, COL_FOCUS), 100); // key caps of the hints
    EXPECT_EQ(cv.lit_outside(40, 92, 920, 600), 0);
    expect_about(cv, 336, "Card units", options[OPT_CARD_UNITS].help, "The game reads it when it starts.");
    // Done, the only button, at the bottom right: primary, in the accent.
    ASSERT_EQ(frame.nhits, 1);
    float done_w = button_w("Done", 44, 120);
    EXPECT_EQ(frame.hits[0].action, ACT_DONE);
    EXPECT_FLOAT_EQ(frame.hits[0].x, 920 - done_w);
    EXPECT_FLOAT_EQ(frame.hits[0].y, 536);
    EXPECT_FLOAT_EQ(frame.hits[0].w, done_w);
    EXPECT_FLOAT_EQ(frame.hits[0].h, 44);
    shot("settings_game");
    EXPECT_EQ(cv.at(910, 546), rgb(COL_ACCENT));

    // Credits carries the same note though the table does not mark it; Latency none.
    settings_page.st_row = 0;
    shot("settings_game_credits");
    expect_about(cv, 336, "Credits", options[OPT_CREDITS].help, "The game reads it when it starts.");
    settings_page.st_row = 4;
    shot("settings_game_latency");
    expect_about(cv, 336, "Latency optimization", options[OPT_LATENCY].help, nullptr);
    // The Game tab makes no GPU list.
    for (const auto &line : ring()) EXPECT_EQ(line.rfind("GPU", 0), std::string::npos) << line;
}

// The hint beside Done says what Done does: "Save", or "Back" where it will
// write nothing (a file it could not read, and again after a save that
// failed or came after the game's).
TEST_F(SettingsPage, TheHintBesideDoneSaysWhatDoneDoes)
{
    struct {
        bool unread;
        const char *error, *hint;
    } cases[] = {
        {false, "", "Save"},
        {true, "", "Back"},
        {false, "The settings could not be saved (launcher.log says why). Done again leaves without saving them.",
         "Back"},
    };
    float w = button_w("Done", 44, 120);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hint);
        settings_page.st_unread = c.unread;
        SDL_strlcpy(settings_page.st_error, c.error, sizeof settings_page.st_error);
        shot("settings_done_hint");
        auto page = crop(cv, 600, 540, (int)(920 - w), 578);
        ui_hint alone = {c.hint, IN_BACK, IN_NONE};
        cv.shot([&] { ui_hints(920 - w - 24, 558, 24, &alone, 1, 2); });
        EXPECT_TRUE(page == crop(cv, 600, 540, (int)(920 - w), 578));
    }
    settings_page.st_unread = false;
    settings_page.st_error[0] = 0;
}

TEST_F(SettingsPage, PictureTabNotesAndTheGpuListMadeOnce)
{
    int lines_before = logs.nlines;
    // Drawing the tab lists nothing; opening it does.
    settings_page.st_tab = TAB_PICTURE;
    shot("settings_picture_unopened");
    EXPECT_EQ(logs.nlines, lines_before);
    settings_tab_to(TAB_PICTURE);
    settings_page.st.renderer = 1; // Software
    settings_page.st_row = 6;      // GPU
    shot("settings_picture_software");
    EXPECT_EQ(widgets.last_rows.count, 8);
    EXPECT_TRUE(logged("GPU 1: Radeon Test 7600 (discrete)"));
    EXPECT_TRUE(logged("GPU 2: Iris Test (integrated)"));
    int gpu_lines = logs.nlines - lines_before;
    expect_about(cv, 336, "GPU", options[OPT_GPU].help, "The Software renderer does not use it.");
    // GPU and Internal resolution are dimmed: their labels dim, the others bright.
    shot("settings_picture_software");
    EXPECT_GT(count(cv, 50, row_y(7) - 10, 300, row_y(7) + 10, COL_DIM), 0);
    EXPECT_EQ(count(cv, 50, row_y(7) - 10, 300, row_y(7) + 10, COL_TEXT), 0);
    EXPECT_GT(count(cv, 50, row_y(5) - 10, 300, row_y(5) + 10, COL_TEXT), 0);
    settings_page.st_row = 7;
    shot("settings_picture_resolution");
    expect_about(cv, 336, "Internal resolution", options[OPT_RESOLUTION].help, "The Software renderer does not use it.");
    EXPECT_EQ(logs.nlines - lines_before, gpu_lines); // listed once

    // The GPU renderer while the launcher itself fell back to Software.
    settings_page.st.renderer = 0;
    renderer.ren_soft = 1;
    const char *no_gpu = "No GPU can draw the launcher's window: it uses Software for now (launcher.log says why).";
    for (int row : {5, 6}) {
        settings_page.st_row = row;
        shot("settings_picture_soft_window");
        expect_about(cv, 336, row == 5 ? "Renderer" : "GPU", options[row == 5 ? OPT_RENDERER : OPT_GPU].help, no_gpu);
    }
    // The launcher on a GPU: the GPU row says which, any letter case naming the same.
    renderer.ren_soft = 0;
    SDL_strlcpy(renderer.ren_gpu, "Radeon Test 7600", sizeof renderer.ren_gpu);
    struct {
        const char *chosen, *note;
    } cases[] = {
        {"", "Auto: the launcher draws on Radeon Test 7600."},
        {"radeon TEST 7600", "The launcher draws on Radeon Test 7600 now."},
        {"Iris Test", "Iris Test cannot draw this window: the launcher draws on Radeon Test 7600."},
    };
    settings_page.st_row = 6;
    for (auto &c : cases) {
        SDL_strlcpy(settings_page.st.gpu, c.chosen, sizeof settings_page.st.gpu);
        shot("settings_picture_gpu");
        expect_about(cv, 336, "GPU", options[OPT_GPU].help, c.note);
    }
    // The renderer row then has no note; a missing GPU with no launcher GPU known gets the model's note.
    settings_page.st_row = 5;
    shot("settings_picture_renderer");
    expect_about(cv, 336, "Renderer", options[OPT_RENDERER].help, nullptr);
    renderer.ren_gpu[0] = 0;
    SDL_strlcpy(settings_page.st.gpu, "Gone Card", sizeof settings_page.st.gpu);
    settings_page.st_row = 6;
    shot("settings_picture_missing_gpu");
    expect_about(cv, 336, "GPU", options[OPT_GPU].help, "Gone Card: not found.");
    EXPECT_EQ(logs.nlines - lines_before, gpu_lines);
}

TEST_F(SettingsPage, NoGpuListedIsLoggedOnceWithTheReason)
{
    SDL_setenv_unsafe("CORVA_FAKE_VULKAN", "", 1);
    log_ring_clear(); // a ring filled by earlier tests would count nothing
    int before = logs.nlines;
    settings_tab_to(TAB_PICTURE);
    shot("settings_picture_nogpu");
    settings_tab_to(TAB_GAME);
    settings_tab_to(TAB_PICTURE);
    shot("settings_picture_nogpu");
    EXPECT_TRUE(logged("GPUs: none listed (Vulkan lists no GPU)"));
    EXPECT_EQ(logs.nlines - before, 1);
}

// The display list follows SDL's display changes while the page is open, and
// nothing is asked of SDL for it while another page is.
TEST_F(SettingsPage, ADisplayChangeIsGatheredWhileThePageIsOpen)
{
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    int n = 0;
    SDL_free(SDL_GetDisplays(&n));
    ASSERT_GT(n, 0);
    SDL_Event e{};
    e.type = SDL_EVENT_DISPLAY_ADDED;
    int sizes = 0;
    shell.page = PAGE_PLAY;
    EXPECT_TRUE(loop_take_event(e, sizes));
    EXPECT_EQ(settings_page.devices.lists.display_n, 0);
    shell.page = PAGE_SETTINGS;
    EXPECT_TRUE(loop_take_event(e, sizes));
    EXPECT_EQ(settings_page.devices.lists.display_n, n);
    EXPECT_EQ(logs.nlines, 0); // the displays are not logged
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SettingsPage, SoundTab)
{
    settings_page.st_tab = TAB_SOUND;
    settings_page.st_row = 1;
    settings_page.st.volume = 70;
    shot("settings_sound");
    EXPECT_EQ(widgets.last_rows.count, 2);
    // The volume bar's fill in the accent, 70 % of the way.
    int end = -1;
    for (int x = 300; x < 560; x++)
        if (cv.at(x, (int)row_y(1)) == rgb(COL_ACCENT)) end = x;
    EXPECT_GT(end, 0);
    expect_about(cv, 336, "Volume", options[OPT_VOLUME].help, nullptr);
    settings_page.st_row = 0;
    shot("settings_sound");
    expect_about(cv, 336, "Sound", options[OPT_SOUND].help, "The game reads it when it starts.");
}

TEST_F(SettingsPage, BindingTabs)
{
    const char *pad_help = "Every gamepad's buttons: the first pad is player 1, the second player 2. The left stick "
                           "always moves. The defaults are the PlayStation 2 version's layout.";
    struct {
        int tab;
        const char *help, *capture_note, *name;
    } tabs[] = {
        {TAB_GAMEPAD, pad_help, "Press the button for it (Esc: leave it as it was).", "settings_gamepad"},
        {TAB_KEYS1, "Player 1's keys.", "Press the key for it (Esc: leave it as it was).", "settings_keys1"},
        {TAB_KEYS2, "Player 2's keys (none by default).", "Press the key for it (Esc: leave it as it was).",
         "settings_keys2"},
    };
    for (auto &t : tabs) {
        settings_page.st_tab = t.tab;
        settings_page.st_row = 5; // Punch
        settings_page.capturing = 0;
        shot(t.name);
        EXPECT_EQ(widgets.last_rows.count, 15);
        EXPECT_EQ(widgets.last_rows.first, 0);
        expect_about(cv, 336, "Punch", t.help, nullptr);
        shot(t.name);
        // Keyboard 2 has nothing bound: every row says "Not set" dimly; the others show caps.
        int caps = count(cv, 300, 164, 580, 500, COL_FOCUS);
        if (t.tab == TAB_KEYS2) EXPECT_EQ(caps, 0) << t.name;
        else EXPECT_GT(caps, 1000) << t.name;

        // Capturing: the row asks for the input in the accent, the panel says how.
        settings_page.capturing = 1;
        char name[64];
        SDL_snprintf(name, sizeof name, "%s_capture", t.name);
        shot(name);
        EXPECT_GT(count(cv, 300, row_y(5) - 10, 570, row_y(5) + 10, COL_ACCENT), 30);
        EXPECT_EQ(count(cv, 300, row_y(4) - 10, 570, row_y(4) + 10, COL_ACCENT), 0);
        expect_about(cv, 336, "Punch", t.help, t.capture_note);
    }
    // The last rows scroll into view.
    settings_page.st_tab = TAB_KEYS1;
    settings_page.capturing = 0;
    settings_page.st_row = 14;
    shot("settings_keys1_bottom");
    EXPECT_EQ(widgets.last_rows.first, 7);
    expect_about(cv, 336, "Service (operator)", "Player 1's keys.", nullptr);
}

TEST_F(SettingsPage, GamepadTabShowsThePadsButtons)
{
    settings_page.st_tab = TAB_GAMEPAD;
    ui_set_device(STYLE_PS5);
    shot("settings_gamepad_ps5");
    auto ps = cv.px;
    ui_set_device(STYLE_XBOX);
    shot("settings_gamepad_xbox");
    EXPECT_NE(ps, cv.px);
}

namespace {

class CardsTab : public SettingsPage {
protected:
    std::string game;
    void SetUp() override
    {
        SettingsPage::SetUp();
        game = test_temp_dir("corva-page-cards");
        ASSERT_FALSE(game.empty());
        settings_page.st_tab = TAB_CARDS;
    }
    void TearDown() override
    {
        card_list.cp_n = 0;
        SettingsPage::TearDown();
    }
    void put(const char *name, const unsigned char *bytes, size_t n)
    {
        std::string user = game + "/user", cards = user + "/cards";
        SDL_CreateDirectory(user.c_str());
        SDL_CreateDirectory(cards.c_str());
        std::string path = cards + "/" + name + ".card";
        ASSERT_TRUE(SDL_SaveFile(path.c_str(), bytes, n));
    }
    void put_ready(const char *name, Uint32 number)
    {
        unsigned char card[CARD_SIZE];
        card_starter_with(card, number, 7);
        put(name, card, sizeof card);
    }
};

} // namespace

TEST_F(CardsTab, NoCards)
{
    cp_refresh(game.c_str(), &settings_page.st, nullptr, &settings_page.st_row);
    ASSERT_EQ(card_list.cp_n, 0);
    settings_page.st.cards = 1;
    shot("settings_cards_empty");
    // The paragraph in place of the list; the panel titled "Cards".
    EXPECT_GT(count(cv, 56, 178, 556, 222, COL_DIM), 50);
    EXPECT_EQ(count(cv, 40, 164, 580, 432, COL_BUTTON), 0);
    expect_about(cv, 268,
                 "Cards", "A card keeps a player's character, rank, record, items and colors, as a cabinet's card did, "
                          "and holds the player to its character. Each one is a file in the game's user/cards folder. "
                          "No player has one at first: every character is free.",
                 nullptr);
    settings_page.st.cards = 0;
    shot("settings_cards_empty_off");
    EXPECT_GT(count(cv, 620, 164, 920, 432, COL_ACCENT), 20);
}

TEST_F(CardsTab, ListPlayersAndBadCards)
{
    put_ready("Alpha", 0x20050001);
    put_ready("bravo", 0x20050002);
    const unsigned char junk[5] = {1, 2, 3, 4, 5};
    put("Crushed", junk, sizeof junk);
    settings_page.st.cards = 1;
    SDL_strlcpy(settings_page.st.card1, "ALPHA", sizeof settings_page.st.card1);
    SDL_strlcpy(settings_page.st.card2, "Bravo", sizeof settings_page.st.card2);
    cp_refresh(game.c_str(), &settings_page.st, nullptr, &settings_page.st_row);
    ASSERT_EQ(card_list.cp_n, 3);
    settings_page.st_row = 0;
    shell.focus = -1;
    shot("settings_cards");
    EXPECT_EQ(widgets.last_rows.count, 3);
    // The card bar: Player 1 (primary: Alpha is player 1's), Player 2, a wider
    // gap, Edit, New, Copy, Rename, Delete; then Done.
    struct {
        int action;
        const char *label;
        float gap;
    } bar[] = {{ACT_CARD_P1, "Player 1", 0},  {ACT_CARD_P2, "Player 2", 12}, {ACT_CARD_EDIT, "Edit", 26},
               {ACT_CARD_NEW, "New", 12},      {ACT_CARD_COPY, "Copy", 12},   {ACT_CARD_RENAME, "Rename", 12},
               {ACT_CARD_DELETE, "Delete", 12}};
    float x = 40;
    for (auto &b : bar) {
        hit_box h = hit_of(b.action);
        x += b.gap;
        EXPECT_FLOAT_EQ(h.x, x) << b.label;
        EXPECT_FLOAT_EQ(h.y, 452) << b.label;
        EXPECT_FLOAT_EQ(h.w, button_w(b.label, 36, 84)) << b.label;
        EXPECT_FLOAT_EQ(h.h, 44) << b.label;
        x += h.w;
    }
    EXPECT_EQ(hit_of(ACT_DONE).y, 536);
    EXPECT_EQ(cv.at(44, 470), rgb(COL_ACCENT));                          // Player 1 highlighted
    EXPECT_NE(cv.at((int)hit_of(ACT_CARD_P2).x + 4, 470), rgb(COL_ACCENT)); // Player 2 not
    EXPECT_EQ(widgets.last_rows.visible, 6); // 268 high
    // Player names in the value column, muted; the damaged card's name in the warning colour.
    EXPECT_GT(count(cv, 300, row_y(0) - 10, 570, row_y(0) + 10, COL_TEXT2), 0);
    EXPECT_GT(count(cv, 300, row_y(1) - 10, 570, row_y(1) + 10, COL_TEXT2), 0);
    EXPECT_EQ(count(cv, 300, row_y(2) - 10, 570, row_y(2) + 10, COL_TEXT2), 0);
    EXPECT_GT(count(cv, 50, row_y(2) - 10, 300, row_y(2) + 10, COL_BAD), 0);
    EXPECT_EQ(count(cv, 50, row_y(0) - 10, 300, row_y(1) + 10, COL_BAD), 0);

    char text[600];
    card_view_text(&card_list.cp_view[0], cp_file_state(0), text, sizeof text);
    expect_about(cv, 268, "Alpha", text, "Player 1's card (press Player 1 again for none).");
    settings_page.st_row = 1;
    shot("settings_cards_p2");
    EXPECT_NE(cv.at(44, 470), rgb(COL_ACCENT));
    EXPECT_EQ(cv.at((int)hit_of(ACT_CARD_P2).x + 4, 470), rgb(COL_ACCENT));
    card_view_text(&card_list.cp_view[1], cp_file_state(1), text, sizeof text);
    expect_about(cv, 268, "bravo", text, "Player 2's card (press Player 2 again for none).");
    settings_page.st_row = 2;
    shot("settings_cards_bad");
    card_view_text(&card_list.cp_view[2], cp_file_state(2), text, sizeof text);
    expect_about(cv, 268, "Crushed", text, "Player 1 or Player 2 gives it to that player, who then plays its character.");
    // Card units off: the note says so whoever's card it is.
    settings_page.st.cards = 0;
    settings_page.st_row = 0;
    shot("settings_cards_off");
    card_view_text(&card_list.cp_view[0], cp_file_state(0), text, sizeof text);
    expect_about(cv, 268, "Alpha", text, "Cards are off (the Game tab): the game uses none.");
}

TEST_F(CardsTab, ManyCardsScroll)
{
    for (int i = 0; i < 20; i++) {
        char name[16];
        SDL_snprintf(name, sizeof name, "card %02d", i);
        put_ready(name, 0x20050100 + (Uint32)i);
    }
    cp_refresh(game.c_str(), &settings_page.st, nullptr, &settings_page.st_row);
    ASSERT_EQ(card_list.cp_n, 20);
    settings_page.st_row = 12;
    shot("settings_cards_scrolled");
    EXPECT_EQ(widgets.last_rows.first, 7);
    EXPECT_EQ(ui_rows_hit(100, row_y(5)), 12);
    // Nothing of the list below its 268 units.
    EXPECT_EQ(count(cv, 40, 440, 580, 450, COL_BUTTON), 0);
}

TEST_F(CardsTab, CardEditor)
{
    unsigned char card[CARD_SIZE];
    card_starter_with(card, 0x20050001, 7);
    ced_open(&ed, card, 0);
    for (int tab = 0; tab < CED_TABS; tab++) {
        ced_tab_to(&ed, tab);
        ed.row = 1;
        char name[32];
        SDL_snprintf(name, sizeof name, "card_editor_%d", tab);
        frame.nhits = 0;
        cv.shot([] { draw_card_editor(); });
        keep(cv, name);
        ASSERT_EQ(widgets.last_tabs.count, 3);
        EXPECT_GT(count(cv, widgets.last_tabs.edges[tab], 92, widgets.last_tabs.edges[tab + 1], 134, COL_ACCENT), 200);
        EXPECT_EQ(widgets.last_rows.count, ced_rows(&ed));
        EXPECT_EQ(cv.at(300, (int)row_y(1) - 17), rgb(COL_BUTTON));
        EXPECT_EQ(cv.at(480, 516), rgb(COL_LINE));
        ced_row_rec rec = {};
        char value[CED_VALUE];
        const char *help = nullptr;
        ced_row(&ed, 1, &rec, value, sizeof value, &help);
        expect_about(cv, 336, rec.label, help, ced_note(&ed));
        // Save (primary) ending at 920, Cancel 12 units left of it.
        hit_box save = hit_of(ACT_EDIT_SAVE), cancel = hit_of(ACT_EDIT_CANCEL);
        EXPECT_FLOAT_EQ(save.x + save.w, 920);
        EXPECT_FLOAT_EQ(save.w, button_w("Save", 44, 120));
        EXPECT_FLOAT_EQ(cancel.x + cancel.w, save.x - 12);
        EXPECT_FLOAT_EQ(cancel.w, button_w("Cancel", 44, 120));
        EXPECT_FLOAT_EQ(save.y, 536);
        EXPECT_FLOAT_EQ(cancel.h, 44);
    }
}
