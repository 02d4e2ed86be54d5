/*
 * Registers URLRequest with the runtime's class builder as platform.net.URLRequest, exposing a
 * constructor that takes one string and its four public fields.
 */
#include "platform/net/URLRequest.h"

namespace platform {

RUNTIME_DEFINE_CLASS(URLRequest) {
    return runtime::ClassBuilder<Self>("platform.net.URLRequest", &runtime::Object::staticClass())
        .constructor<std::string>()
        .field(RT(url))
        .field(RT(method))
        .field(RT(contentType))
        .field(RT(data));
}

}  // namespace platform
