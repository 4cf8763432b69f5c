// The update's turn: at start, once a turn of the main loop, and at the end
// of the run (see update_turn.h).
#include "launcher/flows/update_turn.h"

#include "launcher/flows/awake.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/update_apply.h"
#include "launcher/flows/updates.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/base/startup.h"

#include <SDL3/SDL.h>

void upd_read_release()
{
    char path[PATH_MAX_LEN];
    SDL_snprintf(path, sizeof path, "%srelease.json", paths.base);
    char *text = load_text(path);
    char version[VERSION_LEN], platform[16];
    if (text && json_string_value(text, "version", version, sizeof version - 1)
        && json_string_value(text, "platform", platform, sizeof platform - 1)) {
        SDL_strlcpy(paths.rel_version, version, sizeof paths.rel_version);
        SDL_strlcpy(paths.rel_platform, platform, sizeof paths.rel_platform);
        if (paths.root[0] && !update_apply.held) updates.upd = UPD_IDLE;
    }
    SDL_free(text);
    if (update_apply.held && paths.rel_version[0]) {
        // said at the resume: no check, download or update meanwhile
        say("release %s for %s", paths.rel_version, paths.rel_platform);
        return;
    }
    if (updates.upd != UPD_IDLE) {
        say("no release.json: a development build, which does not update itself");
        return;
    }
    say("release %s for %s", paths.rel_version, paths.rel_platform);
    SDL_snprintf(path, sizeof path, "%supdate/ready.json", paths.base);
    text = load_text(path);
    char ready[VERSION_LEN];
    char newdir[PATH_MAX_LEN];
    SDL_snprintf(newdir, sizeof newdir, "%supdate/new", paths.base);
    if (text && json_string_value(text, "version", ready, sizeof ready - 1) && version_newer(ready, paths.rel_version)
        && is_dir(newdir)) {
        SDL_strlcpy(updates.upd_version, ready, sizeof updates.upd_version);
        updates.upd = UPD_READY;
        updates.upd_when = UPD_AT_CLOSE;
        say("update: %s is downloaded; it goes in when the launcher closes", updates.upd_version);
    }
    SDL_free(text);
}

void upd_first_check()
{
    if (updates.upd == UPD_IDLE && !paths.after_game && !play.direct_run) upd_start(UPD_CHECK);
}

bool upd_goes_in_now()
{
    return updates.upd == UPD_READY && updates.upd_when == UPD_NOW && !upd_busy() && !work_busy();
}

// A downloaded update to put in now (the loop has drawn the frame that says
// so): the new launcher goes in and starts. Answers true when it did; after
// a failure the update shows as failed.
static bool put_in_now(int *exit_code)
{
    if (!upd_goes_in_now()) return false;
    int ap = apply_update();
    if (ap == APPLY_FAILED) {
        // with its record left, the update waits for the next start instead
        if (!update_apply.held) updates.upd = UPD_FAILED;
        return false;
    }
    // Where this launcher cannot be replaced while it runs, the finisher puts
    // the new one in and starts it.
    if (ap == APPLY_PENDING) start_finisher(startup.cmd.game, startup.cmd.exit, true);
    else restart_launcher(startup.cmd.game, startup.cmd.exit);
    *exit_code = 0;
    return true;
}

// The update the game asked for: fetched and put in now, once the check
// has its answer.
static void follow_game_request()
{
    if (!updates.upd_auto) return;
    if (!upd_busy() && (updates.upd == UPD_OUT || updates.upd == UPD_FAILED)) {
        upd_now();
        updates.upd_auto = false;
    } else if (updates.upd == UPD_FETCHING || updates.upd == UPD_READY) {
        updates.upd_when = UPD_NOW;
        updates.upd_auto = false;
    } else if (updates.upd == UPD_NEWEST || updates.upd == UPD_CHECK_FAILED) {
        updates.upd_auto = false;
    }
}

// --after-game: the launcher closes once the game's request is carried out
// and nothing runs, unless an update failed or is about to go in.
static bool after_game_done(const upd_turn_ask &a)
{
    return paths.after_game && !a.ending && !work_busy() && !game_running() && !upd_busy() && !updates.upd_auto
        && a.play_shown && updates.upd != UPD_CHECK_FAILED && updates.upd != UPD_FAILED
        && !(updates.upd == UPD_READY && updates.upd_when == UPD_NOW);
}

// --do upgrade and upgrade-at-close: Update now or When I close once an
// update is out; upgrade-at-close ends the run once the download is ready.
// Answers true when the run ends.
static bool follow_do_request(int *exit_code)
{
    int want = updates.do_request;
    if (want != DO_UPGRADE && want != DO_UPGRADE_AT_CLOSE) return false;
    if (updates.upd == UPD_OUT) {
        if (want == DO_UPGRADE && upd_can_now()) upd_now();
        else if (want == DO_UPGRADE_AT_CLOSE && upd_can_at_close()) upd_at_close();
    }
    // A download already waiting for the close goes in now, as Update now
    // does; otherwise --do upgrade --exit would wait for ever.
    if (want == DO_UPGRADE && (updates.upd == UPD_READY || updates.upd == UPD_FETCHING)
        && updates.upd_when == UPD_AT_CLOSE && upd_can_now())
        upd_now();
    if (want == DO_UPGRADE_AT_CLOSE && updates.upd == UPD_READY) {
        say("--do upgrade-at-close: closing");
        *exit_code = 0;
        return true;
    }
    return false;
}

// --exit with an update request: the run ends once the request has its
// answer, with its exit code. A check that finds a download already waiting
// has its answer too.
static bool do_request_answered(int *exit_code)
{
    int want = updates.do_request;
    if (!startup.cmd.exit || want == DO_NONE) return false;
    bool answered = updates.upd == UPD_NEWEST || updates.upd == UPD_CHECK_FAILED || updates.upd == UPD_FAILED
                 || ((updates.upd == UPD_OUT || updates.upd == UPD_READY) && want == DO_CHECK);
    if (answered) *exit_code = want != DO_CHECK || updates.upd == UPD_CHECK_FAILED ? 1 : 0;
    return answered;
}

int upd_turn(const upd_turn_ask &ask, int *exit_code)
{
    if (put_in_now(exit_code)) return UPD_TURN_RESTARTED;
    follow_game_request();
    bool end = ask.ending;
    if (after_game_done(ask)) {
        say("--after-game: done; closing");
        end = true;
    }
    if (follow_do_request(exit_code)) end = true;
    if (do_request_answered(exit_code)) return UPD_TURN_END;
    return end ? UPD_TURN_END : UPD_TURN_ON;
}

void upd_end_of_run(bool restarted)
{
    if (upd_busy()) {
        if (updates.upd != UPD_READY) upd_cancel();
        if (!awake_wait(upd_busy, upd_pump, 4999)) upd_kill();
    }
    if (restarted || updates.upd != UPD_READY || updates.upd_when != UPD_AT_CLOSE) return;
    say("the launcher closes: putting %s in place", updates.upd_version);
    int r = apply_update();
    if (r == APPLY_PENDING) start_finisher(startup.cmd.game, startup.cmd.exit, false);
    if (r != APPLY_FAILED) say("%s goes in use at the next start, which builds the game again", updates.upd_version);
}
