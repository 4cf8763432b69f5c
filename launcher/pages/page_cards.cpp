// The Cards tab of the Settings page: the card files with the player each
// belongs to, the selected card's summary, and the bar of card buttons.
#include "launcher/pages/page_settings.h"
#include "launcher/pages/page_settings_parts.h"

#include "cards/card_list.h"
#include "launcher/base/numbers.h"
#include "launcher/pages/frame.h"
#include "launcher/shell/settings_page.h"
#include "ui/palette.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

// The size of the summary buffer in about_card; longer text is cut off there.
enum { CARD_TEXT = 600 };

static const ui_hint cp_hints[] = {{"Choose", IN_UPDOWN, IN_NONE}, {"Buttons", IN_LEFTRIGHT, IN_NONE}, {"Tabs", IN_PREV, IN_NEXT}};

// The player (1 or 2) whose card this name is, else 0.
static int player_of(const char *name)
{
    // Each slot is checked for being set first, so an unassigned player matches no card; the
    // comparison ignores case.
    if (settings_page.st.card1[0] && SDL_strcasecmp(name, settings_page.st.card1) == 0) return 1;
    if (settings_page.st.card2[0] && SDL_strcasecmp(name, settings_page.st.card2) == 0) return 2;
    return 0;
}

static void about_card(int sel)
{
    static char text[CARD_TEXT]; // scratch: the frame fills it anew
    const char *title = "Cards", *body, *note = nullptr;
    int player = 0;
    if (sel >= 0) {
        title = card_list.cp_names[sel];
        player = player_of(card_list.cp_names[sel]);
        // card_view_text fills text with the summary and returns the card's kind. Two kinds get
        // one more sentence appended, which SDL_strlcat truncates to fit CARD_TEXT.
        int said = card_view_text(&card_list.cp_view[sel], cp_file_state(sel), text, sizeof text);
        if (said == CARD_KIND_OLD) SDL_strlcat(text, " The launcher does not edit it.", sizeof text);
        else if (said == CARD_KIND_MADE_LATER) SDL_strlcat(text, " Or Edit makes it a ready card now.", sizeof text);
        body = text;
    } else {
        body = "A card keeps a player's character, rank, record, items and colors, as a cabinet's card did, and holds "
               "the player to its character. Each one is a file in the game's user/cards folder. No player has one at "
               "first: every character is free.";
    }
    // The note's order of precedence: cards switched off overrides everything, then which player
    // owns the card, then the general hint, which appears only when cards exist. When none of
    // these applies, note stays null.
    if (!settings_page.st.cards) note = "Cards are off (the Game tab): the game uses none.";
    else if (player == 1) note = "Player 1's card (press Player 1 again for none).";
    else if (player == 2) note = "Player 2's card (press Player 2 again for none).";
    else if (card_list.cp_n > 0) note = "Player 1 or Player 2 gives it to that player, who then plays its character.";
    ui_about(604, 164, 316, 268, title, body, note);
}

static float bar_button(int action, float x, const char *label, int primary)
{
    // A bar button is at least 84 wide, or else the label plus 36. The width that button returns
    // lets draw_cards advance x.
    float w = SDL_max(84.0f, ui_text_w(FACE_MEDIUM, 16, label) + 36);
    return button(action, x, 452, w, 44, label, primary, -1);
}

void draw_cards()
{
    static ui_row rows[CP_MAX]; // scratch, static for its size: the frame fills it anew
    // The count is clamped to CP_MAX so that it fits the static rows.
    int n = SDL_clamp(card_list.cp_n, 0, (int)CP_MAX);
    for (int i = 0; i < n; i++) {
        int player = player_of(card_list.cp_names[i]);
        int state = cp_file_state(i);
        // A row warns when its file is bad, or when it has a non-blank view that ced_editable
        // rejects for the file's state.
        int warn = card_list.cp_bad[i] || (card_list.cp_has[i] && !card_list.cp_view[i].blank && !ced_editable(&card_list.cp_view[i], state));
        rows[i] = ui_row{card_list.cp_names[i], ROW_TEXT, player == 1 ? "Player 1" : player == 2 ? "Player 2" : "", 0, 0, 0,
                         warn, 0, 0, 0, 0};
    }
    // With no cards, a line of help replaces the list.
    if (n > 0) ui_rows(LIST_X, LIST_Y, LIST_W, CARDS_LIST_H, LIST_ROW_H, rows, n, settings_page.st_row, settings_page.st_top);
    else
        ui_wrap(FACE_REGULAR, 16, 56, 188, 500, 24, COL_DIM,
                "No cards yet. New makes one, ready to play: then choose its character and give it to a player.");
    // sel is -1 when st_row lies outside the list. about_card then shows the general text, and
    // neither player button is highlighted.
    int sel = settings_page.st_row >= 0 && settings_page.st_row < n ? settings_page.st_row : -1;
    about_card(sel);

    int player = sel >= 0 ? player_of(card_list.cp_names[sel]) : 0;
    float x = 40;
    // A Player button is highlighted when the selected card is that player's. The wider 26 gap
    // after Player 2 sets the player buttons apart from the others, which are spaced 12 apart.
    x += bar_button(ACT_CARD_P1, x, "Player 1", player == 1) + 12;
    x += bar_button(ACT_CARD_P2, x, "Player 2", player == 2) + 26;
    x += bar_button(ACT_CARD_EDIT, x, "Edit", 0) + 12;
    x += bar_button(ACT_CARD_NEW, x, "New", 0) + 12;
    x += bar_button(ACT_CARD_COPY, x, "Copy", 0) + 12;
    x += bar_button(ACT_CARD_RENAME, x, "Rename", 0) + 12;
    bar_button(ACT_CARD_DELETE, x, "Delete", 0);
    settings_footer(cp_hints, (int)SDL_arraysize(cp_hints));
}
