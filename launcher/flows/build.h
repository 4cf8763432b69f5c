// Building the game: the builder's full and update builds, and carrying the
// user's saves over to a new install folder before a first build there.
#pragma once

#include "platform/platform.h"

// What the next build carries and makes.
struct build_state {
    char saves_from[PATH_MAX_LEN]; // a previous install folder whose saves go along
    bool target_linux;             // never on: the builder makes a Windows program
    bool shot_working;             // a screenshot's sample build: Cancel stays available with no child
};
extern build_state build;

struct child_kind;
// The work slot's rows for the builder: a full build (update false) or an
// update build; its "@stage" and "@pct" lines are progress, never logged.
const child_kind *build_kind(bool update);
// Starts a full build (update false) or an update build in place.
void do_build(bool update);
// Copies from's user folder into to's, unless to's already has entries.
void copy_saves(const char *from, const char *to);
