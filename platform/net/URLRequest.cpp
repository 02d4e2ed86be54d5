#include "platform/net/URLRequest.h"

namespace platform {

RUNTIME_DEFINE_CLASS(URLRequest) {
    return runtime::ClassBuilder<URLRequest>("platform.net.URLRequest", &runtime::Object::staticClass())
        .constructor<std::string>({""})
        .field("url", &URLRequest::url)
        .field("method", &URLRequest::method)
        .field("contentType", &URLRequest::contentType)
        .field("data", &URLRequest::data);
}

}  // namespace platform
