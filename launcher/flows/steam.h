// Adding the game to Steam: a chain of up to three children in the work slot,
// the Steam tool's dry run, the game making Steam's pictures (when they are
// missing or older than the game), and the tool's real run.
// Keeps whether the pictures are there and whether the shortcut uses Proton.
#pragma once
#include <cstddef>

// What adding to Steam found out in this run.
struct steam_state {
    bool steam_proton; // the tool set the shortcut to run with Proton
    bool art_made;     // Steam's pictures exist and are current for this build
};
extern steam_state steam;

// ACT_ADD_TO_STEAM: the note to close Steam when Steam started us, else the
// first step (the dry run).
void steam_add();
// Starts one step of the chain, by the work slot's kind it runs as:
// PROC_STEAM_CHECK (the dry run), PROC_ART (the pictures), PROC_STEAM_ADD.
void steam_step(int step);
struct child_kind;
// The work slot's row for one step: PROC_STEAM_CHECK, PROC_ART or
// PROC_STEAM_ADD (none for another number).
const child_kind *steam_kind(int step);
// All four pictures are regular files no older than the game's program.
bool art_fresh();
// The picture folder: the install folder and "steam-art".
void art_dir(char *out, size_t size);
