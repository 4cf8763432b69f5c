// The window's Vulkan set-up: SDL's Vulkan loader, our instance with the
// window's surface, and the GPUs that can show the window.
#include "gpu/vk_window.h"

#include <SDL3/SDL_vulkan.h>

#include "settings/settings.h"

// Caps on the devices asked of Vulkan, the queue families read per device, the SDL instance
// extensions taken, and the extension entries read per enumeration.
enum { VKW_DEVICES = 16, VKW_FAMILIES = 16, VKW_SDL_EXTS = 23, VKW_EXT_PROPS = 512 };

// Extension lists of loaders and drivers run to a few hundred entries; one
// buffer serves the instance's and each device's in turn.
static VkExtensionProperties ext_props[VKW_EXT_PROPS];

static void set_reason(char *reason, size_t reason_size, const char *text)
{
    // A null or zero-size reason turns every report into a no-op.
    if (reason && reason_size) SDL_strlcpy(reason, text, reason_size);
}

// Searches only the first n entries of the shared ext_props. It must follow the enumeration it
// checks, before the buffer is refilled for the next device.
static bool has_ext(uint32_t n, const char *name)
{
    for (uint32_t i = 0; i < n; i++)
        if (SDL_strcmp(ext_props[i].extensionName, name) == 0) return true;
    return false;
}

// The graphics and present families of dev for the surface; false when it
// lacks either.
static bool find_families(VkPhysicalDevice dev, VkSurfaceKHR surface,
                          PFN_vkGetPhysicalDeviceQueueFamilyProperties families_of,
                          PFN_vkGetPhysicalDeviceSurfaceSupportKHR can_present, Uint32 *graphics,
                          Uint32 *present)
{
    VkQueueFamilyProperties fam[VKW_FAMILIES];
    uint32_t nfam = VKW_FAMILIES;
    families_of(dev, &nfam, fam);
    // Families past 16 are never looked at.
    if (nfam > VKW_FAMILIES) nfam = VKW_FAMILIES;
    // Signed 64-bit, so -1 can mark "none yet" while any 32-bit family index still fits.
    Sint64 g = -1, p = -1;
    for (uint32_t f = 0; f < nfam; f++) {
        if (fam[f].queueCount == 0) continue;
        bool gfx = (fam[f].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0;
        if (gfx) g = f;
        VkBool32 ok = VK_FALSE;
        if (can_present(dev, f, surface, &ok) == VK_SUCCESS && ok) {
            p = f;
            // Prefers one family that does both. With family 0 graphics only, 1 present only and 2
            // both: f=0 sets g=0, f=1 sets p=1, f=2 sets g=p=2 and stops. Without family 2 the
            // result is graphics 0 and present 1.
            if (gfx) break; // one family for both
        }
    }
    if (g < 0 || p < 0) return false;
    *graphics = (Uint32)g;
    *present = (Uint32)p;
    return true;
}

int vk_window_open(SDL_Window *window, vk_window *w, char *reason, size_t reason_size)
{
    // Zeroed first so that vk_window_close on w does nothing after any early failure, since it
    // returns at once on a null instance.
    SDL_zerop(w);
    if (reason && reason_size) reason[0] = 0;
    // Loads SDL's default Vulkan library. Every failure path below unloads it once, as
    // vk_window_close does.
    if (!SDL_Vulkan_LoadLibrary(nullptr)) {
        if (reason && reason_size) SDL_snprintf(reason, reason_size, "Vulkan cannot start (%s)", SDL_GetError());
        return -1;
    }

    auto gipa = (PFN_vkGetInstanceProcAddr)SDL_Vulkan_GetVkGetInstanceProcAddr();
    Uint32 nsdl = 0;
    // SDL's list of the instance extensions the window's surface needs.
    const char *const *sdl_exts = SDL_Vulkan_GetInstanceExtensions(&nsdl);
    auto create = gipa ? (PFN_vkCreateInstance)gipa(VK_NULL_HANDLE, "vkCreateInstance") : nullptr;
    auto inst_exts = gipa ? (PFN_vkEnumerateInstanceExtensionProperties)gipa(
                                VK_NULL_HANDLE, "vkEnumerateInstanceExtensionProperties")
                          : nullptr;
    if (!create || !inst_exts || !sdl_exts) {
        set_reason(reason, reason_size, "not a Vulkan library");
        SDL_Vulkan_UnloadLibrary();
        return -1;
    }

    // One slot beyond SDL's cap, kept for the properties-2 extension added below.
    const char *exts[VKW_SDL_EXTS + 1];
    uint32_t next = 0;
    for (Uint32 i = 0; i < nsdl && next < VKW_SDL_EXTS; i++) exts[next++] = sdl_exts[i];
    uint32_t nprops = VKW_EXT_PROPS;
    // A failed enumeration counts as no extensions; a partial one counts its first 512.
    if (inst_exts(nullptr, &nprops, ext_props) < 0) nprops = 0;
    // Enabled only when the loader offers it, since asking for an absent extension makes instance
    // creation fail.
    if (has_ext(nprops, VK_KHR_GET_PHYSICAL_DEVICE_PROPERTIES_2_EXTENSION_NAME))
        exts[next++] = VK_KHR_GET_PHYSICAL_DEVICE_PROPERTIES_2_EXTENSION_NAME;

    VkApplicationInfo app = vk_app_info();
    VkInstanceCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &app;
    info.enabledExtensionCount = next;
    info.ppEnabledExtensionNames = exts;
    if (create(&info, nullptr, &w->instance) != VK_SUCCESS || !w->instance) {
        set_reason(reason, reason_size, "Vulkan cannot start (no driver for it)");
        w->instance = VK_NULL_HANDLE;
        SDL_Vulkan_UnloadLibrary();
        return -1;
    }

    // Fetched before the surface is made so that the failure path right after can destroy the
    // instance.
    auto destroy = (PFN_vkDestroyInstance)gipa(w->instance, "vkDestroyInstance");
    if (!SDL_Vulkan_CreateSurface(window, w->instance, nullptr, &w->surface)) {
        if (reason && reason_size)
            SDL_snprintf(reason, reason_size, "no Vulkan surface for the window (%s)", SDL_GetError());
        if (w->surface) SDL_Vulkan_DestroySurface(w->instance, w->surface, nullptr);
        if (destroy) destroy(w->instance, nullptr);
        SDL_Vulkan_UnloadLibrary();
        // Zeroed again so w reads as closed after this failure.
        SDL_zerop(w);
        return -1;
    }

    auto enumerate = (PFN_vkEnumeratePhysicalDevices)gipa(w->instance, "vkEnumeratePhysicalDevices");
    auto props_of = (PFN_vkGetPhysicalDeviceProperties)gipa(w->instance, "vkGetPhysicalDeviceProperties");
    auto families_of = (PFN_vkGetPhysicalDeviceQueueFamilyProperties)gipa(
        w->instance, "vkGetPhysicalDeviceQueueFamilyProperties");
    auto can_present = (PFN_vkGetPhysicalDeviceSurfaceSupportKHR)gipa(
        w->instance, "vkGetPhysicalDeviceSurfaceSupportKHR");
    auto dev_exts = (PFN_vkEnumerateDeviceExtensionProperties)gipa(
        w->instance, "vkEnumerateDeviceExtensionProperties");
    VkPhysicalDevice devs[VKW_DEVICES];
    uint32_t ndev = VKW_DEVICES;
    // Any missing command leaves ndev at 0, which reports "Vulkan lists no GPU".
    if (!enumerate || !props_of || !families_of || !can_present || !dev_exts ||
        enumerate(w->instance, &ndev, devs) < 0)
        ndev = 0;
    if (ndev > VKW_DEVICES) ndev = VKW_DEVICES;

    uint32_t skipped = 0;
    for (uint32_t i = 0; i < ndev && w->count < VKW_GPUS; i++) {
        VkPhysicalDeviceProperties p;
        SDL_zero(p);
        props_of(devs[i], &p);
        // skipped counts only devices whose type vk_gpu_type rejects. Devices dropped later for
        // lacking families or a swapchain are not counted.
        if (!vk_gpu_type(p.deviceType)) {
            skipped++;
            continue;
        }
        Uint32 graphics = 0, present = 0;
        // Drops a device that cannot draw or cannot present to this window's surface.
        if (!find_families(devs[i], w->surface, families_of, can_present, &graphics, &present)) continue;
        uint32_t ndx = VKW_EXT_PROPS;
        // The shared buffer is refilled for this device and checked at once.
        if (dev_exts(devs[i], nullptr, &ndx, ext_props) < 0) ndx = 0;
        // A device without the swapchain extension cannot show the window.
        if (!has_ext(ndx, VK_KHR_SWAPCHAIN_EXTENSION_NAME)) continue;
        vkw_gpu &g = w->gpu[w->count++];
        // Cleaned the same way as gpus_list and the settings file, so a stored GPU name can be
        // matched against it in any letter case.
        settings_name_clean(g.name, sizeof g.name, p.deviceName);
        g.device = devs[i];
        g.graphics = graphics;
        g.present = present;
    }
    // Example: 2 devices, both skipped, gives the processor message; 2 devices with one skipped
    // and the other without a swapchain gives "no GPU can show the window with Vulkan".
    if (w->count == 0)
        set_reason(reason, reason_size,
                   ndev == 0         ? "Vulkan lists no GPU"
                   : skipped == ndev ? "Vulkan lists no GPU (only ones that draw on the processor)"
                                     : "no GPU can show the window with Vulkan");
    // Returns 0 even when no GPU was kept; the instance, surface and library then stay open until
    // the caller runs vk_window_close.
    return 0;
}

void vk_window_close(vk_window *w)
{
    // A null instance means never opened or already closed, so closing twice is harmless.
    if (!w->instance) return;
    if (w->surface) SDL_Vulkan_DestroySurface(w->instance, w->surface, nullptr);
    // Fetched from SDL again because w stores no commands, and only before the library is
    // unloaded.
    auto gipa = (PFN_vkGetInstanceProcAddr)SDL_Vulkan_GetVkGetInstanceProcAddr();
    auto destroy = gipa ? (PFN_vkDestroyInstance)gipa(w->instance, "vkDestroyInstance") : nullptr;
    if (destroy) destroy(w->instance, nullptr);
    SDL_Vulkan_UnloadLibrary();
    // Zeroed so a second close returns at once.
    SDL_zerop(w);
}

// Properties that make SDL's Vulkan renderer use this instance, surface, device and queue
// families. i must be below w->count. The caller destroys the set after creating the renderer.
SDL_PropertiesID vk_window_props(const vk_window *w, int i, SDL_Window *window)
{
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetStringProperty(props, SDL_PROP_RENDERER_CREATE_NAME_STRING, "vulkan");
    SDL_SetPointerProperty(props, SDL_PROP_RENDERER_CREATE_WINDOW_POINTER, window);
    SDL_SetPointerProperty(props, SDL_PROP_RENDERER_CREATE_VULKAN_INSTANCE_POINTER, w->instance);
    // The surface handle is passed to SDL as a number, not a pointer.
    SDL_SetNumberProperty(props, SDL_PROP_RENDERER_CREATE_VULKAN_SURFACE_NUMBER, (Sint64)w->surface);
    SDL_SetPointerProperty(props, SDL_PROP_RENDERER_CREATE_VULKAN_PHYSICAL_DEVICE_POINTER, w->gpu[i].device);
    SDL_SetNumberProperty(props, SDL_PROP_RENDERER_CREATE_VULKAN_GRAPHICS_QUEUE_FAMILY_INDEX_NUMBER,
                          w->gpu[i].graphics);
    SDL_SetNumberProperty(props, SDL_PROP_RENDERER_CREATE_VULKAN_PRESENT_QUEUE_FAMILY_INDEX_NUMBER,
                          w->gpu[i].present);
    return props;
}

// Reads back which device a renderer draws on. It returns null, writing nothing, for a renderer
// without Vulkan instance and device properties, or when SDL's loader gives no
// vkGetPhysicalDeviceProperties.
const char *vk_renderer_gpu(SDL_Renderer *r, char *out, size_t out_size)
{
    SDL_PropertiesID props = SDL_GetRendererProperties(r);
    auto inst = (VkInstance)SDL_GetPointerProperty(props, SDL_PROP_RENDERER_VULKAN_INSTANCE_POINTER, nullptr);
    auto dev = (VkPhysicalDevice)SDL_GetPointerProperty(props, SDL_PROP_RENDERER_VULKAN_PHYSICAL_DEVICE_POINTER,
                                                        nullptr);
    if (!inst || !dev) return nullptr;
    auto gipa = (PFN_vkGetInstanceProcAddr)SDL_Vulkan_GetVkGetInstanceProcAddr();
    auto props_of = gipa ? (PFN_vkGetPhysicalDeviceProperties)gipa(inst, "vkGetPhysicalDeviceProperties")
                         : nullptr;
    if (!props_of) return nullptr;
    VkPhysicalDeviceProperties p;
    SDL_zero(p);
    props_of(dev, &p);
    // Cleaned like the lists above, so the shown name matches the names listed there.
    settings_name_clean(out, out_size, p.deviceName);
    return out;
}
