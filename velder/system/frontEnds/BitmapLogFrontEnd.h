#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

// The bitmap log service: it accepts every call and shows nothing.
class BitmapLogFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(BitmapLogFrontEnd)
};

}  // namespace velder
