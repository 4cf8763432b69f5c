// The card editor page: the card's three tabs, the rows of the open tab with
// the selected row's help and note, and Save and Cancel.
#include "launcher/pages/page_settings.h"
#include "launcher/base/log.h"

#include "cards/card_editor.h"
#include "launcher/base/numbers.h"
#include "launcher/pages/frame.h"
#include "launcher/shell/settings_page.h"
#include "ui/pad_faces.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

// EDIT_ROWS is the larger of the two tabs' row counts, so the static scratch arrays in
// draw_card_editor fit whichever tab is open.
enum { EDIT_ROWS = CED_COSTUME_ROWS > CED_CARD_ROWS ? CED_COSTUME_ROWS : CED_CARD_ROWS };

static const ui_hint edit_hints[] = {
    {"Choose", IN_UPDOWN, IN_NONE}, {"Change", IN_LEFTRIGHT, IN_NONE}, {"Tabs", IN_PREV, IN_NEXT}, {"Undo", IN_Y, IN_NONE}};
static const ui_hint save_hint = {"Save", IN_BACK, IN_NONE};

// A button is at least 120 wide, or else the label's width plus 44 of padding.
static float edit_button_w(const char *label) { return SDL_max(120.0f, ui_text_w(FACE_MEDIUM, 16, label) + 44); }

int editor_list_rows(int *visible)
{
    if (visible) *visible = ui_rows_visible(LIST_H, LIST_ROW_H);
    // The clamp keeps the count from ced_rows between 0 and EDIT_ROWS, so the caller never indexes
    // past the scratch arrays.
    return SDL_clamp(ced_rows(&ed), 0, (int)EDIT_ROWS);
}

void draw_card_editor()
{
    // Scratch, static for their size: the frame fills them anew.
    static ui_row rows[EDIT_ROWS];
    static char vals[EDIT_ROWS][CED_VALUE];
    static const char *help[EDIT_ROWS];
    ui_tabs(40, 92, 880, 42, ced_tab_names, CED_TABS, ed.tab);
    ui_fill(40, 148, 880, 1, COL_LINE);

    int n = editor_list_rows(nullptr);
    for (int j = 0; j < n; j++) {
        ced_row_rec rec = {};
        // The value and help are cleared first, so a row whose ced_row call writes neither shows
        // nothing rather than text from the last frame.
        vals[j][0] = 0;
        help[j] = nullptr;
        ced_row(&ed, j, &rec, vals[j], sizeof vals[j], &help[j]);
        // Only the label, kind and value come from the record; every other field of the row is
        // zero.
        rows[j] = ui_row{rec.label, rec.kind, rec.value, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    ui_rows(LIST_X, LIST_Y, LIST_W, LIST_H, LIST_ROW_H, rows, n, ed.row, ed.top);
    // The selected row's label and help are shown only when ed.row falls inside the rows just
    // drawn; otherwise only the note appears.
    if (ed.row >= 0 && ed.row < n) ui_about(604, 164, 316, 336, rows[ed.row].label, help[ed.row], ced_note(&ed));
    else ui_about(604, 164, 316, 336, nullptr, nullptr, ced_note(&ed));

    ui_fill(40, 516, 880, 1, COL_LINE);
    // A settings error takes the place of the hint bar, at the same spot.
    if (settings_page.st_error[0])
        ui_wrap(FACE_MEDIUM, 14, 40, 548, 500, 20, COL_BAD, log_refer(settings_page.st_error));
    else ui_hints(40, 558, 24, edit_hints, (int)SDL_arraysize(edit_hints), 0);
    float save_w = edit_button_w("Save"), cancel_w = edit_button_w("Cancel");
    // Save ends at x 920, and Cancel sits 12 to its left: with both at the 120 minimum, Save
    // starts at 800 and Cancel at 668.
    float save_x = 920 - save_w, cancel_x = save_x - 12 - cancel_w;
    button(ACT_EDIT_SAVE, save_x, 536, save_w, 44, "Save", 1, -1);
    button(ACT_EDIT_CANCEL, cancel_x, 536, cancel_w, 44, "Cancel", 0, -1);
    // The Save hint is drawn just left of Cancel, 24 before it.
    ui_hints(cancel_x - 24, 558, 24, &save_hint, 1, 2);
}
