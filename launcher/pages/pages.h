// The main pages drawn inside the frame: Game files and Build, the work and
// fail pages of a build, and the Play page. Each reads the flows' state only.
#pragma once

void draw_files();
void draw_build();
void draw_work();
void draw_fail();
void draw_play();

// The Play page's update panel's buttons in the update's state (out,
// fetching, ready or failed), in the focus's order; answers how many (0 to 2).
int play_update_actions(int out[2]);
