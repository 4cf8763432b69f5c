// Playing: the game started hidden in the game slot, what its end brings, the
// direct-start switch, and the two-PC requests kept in user/two-pc.txt.
#include "launcher/flows/play.h"

#include "gpu/renderer.h"
#include "launcher/flows/outcome.h"
#include "launcher/flows/outside.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/updates.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/base/startup.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <SDL3/SDL.h>

play_state play;
// Indexed by two_choice; these exact words are written by two_save and matched whole by two_parse.
const char *const two_choice_word[3] = {"host", "host 2", "join"};

void play_game()
{
    // The note only records the answer; nothing else runs until the note sets wine_warned and Play
    // comes again.
    if (paths.plain_wine && !play.wine_warned) {
        outcome_note(POP_WINE);
        return;
    }
    // Cleared first, so that two_unwrite after a failed start removes only a file written by this
    // Play.
    play.two_written[0] = 0;
    if (play.two_req[0] && two_write() != 0) {
        // The request is used up whether or not its write succeeds, so a later Play does not
        // resend it.
        play.two_req[0] = 0; // the status says why
        return;
    }
    play.two_req[0] = 0;
    // Room for the game folder plus the separator and "corva.exe".
    char prog[PATH_MAX_LEN + 16];
    game_program(prog, sizeof prog);
    arglist a;
    args_clear(&a);
    args_add(&a, prog);
    if (start_game(a) != 0) {
        two_unwrite();
        // The status takes the line that start_game's failure left in error_line.
        procs.status_kind = STATUS_ERROR;
        SDL_strlcpy(procs.status_text, procs.error_line, sizeof procs.status_text);
        return;
    }
    say("started %s", plat_shown(prog));
    // Forgotten so that no later two_unwrite removes the file the running game reads.
    play.two_written[0] = 0; // the file stays for the game
}

void game_ended(int code)
{
    SDL_DestroyProcess(procs.game_proc);
    procs.game_proc = nullptr;
    say("the game ended%s", code == GAME_OPEN_LAUNCHER ? ": its menu's Open the launcher" : "");
    bool update_asked = take_game_request();
    // Only a normal end with no update asked closes the launcher; any other end brings its window
    // back.
    if (code == GAME_OK && !update_asked) {
        play.game_close = true;
        return;
    }
    play.direct_run = false;
    // GAME_OPEN_LAUNCHER is a request, not an error, so only other codes set an error status.
    if (code != GAME_OK && code != GAME_OPEN_LAUNCHER) {
        set_status(STATUS_ERROR, "The game ended with an error (code %d): its log is corva.log in the install folder.",
                   code);
        say("%s", procs.status_text);
    }
    follow_fullscreen("the game ended");
    // The user may have changed the renderer in the game's own settings.
    settings s;
    install_settings(&s);
    // A nonzero answer makes the loop end the run with exit code 1.
    if (renderer_follow(&s, "the game ended") != 0) outcome_renderer_lost();
    if (startup.win) {
        SDL_ShowWindow(startup.win);
        SDL_RaiseWindow(startup.win);
    }
}

void direct_switch()
{
    char path[PATH_NAME_LEN];
    direct_path(path, sizeof path);
    // The switch shows what the next start will do, so it flips only when the
    // file did change.
    if (paths.play_direct ? !SDL_RemovePath(path) : !SDL_SaveFile(path, "1\n", 2)) {
        say("start the game directly: cannot %s %s: %s", paths.play_direct ? "remove" : "write", plat_shown(path),
            plat_error());
        return;
    }
    paths.play_direct = !paths.play_direct;
    say("start the game directly: %s",
        paths.play_direct ? "on (from the next start; the game's menu has Open the launcher)" : "off");
}

static void two_pc_file(char *out, size_t size)
{
    SDL_snprintf(out, size, "%slauncher-two-pc.txt", paths.base);
}

bool two_addr_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '-'
        || c == '.' || c == '[' || c == ']' || c == '_' || c == '%';
}

void two_load()
{
    // Marked before the load, so a missing or unreadable file is not tried again this run.
    if (play.two_loaded) return;
    play.two_loaded = true;
    char path[PATH_MAX_LEN];
    two_pc_file(path, sizeof path);
    size_t size = 0;
    char *text = (char *)SDL_LoadFile(path, &size);
    if (!text) return;
    two_parse(text, size);
    SDL_free(text);
}

void two_parse(const char *text, size_t size)
{
    // Sizes, not string ends: the file may hold zero bytes.
    size_t n = 0;
    while (n < size && n < sizeof play.two_last - 1 && two_addr_char(text[n])) n++;
    SDL_memcpy(play.two_last, text, n);
    play.two_last[n] = 0;
    size_t i = 0;
    while (i < size && text[i] != '\r' && text[i] != '\n') i++;
    if (i < size) {
        // CRLF counts as one line end: in the example above i moves from 8 to 10.
        i += text[i] == '\r' && i + 1 < size && text[i + 1] == '\n' ? 2 : 1;
        size_t j = i;
        while (j < size && text[j] != '\r' && text[j] != '\n') j++;
        for (int k = 0; k < 3; k++)
            if (j - i == SDL_strlen(two_choice_word[k]) && SDL_memcmp(text + i, two_choice_word[k], j - i) == 0)
                play.two_choice = k;
    }
}

void two_save()
{
    // An out-of-range choice falls back to 0, hosting.
    if (play.two_choice < 0 || play.two_choice > 2) play.two_choice = 0;
    // Only a join remembers the typed address; hosting keeps the previous one.
    if (play.two_choice == 2) SDL_strlcpy(play.two_last, play.two_addr, sizeof play.two_last);
    char text[96];
    SDL_snprintf(text, sizeof text, "%s\n%s\n", play.two_last, two_choice_word[play.two_choice]);
    char path[PATH_MAX_LEN];
    two_pc_file(path, sizeof path);
    if (!SDL_SaveFile(path, text, SDL_strlen(text)))
        say("Two PCs: cannot write %s: %s", plat_shown(path), plat_error());
}

int two_write()
{
    SDL_Time now = 0;
    SDL_GetCurrentTime(&now);
    // SDL_Time counts nanoseconds since 1970, so this gives whole seconds.
    return two_write_at(now / SDL_NS_PER_SECOND);
}

int two_write_at(Sint64 now)
{
    char user[PATH_NAME_LEN], path[PATH_NAME_LEN];
    SDL_snprintf(user, sizeof user, "%s%cuser", paths.game, plat_sep);
    SDL_snprintf(path, sizeof path, "%s%ctwo-pc.txt", user, plat_sep);
    // A failed creation is not checked here: the save below then fails and reports it.
    if (!is_dir(user)) SDL_CreateDirectory(user);
    char text[128];
    // The request on one line, the time in seconds on the next.
    SDL_snprintf(text, sizeof text, "%s\n%lld\n", play.two_req, (long long)now);
    if (!SDL_SaveFile(path, text, SDL_strlen(text))) {
        char err[256];
        SDL_strlcpy(err, plat_error(), sizeof err);
        say("Two PCs: cannot write %s: %s", plat_shown(path), err);
        set_status(STATUS_ERROR, "Could not write the game's user/two-pc.txt: %.200s", err);
        return -1;
    }
    SDL_strlcpy(play.two_written, path, sizeof play.two_written);
    // A join request shows "join" and the address; the code stays out of the log.
    bool join = SDL_strncmp(play.two_req, "join ", 5) == 0;
    const char *last_space = SDL_strrchr(play.two_req, ' ');
    int shown = join && last_space ? (int)(last_space - play.two_req) : (int)SDL_strlen(play.two_req);
    say("Two PCs: \"%.*s\"%s in %s", shown, play.two_req, join ? " and a code" : "", plat_shown(path));
    return 0;
}

void two_unwrite()
{
    // Removed only when this Play recorded a file that still exists; the log line comes only when
    // removal succeeded, and the record is cleared either way.
    if (play.two_written[0] && path_exists(play.two_written) && SDL_RemovePath(play.two_written))
        say("Two PCs: the game did not start, so %s is removed", plat_shown(play.two_written));
    play.two_written[0] = 0;
}
