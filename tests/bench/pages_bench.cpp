// Figures for the window's frames on SDL's software renderer: the CPU time
// of one whole frame (draw) for each page and popup, warm (median of many)
// and cold (the first frame after the toolkit started, its glyph sheets,
// disks and icons still to be made: the CPU time of the drawing thread, of
// all the program's threads, and the wall time), and the loop's wait after
// each frame, which says whether the frame asked to be drawn again soon.
//   pages_bench [WIDTH HEIGHT]   (default 960 600; 3840 2400 is a 4K TV)
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "cards/card_list.h"
#include "gpu/renderer.h"
#include "launcher/flows/gamefiles.h"
#include "launcher/flows/play.h"
#include "launcher/flows/proc.h"
#include "launcher/flows/updates.h"
#include "launcher/base/log.h"
#include "launcher/loop.h"
#include "launcher/pages/draw.h"
#include "launcher/pages/frame.h"
#include "launcher/pages/pages.h"
#include "launcher/base/paths.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/shell.h"
#include "launcher/base/startup.h"
#include "settings/settings.h"
#include "ui/text.h"

// Gives the time on clock c in milliseconds as one double (seconds times 1000 plus nanoseconds
// over a million), so the difference of two readings is the elapsed time in ms on that clock.
static double clock_ms(clockid_t c)
{
    timespec t;
    clock_gettime(c, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}
// Counts only the calling thread's CPU time; the cold frame also reads the process clock to
// capture work on other threads.
static double cpu_ms() { return clock_ms(CLOCK_THREAD_CPUTIME_ID); }

// Comparison for SDL_qsort that sorts doubles ascending: -1 when x is smaller, otherwise x > y
// gives 1 when it is larger and 0 when the two are equal.
static int cmp_double(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

// Resets every shared value the pages read to one fixed scene before each state. A state's setter
// then changes only what it names, and nothing left by the state drawn before it leaks into the
// next.
static void base_state()
{
    shell.page = PAGE_FILES, shell.pop = POP_NONE, shell.focus = -1;
    paths.set_path[0] = gamefiles.found_path[0] = 0;
    SDL_strlcpy(paths.game, "/home/player/Games/Corvane", sizeof paths.game);
    SDL_strlcpy(paths.root, "/home/player/corva/builder/", sizeof paths.root);
    SDL_strlcpy(paths.builder_ver, "2.3.0", sizeof paths.builder_ver);
    SDL_strlcpy(paths.built_ver, "2.3.0", sizeof paths.built_ver);
    SDL_strlcpy(paths.rel_version, "1.8.0", sizeof paths.rel_version);
    SDL_strlcpy(updates.upd_version, "1.9.0", sizeof updates.upd_version);
    paths.built = false, updates.upd = UPD_IDLE, updates.upd_pct = -1, updates.upd_size = 16787587;
    procs.stage_pct = -1, procs.stage_n = 3, procs.stage_of = 7, frame.shot_elapsed = 75;
    SDL_strlcpy(procs.stage_text, "Compiling the game", sizeof procs.stage_text);
    procs.status_kind = STATUS_NONE;
    card_list.cp_n = 1;
    SDL_strlcpy(card_list.cp_names[0], "Akira", sizeof card_list.cp_names[0]);
    card_list.cp_has[0] = 1;
    SDL_strlcpy(shell.cp_text, "Akira", sizeof shell.cp_text);
    SDL_strlcpy(play.two_addr, "192.168.1.20", sizeof play.two_addr);
    startup.shot_run = false;
}

struct bench_state {
    const char *name;
    void (*set)();
};

// Each setter runs after base_state. The comma operator runs its steps left to right, so in the
// popup entries go picks the Play page before pop_open opens the popup on it.
static const bench_state states[] = {
    {"Game files (no set)", [] { go(PAGE_FILES); }},
    {"Game files (found)",
     [] {
         SDL_strlcpy(gamefiles.found_path, "/media/player/USB/corvaset", sizeof gamefiles.found_path);
         go(PAGE_FILES);
     }},
    {"Build", [] { go(PAGE_BUILD); }},
    {"work (percentage)", [] { procs.stage_pct = 40, go(PAGE_WORK); }},
    {"work (indeterminate bar)", [] { go(PAGE_WORK); }},
    {"fail", [] { go(PAGE_FAIL); }},
    {"Settings (Game tab)", [] {
         settings_defaults_here(&settings_page.st);
         settings_page.st_tab = settings_page.st_row = settings_page.st_top = settings_page.capturing = 0;
         go(PAGE_SETTINGS);
     }},
    {"Play (idle)",
     [] { paths.built = true, updates.upd = UPD_NEWEST, set_status(STATUS_DONE, "Built."), go(PAGE_PLAY); }},
    {"Play (update out)", [] { paths.built = true, updates.upd = UPD_OUT, go(PAGE_PLAY); }},
    {"Play (downloading, no %)", [] { paths.built = true, updates.upd = UPD_FETCHING, go(PAGE_PLAY); }},
    {"popup: plain Wine", [] { paths.built = true, go(PAGE_PLAY), pop_open(POP_WINE); }},
    {"popup: Two PCs", [] { paths.built = true, go(PAGE_PLAY), pop_open(POP_TWO_PC); }},
    {"popup: Delete", [] { paths.built = true, go(PAGE_PLAY), pop_open(POP_DELETE); }},
    {"popup: join address (caret)", [] { paths.built = true, go(PAGE_PLAY), pop_open(POP_JOIN_ADDR); }},
};

int main(int argc, char **argv)
{
    // Sizes come from the arguments only when both are given; with fewer than two arguments the
    // frame is 960 x 600.
    int w = argc >= 3 ? SDL_atoi(argv[1]) : 960, h = argc >= 3 ? SDL_atoi(argv[2]) : 600;
    // No real window is used: the software renderer draws into target's pixels, so the dummy
    // driver is enough.
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    if (!SDL_Init(SDL_INIT_VIDEO)) return 1;
    SDL_Surface *target = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_XRGB8888);
    renderer.ren = SDL_CreateSoftwareRenderer(target);
    if (!renderer.ren) return 1;
    // The log ring is filled once, before all states, with 250 copies of one long line. base_state
    // does not clear it, so every state is timed with the ring full.
    for (int i = 0; i < 250; i++) log_ring_add("builder: [ 12.3] unpacking corvadisc.chd track 03 of 12 into the work folder");
    std::printf("frame CPU time on the software renderer, %d x %d (ms)\n", w, h);
    std::printf("%-30s %8s %8s %8s %8s %8s   %s\n", "state", "cold", "cold all", "cold wall", "warm", "warm p90",
                "loop wait after the frame");
    // After sorting, warm[N / 2] (warm[30]) is the median and warm[N * 9 / 10] (warm[54]) is the
    // 90th percentile of the 60 warm frames.
    enum { N = 60 };
    for (const bench_state &s : states) {
        base_state();
        s.set();
        // Cold: every glyph sheet, disk and icon is made during this frame.
        ui_quit();
        ui_init(renderer.ren);
        // Three clocks are read around the cold draw: this thread's CPU time, the whole process's
        // CPU time (which also counts work done on other threads), and monotonic wall time (which
        // also counts waiting).
        double t0 = cpu_ms(), p0 = clock_ms(CLOCK_PROCESS_CPUTIME_ID), w0 = clock_ms(CLOCK_MONOTONIC);
        draw();
        double cold = cpu_ms() - t0, cold_all = clock_ms(CLOCK_PROCESS_CPUTIME_ID) - p0;
        double cold_wall = clock_ms(CLOCK_MONOTONIC) - w0;
        double warm[N];
        for (int i = 0; i < N; i++) {
            double a = cpu_ms();
            draw();
            warm[i] = cpu_ms() - a;
        }
        SDL_qsort(warm, N, sizeof warm[0], cmp_double);
        // The wait is worked out from what the last warm frame left in frame. A set wake_due means
        // that frame asked to be drawn again, and child_busy is set only on the work page.
        loop_wait lw{};
        lw.child_busy = shell.page == PAGE_WORK;
        lw.focused = true;
        lw.wake_due = frame.wake_due;
        Uint32 wait = loop_timeout_ms(lw, frame.draw_t0);
        std::printf("%-30s %8.2f %8.2f %8.2f %8.2f %8.2f   %u ms%s\n", s.name, cold, cold_all, cold_wall, warm[N / 2],
                    warm[N * 9 / 10], wait,
                    frame.wake_due ? " (the frame asked for another)" : "");
        // Closes any popup left open by the state; base_state clears it again before the next one.
        shell.pop = POP_NONE;
    }
    ui_quit();
    SDL_DestroyRenderer(renderer.ren);
    SDL_DestroySurface(target);
    SDL_Quit();
    return 0;
}
