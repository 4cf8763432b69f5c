// Adding the game to Steam: the dry run, the pictures, the real run.
#pragma once

extern bool steam_proton; // the shortcut was set to run with Proton

// The end step of a Steam tool or picture run in the work slot.
void steam_end(int kind, int code);
