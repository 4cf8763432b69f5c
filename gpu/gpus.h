// The GPU and display lists of the Settings page: the GPUs Vulkan reports
// (through a short-lived instance of our own) and the displays SDL reports,
// with numbered names for displays that share one, and a display found again
// by its stored name. Every name is cleaned as the settings file stores it.
// Keeps nothing between calls.
#pragma once
#include <SDL3/SDL.h>
#include <cstddef>

enum { GPU_NAME = 128, DISPLAY_NAME = 128, DISPLAYS_MAX = 16 };

struct gpu_record {
    char name[GPU_NAME]; // the cleaned device name
    Sint32 type;         // 1 integrated, 2 discrete, 3 virtual
    Uint32 vendor;
    Uint32 device;
};

// Lists at most cap GPUs in Vulkan's order, dropping CPU devices and repeated
// names; when none is listed, reason (may be null) says why. Loads the library
// named by the SDL_VULKAN_LIBRARY hint, else the platform's loader, and always
// unloads it before returning.
int gpus_list(gpu_record *out, int cap, char *reason, size_t reason_size);

// Lists at most cap (and at most 16) connected displays into names, and
// their SDL ids into ids when it is not null.
int displays_list(char (*names)[DISPLAY_NAME], SDL_DisplayID *ids, int cap);
// The display listed under name (any letter case), or 0.
SDL_DisplayID displays_find(const char *name);

// The naming rule alone: the listed names of count displays whose SDL names
// are raw[0..count) (null or empty when SDL gives none).
void displays_names(const char *const *raw, int count, char (*names)[DISPLAY_NAME]);
