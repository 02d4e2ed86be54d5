#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"

namespace velder {

// Raw ids of a Wii remote as the platform sees it; the three attachments reuse the small button ids: button ids, axis
// indices and its stick descriptors.
class WiiRemoteID : public runtime::Object {
public:
    RUNTIME_CLASS(WiiRemoteID)

    // Remote buttons.
    static constexpr int32_t REMOTE_ONE = 0;
    static constexpr int32_t REMOTE_TWO = 1;
    static constexpr int32_t REMOTE_A = 2;
    static constexpr int32_t REMOTE_B = 3;
    static constexpr int32_t REMOTE_PLUS = 4;
    static constexpr int32_t REMOTE_MINUS = 5;
    static constexpr int32_t REMOTE_HOME = 6;

    // Nunchuk buttons.
    static constexpr int32_t NUNCHUK_A = 0;
    static constexpr int32_t NUNCHUK_B = 1;
    static constexpr int32_t NUNCHUK_C = 2;
    static constexpr int32_t NUNCHUK_Z = 3;
    static constexpr int32_t NUNCHUK_ONE = 4;
    static constexpr int32_t NUNCHUK_TWO = 5;
    static constexpr int32_t NUNCHUK_PLUS = 6;
    static constexpr int32_t NUNCHUK_MINUS = 7;
    static constexpr int32_t NUNCHUK_HOME = 8;

    // Classic controller buttons.
    static constexpr int32_t CLASSIC_A = 0;
    static constexpr int32_t CLASSIC_B = 1;
    static constexpr int32_t CLASSIC_Y = 2;
    static constexpr int32_t CLASSIC_X = 3;
    static constexpr int32_t CLASSIC_L = 4;
    static constexpr int32_t CLASSIC_R = 5;
    static constexpr int32_t CLASSIC_ZL = 6;
    static constexpr int32_t CLASSIC_ZR = 7;
    static constexpr int32_t CLASSIC_START = 8;
    static constexpr int32_t CLASSIC_SELECT = 9;
    static constexpr int32_t CLASSIC_HOME = 10;
    static constexpr int32_t CLASSIC_ONE = 11;
    static constexpr int32_t CLASSIC_TWO = 12;

    // Tilt and null axes: the remote's pitch and roll are the nunchuk's roll and pitch.
    static constexpr int32_t REMOTE_TILT_PITCH = 2;
    static constexpr int32_t REMOTE_TILT_ROLL = 3;
    static constexpr int32_t NUNCHUK_TILT_PITCH = 3;
    static constexpr int32_t NUNCHUK_TILT_ROLL = 2;
    static constexpr int32_t REMOTE_NULL_AXIS = 4;
    static constexpr int32_t NUNCHUK_NULL_AXIS = 4;

    // Trigger fake ids.
    static constexpr int32_t LEFT_TRIGGER_FAKE = 4;
    static constexpr int32_t RIGHT_TRIGGER_FAKE = 5;

    // Remote d-pad, and the buttons its axes hold.
    static constexpr int32_t REMOTE_DPAD_UP = 14;
    static constexpr int32_t REMOTE_DPAD_DOWN = 15;
    static constexpr int32_t REMOTE_DPAD_LEFT = 16;
    static constexpr int32_t REMOTE_DPAD_RIGHT = 17;
    static constexpr int32_t REMOTE_DPAD_X = 18;
    static constexpr int32_t REMOTE_DPAD_Y = 19;

    // Classic d-pad, down first.
    static constexpr int32_t CLASSIC_DPAD_DOWN = 24;
    static constexpr int32_t CLASSIC_DPAD_UP = 25;
    static constexpr int32_t CLASSIC_DPAD_LEFT = 26;
    static constexpr int32_t CLASSIC_DPAD_RIGHT = 27;

    // Nunchuk d-pad, down first.
    static constexpr int32_t NUNCHUK_DPAD_DOWN = 28;
    static constexpr int32_t NUNCHUK_DPAD_UP = 29;
    static constexpr int32_t NUNCHUK_DPAD_LEFT = 30;
    static constexpr int32_t NUNCHUK_DPAD_RIGHT = 31;

    static runtime::Ref<VwGamepadAnalogStick>& REMOTE_DPAD();
    static runtime::Ref<VwGamepadAnalogStick>& LEFT_ANALOG_STICK();
    static runtime::Ref<VwGamepadAnalogStick>& RIGHT_ANALOG_STICK();

    WiiRemoteID() = delete;
};

}  // namespace velder
