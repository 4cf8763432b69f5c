// Playing the game: the plain-Wine note, starting the game hidden in the game
// slot, its end (close, come back, or show its error), the direct start switch
// and the two-PC requests handed to the game in user/two-pc.txt.
// Keeps the run's play flags and the two-PC memory.
#pragma once

#include <SDL3/SDL.h>

#include "platform/platform.h"

// The run's play flags and the two-PC memory.
struct play_state {
    bool wine_warned;                // the plain-Wine note was accepted (or skipped) this run
    bool direct_run;                 // the game running was started directly at start-up
    bool game_close;                 // the game ended normally: the launcher closes too
    int two_choice;                  // 0 host as player 1, 1 host as player 2, 2 join
    char two_addr[64];               // the host's address typed on the join popup
    char two_code[7];                // the join code typed
    char two_last[64];               // the last address joined
    char two_req[80];                // the request for the game's next start, or empty
    char two_written[PATH_NAME_LEN]; // the game's two-PC file written for this Play
    bool two_loaded;                 // launcher-two-pc.txt was read in this run
};
extern play_state play;

extern const char *const two_choice_word[3]; // "host", "host 2", "join"

// Play (ACT_PLAY): the plain-Wine note, the pending two-PC request, the game.
void play_game();
// The game slot's child has ended with this exit code (the loop noticed).
void game_ended(int code);
// The Play page's "Start the game directly" switch.
void direct_switch();

// Whether c may stand in a host's address: letters, digits and ":-.[]_%".
bool two_addr_char(char c);
void two_load();      // launcher-two-pc.txt, once per run
// Reads that file's size bytes into two_last and two_choice.
void two_parse(const char *text, size_t size);
void two_save();      // writes launcher-two-pc.txt
int two_write();      // writes the game's user/two-pc.txt; 0 or -1
// The same with the time to write (seconds since 1970, UTC).
int two_write_at(Sint64 now);
void two_unwrite();   // removes it again when the game did not start
