// The launcher log's ring of recent lines, as tests read it, and the lines a
// module's own log hook was handed.
#pragma once
#include "launcher/base/log.h"

#include <string>
#include <vector>

// Every line in the ring, oldest first.
inline std::vector<std::string> ring()
{
    std::vector<std::string> v;
    for (int i = 0; i < logs.nlines; i++) v.push_back(log_line(i));
    return v;
}

// Whether the ring holds this exact line.
inline bool logged(const std::string &line)
{
    for (int i = 0; i < logs.nlines; i++)
        if (line == log_line(i)) return true;
    return false;
}

// The lines handed to a module's log hook (cards_set_log, ui_pad_logger) by
// keep_line, oldest first; a test clears them when it sets the hook.
inline std::vector<std::string> kept_lines;
inline void keep_line(const char *line) { kept_lines.push_back(line); }
