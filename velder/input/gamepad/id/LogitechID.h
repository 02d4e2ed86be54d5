#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"

namespace velder {

// Raw ids of a Logitech pad: button ids, axis indices and its stick descriptors.
class LogitechID : public runtime::Object {
public:
    RUNTIME_CLASS(LogitechID)

    // Buttons.
    static constexpr int32_t ONE = 0;
    static constexpr int32_t TWO = 1;
    static constexpr int32_t THREE = 2;
    static constexpr int32_t FOUR = 3;
    static constexpr int32_t FIVE = 4;
    static constexpr int32_t SIX = 5;
    static constexpr int32_t SEVEN = 6;
    static constexpr int32_t EIGHT = 7;
    static constexpr int32_t NINE = 8;
    static constexpr int32_t TEN = 9;
    static constexpr int32_t LEFT_STICK_CLICK = 10;
    static constexpr int32_t RIGHT_STICK_CLICK = 11;
    static constexpr int32_t DPAD_UP = 16;
    static constexpr int32_t DPAD_DOWN = 17;
    static constexpr int32_t DPAD_LEFT = 18;
    static constexpr int32_t DPAD_RIGHT = 19;

    // The maker's button, a negative id like any other.
    static constexpr int32_t LOGITECH = -5;

    static runtime::Ref<VwGamepadAnalogStick>& LEFT_ANALOG_STICK();
    static runtime::Ref<VwGamepadAnalogStick>& RIGHT_ANALOG_STICK();

    LogitechID() = delete;
};

}  // namespace velder
