#include "velder/util/VwSignalHandler.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwSignalHandler) {
    return runtime::ClassBuilder<VwSignalHandler>("velder.util._VwSignal.VwSignalHandler",
                                                  &runtime::Object::staticClass())
        .constructor<runtime::Dynamic, bool>()
        .field("listener", &VwSignalHandler::listener)
        .field("dispatchOnce", &VwSignalHandler::dispatchOnce)
        .method("destroy", &VwSignalHandler::destroy);
}

VwSignalHandler::VwSignalHandler(runtime::Dynamic listener, bool dispatchOnce)
    : listener(std::move(listener)), dispatchOnce(dispatchOnce), identity(this->listener.asFunction().identity()) {}

void VwSignalHandler::destroy() { listener = nullptr; }

}  // namespace velder
