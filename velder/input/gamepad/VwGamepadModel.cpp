/*
 * Registers the gamepad model enum with the runtime under its qualified name.
 */
#include "velder/input/gamepad/VwGamepadModel.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwGamepadModel) { return VwGamepadModel::describe("velder.input.gamepad.VwGamepadModel"); }

}  // namespace velder
