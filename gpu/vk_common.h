// What the GPU list and the window's Vulkan set-up share: the Vulkan headers
// without prototypes (every call goes through vkGetInstanceProcAddr, the
// loader is never linked), the application description, and which device
// types count as GPUs.
#pragma once
#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif
#include <vulkan/vulkan.h>

// Application and engine "corva", version 1, Vulkan 1.0.
inline VkApplicationInfo vk_app_info()
{
    VkApplicationInfo app = {};
    app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app.pApplicationName = "corva";
    app.applicationVersion = 1;
    app.pEngineName = "corva";
    app.engineVersion = 1;
    app.apiVersion = VK_API_VERSION_1_0;
    return app;
}

// Integrated, discrete and virtual devices are GPUs; the CPU type (a driver
// that draws on the processor) and "other" never are.
inline bool vk_gpu_type(VkPhysicalDeviceType t)
{
    return t == VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU || t == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU ||
           t == VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU;
}
