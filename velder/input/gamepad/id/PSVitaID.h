#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"

namespace velder {

// Raw ids of a PS Vita: button ids, axis indices and its stick descriptors.
class PSVitaID : public runtime::Object {
public:
    RUNTIME_CLASS(PSVitaID)

    static constexpr int32_t X = 6;
    static constexpr int32_t CIRCLE = 7;
    static constexpr int32_t SQUARE = 8;
    static constexpr int32_t TRIANGLE = 9;
    static constexpr int32_t SELECT = 10;
    static constexpr int32_t START = 12;
    static constexpr int32_t L = 15;
    static constexpr int32_t R = 16;
    static constexpr int32_t DPAD_UP = 17;
    static constexpr int32_t DPAD_DOWN = 18;
    static constexpr int32_t DPAD_LEFT = 19;
    static constexpr int32_t DPAD_RIGHT = 20;

    static runtime::Ref<VwGamepadAnalogStick>& LEFT_ANALOG_STICK();
    // Its direction ids follow the left stick's and are no button's.
    static runtime::Ref<VwGamepadAnalogStick>& RIGHT_ANALOG_STICK();

    PSVitaID() = delete;
};

}  // namespace velder
