// The window's renderer, made from the game's Renderer and GPU settings with
// a chain of fallbacks (the chosen GPU through Vulkan, any other GPU through
// Vulkan, SDL's own choice, SDL's software renderer), every step one log
// line, and made again when those settings change. When the launcher's own
// Vulkan check finds no GPU for the window (only devices that draw on the
// processor, say), SDL's own choice goes without Vulkan, for the window and
// for a picture alike. Keeps the renderer, the
// window it was made for, the window's Vulkan set-up while a Vulkan renderer
// draws through it, and what the Settings page shows about it.
#pragma once
#include <SDL3/SDL.h>

struct settings;

// What the renderer was made for: the Renderer value and the GPU name.
struct renderer_wish {
    int renderer;  // 0 GPU, 1 software
    char gpu[128]; // empty is Auto
};

// The renderer's state. The two hooks below (log, end) are wiring set once
// at start, not run state, and stay outside.
struct renderer_state {
    SDL_Renderer *ren = nullptr;     // the launcher's renderer; none while being remade
    char ren_gpu[128] = {};          // the GPU it draws on, empty when unknown or software
    int ren_soft = 0;                // software although a GPU was asked for
    int ren_vulkan_first = 0;        // start-up put Vulkan first in SDL's order (Wine); set by the launcher
    renderer_wish ren_for = {};      // the settings the renderer was made for
    SDL_Window *ren_window = nullptr; // the window renderer_make last served
    bool ren_picture = false;        // that was a screenshot run
};
extern renderer_state renderer;

// Where the log lines go (the launcher passes say_line); SDL's log until set.
typedef void (*renderer_log_fn)(const char *line);
void renderer_set_log(renderer_log_fn fn);

// Makes the renderer for the window (which should be made with
// SDL_WINDOW_VULKAN, or Vulkan gets no surface for it and the chain goes
// straight to SDL's own choice); picture: a screenshot run. Remembers the
// window and the flag for renderer_follow. 0, or -1 when no renderer at all
// could be made (SDL's error set, ren null).
int renderer_make(SDL_Window *window, const settings *s, bool picture);
// Makes the renderer again when the Renderer value or (for GPU) the GPU name
// differs from ren_for: ui_quit, destroy, renderer_make, ui_init, vsync on.
// Nothing in a screenshot run or before renderer_make. 0, or -1 when no
// renderer at all could be made: after the line "renderer: none can start
// (%s): the launcher closes" there is none, and the caller ends the run.
int renderer_follow(const settings *s, const char *reason);
// Destroys the renderer and closes the window's Vulkan set-up, for the end of
// the run (ui_quit first, before the window goes).
void renderer_destroy();
