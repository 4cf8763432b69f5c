// Helpers for the tests of the launcher's flows: a temporary release folder
// set as the launcher's own, the log ring, fake outside programs from
// tests/fakes, folder snapshots and waiting for children (with the file
// helpers of test_files.h).
#pragma once
#include "launcher/base/log.h"
#include "launcher/base/paths.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "test_files.h"
#include "test_log.h"
#include "test_temp.h"

inline const std::string fakes_dir() { return std::string(CORVA_TEST_DIR) + "/fakes/"; }

inline bool ends_with(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

inline void copy_fake(const char *name, const std::string &to)
{
    put_file(to, read_file(fakes_dir() + name), true);
}

// Makes dir the launcher's own folder, with the builder's folder in it and
// the given Python running the tools.
inline void use_release_folder(const std::string &dir, const char *py = "/usr/bin/python3")
{
    SDL_snprintf(paths.base, sizeof paths.base, "%s/", dir.c_str());
    SDL_snprintf(paths.root, sizeof paths.root, "%s/builder/", dir.c_str());
    SDL_strlcpy(paths.python, py, sizeof paths.python);
}

// The environment children get (SDL takes its copy once).
inline void child_env(const char *name, const std::string &value)
{
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), name, value.c_str(), true);
}

inline std::string ring_text()
{
    std::string s;
    for (int i = 0; i < logs.nlines; i++) s += std::string(log_line(i)) + "\n";
    return s;
}

// Calls pump until busy() answers false, for at most ms (a limit for a
// machine under load, not an expectation); false on time-out.
inline bool pump_until_idle(bool (*busy)(), void (*pump)(), Uint64 ms = 120000)
{
    Uint64 t0 = SDL_GetTicks();
    while (busy()) {
        pump();
        if (SDL_GetTicks() - t0 > ms) return false;
        SDL_Delay(5);
    }
    return true;
}

// The relative path of every file and folder below dir, with each file's
// bytes (folders as "<dir>"), leaving out entries whose path starts with skip.
inline void tree(const std::string &dir, const std::string &rel, std::map<std::string, std::string> &out,
                 const std::string &skip)
{
    struct walk { const std::string *dir, *rel; std::vector<std::string> names; };
    walk w{&dir, &rel, {}};
    SDL_EnumerateDirectory((dir + "/" + rel).c_str(), [](void *u, const char *, const char *name) {
        ((walk *)u)->names.push_back(name);
        return SDL_ENUM_CONTINUE;
    }, &w);
    for (auto &name : w.names) {
        std::string r = rel.empty() ? name : rel + "/" + name;
        if (!skip.empty() && r.compare(0, skip.size(), skip) == 0) continue;
        std::string full = dir + "/" + r;
        SDL_PathInfo info;
        SDL_GetPathInfo(full.c_str(), &info);
        if (info.type == SDL_PATHTYPE_DIRECTORY) {
            out[r] = "<dir>";
            tree(dir, r, out, skip);
        } else {
            out[r] = read_file(full);
        }
    }
}

inline std::map<std::string, std::string> snapshot(const std::string &dir, const std::string &skip = "")
{
    std::map<std::string, std::string> m;
    tree(dir, "", m, skip);
    return m;
}
