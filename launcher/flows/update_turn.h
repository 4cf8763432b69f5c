// The update's turn in the run: what the release folder says of updates at
// start, the step the main loop takes once a turn (an update put in now and
// the new launcher started, the game's request carried through, --do's
// update request and --after-game followed), and the end of the run (the
// updater stopped, an update put in at the close). The loop only asks and
// applies the answer; the pages only read the update's record (updates.h).
#pragma once

// At start: the running release's version and platform from release.json,
// the update state it leaves (UPD_IDLE in a release with a builder, unless
// an update is held), and a download that waits in update/new for the close.
void upd_read_release();
// The check at start, unless --after-game was given or the game was started
// directly.
void upd_first_check();

// Whether a downloaded update is to go in at this turn: the loop shows the
// frame that says so first.
bool upd_goes_in_now();

// What the loop tells the update's turn.
struct upd_turn_ask {
    bool ending;     // the run ends at this turn for the loop's own reasons
    bool play_shown; // the Play page is shown (--after-game closes from there)
};
// What the turn answers: go on, end the run at this turn, or a new launcher
// was started in this one's place (the run ends now, without the end of the
// run's update step).
enum { UPD_TURN_ON = 0, UPD_TURN_END = 1, UPD_TURN_RESTARTED = 2 };
// The update's step of one turn of the loop, after the children were read;
// sets *exit_code where the update decides it.
int upd_turn(const upd_turn_ask &ask, int *exit_code);

// The end of the run: the updater stopped within bounded waits (cancelled
// unless its download is ready), then an update that waits for the close put
// in (not after a restart).
void upd_end_of_run(bool restarted);
