// Whole-file helpers for the tests: read a file into a string, write one.
#pragma once
#include <string>

#include <SDL3/SDL.h>

// The file's bytes; empty when it cannot be read.
inline std::string test_read_file(const std::string &path)
{
    size_t n = 0;
    void *d = SDL_LoadFile(path.c_str(), &n);
    std::string s(d ? (const char *)d : "", n);
    SDL_free(d);
    return s;
}

// Writes the text as the whole file; false when it cannot.
inline bool test_write_file(const std::string &path, const std::string &text)
{
    return SDL_SaveFile(path.c_str(), text.data(), text.size());
}
