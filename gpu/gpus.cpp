// The GPU list (through our own short-lived Vulkan instance) and the display
// list with its numbered duplicate names.
#include "gpu/gpus.h"

#include "gpu/vk_common.h"
#include "platform/platform.h"
#include "settings/settings.h"

// Room for the devices asked of Vulkan: a machine that has more keeps only the first 16 in
// Vulkan's order.
enum { GPUS_DEVICES = 16 };

// Does nothing when the caller passed no buffer (null or zero size), so every report below can
// call it without checking.
static void set_reason(char *reason, size_t reason_size, const char *text)
{
    if (reason && reason_size) SDL_strlcpy(reason, text, reason_size);
}

int gpus_list(gpu_record *out, int cap, char *reason, size_t reason_size)
{
    // Emptied first, so a list with at least one GPU always comes back with an empty reason.
    if (reason && reason_size) reason[0] = 0;

    const char *file = SDL_GetHint(SDL_HINT_VULKAN_LIBRARY);
    // The SDL_VULKAN_LIBRARY hint wins when it is set and not empty; otherwise the platform's
    // loader name is used.
    if (!file || !*file) file = plat_vulkan_loader;
    SDL_SharedObject *lib = SDL_LoadObject(file);
    if (!lib) {
        if (reason && reason_size) SDL_snprintf(reason, reason_size, "no Vulkan library (%s)", file);
        return 0;
    }

    auto gipa = (PFN_vkGetInstanceProcAddr)SDL_LoadFunction(lib, "vkGetInstanceProcAddr");
    // vkCreateInstance is a global command, so it is fetched with a null instance; the other
    // commands below need the instance.
    auto create = gipa ? (PFN_vkCreateInstance)gipa(VK_NULL_HANDLE, "vkCreateInstance") : nullptr;
    if (!create) {
        set_reason(reason, reason_size, "not a Vulkan library");
        SDL_UnloadObject(lib);
        return 0;
    }
    VkApplicationInfo app = vk_app_info();
    VkInstanceCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &app;
    VkInstance inst = VK_NULL_HANDLE;
    // Each failure before the instance exists unloads the library itself; after this point one
    // shared ending destroys the instance and unloads.
    if (create(&info, nullptr, &inst) != VK_SUCCESS || !inst) {
        set_reason(reason, reason_size, "Vulkan cannot start (no driver for it)");
        SDL_UnloadObject(lib);
        return 0;
    }

    auto destroy = (PFN_vkDestroyInstance)gipa(inst, "vkDestroyInstance");
    auto enumerate = (PFN_vkEnumeratePhysicalDevices)gipa(inst, "vkEnumeratePhysicalDevices");
    auto props_of = (PFN_vkGetPhysicalDeviceProperties)gipa(inst, "vkGetPhysicalDeviceProperties");
    VkPhysicalDevice devs[GPUS_DEVICES];
    uint32_t ndev = GPUS_DEVICES;
    // VK_INCOMPLETE (more than 16) is a success: the first 16 are enough.
    if (!enumerate || !props_of || enumerate(inst, &ndev, devs) < 0) ndev = 0;
    // Keeps a driver that reports a larger count from indexing past devs.
    if (ndev > GPUS_DEVICES) ndev = GPUS_DEVICES;

    int n = 0;
    // Stops filling once cap entries are kept; dropped devices take no slot.
    for (uint32_t i = 0; i < ndev && n < cap; i++) {
        VkPhysicalDeviceProperties p;
        SDL_zero(p);
        props_of(devs[i], &p);
        if (!vk_gpu_type(p.deviceType)) continue;
        char name[GPU_NAME];
        settings_name_clean(name, sizeof name, p.deviceName);
        // A name that cleans to empty counts as already seen, so it is never listed. Names are
        // then compared case-insensitively: with "GPU X", "gpu x" and "GPU Y", only "GPU X" and
        // "GPU Y" are kept.
        bool seen = !name[0];
        for (int j = 0; j < n && !seen; j++) seen = SDL_strcasecmp(out[j].name, name) == 0;
        if (seen) continue;
        gpu_record &g = out[n++];
        SDL_strlcpy(g.name, name, sizeof g.name);
        g.type = (Sint32)p.deviceType;
        g.vendor = p.vendorID;
        g.device = p.deviceID;
    }
    // The reason depends on whether Vulkan listed any device at all, or listed devices and none
    // was kept.
    if (n == 0)
        set_reason(reason, reason_size,
                   ndev ? "Vulkan lists no GPU (only ones that draw on the processor)" : "Vulkan lists no GPU");

    // The instance goes first because vkDestroyInstance lives in the library that is unloaded
    // next.
    if (destroy) destroy(inst, nullptr);
    SDL_UnloadObject(lib);
    return n;
}

// A display's own name: SDL's, cleaned, or "Display %d" when there is none.
static void display_base(const char *raw, int i, char *out, size_t out_size)
{
    // Numbered from 1, so display index 0 falls back to "Display 1".
    char fallback[32];
    SDL_snprintf(fallback, sizeof fallback, "Display %d", i + 1);
    settings_name_clean(out, out_size, raw && *raw ? raw : fallback);
    // A raw name that cleans to nothing also takes the fallback.
    if (!out[0]) SDL_strlcpy(out, fallback, out_size);
}

// Each display counts the earlier displays whose base names match in any letter case. The first
// keeps its plain name and later ones get " (k+1)": "DELL", "LG", "dell" become "DELL", "LG",
// "dell (2)". The bases are recomputed for every display.
void displays_names(const char *const *raw, int count, char (*names)[DISPLAY_NAME])
{
    for (int i = 0; i < count; i++) {
        char base[DISPLAY_NAME];
        display_base(raw[i], i, base, sizeof base);
        int k = 0;
        for (int j = 0; j < i; j++) {
            char other[DISPLAY_NAME];
            display_base(raw[j], j, other, sizeof other);
            if (SDL_strcasecmp(other, base) == 0) k++;
        }
        if (k == 0) {
            SDL_strlcpy(names[i], base, DISPLAY_NAME);
            continue;
        }
        char suffix[16];
        int len = SDL_snprintf(suffix, sizeof suffix, " (%d)", k + 1);
        // Cleaning again into the shorter room cuts at a character boundary.
        settings_name_clean(names[i], DISPLAY_NAME - (size_t)len, base);
        SDL_strlcat(names[i], suffix, DISPLAY_NAME);
    }
}

int displays_list(char (*names)[DISPLAY_NAME], SDL_DisplayID *ids, int cap)
{
    int total = 0;
    // SDL returns an array that the caller owns, freed below after the ids are copied out.
    SDL_DisplayID *all = SDL_GetDisplays(&total);
    if (!all) return 0;
    int n = total < cap ? total : cap;
    // Clamped to cap, to the table size and to zero, so a negative cap lists nothing.
    if (n > DISPLAYS_MAX) n = DISPLAYS_MAX; // the room of the naming table below
    if (n < 0) n = 0;
    const char *raw[DISPLAYS_MAX] = {};
    // SDL may give null here; display_base falls back to the numbered name.
    for (int i = 0; i < n; i++) raw[i] = SDL_GetDisplayName(all[i]);
    displays_names(raw, n, names);
    if (ids)
        for (int i = 0; i < n; i++) ids[i] = all[i];
    SDL_free(all);
    return n;
}

SDL_DisplayID displays_find(const char *name)
{
    // A null or empty name matches nothing and returns 0 without asking SDL.
    if (!name || !*name) return 0;
    char names[DISPLAYS_MAX][DISPLAY_NAME];
    SDL_DisplayID ids[DISPLAYS_MAX];
    // The names are rebuilt at every call, so a stored name such as "DELL (2)" finds the same
    // display only while SDL lists the displays in the same order.
    int n = displays_list(names, ids, DISPLAYS_MAX);
    for (int i = 0; i < n; i++)
        if (SDL_strcasecmp(names[i], name) == 0) return ids[i];
    return 0;
}
