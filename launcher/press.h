// Pressing an action: what every button, key, pad button, --do and the direct
// start end in. Each action calls into its flow; this file says what it
// changes of the page, the popup and the focus. Also the run's request from
// --do, which presses an action or asks the loop for an update.
#pragma once

// Carries out the action when it is available now (numbers above 40 and
// actions not available do nothing at all).
void press(int action);

// What --do asked of the updates, for the main loop.
enum { DO_NONE = 0, DO_UPGRADE = 1, DO_UPGRADE_AT_CLOSE = 2, DO_CHECK = 3 };

// --do NAME, once after start-up: presses the action or sets shell.do_request;
// answers the exit code it leaves the run (1 when it started nothing).
int do_run(const char *name);
