#pragma once
#include <string>

#include "runtime/ClassInfo.h"

namespace platform {

// An address to open or load, with the request's method and data.
class URLRequest : public runtime::Object {
public:
    RUNTIME_CLASS(URLRequest)

    explicit URLRequest(std::string url = "") : url(std::move(url)) {}

    std::string url;
    std::string method = "GET";
    std::string contentType;
    runtime::Dynamic data;
};

}  // namespace platform
