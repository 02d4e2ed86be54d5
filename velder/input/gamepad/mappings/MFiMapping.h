#pragma once

#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

// The mapping of MFi pads, whose six axes each hold the button of their own number (the buttons start at 6).
class MFiMapping : public VwGamepadMapping {
public:
    RUNTIME_CLASS(MFiMapping)

    using VwGamepadMapping::VwGamepadMapping;

protected:
    const Table* table() const override;
};

}  // namespace velder
