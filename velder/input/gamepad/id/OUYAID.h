/*
 * Fixes the raw button ids and analog axis indices of an OUYA pad as compile-time constants, and
 * declares accessors for its two stick descriptors. The class holds only static members and cannot
 * be built. OUYAID.cpp registers every constant here by name, in this same order, so a new
 * constant also needs an entry there.
 */
#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"

namespace velder {

// Raw ids of an OUYA pad: button ids, axis indices and its stick descriptors.
class OUYAID : public runtime::Object {
public:
    RUNTIME_CLASS(OUYAID)

    // Buttons.
    static constexpr int32_t O = 0;
    // The ids are not in face-button order: O is 0, A is 1, HOME is 2, and U and Y follow at 3 and
    // 4.
    static constexpr int32_t U = 3;
    static constexpr int32_t Y = 4;
    static constexpr int32_t A = 1;
    static constexpr int32_t LB = 6;
    static constexpr int32_t RB = 7;
    static constexpr int32_t LEFT_STICK_CLICK = 10;
    static constexpr int32_t RIGHT_STICK_CLICK = 11;
    static constexpr int32_t HOME = 2;

    // Triggers, as buttons.
    static constexpr int32_t LEFT_TRIGGER = 8;
    static constexpr int32_t RIGHT_TRIGGER = 9;

    // D-pad.
    static constexpr int32_t DPAD_LEFT = 13;
    static constexpr int32_t DPAD_RIGHT = 14;
    static constexpr int32_t DPAD_DOWN = 15;
    static constexpr int32_t DPAD_UP = 16;

    // Analog triggers.
    static constexpr int32_t LEFT_TRIGGER_ANALOG = 17;
    static constexpr int32_t RIGHT_TRIGGER_ANALOG = 18;

    static runtime::Ref<VwGamepadAnalogStick>& LEFT_ANALOG_STICK();
    static runtime::Ref<VwGamepadAnalogStick>& RIGHT_ANALOG_STICK();

    // Deleted, so the class only scopes the constants and the stick accessors.
    OUYAID() = delete;
};

}  // namespace velder
