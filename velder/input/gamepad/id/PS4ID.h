/*
 * Holds the raw button ids and analog axis indices of a PS4 pad as constants, and declares
 * accessors for its two stick descriptors. Button ids and axis indices are separate number spaces,
 * so equal values in the two groups do not clash. The class only scopes static members and cannot
 * be built.
 */
#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"

namespace velder {

// Raw ids of a PS4 pad: button ids, axis indices and its stick descriptors.
class PS4ID : public runtime::Object {
public:
    RUNTIME_CLASS(PS4ID)

    // Buttons.
    static constexpr int32_t SQUARE = 0;
    static constexpr int32_t X = 1;
    static constexpr int32_t CIRCLE = 2;
    static constexpr int32_t TRIANGLE = 3;
    static constexpr int32_t L1 = 4;
    static constexpr int32_t R1 = 5;
    static constexpr int32_t SHARE = 8;
    static constexpr int32_t OPTIONS = 9;
    static constexpr int32_t LEFT_STICK_CLICK = 10;
    static constexpr int32_t RIGHT_STICK_CLICK = 11;
    static constexpr int32_t PS = 12;
    static constexpr int32_t TOUCHPAD_CLICK = 13;

    // Trigger axes.
    static constexpr int32_t L2 = 3;
    // Together with the sticks, axes 0 to 5 are each used once: the left stick 0 and 1, the right
    // stick 2 and 5, L2 3 and R2 4. L2 and R2 share values with the TRIANGLE and L1 button ids.
    static constexpr int32_t R2 = 4;

    // D-pad.
    static constexpr int32_t DPAD_LEFT = 15;
    static constexpr int32_t DPAD_RIGHT = 16;
    static constexpr int32_t DPAD_DOWN = 17;
    static constexpr int32_t DPAD_UP = 18;

    static runtime::Ref<VwGamepadAnalogStick>& LEFT_ANALOG_STICK();
    static runtime::Ref<VwGamepadAnalogStick>& RIGHT_ANALOG_STICK();

    // Deleted, so PS4ID is never instantiated.
    PS4ID() = delete;
};

}  // namespace velder
