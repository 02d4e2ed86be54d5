/*
 * Builds the two stick descriptors of a PS4 pad and registers PS4ID with the runtime. Each
 * descriptor is a function-local static, built once on first call and shared afterwards. The
 * registration names every button and trigger constant of PS4ID.h and exposes both sticks as
 * static fields.
 */
#include "velder/input/gamepad/id/PS4ID.h"

namespace velder {

using Settings = VwGamepadAnalogStick::Settings;

// The left stick reads axes 0 and 1. Its four ids, 27 to 30, pass the highest button id in the
// header, DPAD_UP at 18.
runtime::Ref<VwGamepadAnalogStick>& PS4ID::LEFT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(0, 1, Settings{27, 28, 29, 30, {}, nullptr});
    return stick;
}

// The right stick reads axes 2 and 5, not 2 and 3. Axes 3 and 4 belong to the triggers L2 and R2
// in the header.
runtime::Ref<VwGamepadAnalogStick>& PS4ID::RIGHT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(2, 5, Settings{31, 32, 33, 34, {}, nullptr});
    return stick;
}

// Names are listed in header order. L2 and R2 are registered beside the buttons even though they
// are axis indices.
RUNTIME_DEFINE_CLASS(PS4ID) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.id.PS4ID", &runtime::Object::staticClass())
        .staticName("SQUARE")
        .staticName("X")
        .staticName("CIRCLE")
        .staticName("TRIANGLE")
        .staticName("L1")
        .staticName("R1")
        .staticName("SHARE")
        .staticName("OPTIONS")
        .staticName("LEFT_STICK_CLICK")
        .staticName("RIGHT_STICK_CLICK")
        .staticName("PS")
        .staticName("TOUCHPAD_CLICK")
        .staticName("L2")
        .staticName("R2")
        .staticName("DPAD_LEFT")
        .staticName("DPAD_RIGHT")
        .staticName("DPAD_DOWN")
        .staticName("DPAD_UP")
        .staticField("LEFT_ANALOG_STICK", &LEFT_ANALOG_STICK())
        .staticField("RIGHT_ANALOG_STICK", &RIGHT_ANALOG_STICK());
}

}  // namespace velder
