#include "launcher/steam.h"

bool steam_proton;

// Stand-in until Add to Steam is built.
void steam_end(int, int) {}
