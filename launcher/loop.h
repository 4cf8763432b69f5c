// The main loop: waiting for events (briefly while children run, long when
// idle), routing input, taking dialog results, feeding and reaping children,
// deciding whether the run is over, drawing; then the end of the run. It is
// the top of the shell: what it shares with the rooms below (the frame's
// timing, quitting, the window's fullscreen, --do) belongs to those rooms.
#pragma once
#include <SDL3/SDL.h>

// The loop's own state.
struct loop_state {
    int exit_code = 0;       // the run's exit code, as --do and the loop leave it
    Uint64 pad_used_at = 0;  // when a pad was last used (the time of its event, ns), 0 never
    bool compositor_said = false; // the compositor's loss has been logged
};
extern loop_state loop;

// Runs the loop and the end of the run; answers the exit code.
int main_loop();
// The loop's step for one event: drops wake-ups and the events of pads left
// out as Steam Input twins, notes the device, logs the window's changes,
// opens an added pad, and routes the rest. sizes counts the logged pixel-size
// changes. Answers false when the run is to end.
bool loop_take_event(const SDL_Event &e, int &sizes);

// How long the loop may sleep before its next turn, in ms: a pure function
// of what runs, so that the wake-up promises can be checked.
struct loop_wait {
    bool child_busy, game_running, hidden, pad_open, focused;
    Uint64 wake_due;  // 0 none
    Uint64 pad_used;  // when a pad was last used (ns), 0 never
};
Uint32 loop_timeout_ms(const loop_wait &w, Uint64 now_ns);
// How often the pads are read while the loop sleeps, in ms (0: not at all
// in between). SDL leaves reading them to the loop (it would otherwise wake
// every millisecond); a read that brings no event does not start a turn.
// pad_open: a gamepad is open; focused: the window has the input focus.
// About a frame while a pad is in use; after 2 s without pad input, 50 ms,
// so that a pad lying on the table costs little and a press is still seen
// within 60 ms.
Uint32 loop_pad_pace_ms(const loop_wait &w, Uint64 now_ns);

// Whether an event is a pad being used: a button, a stick or trigger moved
// past its resting wobble, the touchpad, a pad plugged in.
bool loop_pad_input(const SDL_Event &e);
