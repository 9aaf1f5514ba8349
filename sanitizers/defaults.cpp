// Run-time options of the sanitized builds, compiled into each of their programs so that a
// plain run (ctest, a fuzz target, the game) needs no environment. Options given in the
// environment still win.
#include <dlfcn.h>

#include <initializer_list>

extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:check_initialization_order=1:strict_init_order=1"; }

const char* __lsan_default_options() { return "suppressions=" EDGEBALL_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}

namespace {

// The SDL video drivers load the GL libraries with dlopen and unload them at SDL_Quit; what
// they leak can then no longer be named, so no suppression would match. Keeping them loaded
// (where present) lets lsan.supp name them.
[[maybe_unused]] const bool kDriversPinned = [] {
    for (const char* library : {"libGL.so.1", "libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    return true;
}();

}  // namespace
