// The window's own Vulkan set-up: an instance and a surface for the window,
// and the GPUs that can draw into it (graphics and present queue families
// found, swapchain offered), ready to hand to SDL's Vulkan renderer. A
// Vulkan renderer made from it draws through its instance and surface, so the
// set-up must stay open as long as that renderer lives.
#pragma once
#include <SDL3/SDL.h>
#include <cstddef>

#include "gpu/vk_common.h"

enum { VKW_GPUS = 8, VKW_NAME = 128 };

struct vkw_gpu {
    char name[VKW_NAME]; // the cleaned device name
    VkPhysicalDevice device;
    Uint32 graphics;     // queue family indices
    Uint32 present;
};

struct vk_window {
    VkInstance instance;   // none when closed
    VkSurfaceKHR surface;
    vkw_gpu gpu[VKW_GPUS];
    int count;
};

// 0 with w filled (count may be 0, reason then says why), or -1 with the
// reason and w closed. reason may be null. The window must have been made
// with SDL_WINDOW_VULKAN, or SDL makes no surface for it.
int vk_window_open(SDL_Window *window, vk_window *w, char *reason, size_t reason_size);
void vk_window_close(vk_window *w);
// A new property set for SDL_CreateRendererWithProperties: SDL's "vulkan"
// renderer on GPU i of w for window. The caller destroys it.
SDL_PropertiesID vk_window_props(const vk_window *w, int i, SDL_Window *window);
// The cleaned name of the GPU a Vulkan renderer draws on, into out; null
// (out untouched) when r is not a Vulkan renderer or the name cannot be read.
const char *vk_renderer_gpu(SDL_Renderer *r, char *out, size_t out_size);
