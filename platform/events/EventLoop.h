#pragma once
#include <functional>

namespace platform {

// Work that must run on the main thread once per loop iteration, before enter-frame:
// e.g. handing audio completions from the mixer to their listeners.
class EventLoop {
public:
    using Pump = std::function<void()>;

    // Returns an id for removePump.
    static int addPump(Pump pump);
    static void removePump(int id);
    // Called by the backends' loops; pumps added while running wait for the next call.
    static void runPumps();
};

}  // namespace platform
