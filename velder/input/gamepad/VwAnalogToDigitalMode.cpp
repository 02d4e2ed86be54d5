/*
 * Registers the stick reading mode enum with the runtime under its dotted name.
 */
#include "velder/input/gamepad/VwAnalogToDigitalMode.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwAnalogToDigitalMode) {
    return VwAnalogToDigitalMode::describe("velder.input.gamepad.VwAnalogToDigitalMode");
}

}  // namespace velder
