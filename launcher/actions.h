// The numbers of the pages, popups and actions, when each action is
// available, and how the launcher moves between its main pages.
// Also the shell's state: the page shown, the open popup and the focus.
#pragma once

enum {
    PAGE_FILES = 0,
    PAGE_BUILD = 1,
    PAGE_WORK = 2,
    PAGE_FAIL = 3,
    PAGE_PLAY = 4,
    PAGE_SETTINGS = 5,
    PAGE_CARD = 6,
};

enum {
    POP_NONE = 0,
    POP_STEAM_REOPEN = 1,
    POP_STEAM_CLOSE = 2,
    POP_STEAM_ADDED = 3,
    POP_WINE = 4,
    POP_RENAME = 5,
    POP_DELETE = 6,
    POP_RING_NAME = 7,
    POP_TWO_PC = 8,
    POP_JOIN_ADDR = 9,
    POP_JOIN_CODE = 10,
};

enum {
    ACT_CHOOSE_SET = 0,
    ACT_CONTINUE = 1,
    ACT_BACK = 2,
    // 3 is never available
    ACT_BUILD = 4,
    ACT_CANCEL_BUILD = 5,
    ACT_TRY_AGAIN = 6,
    ACT_PLAY = 7,
    ACT_SETTINGS = 8,
    ACT_ADD_TO_STEAM = 9,
    ACT_BUILD_AGAIN = 10,
    ACT_GAME_FILES = 11,
    ACT_NEW_BUILDER = 12,
    ACT_DONE = 13,
    ACT_UPDATE_NOW = 14,
    ACT_UPDATE_AT_CLOSE = 15,
    ACT_CANCEL_DOWNLOAD = 16,
    ACT_CHECK_UPDATES = 17,
    ACT_USE_FOUND_SET = 18,
    ACT_CHANGE_INSTALL = 19,
    ACT_DIRECT_SWITCH = 20,
    ACT_POP_CLOSE = 21,
    ACT_POP_TRY_AGAIN = 22,
    ACT_PLAY_ANYWAY = 23,
    ACT_POP_ADD_TO_STEAM = 24,
    ACT_POP_CONFIRM = 25,
    ACT_CARD_P1 = 26,
    ACT_CARD_P2 = 27,
    ACT_CARD_EDIT = 28,
    ACT_CARD_NEW = 29,
    ACT_CARD_COPY = 30,
    ACT_CARD_RENAME = 31,
    ACT_CARD_DELETE = 32,
    ACT_EDIT_SAVE = 33,
    ACT_EDIT_CANCEL = 34,
    ACT_TWO_PCS = 35,
    ACT_HOST_P1 = 36,
    ACT_HOST_P2 = 37,
    ACT_JOIN_ASK = 38,
    ACT_JOIN_NEXT = 39,
    ACT_JOIN = 40,
    ACT_COUNT = 41,
};

// What the window is at, and what the run was asked on its command line.
struct shell_state {
    int page = PAGE_FILES; // the page shown
    int pop = POP_NONE;    // the open popup, POP_NONE when none
    int focus = -1;        // the focused action, -1 for none
    int cp_fresh = 0;      // the popup field's text shows as selected: the first key replaces it
    int do_request = 0;    // what --do asked of the updates, a DO_ number (press.h)
};
extern shell_state shell;

// Sets the page and its default focus.
void go(int to_page);
// Whether an action can be pressed now.
bool enabled(int action);
// A new builder is here: the game is built by another builder version.
bool update_ready();
