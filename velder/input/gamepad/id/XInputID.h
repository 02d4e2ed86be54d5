/*
 * Holds the button ids and trigger axis indices of an XInput-layout pad as constants, and declares
 * accessors for its two stick descriptors. The buttons take ids 0 to 14 in a single run. The class
 * only scopes static members and cannot be built.
 */
#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"

namespace velder {

// Raw ids of a pad in the XInput layout: button ids, trigger axis indices and its two sticks.
class XInputID : public runtime::Object {
public:
    RUNTIME_CLASS(XInputID)

    static constexpr int32_t A = 0;
    static constexpr int32_t B = 1;
    static constexpr int32_t X = 2;
    static constexpr int32_t Y = 3;
    static constexpr int32_t LB = 4;
    static constexpr int32_t RB = 5;
    static constexpr int32_t BACK = 6;
    static constexpr int32_t START = 7;
    static constexpr int32_t LEFT_STICK_CLICK = 8;
    static constexpr int32_t RIGHT_STICK_CLICK = 9;
    static constexpr int32_t GUIDE = 10;
    static constexpr int32_t DPAD_UP = 11;
    static constexpr int32_t DPAD_DOWN = 12;
    static constexpr int32_t DPAD_LEFT = 13;
    static constexpr int32_t DPAD_RIGHT = 14;

    // These are axis indices. They match the X and RB button ids only by value.
    static constexpr int32_t LEFT_TRIGGER = 2;
    static constexpr int32_t RIGHT_TRIGGER = 5;

    static runtime::Ref<VwGamepadAnalogStick>& LEFT_ANALOG_STICK();
    static runtime::Ref<VwGamepadAnalogStick>& RIGHT_ANALOG_STICK();

    // Deleted, so XInputID is never instantiated.
    XInputID() = delete;
};

}  // namespace velder
