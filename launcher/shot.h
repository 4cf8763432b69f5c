// The screenshot mode: draws a chosen page or popup state into a BMP file.
#pragma once

// Runs a screenshot run to its end; answers the exit code.
int shot_main();

// The screenshot mode's pretend build keeps Cancel available.
extern bool shot_pretend_busy;
