#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

// The watch service: it accepts every call and shows nothing.
class WatchFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(WatchFrontEnd)
};

}  // namespace velder
