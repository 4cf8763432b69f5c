// The Windows program, which also runs under Wine and Proton.
#include "platform/platform.h"

const char plat_sep = '\\';
const char *const plat_self_name = "corva-launcher.exe";
const bool plat_names_any_case = true;
const char *const plat_exe_suffix = ".exe";
const char *const plat_python_rel = "python\\pythonw.exe";
const char *const plat_python_name = "pythonw.exe";
const char *const plat_vulkan_loader = "vulkan-1.dll";
const char *const plat_home_root = "Z:/home";
const char *const plat_media_root = "Z:/run/media";
const char *const plat_board_name_file = "Z:\\sys\\class\\dmi\\id\\product_name";
