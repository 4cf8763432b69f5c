// The main pages drawn inside the frame: Game files and Build, the work and
// fail pages of a build, and the Play page. Each reads the flows' state only.
#pragma once

void draw_files();
void draw_build();
void draw_work();
void draw_fail();
void draw_play();

// A fixed elapsed time in seconds for the work page's clock in screenshots;
// -1 (the clock runs) otherwise.
extern double shot_elapsed;
