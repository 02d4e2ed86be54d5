#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

// One frame of recorded mouse input: the global screen position, the left button's state and the wheel.
class MouseRecord : public runtime::Object {
public:
    RUNTIME_CLASS(MouseRecord)

    explicit MouseRecord(int32_t x = 0, int32_t y = 0, int32_t button = 0, int32_t wheel = 0)
        : x(x), y(y), button(button), wheel(wheel) {}

    int32_t x;
    int32_t y;
    int32_t button;
    int32_t wheel;
};

}  // namespace velder
