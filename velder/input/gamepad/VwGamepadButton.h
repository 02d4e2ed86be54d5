#pragma once
#include <cstdint>

#include "velder/input/VwInput.h"

namespace velder {

// One button of a gamepad, by its raw id: a physical button, or one that the gamepad presses
// for a stick direction or an axis out of its dead zone.
class VwGamepadButton : public VwInput {
public:
    RUNTIME_CLASS(VwGamepadButton)

    explicit VwGamepadButton(int32_t ID = 0) : VwInput(ID) {}

    double value = 0;
};

}  // namespace velder
