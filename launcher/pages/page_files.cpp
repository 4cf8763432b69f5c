// The first two steps: the Game files page (is a set found or chosen, and
// its folder) and the Build page (the set, the install folder, its note and
// where the saves come from).
#include "launcher/pages/frame.h"
#include "launcher/pages/pages.h"

#include "launcher/base/numbers.h"
#include "launcher/flows/build.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/base/paths.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "platform/platform.h"

void draw_files()
{
    page_head("Find your game files",
              "The builder makes the game from your own MAME set of Corvane: corvaset.zip and its GD-ROM, "
              "corvaset/corvadisc.chd.");
    // chosen means a set path is stored, valid is the check on that set, and offer means a found
    // set is being proposed.
    bool chosen = paths.set_path[0] != 0;
    bool valid = set_chosen_ok();
    bool offer = found_set_offered();
    // The panel is 20 taller when a found set is offered, to make room for the extra line at y
    // 346.
    ui_round(64, 240, 832, offer ? 140 : 120, 14, COL_PANEL);

    Uint32 disc = COL_BUTTON, ink = COL_DIM;
    int icon = ICON_DOT;
    const char *title = "No set chosen yet";
    // Precedence: a valid set, then a chosen folder that fails the check, then an offer. With none
    // of these, the defaults show a dot and "No set chosen yet".
    if (valid) {
        disc = COL_OK, ink = COL_ON_ACCENT, icon = ICON_CHECK, title = "Your set";
    } else if (chosen) {
        disc = COL_BAD, ink = COL_ON_ACCENT, icon = ICON_CLOSE, title = "This folder has no corvaset set";
    } else if (offer) {
        disc = COL_ACCENT, ink = COL_ON_ACCENT, title = "A corvaset set is in this folder";
    }
    ui_round(92, 276, 48, 48, 24, disc);
    ui_icon(icon, 116, 300, 36, ink);
    ui_text(FACE_MEDIUM, 19, 164, 284, COL_TEXT, title);
    // The folder line shows the chosen path, or else the found path, or else a prompt.
    const char *folder = chosen  ? paths.set_path
                         : offer ? gamefiles.found_path
                                 : "Choose the folder that holds corvaset.zip.";
    ui_text_in(FACE_MONO, 14, 164, 316, 704, ALIGN_LEFT, true, COL_TEXT2, folder);
    if (offer) ui_text(FACE_REGULAR, 14, 164, 346, COL_DIM, "Build from this one, or choose another folder.");

    ui_wrap(FACE_REGULAR, 14, 64, 420, 832, 22, COL_DIM,
            "Nothing from your set leaves this computer, and the game the builder makes is yours alone: never "
            "share it.");
    // With an offer, the primary button takes the found set; otherwise it is Continue beside the
    // folder chooser.
    if (offer) {
        const row_button row[] = {{ACT_USE_FOUND_SET, "Use this set", 1},
                                  {ACT_CHOOSE_SET, "Choose another folder\xE2\x80\xA6", 0}};
        action_row(row, (int)SDL_arraysize(row));
    } else {
        const row_button row[] = {{ACT_CONTINUE, "Continue", 1}, {ACT_CHOOSE_SET, "Choose folder\xE2\x80\xA6", 0}};
        action_row(row, (int)SDL_arraysize(row));
    }
    hints_bottom();
}

// The install folder's user folder is missing, unreadable or empty: the
// next build copies the saves in.
static bool user_folder_empty()
{
    char path[PATH_MAX_LEN + 8];
    // The user folder is looked for directly under the install folder.
    SDL_snprintf(path, sizeof path, "%s/user", paths.game);
    folder_count c;
    // A folder that count_folder cannot read, or that does not exist, counts as empty as well.
    return !count_folder(path, &c) || c.entries == 0;
}

void draw_build()
{
    page_head(paths.built ? "Build the game again" : "Build the game",
              "It takes a few minutes, and your PC stays usable. The first build also downloads the compiler, "
              "about 200\xC2\xA0" "MB."); // a no-break space: the number stays on its unit's line
    ui_round(64, 246, 832, 120, 14, COL_PANEL);
    ui_text(FACE_REGULAR, 14, 92, 280, COL_DIM, "Your set");
    ui_text_in(FACE_MONO, 14, 242, 280, 626, ALIGN_LEFT, true, COL_TEXT,
               paths.set_path[0] ? plat_shown(paths.set_path) : "-");
    const char *change = "Change\xE2\x80\xA6";
    float wc = ui_text_w(FACE_MEDIUM, 16, change) + 40;
    ui_text(FACE_REGULAR, 14, 92, 316, COL_DIM, "Install folder");
    // The path's width is reduced by the Change button's width, so the path ends before the
    // button, whose right edge is at 868.
    ui_text_in(FACE_MONO, 14, 242, 316, 610 - wc, ALIGN_LEFT, true, COL_TEXT, plat_shown(paths.game));
    button(ACT_CHANGE_INSTALL, 868 - wc, 297, wc, 38, change, 0, -1);

    float y = 400;
    if (gamefiles.game_note[0]) {
        // The note's wrapped line count moves the next line down: 2 lines give y = 400 + 42 + 8 =
        // 450.
        int n = ui_wrap(FACE_REGULAR, 14, 64, 400, 832, 21, gamefiles.game_note_bad ? COL_BAD : COL_TEXT2,
                        gamefiles.game_note);
        y = 400 + 21.0f * (float)n + 8;
    }
    // The saves-source line appears only when a source is known and the install folder's user
    // folder is empty, missing or unreadable.
    if (build.saves_from[0] && user_folder_empty()) {
        ui_text(FACE_REGULAR, 14, 64, y, COL_TEXT2, "When you build, your saves and settings are copied from:");
        char from[PATH_MAX_LEN + 8];
        SDL_snprintf(from, sizeof from, "%s\\user", build.saves_from);
        ui_text_in(FACE_MONO, 13.5f, 64, y + 23, 832, ALIGN_LEFT, true, COL_TEXT2, from);
    }
    const row_button row[] = {{ACT_BUILD, "Build", 1}, {ACT_BACK, "Back", 0}};
    action_row(row, (int)SDL_arraysize(row));
    hints_bottom();
}
