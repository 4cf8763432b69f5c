// Window sizes: widths from heights and shapes, the window a setting gives on
// a screen, and stepping through the sizes a screen offers.
#include "settings/window_sizes.h"

const int settings_window_heights[SETTINGS_WINDOW_HEIGHTS] = {480,  576,  600,  720,  768,  800,  900,  960,
                                                              1050, 1080, 1200, 1440, 1536, 1600, 1920, 2160};

namespace {

bool has_size(const settings_screen *scr) { return scr && scr->width >= 1 && scr->height > 0; }

// The smallest window, 640 x 400 logical units, in pixels.
void min_size(const settings_screen *scr, int *min_w, int *min_h)
{
    // Without a screen the density is 1; a zero, negative or NaN density also counts as 1. For
    // example, 1.5 gives a 960 x 600 minimum.
    float d = scr ? scr->density : 1.0f;
    if (!(d > 0)) d = 1.0f;  // NaN too
    *min_w = (int)(640 * d + 0.5);
    *min_h = (int)(400 * d + 0.5);
}

}  // namespace

// Rounds height times the shape's ratio to the nearest whole number, then up to an even width. For
// example, 16:9 at 720 gives (11520+4)/9 = 1280, and 4:3 at 600 gives 800. Any shape other than 1
// to 3 is 4:3.
int settings_window_width(int shape, int height)
{
    if (shape == 3) {
        // The common 21:9 monitors' own widths.
        if (height == 1080) return 2560;
        if (height == 1600) return 3840;
        if (height == 2160) return 5120;
    }
    // long long keeps height times ratio from overflowing int for large heights.
    long long num = 4, den = 3;
    if (shape == 1) num = 16, den = 10;
    else if (shape == 2) num = 16, den = 9;
    else if (shape == 3) num = 43, den = 18;
    long long w = (height * num + den / 2) / den;
    if (w % 2) w++;
    return (int)w;
}

int settings_picture_width(int shape)
{
    // A fixed width for each shape; shape 0 and any unknown shape get 640.
    switch (shape) {
    case 1: return 768;
    case 2: return 854;
    case 3: return 1146;
    default: return 640;
    }
}

int settings_window_fits(int shape, int height, const settings_screen *scr)
{
    int min_w, min_h;
    min_size(scr, &min_w, &min_h);
    int w = settings_window_width(shape, height);
    if (w < min_w || height < min_h) return 0;
    // The screen limit applies only when the screen's size is known.
    if (has_size(scr) && (w > scr->width || height > scr->height)) return 0;
    return 1;
}

void settings_window_size(const settings *s, const settings_screen *scr, int *width, int *height)
{
    int min_w, min_h;
    min_size(scr, &min_w, &min_h);
    int shape = s->picture;
    bool sized = has_size(scr);
    // Window 0 is auto. It is 720 when the screen size is unknown.
    long long h = s->window;
    if (h == 0) {
        if (!sized) {
            h = 720;
        } else {
            // The largest listed size that leaves a tenth of the screen free.
            bool tenth = scr->width >= 2 && scr->height >= 2;
            h = 0;
            // The heights are listed in ascending order, so the last one that passes is the
            // largest. On 1920 x 1080 at 16:9, the limits are 1728 x 972: 960 (1708 wide) passes
            // and 1050 (1868 wide) does not.
            for (int m : settings_window_heights) {
                int w = settings_window_width(shape, m);
                if (w < min_w || m < min_h) continue;
                if (tenth && (w > scr->width * 9 / 10 || m > scr->height * 9 / 10)) continue;
                h = m;
            }
            // When nothing leaves the tenth free, the smallest listed height that meets the
            // minimum is used, or 2160 if none does.
            if (!h) {
                h = 2160;
                for (int m : settings_window_heights) {
                    if (settings_window_width(shape, m) >= min_w && m >= min_h) {
                        h = m;
                        break;
                    }
                }
            }
        }
    }
    long long w = settings_window_width(shape, (int)h);
    // Shrinks to the screen and keeps the ratio, using the side that binds. For example, 3840 x
    // 2160 on 1920 x 1080 becomes 1920 x 1080.
    if (sized && (w > scr->width || h > scr->height)) {
        long long sw = scr->width, sh = scr->height;
        if (sw * h < w * sh) {
            h = sw * h / w;
            w = sw;
        } else {
            w = w * sh / h;
            h = sh;
        }
    }
    // Grows back to the minimum and keeps the ratio, so the result may then exceed the screen.
    if (w < min_w || h < min_h) {
        if (w <= 0 || h <= 0) {
            // Shrunk to nothing on a sliver of a screen: no proportions to keep.
            w = min_w;
            h = min_h;
        } else if (h * min_w < w * min_h) {
            w = w * min_h / h;
            h = min_h;
        } else {
            h = h * min_w / w;
            w = min_w;
        }
    }
    if (width) *width = (int)w;
    if (height) *height = (int)h;
}

int window_step(const settings *s, const settings_screen *scr, int dir)
{
    // The copy with window set to 0 gives the auto height, which becomes Auto's place in the list.
    settings probe = *s;
    probe.window = 0;
    int auto_w, auto_h;
    settings_window_size(&probe, scr, &auto_w, &auto_h);

    // The choices offered: fitting listed heights with Auto in its place.
    struct choice { int value, height; };
    choice list[SETTINGS_WINDOW_HEIGHTS + 1];
    int n = 0;
    bool auto_in = false;
    for (int m : settings_window_heights) {
        if (!settings_window_fits(s->picture, m, scr)) continue;
        // The list stays ascending, and Auto replaces a listed height equal to its own. If Auto is
        // taller than every fitting height, it goes last.
        if (!auto_in && m >= auto_h) {
            list[n++] = {0, auto_h};
            auto_in = true;
            if (m == auto_h) continue;
        }
        list[n++] = {m, m};
    }
    if (!auto_in) list[n++] = {0, auto_h};

    int at = -1;
    for (int i = 0; i < n; i++)
        if (list[i].value == s->window) at = i;
    if (at >= 0) {
        // The move is summed in long long, so a large dir cannot overflow. Stepping past either
        // end keeps the current value.
        long long to = (long long)at + dir;
        return to >= 0 && to < n ? list[to].value : s->window;
    }

    // A height set in the file that this screen does not offer.
    int cur_w, cur_h;
    // For a height the list does not hold, the step goes to the nearest choice below or above the
    // height that setting actually gives.
    settings_window_size(s, scr, &cur_w, &cur_h);
    if (dir <= 0) {
        for (int i = n - 1; i >= 0; i--)
            if (list[i].height < cur_h) return list[i].value;
    } else {
        for (int i = 0; i < n; i++)
            if (list[i].height > cur_h) return list[i].value;
    }
    return s->window;
}
