#include <cstdio>

#include "platform/Lib.h"
#include "runtime/Error.h"

// Until the game exists: an empty window that says so.
int main() {
    return runtime::runMain([] {
        using platform::Lib;
        Lib::setPackage("Velderwick", "Tarvik", "com.velderwick.tarvik", "1.0.0");
        Lib::create(
            [] {
                std::puts("Tarvik: the game is not built yet; this window stays empty. Close it to quit.");
                std::fflush(stdout);
            },
            800, 800, 60, 0x000000, Lib::HARDWARE | Lib::ALLOW_SHADERS | Lib::RESIZABLE | Lib::VSYNC, "Tarvik");
    });
}
