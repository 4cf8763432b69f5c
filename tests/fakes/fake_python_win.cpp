// A stand-in for the private Python in the Windows tests under Wine: a Windows
// program that speaks the builder's protocol for "python -I <tools>/make_game.py
// --set SET --out GAME ..." and "... --update GAME ...", and answers the
// updater's "check" with "@update none". Wine gives a Windows
// program no process handle for a Linux child, so the Python fakes cannot run
// there. Paths go through the wide-character API, so that a folder named in
// any script reaches it whole: it writes GAME\build.json with the builder's
// VERSION (from tools/corvabuild/__init__.py beside the script) and ends with
// 0, or prints "error: ..." and ends with 2. Started with no arguments, as the
// launcher starts the built game, it stands in for the game: it stays a few
// seconds and ends with 64, the game menu's "Open the launcher".
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

static void say(const std::string &line)
{
    std::string text = line + "\n";
    DWORD n = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), (DWORD)text.size(), &n, nullptr);
}

static std::string utf8(const std::wstring &w)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), &s[0], n, nullptr, nullptr);
    return s;
}

static int fail(const std::string &why)
{
    say("error: " + why);
    return 2;
}

static bool read_file(const std::wstring &path, std::string *out)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    char buf[4096];
    DWORD n = 0;
    out->clear();
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n) out->append(buf, n);
    CloseHandle(h);
    return true;
}

static bool write_file(const std::wstring &path, const std::string &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    bool ok = WriteFile(h, text.data(), (DWORD)text.size(), &n, nullptr) && n == text.size();
    CloseHandle(h);
    return ok;
}

static bool exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

static bool ends_with(const std::wstring &s, const wchar_t *tail)
{
    size_t n = wcslen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc == 1) {
        Sleep(4000);
        return 64;
    }
    if (argc < 3 || wcscmp(argv[1], L"-I") != 0) return fail("run as python -I SCRIPT ...");
    if (ends_with(argv[2], L"update.py") && argc > 3 && wcscmp(argv[3], L"check") == 0) {
        say("@update none"); // the updater's check: nothing newer
        return 0;
    }
    if (!ends_with(argv[2], L"make_game.py")) return fail("this stand-in runs the builder and the update check");
    std::wstring script = argv[2];
    size_t cut = script.find_last_of(L"/\\");
    std::wstring tools = cut == std::wstring::npos ? L"." : script.substr(0, cut);
    std::string init, version = "unknown";
    if (read_file(tools + L"\\corvabuild\\__init__.py", &init)) {
        size_t at = init.find("VERSION = \"");
        if (at != std::string::npos) {
            at += 11;
            version = init.substr(at, init.find('"', at) - at);
        }
    }
    std::wstring set, out;
    for (int i = 3; i + 1 < argc; i++) {
        if (wcscmp(argv[i], L"--set") == 0) set = argv[++i];
        else if (wcscmp(argv[i], L"--out") == 0 || wcscmp(argv[i], L"--update") == 0) out = argv[++i];
    }
    if (out.empty()) return fail("no install folder given");
    if (!set.empty() && !(exists(set + L"\\corvaset.zip") && exists(set + L"\\corvadisc.chd")))
        return fail("no set in " + utf8(set));
    say("@stage 1 2 Reading the set");
    say("builder " + version + (set.empty() ? " updating " : " building from " + utf8(set) + " into ") + utf8(out));
    if (!CreateDirectoryW(out.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return fail("cannot make " + utf8(out));
    say("@stage 2 2 Writing the game");
    std::wstring part = out + L"\\build.json.part", done = out + L"\\build.json";
    if (!write_file(part, "{\n  \"builder\": \"" + version + "\",\n  \"target\": \"windows\"\n}\n")
        || !MoveFileExW(part.c_str(), done.c_str(), MOVEFILE_REPLACE_EXISTING))
        return fail("cannot write " + utf8(done));
    say("built " + utf8(done));
    return 0;
}
