/*
 * Groups a gamepad's stick data into three sub-lists that all point at the same gamepad. One gives
 * values, and the other two test the buttons the gamepad keeps for its stick axes.
 */
#include "velder/input/gamepad/lists/VwGamepadAnalogList.h"

#include "velder/input/VwInputState.h"
#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogStateList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogValueList.h"

namespace velder {

// justMoved tests the JUST_PRESSED state and justReleased tests JUST_RELEASED. value takes no
// state because it reads axis values.
VwGamepadAnalogList::VwGamepadAnalogList(VwGamepad* gamepad)
    : value(runtime::make<VwGamepadAnalogValueList>(gamepad)),
      justMoved(runtime::make<VwGamepadAnalogStateList>(VwInputState::JUST_PRESSED, gamepad)),
      justReleased(runtime::make<VwGamepadAnalogStateList>(VwInputState::JUST_RELEASED, gamepad)) {}

RUNTIME_DEFINE_CLASS(VwGamepadAnalogList) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.lists.VwGamepadAnalogList",
                                       &runtime::Object::staticClass())
        .constructor<VwGamepad*>()
        .field(RT(value))
        .field(RT(justMoved))
        .field(RT(justReleased));
}

}  // namespace velder
