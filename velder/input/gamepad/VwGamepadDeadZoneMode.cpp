/*
 * Registers the dead-zone mode enum with the runtime under its qualified name.
 */
#include "velder/input/gamepad/VwGamepadDeadZoneMode.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwGamepadDeadZoneMode) {
    return VwGamepadDeadZoneMode::describe("velder.input.gamepad.VwGamepadDeadZoneMode");
}

}  // namespace velder
