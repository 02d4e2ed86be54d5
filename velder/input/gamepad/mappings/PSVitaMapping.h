#pragma once

#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

// The mapping of the PS Vita: no stick clicks, guide or triggers, and no axis holds a button.
class PSVitaMapping : public VwGamepadMapping {
public:
    RUNTIME_CLASS(PSVitaMapping)

    using VwGamepadMapping::VwGamepadMapping;

protected:
    const Table* table() const override;
};

}  // namespace velder
