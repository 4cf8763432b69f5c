// A stand-in Vulkan loader for the unit tests: a shared library exporting
// vkGetInstanceProcAddr that answers with the devices the environment
// variable CORVA_FAKE_VULKAN describes, read when an instance is made:
//
//   TYPE:NAME:FAMILIES:EXT[;...]   one device each, in order
//     TYPE      Vulkan's device type (1 integrated, 2 discrete, 3 virtual, 4 CPU)
//     FAMILIES  queue families separated by commas, each made of letters:
//               g graphics, p the window's surface can be presented from it,
//               z no queues at all (a family with neither is "-")
//     EXT       s: offers VK_KHR_swapchain, -: does not
//   no-create    vkCreateInstance cannot be found (not a Vulkan library)
//   fail-create  vkCreateInstance fails (no driver)
//   fail-enum    vkEnumeratePhysicalDevices fails
//   wrap         everything goes to the system's loader, except that CPU
//                devices call themselves integrated GPUs
//
// It offers the instance extensions VK_KHR_surface, VK_KHR_xlib_surface and
// VK_KHR_get_physical_device_properties2 and makes Xlib surfaces out of
// nothing, so SDL's X11 driver takes it for a loader. Functions it does not
// know are missing, which makes SDL's Vulkan renderer fail at once (each try
// of it shows as an unknown lookup before any instance). The
// fake_vulkan_* functions let a test see what was asked of it.
#define VK_NO_PROTOTYPES
#include <vulkan/vulkan.h>

#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

enum { MAX_DEVICES = 20, MAX_FAMILIES = 8 };

struct fake_device {
    void *dispatch; // dispatchable handles start with a pointer
    int type;
    char name[VK_MAX_PHYSICAL_DEVICE_NAME_SIZE];
    int nfamilies;
    unsigned flags[MAX_FAMILIES];
    int queues[MAX_FAMILIES];
    bool present[MAX_FAMILIES];
    bool swapchain;
};

struct fake_instance {
    void *dispatch;
};

fake_device devices[MAX_DEVICES];
int ndevices;
bool fail_create, no_create, fail_enum;
int live_instances, made_instances, live_surfaces;
int unknown_lookups; // global functions asked for that it does not know (SDL's Vulkan renderer does)
char last_exts[512];
char last_app[256];
char surface_token[4];

PFN_vkGetInstanceProcAddr real_gipa;
PFN_vkGetPhysicalDeviceProperties real_props;

void read_config()
{
    ndevices = 0;
    fail_create = no_create = fail_enum = false;
    const char *env = getenv("CORVA_FAKE_VULKAN");
    if (!env) return;
    if (!strcmp(env, "no-create")) no_create = true;
    if (!strcmp(env, "fail-create")) fail_create = true;
    if (!strcmp(env, "fail-enum")) fail_enum = true;
    if (no_create || fail_create || fail_enum) return;
    char buf[4096];
    snprintf(buf, sizeof buf, "%s", env);
    char *save = nullptr;
    for (char *dev = strtok_r(buf, ";", &save); dev && ndevices < MAX_DEVICES; dev = strtok_r(nullptr, ";", &save)) {
        char *field[4] = {};
        int nf = 0;
        for (char *p = dev; nf < 4;) {
            field[nf++] = p;
            char *c = strchr(p, ':');
            if (!c) break;
            *c = 0;
            p = c + 1;
        }
        if (nf < 4) continue;
        fake_device &d = devices[ndevices++];
        memset(&d, 0, sizeof d);
        d.type = atoi(field[0]);
        snprintf(d.name, sizeof d.name, "%s", field[1]);
        char *fsave = nullptr;
        for (char *f = strtok_r(field[2], ",", &fsave); f && d.nfamilies < MAX_FAMILIES;
             f = strtok_r(nullptr, ",", &fsave)) {
            int i = d.nfamilies++;
            d.flags[i] = strchr(f, 'g') ? VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_TRANSFER_BIT : VK_QUEUE_TRANSFER_BIT;
            d.queues[i] = strchr(f, 'z') ? 0 : 1;
            d.present[i] = strchr(f, 'p') != nullptr;
        }
        d.swapchain = strchr(field[3], 's') != nullptr;
    }
}

const char *const offered[] = {VK_KHR_SURFACE_EXTENSION_NAME, "VK_KHR_xlib_surface",
                               VK_KHR_GET_PHYSICAL_DEVICE_PROPERTIES_2_EXTENSION_NAME};

template <typename T, typename F>
VkResult fill(uint32_t *count, T *out, uint32_t n, F put)
{
    if (!out) {
        *count = n;
        return VK_SUCCESS;
    }
    uint32_t k = *count < n ? *count : n;
    for (uint32_t i = 0; i < k; i++) put(out[i], i);
    *count = k;
    return k < n ? VK_INCOMPLETE : VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL enum_instance_exts(const char *layer, uint32_t *count, VkExtensionProperties *out)
{
    if (layer) return VK_ERROR_LAYER_NOT_PRESENT;
    return fill(count, out, 3, [](VkExtensionProperties &e, uint32_t i) {
        memset(&e, 0, sizeof e);
        snprintf(e.extensionName, sizeof e.extensionName, "%s", offered[i]);
        e.specVersion = 1;
    });
}

VKAPI_ATTR VkResult VKAPI_CALL create_instance(const VkInstanceCreateInfo *info, const VkAllocationCallbacks *,
                                               VkInstance *out)
{
    read_config();
    if (fail_create) return VK_ERROR_INCOMPATIBLE_DRIVER;
    last_exts[0] = 0;
    for (uint32_t i = 0; i < info->enabledExtensionCount; i++) {
        bool known = false;
        for (const char *o : offered) known = known || !strcmp(o, info->ppEnabledExtensionNames[i]);
        if (!known) return VK_ERROR_EXTENSION_NOT_PRESENT;
        size_t len = strlen(last_exts);
        snprintf(last_exts + len, sizeof last_exts - len, "%s%s", len ? " " : "", info->ppEnabledExtensionNames[i]);
    }
    const VkApplicationInfo *a = info->pApplicationInfo;
    if (a)
        snprintf(last_app, sizeof last_app, "%s %u %s %u %u.%u", a->pApplicationName ? a->pApplicationName : "",
                 a->applicationVersion, a->pEngineName ? a->pEngineName : "", a->engineVersion,
                 VK_API_VERSION_MAJOR(a->apiVersion), VK_API_VERSION_MINOR(a->apiVersion));
    else
        snprintf(last_app, sizeof last_app, "(none)");
    *out = (VkInstance) new fake_instance();
    live_instances++;
    made_instances++;
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL destroy_instance(VkInstance inst, const VkAllocationCallbacks *)
{
    if (!inst) return;
    delete (fake_instance *)inst;
    live_instances--;
}

VKAPI_ATTR VkResult VKAPI_CALL enum_devices(VkInstance, uint32_t *count, VkPhysicalDevice *out)
{
    if (fail_enum) return VK_ERROR_INITIALIZATION_FAILED;
    return fill(count, out, (uint32_t)ndevices,
                [](VkPhysicalDevice &d, uint32_t i) { d = (VkPhysicalDevice)&devices[i]; });
}

VKAPI_ATTR void VKAPI_CALL device_props(VkPhysicalDevice pd, VkPhysicalDeviceProperties *p)
{
    const fake_device *d = (const fake_device *)pd;
    memset(p, 0, sizeof *p);
    p->apiVersion = VK_API_VERSION_1_0;
    p->vendorID = 0x1000 + (uint32_t)(d - devices);
    p->deviceID = 0x2000 + (uint32_t)(d - devices);
    p->deviceType = (VkPhysicalDeviceType)d->type;
    snprintf(p->deviceName, sizeof p->deviceName, "%s", d->name);
}

VKAPI_ATTR void VKAPI_CALL queue_families(VkPhysicalDevice pd, uint32_t *count, VkQueueFamilyProperties *out)
{
    const fake_device *d = (const fake_device *)pd;
    fill(count, out, (uint32_t)d->nfamilies, [d](VkQueueFamilyProperties &q, uint32_t i) {
        memset(&q, 0, sizeof q);
        q.queueFlags = d->flags[i];
        q.queueCount = (uint32_t)d->queues[i];
    });
}

VKAPI_ATTR VkResult VKAPI_CALL surface_support(VkPhysicalDevice pd, uint32_t family, VkSurfaceKHR, VkBool32 *ok)
{
    const fake_device *d = (const fake_device *)pd;
    *ok = (int)family < d->nfamilies && d->present[family];
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL device_exts(VkPhysicalDevice pd, const char *, uint32_t *count,
                                           VkExtensionProperties *out)
{
    const fake_device *d = (const fake_device *)pd;
    // The swapchain comes last, after more entries than a small buffer holds.
    uint32_t n = 300 + (d->swapchain ? 1 : 0);
    return fill(count, out, n, [](VkExtensionProperties &e, uint32_t i) {
        memset(&e, 0, sizeof e);
        if (i < 300)
            snprintf(e.extensionName, sizeof e.extensionName, "VK_FAKE_extension_%u", i);
        else
            snprintf(e.extensionName, sizeof e.extensionName, "%s", VK_KHR_SWAPCHAIN_EXTENSION_NAME);
    });
}

VKAPI_ATTR VkResult VKAPI_CALL create_surface(VkInstance, const void *, const VkAllocationCallbacks *,
                                              VkSurfaceKHR *out)
{
    *out = (VkSurfaceKHR)(uintptr_t)&surface_token[live_surfaces % 4];
    live_surfaces++;
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL destroy_surface(VkInstance, VkSurfaceKHR s, const VkAllocationCallbacks *)
{
    if (s) live_surfaces--;
}

VKAPI_ATTR void VKAPI_CALL wrapped_props(VkPhysicalDevice pd, VkPhysicalDeviceProperties *p)
{
    real_props(pd, p);
    if (p->deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU) p->deviceType = VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU;
}

PFN_vkVoidFunction wrapped(VkInstance inst, const char *name)
{
    if (!real_gipa) {
        void *lib = dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL);
        if (lib) real_gipa = (PFN_vkGetInstanceProcAddr)dlsym(lib, "vkGetInstanceProcAddr");
        if (!real_gipa) return nullptr;
    }
    if (inst && !strcmp(name, "vkGetPhysicalDeviceProperties")) {
        real_props = (PFN_vkGetPhysicalDeviceProperties)real_gipa(inst, name);
        return real_props ? (PFN_vkVoidFunction)wrapped_props : nullptr;
    }
    if (!strcmp(name, "vkGetInstanceProcAddr")) return (PFN_vkVoidFunction)real_gipa;
    return real_gipa(inst, name);
}

} // namespace

FAKE_EXPORT VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL vkGetInstanceProcAddr(VkInstance inst, const char *name)
{
    if (!inst) {
        // The mode is read here too, since the first calls come before any instance.
        const char *env = getenv("CORVA_FAKE_VULKAN");
        if (env && !strcmp(env, "wrap")) return wrapped(inst, name);
        if (!strcmp(name, "vkCreateInstance"))
            return env && !strcmp(env, "no-create") ? nullptr : (PFN_vkVoidFunction)create_instance;
        if (!strcmp(name, "vkEnumerateInstanceExtensionProperties")) return (PFN_vkVoidFunction)enum_instance_exts;
        if (!strcmp(name, "vkGetInstanceProcAddr")) return (PFN_vkVoidFunction)vkGetInstanceProcAddr;
        unknown_lookups++;
        return nullptr;
    }
    const char *env = getenv("CORVA_FAKE_VULKAN");
    if (env && !strcmp(env, "wrap")) return wrapped(inst, name);
    static const struct {
        const char *name;
        PFN_vkVoidFunction fn;
    } table[] = {
        {"vkGetInstanceProcAddr", (PFN_vkVoidFunction)vkGetInstanceProcAddr},
        {"vkDestroyInstance", (PFN_vkVoidFunction)destroy_instance},
        {"vkEnumeratePhysicalDevices", (PFN_vkVoidFunction)enum_devices},
        {"vkGetPhysicalDeviceProperties", (PFN_vkVoidFunction)device_props},
        {"vkGetPhysicalDeviceQueueFamilyProperties", (PFN_vkVoidFunction)queue_families},
        {"vkGetPhysicalDeviceSurfaceSupportKHR", (PFN_vkVoidFunction)surface_support},
        {"vkEnumerateDeviceExtensionProperties", (PFN_vkVoidFunction)device_exts},
        {"vkCreateXlibSurfaceKHR", (PFN_vkVoidFunction)create_surface},
        {"vkDestroySurfaceKHR", (PFN_vkVoidFunction)destroy_surface},
    };
    for (const auto &t : table)
        if (!strcmp(t.name, name)) return t.fn;
    return nullptr;
}

FAKE_EXPORT int fake_vulkan_live_instances() { return live_instances; }
FAKE_EXPORT int fake_vulkan_made_instances() { return made_instances; }
FAKE_EXPORT int fake_vulkan_live_surfaces() { return live_surfaces; }
FAKE_EXPORT int fake_vulkan_unknown_lookups() { return unknown_lookups; }
FAKE_EXPORT const char *fake_vulkan_extensions() { return last_exts; }
FAKE_EXPORT const char *fake_vulkan_app() { return last_app; }
