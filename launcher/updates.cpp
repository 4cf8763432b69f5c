#include "launcher/updates.h"

int upd = UPD_NONE;
char upd_version[64];
Sint64 upd_size;
int upd_when = UPD_NOW;
char upd_error[300];
bool upd_auto;
bool upd_manual;

// Stand-ins until the updater is driven for real.
bool take_game_request() { return false; }
void upd_start(int) {}
bool upd_busy() { return false; }
bool upd_input_open() { return false; }
void upd_pump() {}
void upd_cancel() {}
void upd_kill() {}
