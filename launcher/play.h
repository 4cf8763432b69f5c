// Playing the game: the plain-Wine note, starting the game hidden, its end,
// the direct start and the two-PC requests.
#pragma once

extern bool wine_warned;    // the plain-Wine note was accepted (or skipped) this run
extern bool direct_run;      // the game running was started directly
extern bool game_close;      // the game ended normally: the launcher closes too
extern char two_addr[64];   // the host's address typed on the join popup
extern char two_code[7];    // the join code typed

// The game slot's child has ended with this exit code (the loop noticed).
void game_ended(int code);
