// The pages of a running and of a stopped build: the stage, the progress
// bar with its clock and the last log lines; the reason it stopped and the
// builder's last messages.
#include "launcher/pages/frame.h"
#include "launcher/pages/pages.h"

#include "launcher/base/numbers.h"
#include "launcher/flows/proc.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "platform/platform.h"

// The last `count` lines of the log ring, from (x, y) one every 19 units.
static void log_tail(float y, int count)
{
    // first is floored at 0: with 3 lines in the ring and count 5, all 3 show, starting at y.
    int first = SDL_max(logs.nlines - count, 0);
    for (int i = first; i < logs.nlines; i++)
        ui_text_in(FACE_MONO, 12.5f, 82, y + 19.0f * (float)(i - first), 796, ALIGN_LEFT, false, COL_TEXT2,
                   log_line(i));
}

void draw_work()
{
    // The heading says Updating for an update run and Building for anything else.
    page_head(procs.work.proc_kind == PROC_UPDATE ? "Updating your game" : "Building your game",
              "This takes a while, and your PC stays usable.");
    ui_round(64, 228, 832, 122, 14, COL_PANEL);
    // Once a cancel has been asked for, "Cancelling…" replaces the stage text.
    ui_text_in(FACE_MEDIUM, 19, 92, 266, 632, ALIGN_LEFT, false, COL_TEXT,
               procs.work.cancel_at ? "Cancelling\xE2\x80\xA6" : procs.stage_text);
    // The step counter shows only when the stage count is known.
    if (procs.stage_of != 0) {
        char step[48];
        SDL_snprintf(step, sizeof step, "Step %d of %d", procs.stage_n, procs.stage_of);
        ui_text_in(FACE_REGULAR, 14, 668, 266, 200, ALIGN_RIGHT, false, COL_TEXT2, step);
    }
    // A shot_elapsed of 0 or more is used as the time as it is; otherwise the time is the ticks
    // since proc_t0, in seconds. A negative result is clamped to 0.
    double t = frame.shot_elapsed >= 0 ? frame.shot_elapsed : (double)(SDL_GetTicks() - procs.work.proc_t0) / 1000.0;
    if (t < 0) t = 0;
    // A negative percentage reaches the bar as -1; otherwise 45 becomes 0.45.
    ui_bar(92, 290, 776, 8, procs.stage_pct < 0 ? -1.0f : (float)procs.stage_pct / 100.0f, t);
    // With no percentage, the page asks to be woken at the next refresh, so the bar and clock keep
    // being redrawn.
    if (procs.stage_pct < 0) wake_at(next_refresh());
    long long s = (long long)t;
    char clock[48];
    // The clock is H:MM:SS. For s=3725: 3725/3600 = 1 hour, 3725/60-60 = 2 minutes, 3725%60 = 5
    // seconds, shown as 1:02:05.
    SDL_snprintf(clock, sizeof clock, "%lld:%02lld:%02lld", s / 3600, s / 60 - 60 * (s / 3600), s % 60);
    float cw = ui_text_w(FACE_MEDIUM, 14, clock);
    // The clock is right-aligned at 868, and "Elapsed" ends 10 units left of it.
    ui_text(FACE_MEDIUM, 14, 868 - cw, 324, COL_TEXT, clock);
    float ew = ui_text_w(FACE_REGULAR, 14, "Elapsed");
    ui_text(FACE_REGULAR, 14, 868 - cw - 10 - ew, 324, COL_TEXT2, "Elapsed");
    if (procs.stage_pct >= 0) {
        char pct[16];
        SDL_snprintf(pct, sizeof pct, "%d%%", procs.stage_pct);
        ui_text(FACE_MEDIUM, 14, 92, 324, COL_TEXT, pct);
    }
    ui_round_line(64, 368, 832, 130, 12, 1, COL_LINE, COL_WELL);
    log_tail(387.5f, 5);
    const row_button row[] = {{ACT_CANCEL_BUILD, "Cancel", 0}};
    action_row(row, 1);
}

void draw_fail()
{
    // If cancelled, the lead is the cancel message; otherwise a non-empty error line; otherwise a
    // pointer to the messages below.
    const char *lead = procs.cancelled ? "Nothing was installed: the game is as it was before."
                       : procs.error_line[0] ? procs.error_line
                                       : "See the builder's messages below.";
    page_head(procs.cancelled ? "Build cancelled" : "The build stopped", lead);
    ui_round_line(64, 246, 832, 220, 12, 1, COL_LINE, COL_WELL);
    log_tail(265.5f, 10);
    char whole[PATH_MAX_LEN + 32];
    // The full log is build.log in the install folder, joined with the platform's separator.
    SDL_snprintf(whole, sizeof whole, "The whole log: %s%cbuild.log", plat_shown(paths.game), plat_sep);
    ui_text_in(FACE_REGULAR, 13.5f, 64, 486, 832, ALIGN_LEFT, true, COL_DIM, whole);
    const row_button row[] = {{ACT_TRY_AGAIN, "Try again", 1}, {ACT_BACK, "Back", 0}};
    action_row(row, (int)SDL_arraysize(row));
    hints_bottom();
}
