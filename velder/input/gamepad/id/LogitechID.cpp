/*
 * Builds the two Logitech stick descriptors on first use and registers the id constants and both
 * sticks with the runtime.
 */
#include "velder/input/gamepad/id/LogitechID.h"

namespace velder {

using Settings = VwGamepadAnalogStick::Settings;

// A function-local static, made once on the first call and shared by every caller; the returned
// reference lets a caller replace it for all.
runtime::Ref<VwGamepadAnalogStick>& LogitechID::LEFT_ANALOG_STICK() {
    // Axes 0 and 1, with up, down, left and right read as raw ids 24 to 27; the threshold and mode
    // stay at their defaults.
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(0, 1, Settings{24, 25, 26, 27, {}, nullptr});
    return stick;
}

runtime::Ref<VwGamepadAnalogStick>& LogitechID::RIGHT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(2, 3, Settings{28, 29, 30, 31, {}, nullptr});
    return stick;
}

// Registration gives the constant names, and the sticks by the address of their statics, so the
// runtime sees the same objects.
RUNTIME_DEFINE_CLASS(LogitechID) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.id.LogitechID", &runtime::Object::staticClass())
        .staticName("ONE")
        .staticName("TWO")
        .staticName("THREE")
        .staticName("FOUR")
        .staticName("FIVE")
        .staticName("SIX")
        .staticName("SEVEN")
        .staticName("EIGHT")
        .staticName("NINE")
        .staticName("TEN")
        .staticName("LEFT_STICK_CLICK")
        .staticName("RIGHT_STICK_CLICK")
        .staticName("DPAD_UP")
        .staticName("DPAD_DOWN")
        .staticName("DPAD_LEFT")
        .staticName("DPAD_RIGHT")
        .staticName("LOGITECH")
        .staticField("LEFT_ANALOG_STICK", &LEFT_ANALOG_STICK())
        .staticField("RIGHT_ANALOG_STICK", &RIGHT_ANALOG_STICK());
}

}  // namespace velder
