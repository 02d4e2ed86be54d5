#pragma once
#include <cstdint>

#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

// The mapping of PS4 pads.
class PS4Mapping : public VwGamepadMapping {
public:
    RUNTIME_CLASS(PS4Mapping)

    // Raw buttons held by the stick and trigger axes out of their dead zones.
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 21;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 22;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 23;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 24;
    static constexpr int32_t LEFT_TRIGGER_FAKE = 25;
    static constexpr int32_t RIGHT_TRIGGER_FAKE = 26;

    using VwGamepadMapping::VwGamepadMapping;

protected:
    const Table* table() const override;
};

}  // namespace velder
