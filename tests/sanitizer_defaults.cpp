// Linked into every program of a sanitized build (the launcher, the tests, the
// fuzz targets), so that they behave the same however they are started: a
// report shows its stack, and leaks in the system's own libraries that SDL
// loads at run time (D-Bus, X11, the GL and Vulkan drivers) are not reported.
// Those libraries stay loaded to the end: a leak in one already unloaded
// could not be told from a leak of ours.
extern "C" int dlclose(void *)
{
    return 0;
}
extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

extern "C" const char *__lsan_default_options()
{
    return "print_suppressions=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libEGL\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libvulkan\n"
           "leak:libfontconfig\n";
}
