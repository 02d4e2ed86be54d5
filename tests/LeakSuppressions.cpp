// LeakSanitizer's suppressions for the tests: what a system library keeps for the life of the
// process, never the engine's own. Once a display is there SDL reaches D-Bus, which keeps its
// connection's memory until exit. Compiled into every test program, so that they hold however the
// program is started: by make test, by ctest from the build folder or by hand.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
