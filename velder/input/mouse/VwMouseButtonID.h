#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

// The mouse buttons' ids: plain integers, used as the input id and as a swipe's ID.
class VwMouseButtonID : public runtime::Object {
public:
    RUNTIME_CLASS(VwMouseButtonID)

    static constexpr int32_t LEFT = -1;
    static constexpr int32_t MIDDLE = -2;
    static constexpr int32_t RIGHT = -3;
};

}  // namespace velder
