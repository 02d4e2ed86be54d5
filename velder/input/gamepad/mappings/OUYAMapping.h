#pragma once
#include <cstdint>

#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

// The mapping of OUYA pads, whose triggers are the buttons 8 and 9.
class OUYAMapping : public VwGamepadMapping {
public:
    RUNTIME_CLASS(OUYAMapping)

    // Raw buttons held by the stick axes out of their dead zones.
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 19;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 20;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 21;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 22;

    using VwGamepadMapping::VwGamepadMapping;

protected:
    const Table* table() const override;
};

}  // namespace velder
