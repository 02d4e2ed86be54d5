/*
 * Registers the signal handler and makes its identity from the listener's function value.
 */
#include "velder/util/VwSignalHandler.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwSignalHandler) {
    return runtime::ClassBuilder<Self>("velder.util._VwSignal.VwSignalHandler", &runtime::Object::staticClass())
        .constructor<runtime::Dynamic, bool>()
        .field(RT(listener))
        .field(RT(dispatchOnce))
        .method(RT(destroy));
}

// Reads this->listener because the parameter has been moved from by then; listener is declared
// before identity, so it is already set.
VwSignalHandler::VwSignalHandler(runtime::Dynamic listener, bool dispatchOnce)
    : listener(std::move(listener)), dispatchOnce(dispatchOnce), identity(this->listener.asFunction().identity()) {}

// destroyed() tests exactly this null.
void VwSignalHandler::destroy() { listener = nullptr; }

}  // namespace velder
