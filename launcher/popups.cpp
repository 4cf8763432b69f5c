/*
 * Opens and closes the launcher's popups through the shared pop and focus. Opening logs the kind's
 * line from pop_line, sets the default focus and clears the error; a popup with a text field also
 * sets cp_fresh and starts text input on win. Closing stops text input first and then returns
 * focus to the control that leads to each popup. The join pages step back one page instead of
 * closing.
 */
#include "launcher/popups.h"

#include "cards/card_list.h"
#include "launcher/actions.h"
#include "launcher/flows/play.h"
#include "launcher/log.h"
#include "launcher/startup.h"

#include <SDL3/SDL.h>

int cp_fresh;

static const char *const TWO_PC_LINE = "Two PCs: Host as player 1, Host as player 2, or Join";

// Indexed by the popup's kind.
static const char *const pop_line[] = {
    nullptr,
    "Add to Steam: the note to close Steam and open the launcher again",
    "Add to Steam: the note to close Steam (Try again)",
    "Add to Steam: the note that it was added",
    "Play: the note on plain Wine (Add to Steam, Play anyway, Cancel)",
    "Cards: Rename",
    "Cards: Delete (it asks first)",
    "card editor: the ring name",
    TWO_PC_LINE,
    "Two PCs: Join's page, the host's address",
    "Two PCs: Join's page, the host's join code",
};

bool pop_has_text(int kind)
{
    return kind == POP_RENAME || kind == POP_RING_NAME || kind == POP_JOIN_ADDR || kind == POP_JOIN_CODE;
}

static int default_focus(int kind)
{
    switch (kind) {
    case POP_STEAM_CLOSE: return ACT_POP_TRY_AGAIN;
    case POP_WINE: return ACT_POP_ADD_TO_STEAM;
    case POP_RENAME:
    case POP_RING_NAME: return ACT_POP_CONFIRM;
    // The two-PC choice focuses the last choice made: 1 selects host as player 2, 2 selects join,
    // and any other value selects host as player 1.
    case POP_TWO_PC: return play.two_choice == 1 ? ACT_HOST_P2 : play.two_choice == 2 ? ACT_JOIN_ASK : ACT_HOST_P1;
    case POP_JOIN_ADDR: return ACT_JOIN_NEXT;
    case POP_JOIN_CODE: return ACT_JOIN;
    default: return ACT_POP_CLOSE; // the Steam notes and Delete
    }
}

void pop_open(int kind)
{
    // Kinds at or below POP_NONE, or past the table, do nothing.
    if (kind <= POP_NONE || kind >= (int)SDL_arraysize(pop_line)) return;
    say("%s", pop_line[kind]);
    pop = kind;
    focus = default_focus(kind);
    cp_error_clear();
    if (pop_has_text(kind)) {
        cp_fresh = 1;
        if (win) SDL_StartTextInput(win);
    }
}

void pop_close()
{
    // This runs before pop changes, because pop_has_text tests the popup being closed.
    if (pop_has_text(pop) && win) SDL_StopTextInput(win);
    switch (pop) {
    case POP_WINE:
        focus = ACT_PLAY;
        play.two_req[0] = 0;
        pop = POP_NONE;
        break;
    case POP_RENAME:
        focus = ACT_CARD_RENAME;
        pop = POP_NONE;
        break;
    case POP_DELETE:
        focus = ACT_CARD_DELETE;
        pop = POP_NONE;
        break;
    case POP_RING_NAME:
        focus = -1;
        pop = POP_NONE;
        break;
    case POP_TWO_PC:
        focus = ACT_TWO_PCS;
        pop = POP_NONE;
        break;
    // Join's address page goes back to the two-PC choice with Join focused; the popup stays open.
    case POP_JOIN_ADDR: // back to the choice
        say("%s", TWO_PC_LINE);
        pop = POP_TWO_PC;
        focus = ACT_JOIN_ASK;
        break;
    case POP_JOIN_CODE: // back to the address
        // The typed code is cleared; then pop_open logs the address page again, restarts text
        // input, sets cp_fresh and focuses ACT_JOIN_NEXT.
        play.two_code[0] = 0;
        pop_open(POP_JOIN_ADDR);
        break;
    default: // the Steam notes
        focus = ACT_ADD_TO_STEAM;
        pop = POP_NONE;
        break;
    }
}
