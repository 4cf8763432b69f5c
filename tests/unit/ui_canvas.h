// A software-rendered target for the toolkit and page tests: the toolkit
// started on it at scale 1, cleared to black, its pixels read back for the
// checks, boxes of the last shot counted or cut out, and the pictures saved
// as BMP to the folder CORVA_TEST_PICTURES names, for a person to look at.
#pragma once
#include <SDL3/SDL.h>
#include <vector>

#include "platform/platform.h"
#include "ui/text.h"

struct canvas {
    SDL_Surface *target = nullptr;
    SDL_Renderer *ren = nullptr;
    int w, h;
    std::vector<Uint32> px; // the last shot's colours, 0x00BBGGRR, row by row

    canvas(int w_, int h_) : w(w_), h(h_)
    {
        target = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_RGBA32);
        ren = SDL_CreateSoftwareRenderer(target);
        if (ren && ui_init(ren) == 0) ui_fit((float)w, (float)h, w, h);
        clear();
    }
    ~canvas()
    {
        ui_quit();
        SDL_DestroyRenderer(ren);
        SDL_DestroySurface(target);
    }
    canvas(const canvas &) = delete;
    canvas &operator=(const canvas &) = delete;

    void clear()
    {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
    }
    // The picture as 0xAABBGGRR values, row by row (all zero when it cannot be read).
    std::vector<Uint32> read() const
    {
        std::vector<Uint32> all((size_t)w * (size_t)h);
        SDL_Surface *s = SDL_RenderReadPixels(ren, nullptr);
        SDL_Surface *c = s ? SDL_ConvertSurface(s, SDL_PIXELFORMAT_RGBA32) : nullptr;
        for (int y = 0; c && y < h; y++)
            for (int x = 0; x < w; x++) {
                Uint8 r, g, b, a;
                SDL_ReadSurfacePixel(c, x, y, &r, &g, &b, &a);
                all[(size_t)y * (size_t)w + (size_t)x] = (Uint32)r | (Uint32)g << 8 | (Uint32)b << 16 | (Uint32)a << 24;
            }
        SDL_DestroySurface(c);
        SDL_DestroySurface(s);
        return all;
    }
    // What one drawing leaves on a cleared canvas, alpha included; px keeps its colours.
    template <class F> std::vector<Uint32> shot(F draw)
    {
        clear();
        draw();
        std::vector<Uint32> all = read();
        px.resize(all.size());
        for (size_t i = 0; i < all.size(); i++) px[i] = all[i] & 0xFFFFFF;
        return all;
    }

    // Questions about the last shot.
    Uint32 at(int x, int y) const { return px[(size_t)y * (size_t)w + (size_t)x]; }
    int red(int x, int y) const { return (int)(at(x, y) & 0xFF); }
    int lit() const
    {
        int n = 0;
        for (Uint32 p : px) n += p != 0;
        return n;
    }
    // Lit pixels outside [x0, x1) x [y0, y1).
    int lit_outside(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) n += at(x, y) != 0 && (x < x0 || x >= x1 || y < y0 || y >= y1);
        return n;
    }
};

// Pixels with any colour in a picture from read() or shot().
inline int lit_count(const std::vector<Uint32> &px)
{
    int n = 0;
    for (Uint32 p : px) n += (p & 0xFFFFFF) != 0;
    return n;
}

// A colour without its alpha, as the last shot's pixels hold it.
inline Uint32 rgb(Uint32 c) { return c & 0xFFFFFF; }

// Saves the canvas as name.bmp where CORVA_TEST_PICTURES says (nothing when unset).
inline void keep(const canvas &cv, const char *name)
{
    const char *dir = SDL_getenv("CORVA_TEST_PICTURES");
    if (!dir || !dir[0]) return;
    char path[PATH_MAX_LEN];
    SDL_snprintf(path, sizeof path, "%s/%s.bmp", dir, name);
    SDL_SaveBMP(cv.target, path);
}

// Pixels of exactly this colour in [x0, x1) x [y0, y1) of the last shot.
inline int count(const canvas &cv, float x0, float y0, float x1, float y1, Uint32 colour)
{
    int n = 0;
    for (int y = SDL_max(0, (int)y0); y < SDL_min(cv.h, (int)y1); y++)
        for (int x = SDL_max(0, (int)x0); x < SDL_min(cv.w, (int)x1); x++) n += cv.at(x, y) == rgb(colour);
    return n;
}

// Lit pixels of the last shot in a box.
inline int lit_in(const canvas &cv, float x0, float y0, float x1, float y1)
{
    int n = 0;
    for (int y = SDL_max(0, (int)y0); y < SDL_min(cv.h, (int)y1); y++)
        for (int x = SDL_max(0, (int)x0); x < SDL_min(cv.w, (int)x1); x++) n += cv.at(x, y) != 0;
    return n;
}

// The pixels of a box in the last shot, for comparing two shots.
inline std::vector<Uint32> crop(const canvas &cv, int x0, int y0, int x1, int y1)
{
    std::vector<Uint32> out;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) out.push_back(cv.at(x, y));
    return out;
}

// Sets *gone when the texture is destroyed (its properties go with it). A
// check of the pointer alone is fooled when a new texture is made at the
// address the old one freed.
inline void watch_destroyed(SDL_Texture *t, bool *gone)
{
    *gone = false;
    SDL_SetPointerPropertyWithCleanup(SDL_GetTextureProperties(t), "corva.test.watch", gone,
                                      [](void *, void *flag) { *(bool *)flag = true; }, nullptr);
}
