#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

class VwGamepad;

// A gamepad's pointer values, 0 on a model without a pointer.
class VwGamepadPointerValueList : public runtime::Object {
public:
    RUNTIME_CLASS(VwGamepadPointerValueList)

    explicit VwGamepadPointerValueList(VwGamepad* gamepad = nullptr) : gamepad(gamepad) {}

    VwGamepad* gamepad;  // the owner; null once it is gone

    bool get_isSupported() const;
    double get_X() const;
    double get_Y() const;
    double getAxis(int32_t ID) const;
};

}  // namespace velder
