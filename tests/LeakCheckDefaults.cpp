// LeakSanitizer's defaults for the tests, compiled into every test program, so that they hold however
// the program is started: by make test, by ctest from the build folder or by hand.

// What a system library keeps for the life of the process, never the engine's own: once a display
// is there SDL reaches D-Bus, which keeps its connection's memory until exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// With a display, SDL loads the GL driver, whose dynamic TLS the sanitizer's own tracking of
// __tls_get_addr can misread (a block at a bogus address), so that the leak check crashes at exit
// in some memory layouts. The blocks are still scanned: they hang from the thread's vector of them,
// which the check reaches from the thread's static TLS like any other heap memory.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
