// The command line: one record for the run, filled left to right.
#pragma once

enum { CMD_IGNORED_MAX = 8 };

struct cmdline {
    const char *game;       // --game DIR
    const char *set;        // --set DIR
    const char *pick_game;  // --pick-game DIR
    const char *action;     // --do NAME
    bool exit;              // --exit
    bool show;              // --show
    bool after_game;        // --after-game
    double cancel_after;    // --cancel-after SECONDS, -1 off
    const char *shot_name;  // --shot NAME FILE
    const char *shot_file;
    const char *shot_device; // --shot-device NAME
    int shot_scale;         // --shot-scale N
    const char *shot_keys;  // --shot-keys KEYS
    // A launcher started to put a new launcher in place of one that was
    // running (which Windows does not let that one do itself):
    const char *finish_update; // --finish-update DIR: the release folder
    bool then_start;           // --then: start DIR's launcher afterwards,
    char **then_argv;          // with every argument after --then, as given
    int then_argc;
    const char *ignored[CMD_IGNORED_MAX]; // the first 8 arguments not understood
    int nignored;
};

// Reads argv from its second entry; the record points into argv.
void cmdline_parse(int argc, char **argv, cmdline *c);

// Whether a build that has run elapsed_ms has reached --cancel-after's
// seconds (negative: off). Compared as doubles: a huge or infinite value
// never comes due, where its conversion to an integer would be undefined.
bool cancel_after_due(double seconds, unsigned long long elapsed_ms);
