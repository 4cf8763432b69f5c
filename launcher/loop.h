// The main loop: waiting for events, feeding the children, deciding whether
// the run is over and drawing; and the end of the run.
#pragma once

extern int exit_code; // the run's exit code, as --do and the loop leave it

// Runs until the run is over; answers the exit code.
int main_loop();
// Makes the window fullscreen or windowed as the game's Fullscreen setting says.
void follow_fullscreen(const char *reason);
