// Putting a downloaded release in place, with a way back, and starting the
// new launcher.
#pragma once

// Moves update/new's entries into the launcher's folder, the old ones aside;
// 0 done, -1 failed (and everything moved back).
int apply_update();
// Starts the new launcher in the background (with --game when given).
void restart_launcher(const char *game_arg, bool exit_after);
