// File helpers for the tests: read a file into a string, write one (its
// folder made, executable if asked), make a set folder, remove a folder with
// all below it.
#pragma once
#include <filesystem>
#include <string>

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Writes the text as the whole file; false when it cannot.
inline bool test_write_file(const std::string &path, const std::string &text)
{
    return SDL_SaveFile(path.c_str(), text.data(), text.size());
}

// Writes the file, making its folder; a failure fails the test.
inline void put_file(const std::string &path, const std::string &text, bool exec = false)
{
    std::string dir = path.substr(0, path.find_last_of('/'));
    SDL_CreateDirectory(dir.c_str());
    ASSERT_TRUE(test_write_file(path, text)) << path;
    if (exec) chmod(path.c_str(), 0755);
}

// The file's bytes, or "<none>" when it cannot be read (to tell from empty).
inline std::string read_file(const std::string &path)
{
    size_t n = 0;
    char *data = (char *)SDL_LoadFile(path.c_str(), &n);
    if (!data) return "<none>";
    std::string s(data, n);
    SDL_free(data);
    return s;
}

// A set in dir: the archive, and the disc beside it or in the archive's own
// subfolder (both files a few bytes: only their names count).
inline void put_set(const std::string &dir, bool chd_in_subfolder = false)
{
    put_file(dir + "/corvaset.zip", "z");
    put_file(dir + (chd_in_subfolder ? "/corvaset/corvadisc.chd" : "/corvadisc.chd"), "c");
}

// Links are removed, not followed.
inline void remove_tree(const std::string &dir)
{
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
