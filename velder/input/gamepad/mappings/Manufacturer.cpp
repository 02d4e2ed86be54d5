/*
 * Registers the Manufacturer enum with the runtime by its dotted name.
 */
#include "velder/input/gamepad/mappings/Manufacturer.h"

namespace velder {

RUNTIME_DEFINE_CLASS(Manufacturer) { return Manufacturer::describe("velder.input.gamepad.mappings.Manufacturer"); }

}  // namespace velder
