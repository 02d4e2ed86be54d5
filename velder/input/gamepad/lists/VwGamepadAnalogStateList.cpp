/*
 * Answers whether a gamepad's stick axes are in a given button state. It looks up the stick's
 * descriptor through the mapping, takes the axis index of its x or y, and turns that into a raw
 * button id to test on the gamepad. The list's own status drives the getters, checkX, checkY and
 * checkXY; checkRaw and checkAxis take the state as an argument. A null gamepad or a stick the
 * mapping doesn't have gives false.
 */
#include "velder/input/gamepad/lists/VwGamepadAnalogStateList.h"

#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

using ID = VwGamepadInputID;

// The getters pass logical stick ids, so the mapping decides which physical axes they read.
bool VwGamepadAnalogStateList::get_LEFT_STICK() const { return checkXY(ID::LEFT_ANALOG_STICK); }
bool VwGamepadAnalogStateList::get_LEFT_STICK_X() const { return checkX(ID::LEFT_ANALOG_STICK); }
bool VwGamepadAnalogStateList::get_LEFT_STICK_Y() const { return checkY(ID::LEFT_ANALOG_STICK); }
bool VwGamepadAnalogStateList::get_RIGHT_STICK() const { return checkXY(ID::RIGHT_ANALOG_STICK); }
bool VwGamepadAnalogStateList::get_RIGHT_STICK_X() const { return checkX(ID::RIGHT_ANALOG_STICK); }
bool VwGamepadAnalogStateList::get_RIGHT_STICK_Y() const { return checkY(ID::RIGHT_ANALOG_STICK); }

// The state is a parameter so checkXY can test the same axis against RELEASED and JUST_RELEASED,
// not only the list's status.
bool VwGamepadAnalogStateList::checkAxis(int32_t stickID, bool yAxis, int32_t state) const {
    if (!gamepad) return false;
    const auto stick = gamepad->mapping->getAnalogStick(stickID);
    return stick && checkRaw(yAxis ? stick->y : stick->x, state);
}

bool VwGamepadAnalogStateList::checkX(int32_t stickID) const { return checkAxis(stickID, false, status); }
bool VwGamepadAnalogStateList::checkY(int32_t stickID) const { return checkAxis(stickID, true, status); }

bool VwGamepadAnalogStateList::checkXY(int32_t stickID) const {
    // This returns early when there is no gamepad or stick, before any axis is tested.
    if (!gamepad || !gamepad->mapping->getAnalogStick(stickID)) return false;
    // An axis counts as released in either its steady or its just-released state.
    const auto released = [&](bool yAxis) {
        return checkAxis(stickID, yAxis, VwInputState::RELEASED) ||
               checkAxis(stickID, yAxis, VwInputState::JUST_RELEASED);
    };
    const bool x = checkX(stickID), y = checkY(stickID);
    if (x && y) return true;
    // For example, with status JUST_PRESSED, x just pressed and y released: x is true and y false,
    // so y is tested for release and the result is true. If y were held pressed instead, the
    // result is false.
    if (x) return released(true);
    if (y) return released(false);
    return false;
}

bool VwGamepadAnalogStateList::checkRaw(int32_t axisIndex, int32_t state) const {
    // The axis index is mapped to the raw button id that the gamepad keeps for that axis.
    return gamepad && gamepad->checkStatusRaw(gamepad->mapping->axisIndexToRawID(axisIndex), state);
}

RUNTIME_DEFINE_CLASS(VwGamepadAnalogStateList) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.lists.VwGamepadAnalogStateList",
                                       &runtime::Object::staticClass())
        .constructor<int32_t, VwGamepad*>()
        .field(RT(gamepad))
        .field(RT(status))
        .accessors(RT_GETTER(LEFT_STICK))
        .accessors(RT_GETTER(LEFT_STICK_X))
        .accessors(RT_GETTER(LEFT_STICK_Y))
        .accessors(RT_GETTER(RIGHT_STICK))
        .accessors(RT_GETTER(RIGHT_STICK_X))
        .accessors(RT_GETTER(RIGHT_STICK_Y))
        .method(RT(checkX))
        .method(RT(checkY))
        .method(RT(checkXY))
        .method(RT(checkRaw));
}

}  // namespace velder
