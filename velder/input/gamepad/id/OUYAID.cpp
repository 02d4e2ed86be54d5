/*
 * Builds the two stick descriptors of an OUYA pad and registers OUYAID with the runtime. Each
 * descriptor is made on first use and kept for the whole run. The class registration lists the
 * header's button and axis constants by name and exposes both sticks as static fields.
 */
#include "velder/input/gamepad/id/OUYAID.h"

namespace velder {

using Settings = VwGamepadAnalogStick::Settings;

// Each call returns the same object, so anything holding this reference sees one shared
// descriptor.
runtime::Ref<VwGamepadAnalogStick>& OUYAID::LEFT_ANALOG_STICK() {
    // A function-local static is built on the first call only, and C++ makes that first build
    // thread-safe. The right stick reads axis indices 11 and 14, which are not neighbours.
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(0, 1, Settings{23, 24, 25, 26, {}, nullptr});
    return stick;
}

runtime::Ref<VwGamepadAnalogStick>& OUYAID::RIGHT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(11, 14, Settings{27, 28, 29, 30, {}, nullptr});
    return stick;
}

// Every name given to staticName must be a constant declared in OUYAID.h. A constant added there
// and left out of this list is not among the registered names.
RUNTIME_DEFINE_CLASS(OUYAID) {
    // Calling LEFT_ANALOG_STICK() and RIGHT_ANALOG_STICK() here creates both descriptors at
    // registration. Their addresses stay valid because the statics live until the program exits.
    return runtime::ClassBuilder<Self>("velder.input.gamepad.id.OUYAID", &runtime::Object::staticClass())
        .staticName("O")
        .staticName("U")
        .staticName("Y")
        .staticName("A")
        .staticName("LB")
        .staticName("RB")
        .staticName("LEFT_STICK_CLICK")
        .staticName("RIGHT_STICK_CLICK")
        .staticName("HOME")
        .staticName("LEFT_TRIGGER")
        .staticName("RIGHT_TRIGGER")
        .staticName("DPAD_LEFT")
        .staticName("DPAD_RIGHT")
        .staticName("DPAD_DOWN")
        .staticName("DPAD_UP")
        .staticName("LEFT_TRIGGER_ANALOG")
        .staticName("RIGHT_TRIGGER_ANALOG")
        .staticField("LEFT_ANALOG_STICK", &LEFT_ANALOG_STICK())
        .staticField("RIGHT_ANALOG_STICK", &RIGHT_ANALOG_STICK());
}

}  // namespace velder
