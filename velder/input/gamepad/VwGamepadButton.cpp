/*
 * Registers the button class with the runtime as a VwInput subclass, with its id constructor and
 * value field.
 */
#include "velder/input/gamepad/VwGamepadButton.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwGamepadButton) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.VwGamepadButton", &VwInput::staticClass())
        .constructor<int32_t>()
        .field(RT(value));
}

}  // namespace velder
