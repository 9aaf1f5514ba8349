// Run-time options of the sanitized builds, compiled into each of their programs so that a
// plain run (ctest, a fuzz target, the game) needs no environment. Options given in the
// environment still win.
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:check_initialization_order=1:strict_init_order=1"; }

const char* __lsan_default_options() { return "suppressions=" EDGEBALL_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}
