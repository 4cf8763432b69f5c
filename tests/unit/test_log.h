// The launcher log's ring of recent lines, as tests read it.
#pragma once
#include "launcher/log.h"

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
