/*
 * Builds the two stick descriptors of a PS Vita and registers PSVitaID with the runtime, naming
 * each button constant and exposing both sticks as static fields. Each descriptor is made once on
 * first call and shared afterwards.
 */
#include "velder/input/gamepad/id/PSVitaID.h"

namespace velder {

using Settings = VwGamepadAnalogStick::Settings;

// The left stick reads axes 0 and 1. Its ids, 21 to 24, come right after DPAD_RIGHT (20), the last
// button id.
runtime::Ref<VwGamepadAnalogStick>& PSVitaID::LEFT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(0, 1, Settings{21, 22, 23, 24, {}, nullptr});
    return stick;
}

// Axes 2 and 3, with ids 25 to 28 continuing on from the left stick's.
runtime::Ref<VwGamepadAnalogStick>& PSVitaID::RIGHT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(2, 3, Settings{25, 26, 27, 28, {}, nullptr});
    return stick;
}

// Registered in header order.
RUNTIME_DEFINE_CLASS(PSVitaID) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.id.PSVitaID", &runtime::Object::staticClass())
        .staticName("X")
        .staticName("CIRCLE")
        .staticName("SQUARE")
        .staticName("TRIANGLE")
        .staticName("SELECT")
        .staticName("START")
        .staticName("L")
        .staticName("R")
        .staticName("DPAD_UP")
        .staticName("DPAD_DOWN")
        .staticName("DPAD_LEFT")
        .staticName("DPAD_RIGHT")
        .staticField("LEFT_ANALOG_STICK", &LEFT_ANALOG_STICK())
        .staticField("RIGHT_ANALOG_STICK", &RIGHT_ANALOG_STICK());
}

}  // namespace velder
