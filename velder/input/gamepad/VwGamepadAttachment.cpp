/*
 * Registers the attachment enum with the runtime under its qualified name.
 */
#include "velder/input/gamepad/VwGamepadAttachment.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwGamepadAttachment) {
    return VwGamepadAttachment::describe("velder.input.gamepad.VwGamepadAttachment");
}

}  // namespace velder
