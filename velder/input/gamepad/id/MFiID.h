/*
 * Holds only the MFi raw id constants and the stick accessors, and the class cannot be
 * instantiated.
 */
#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"

namespace velder {

// Raw ids of an MFi pad: button ids, axis indices and its stick descriptors.
class MFiID : public runtime::Object {
public:
    RUNTIME_CLASS(MFiID)

    // Buttons.
    static constexpr int32_t A = 6;
    static constexpr int32_t B = 7;
    static constexpr int32_t X = 8;
    static constexpr int32_t Y = 9;
    // The shoulder ids come after the stick clicks, not next to the face buttons.
    static constexpr int32_t LB = 15;
    static constexpr int32_t RB = 16;
    static constexpr int32_t BACK = 10;
    static constexpr int32_t START = 12;
    static constexpr int32_t LEFT_STICK_CLICK = 13;
    static constexpr int32_t RIGHT_STICK_CLICK = 14;
    static constexpr int32_t GUIDE = 11;
    // The d-pad ids 17 to 20 end just below the stick direction ids, which start at 21.
    static constexpr int32_t DPAD_UP = 17;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;

    // Trigger axes.
    static constexpr int32_t LEFT_TRIGGER = 4;
    // The triggers are axis indices after the stick axes 0 to 3, not button ids.
    static constexpr int32_t RIGHT_TRIGGER = 5;

    static runtime::Ref<VwGamepadAnalogStick>& LEFT_ANALOG_STICK();
    static runtime::Ref<VwGamepadAnalogStick>& RIGHT_ANALOG_STICK();

    MFiID() = delete;
};

}  // namespace velder
