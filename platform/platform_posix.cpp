// The native Linux development build: the same names, Linux separators.
#include "platform/platform.h"

#include <SDL3/SDL.h>

const char plat_sep = '/';
const char *const plat_self_name = "corva-launcher";
const bool plat_names_any_case = false;
const char *const plat_exe_suffix = "";
const char *const plat_python_rel = "python/pythonw.exe";
const char *const plat_python_name = "pythonw.exe";
const char *const plat_vulkan_loader = "libvulkan.so.1";
const char *const plat_home_root = "/home";
const char *const plat_media_root = "/run/media";
const char *const plat_board_name_file = "/sys/class/dmi/id/product_name";

const char *plat_shown(const char *path) { return path; }

void plat_start_error(const char *, char *out, size_t size)
{
    SDL_strlcpy(out, SDL_GetError(), size);
}

void plat_keep_pad_library() {}
