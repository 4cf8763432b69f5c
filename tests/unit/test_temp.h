// A fresh temporary folder per test: CTest runs tests in parallel processes,
// so names must not depend on the clock alone.
#pragma once
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

inline std::string test_temp_dir(const char *prefix)
{
    std::string pattern = testing::TempDir() + prefix + "-XXXXXX";
    char *made = mkdtemp(&pattern[0]);
    return made ? std::string(made) : std::string();
}
