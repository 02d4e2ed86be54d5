/*
 * Builds the three stick descriptors of a Wii remote and registers WiiRemoteID with the runtime.
 * The registration names every constant of WiiRemoteID.h in header order, including the ids the
 * nunchuk and classic controller reuse from the remote's buttons. It then exposes the remote's
 * d-pad and the two sticks as static fields. Each descriptor is a function-local static, built on
 * first call and shared afterwards.
 */
#include "velder/input/gamepad/id/WiiRemoteID.h"

namespace velder {

using Settings = VwGamepadAnalogStick::Settings;

// The remote's d-pad is described as a stick on axes 0 and 1. Its four ids, 14 to 17, are the
// REMOTE_DPAD_UP, DOWN, LEFT and RIGHT constants. It is the only descriptor in these files with a
// 0.5 value and a mode, ONLY_DIGITAL, where the others leave both empty and null.
runtime::Ref<VwGamepadAnalogStick>& WiiRemoteID::REMOTE_DPAD() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(0, 1, Settings{14, 15, 16, 17, 0.5, VwAnalogToDigitalMode::ONLY_DIGITAL()});
    return stick;
}

// This reads the same axes, 0 and 1, as REMOTE_DPAD. Its ids, 32 to 35, follow NUNCHUK_DPAD_RIGHT
// (31).
runtime::Ref<VwGamepadAnalogStick>& WiiRemoteID::LEFT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(0, 1, Settings{32, 33, 34, 35, {}, nullptr});
    return stick;
}

// Axes 2 and 3 are also REMOTE_TILT_PITCH and REMOTE_TILT_ROLL in the header, and
// NUNCHUK_TILT_ROLL and NUNCHUK_TILT_PITCH as well. Ids 36 to 39 continue on from the left
// stick's.
runtime::Ref<VwGamepadAnalogStick>& WiiRemoteID::RIGHT_ANALOG_STICK() {
    static runtime::Ref<VwGamepadAnalogStick> stick =
        runtime::make<VwGamepadAnalogStick>(2, 3, Settings{36, 37, 38, 39, {}, nullptr});
    return stick;
}

// Registration goes by name, not value. The many constants that share a value, such as REMOTE_ONE,
// NUNCHUK_A and CLASSIC_A, are still each listed separately.
RUNTIME_DEFINE_CLASS(WiiRemoteID) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.id.WiiRemoteID", &runtime::Object::staticClass())
        .staticName("REMOTE_ONE")
        .staticName("REMOTE_TWO")
        .staticName("REMOTE_A")
        .staticName("REMOTE_B")
        .staticName("REMOTE_PLUS")
        .staticName("REMOTE_MINUS")
        .staticName("REMOTE_HOME")
        .staticName("NUNCHUK_A")
        .staticName("NUNCHUK_B")
        .staticName("NUNCHUK_C")
        .staticName("NUNCHUK_Z")
        .staticName("NUNCHUK_ONE")
        .staticName("NUNCHUK_TWO")
        .staticName("NUNCHUK_PLUS")
        .staticName("NUNCHUK_MINUS")
        .staticName("NUNCHUK_HOME")
        .staticName("CLASSIC_A")
        .staticName("CLASSIC_B")
        .staticName("CLASSIC_Y")
        .staticName("CLASSIC_X")
        .staticName("CLASSIC_L")
        .staticName("CLASSIC_R")
        .staticName("CLASSIC_ZL")
        .staticName("CLASSIC_ZR")
        .staticName("CLASSIC_START")
        .staticName("CLASSIC_SELECT")
        .staticName("CLASSIC_HOME")
        .staticName("CLASSIC_ONE")
        .staticName("CLASSIC_TWO")
        .staticName("REMOTE_TILT_PITCH")
        .staticName("REMOTE_TILT_ROLL")
        .staticName("NUNCHUK_TILT_PITCH")
        .staticName("NUNCHUK_TILT_ROLL")
        .staticName("REMOTE_NULL_AXIS")
        .staticName("NUNCHUK_NULL_AXIS")
        .staticName("LEFT_TRIGGER_FAKE")
        .staticName("RIGHT_TRIGGER_FAKE")
        .staticName("REMOTE_DPAD_UP")
        .staticName("REMOTE_DPAD_DOWN")
        .staticName("REMOTE_DPAD_LEFT")
        .staticName("REMOTE_DPAD_RIGHT")
        .staticName("REMOTE_DPAD_X")
        .staticName("REMOTE_DPAD_Y")
        .staticName("CLASSIC_DPAD_DOWN")
        .staticName("CLASSIC_DPAD_UP")
        .staticName("CLASSIC_DPAD_LEFT")
        .staticName("CLASSIC_DPAD_RIGHT")
        .staticName("NUNCHUK_DPAD_DOWN")
        .staticName("NUNCHUK_DPAD_UP")
        .staticName("NUNCHUK_DPAD_LEFT")
        .staticName("NUNCHUK_DPAD_RIGHT")
        .staticField("REMOTE_DPAD", &REMOTE_DPAD())
        .staticField("LEFT_ANALOG_STICK", &LEFT_ANALOG_STICK())
        .staticField("RIGHT_ANALOG_STICK", &RIGHT_ANALOG_STICK());
}

}  // namespace velder
