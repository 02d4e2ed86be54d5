#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

class VwGamepad;

// A gamepad's stick and trigger values after its dead zone, read when asked.
class VwGamepadAnalogValueList : public runtime::Object {
public:
    RUNTIME_CLASS(VwGamepadAnalogValueList)

    explicit VwGamepadAnalogValueList(VwGamepad* gamepad = nullptr) : gamepad(gamepad) {}

    VwGamepad* gamepad;  // the owner; null once it is gone

    double get_LEFT_STICK_X() const;
    double get_LEFT_STICK_Y() const;
    double get_RIGHT_STICK_X() const;
    double get_RIGHT_STICK_Y() const;
    double get_LEFT_TRIGGER() const;
    double get_RIGHT_TRIGGER() const;
    double get_POINTER_X() const;
    double get_POINTER_Y() const;
    double getXAxis(int32_t stickID) const;
    double getYAxis(int32_t stickID) const;
    double getAxis(int32_t ID) const;
};

}  // namespace velder
