/*
 * Reads a gamepad's stick, trigger and pointer values on demand, forwarding each request to the
 * owning gamepad. Stick axes are asked for by stick id and x or y. Triggers and the pointer are
 * asked for by their own input id. With no gamepad every read is 0.
 */
#include "velder/input/gamepad/lists/VwGamepadAnalogValueList.h"

#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadInputID.h"

namespace velder {

using ID = VwGamepadInputID;

// These are logical ids, so the gamepad's mapping chooses the physical axis.
double VwGamepadAnalogValueList::get_LEFT_STICK_X() const { return getXAxis(ID::LEFT_ANALOG_STICK); }
double VwGamepadAnalogValueList::get_LEFT_STICK_Y() const { return getYAxis(ID::LEFT_ANALOG_STICK); }
double VwGamepadAnalogValueList::get_RIGHT_STICK_X() const { return getXAxis(ID::RIGHT_ANALOG_STICK); }
double VwGamepadAnalogValueList::get_RIGHT_STICK_Y() const { return getYAxis(ID::RIGHT_ANALOG_STICK); }
// The triggers are read as single axes, not as sticks.
double VwGamepadAnalogValueList::get_LEFT_TRIGGER() const { return getAxis(ID::LEFT_TRIGGER); }
double VwGamepadAnalogValueList::get_RIGHT_TRIGGER() const { return getAxis(ID::RIGHT_TRIGGER); }
double VwGamepadAnalogValueList::get_POINTER_X() const { return getAxis(ID::POINTER_X); }
double VwGamepadAnalogValueList::get_POINTER_Y() const { return getAxis(ID::POINTER_Y); }

// A null gamepad yields 0, the same as a centred stick, so 0 alone does not show whether a gamepad
// exists.
double VwGamepadAnalogValueList::getXAxis(int32_t stickID) const { return gamepad ? gamepad->getXAxis(stickID) : 0; }
double VwGamepadAnalogValueList::getYAxis(int32_t stickID) const { return gamepad ? gamepad->getYAxis(stickID) : 0; }
double VwGamepadAnalogValueList::getAxis(int32_t id) const { return gamepad ? gamepad->getAxis(id) : 0; }

// The getters become read-only properties and the three reads stay callable with any id.
RUNTIME_DEFINE_CLASS(VwGamepadAnalogValueList) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.lists.VwGamepadAnalogValueList",
                                       &runtime::Object::staticClass())
        .constructor<VwGamepad*>()
        .field(RT(gamepad))
        .accessors(RT_GETTER(LEFT_STICK_X))
        .accessors(RT_GETTER(LEFT_STICK_Y))
        .accessors(RT_GETTER(RIGHT_STICK_X))
        .accessors(RT_GETTER(RIGHT_STICK_Y))
        .accessors(RT_GETTER(LEFT_TRIGGER))
        .accessors(RT_GETTER(RIGHT_TRIGGER))
        .accessors(RT_GETTER(POINTER_X))
        .accessors(RT_GETTER(POINTER_Y))
        .method(RT(getXAxis))
        .method(RT(getYAxis))
        .method(RT(getAxis));
}

}  // namespace velder
