#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

class VwGamepad;

// Whether a gamepad's sticks have just left (or just come back into) their dead zone, by the
// buttons the gamepad presses for their axes.
class VwGamepadAnalogStateList : public runtime::Object {
public:
    RUNTIME_CLASS(VwGamepadAnalogStateList)

    explicit VwGamepadAnalogStateList(int32_t status = 0, VwGamepad* gamepad = nullptr)
        : gamepad(gamepad), status(status) {}

    VwGamepad* gamepad;  // the owner; null once it is gone
    int32_t status;

    bool get_LEFT_STICK() const;
    bool get_LEFT_STICK_X() const;
    bool get_LEFT_STICK_Y() const;
    bool get_RIGHT_STICK() const;
    bool get_RIGHT_STICK_X() const;
    bool get_RIGHT_STICK_Y() const;
    bool checkX(int32_t stickID) const;
    bool checkY(int32_t stickID) const;
    // Both axes in the state, or one in it while the other is released.
    bool checkXY(int32_t stickID) const;
    // The button of an axis index in the given state (not the list's).
    bool checkRaw(int32_t axisIndex, int32_t state) const;

private:
    bool checkAxis(int32_t stickID, bool yAxis, int32_t state) const;
};

}  // namespace velder
