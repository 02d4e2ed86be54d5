/*
 * Builds the two MFi stick descriptors on first use and registers the id constants and both sticks
 * with the runtime.
 */
#include "velder/input/gamepad/id/MFiID.h"

namespace velder {

using Settings = VwGamepadAnalogStick::Settings;

// A function-local static, made once on the first call and shared by every caller; the returned
// reference lets a caller replace it for all.
runtime::Ref<VwGamepadAnalogStick>& MFiID::LEFT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(0, 1, Settings{21, 22, 23, 24, {}, nullptr});
    return stick;
}

runtime::Ref<VwGamepadAnalogStick>& MFiID::RIGHT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(2, 3, Settings{25, 26, 27, 28, {}, nullptr});
    return stick;
}

// The sticks are registered by the address of their statics, so the runtime sees the same shared
// objects.
RUNTIME_DEFINE_CLASS(MFiID) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.id.MFiID", &runtime::Object::staticClass())
        .staticName("A")
        .staticName("B")
        .staticName("X")
        .staticName("Y")
        .staticName("LB")
        .staticName("RB")
        .staticName("BACK")
        .staticName("START")
        .staticName("LEFT_STICK_CLICK")
        .staticName("RIGHT_STICK_CLICK")
        .staticName("GUIDE")
        .staticName("DPAD_UP")
        .staticName("DPAD_DOWN")
        .staticName("DPAD_LEFT")
        .staticName("DPAD_RIGHT")
        .staticName("LEFT_TRIGGER")
        .staticName("RIGHT_TRIGGER")
        .staticField("LEFT_ANALOG_STICK", &LEFT_ANALOG_STICK())
        .staticField("RIGHT_ANALOG_STICK", &RIGHT_ANALOG_STICK());
}

}  // namespace velder
