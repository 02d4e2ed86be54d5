#pragma once
#include <cstdint>
#include <string>

#include "runtime/ClassInfo.h"

namespace platform {
class BitmapData;
}

namespace velder {

// The bitmap log service: it accepts every call and shows nothing.
class BitmapLogFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(BitmapLogFrontEnd)

    void add(platform::BitmapData*, const std::string&) {}
    void clear() {}
    void clearAt(int32_t) {}
    void viewCache() {}
};

}  // namespace velder
