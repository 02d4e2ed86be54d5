#pragma once
#include <cstdint>

#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

// The mapping of pads in the XInput layout, and of pads of unknown model.
class XInputMapping : public VwGamepadMapping {
public:
    RUNTIME_CLASS(XInputMapping)

    // Raw buttons held by the stick and trigger axes out of their dead zones.
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 15;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 16;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 17;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 18;
    static constexpr int32_t LEFT_TRIGGER_FAKE = 19;
    static constexpr int32_t RIGHT_TRIGGER_FAKE = 20;

    using VwGamepadMapping::VwGamepadMapping;

protected:
    const Table* table() const override;
};

}  // namespace velder
