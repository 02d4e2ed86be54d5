#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

class VwGamepad;

// A gamepad's tilt values, 0 on a model without motion.
class VwGamepadMotionValueList : public runtime::Object {
public:
    RUNTIME_CLASS(VwGamepadMotionValueList)

    explicit VwGamepadMotionValueList(VwGamepad* gamepad = nullptr) : gamepad(gamepad) {}

    VwGamepad* gamepad;  // the owner; null once it is gone

    bool get_isSupported() const;
    double get_TILT_PITCH() const;
    double get_TILT_ROLL() const;
    double getAxis(int32_t ID) const;
};

}  // namespace velder
