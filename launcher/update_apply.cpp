#include "launcher/update_apply.h"

// Stand-ins until updates are put in place.
int apply_update() { return -1; }
void restart_launcher(const char *, bool) {}
