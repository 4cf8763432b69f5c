// The main loop: waiting for events (briefly while children run, long when
// idle), routing input, taking dialog results, feeding and reaping children,
// deciding whether the run is over, drawing; then the end of the run.
#pragma once
#include <SDL3/SDL.h>

extern int exit_code;     // the run's exit code, as --do and the loop leave it
extern Uint64 wake_due;   // when the next animation frame is due (ns), 0 none
extern bool quit_asked;   // the pages asked the launcher to close
extern Uint64 draw_t0;    // when the last frame began (ns)

// Runs the loop and the end of the run; answers the exit code.
int main_loop();
// Makes the window fullscreen or windowed as the game's Fullscreen setting says.
void follow_fullscreen(const char *reason);
// Waits so that frames start at most about 90% of a refresh apart.
void frame_gap();
// Passes one event to the pages.
void route_event(const SDL_Event *e);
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

// When a pad was last used (the time of its event, ns), 0 never; set by
// loop_take_event.
extern Uint64 pad_used_at;
// Whether an event is a pad being used: a button, a stick or trigger moved
// past its resting wobble, the touchpad, a pad plugged in.
bool loop_pad_input(const SDL_Event &e);

// The watch for a display server that can vanish under the launcher.
typedef int (*frame_stuck_fn)(int seconds);
void compositor_watch_start(void (*log)(const char *line), frame_stuck_fn stuck);
void compositor_busy(int on);
bool compositor_gone(int *error);
void compositor_watch_end();
int frame_stuck(int seconds);
