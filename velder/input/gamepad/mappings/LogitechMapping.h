#pragma once
#include <cstdint>

#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

// The mapping of Logitech pads, whose maker's button is the negative raw id -5.
class LogitechMapping : public VwGamepadMapping {
public:
    RUNTIME_CLASS(LogitechMapping)

    // Raw buttons held by the stick axes out of their dead zones.
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 20;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 21;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 22;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 23;

    using VwGamepadMapping::VwGamepadMapping;

protected:
    const Table* table() const override;
};

}  // namespace velder
