#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

// The four states of a key or button: plain integers.
class VwInputState : public runtime::Object {
public:
    RUNTIME_CLASS(VwInputState)

    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;
};

}  // namespace velder
