/*
 * Holds the raw ids of a Mayflash Wii remote as constants, grouped by which device is attached.
 * Values repeat across groups, so a raw id means a different button depending on the attachment.
 * Only static members are declared, and the class cannot be instantiated.
 */
#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"

namespace velder {

// Raw ids of a Wii remote through a Mayflash adapter; the three attachments reuse the small button ids: button ids,
// axis indices and its stick descriptors.
class MayflashWiiRemoteID : public runtime::Object {
public:
    RUNTIME_CLASS(MayflashWiiRemoteID)

    // Remote buttons.
    static constexpr int32_t REMOTE_ONE = 0;
    static constexpr int32_t REMOTE_TWO = 1;
    static constexpr int32_t REMOTE_A = 2;
    static constexpr int32_t REMOTE_B = 3;
    static constexpr int32_t REMOTE_MINUS = 4;
    static constexpr int32_t REMOTE_PLUS = 5;
    static constexpr int32_t REMOTE_HOME = 11;

    // Nunchuk buttons and d-pad.
    static constexpr int32_t NUNCHUK_Z = 6;
    static constexpr int32_t NUNCHUK_C = 7;
    static constexpr int32_t NUNCHUK_DPAD_DOWN = 12;
    static constexpr int32_t NUNCHUK_DPAD_UP = 13;
    static constexpr int32_t NUNCHUK_DPAD_LEFT = 14;
    static constexpr int32_t NUNCHUK_DPAD_RIGHT = 15;
    // With a nunchuk, the remote's own buttons keep their ids, 0 to 5 and 11, under nunchuk names.
    static constexpr int32_t NUNCHUK_MINUS = 4;
    static constexpr int32_t NUNCHUK_PLUS = 5;
    static constexpr int32_t NUNCHUK_HOME = 11;
    static constexpr int32_t NUNCHUK_ONE = 0;
    static constexpr int32_t NUNCHUK_TWO = 1;
    static constexpr int32_t NUNCHUK_A = 2;
    static constexpr int32_t NUNCHUK_B = 3;

    // Classic controller buttons and d-pad; the adapter has no one and two.
    static constexpr int32_t CLASSIC_Y = 0;
    // The classic controller gives 0 to 9 meanings of its own: 0 is Y here but ONE on the remote.
    static constexpr int32_t CLASSIC_X = 1;
    static constexpr int32_t CLASSIC_B = 2;
    static constexpr int32_t CLASSIC_A = 3;
    static constexpr int32_t CLASSIC_L = 4;
    static constexpr int32_t CLASSIC_R = 5;
    static constexpr int32_t CLASSIC_ZL = 6;
    static constexpr int32_t CLASSIC_ZR = 7;
    static constexpr int32_t CLASSIC_SELECT = 8;
    static constexpr int32_t CLASSIC_START = 9;
    static constexpr int32_t CLASSIC_HOME = 11;
    static constexpr int32_t CLASSIC_DPAD_DOWN = 12;
    static constexpr int32_t CLASSIC_DPAD_UP = 13;
    static constexpr int32_t CLASSIC_DPAD_LEFT = 14;
    static constexpr int32_t CLASSIC_DPAD_RIGHT = 15;
    // -1 is the raw id with no button, so reading these finds nothing.
    static constexpr int32_t CLASSIC_ONE = -1;
    static constexpr int32_t CLASSIC_TWO = -1;

    // Pointer axes.
    static constexpr int32_t NUNCHUK_POINTER_X = 2;
    // These are axis indices, so they do not clash with the button ids 2 and 3.
    static constexpr int32_t NUNCHUK_POINTER_Y = 3;

    // Trigger fake ids.
    static constexpr int32_t LEFT_TRIGGER_FAKE = 4;
    static constexpr int32_t RIGHT_TRIGGER_FAKE = 5;

    // Remote d-pad.
    static constexpr int32_t REMOTE_DPAD_UP = 22;
    // The remote d-pad ids, 22 to 25, sit above every other id here.
    static constexpr int32_t REMOTE_DPAD_DOWN = 23;
    static constexpr int32_t REMOTE_DPAD_LEFT = 24;
    static constexpr int32_t REMOTE_DPAD_RIGHT = 25;

    // The remote's d-pad is also described as a stick, next to the two analog sticks.
    static runtime::Ref<VwGamepadAnalogStick>& REMOTE_DPAD();
    static runtime::Ref<VwGamepadAnalogStick>& LEFT_ANALOG_STICK();
    static runtime::Ref<VwGamepadAnalogStick>& RIGHT_ANALOG_STICK();

    MayflashWiiRemoteID() = delete;
};

}  // namespace velder
