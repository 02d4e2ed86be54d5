/*
 * Gives Logitech pads one fixed table for the shared translation in VwGamepadMapping, the same
 * whatever attachment is set. Buttons and d-pad pair both ways, the fake trigger ids resolve only
 * toward raw buttons, and the sticks come from the Logitech raw-id descriptors.
 */
#include "velder/input/gamepad/mappings/LogitechMapping.h"

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/id/LogitechID.h"

namespace velder {

namespace {

using ID = VwGamepadInputID;
using Raw = LogitechID;
using M = LogitechMapping;

constexpr VwGamepadMapping::Pair kBothWays[] = {
    {ID::A, Raw::TWO},
    {ID::B, Raw::THREE},
    {ID::X, Raw::ONE},
    {ID::Y, Raw::FOUR},
    {ID::LEFT_SHOULDER, Raw::FIVE},
    {ID::RIGHT_SHOULDER, Raw::SIX},
    {ID::LEFT_TRIGGER, Raw::SEVEN},
    {ID::RIGHT_TRIGGER, Raw::EIGHT},
    {ID::BACK, Raw::NINE},
    {ID::START, Raw::TEN},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::LOGITECH},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
};
// Only getRawID reads these: getRawID(LEFT_TRIGGER_FAKE) gives SEVEN, while getID(SEVEN) still
// answers LEFT_TRIGGER from kBothWays.
constexpr VwGamepadMapping::Pair kRawOnly[] = {
    {ID::LEFT_TRIGGER_FAKE, Raw::SEVEN},
    {ID::RIGHT_TRIGGER_FAKE, Raw::EIGHT},
};

// stickIDs lets getID name both sticks' direction raws; each stick axis out of its dead zone
// presses one of buttons 20 to 23, and with no axisButtons no other axis presses any.
const VwGamepadMapping::Table kTable{
    .leftStick = &Raw::LEFT_ANALOG_STICK,
    .rightStick = &Raw::RIGHT_ANALOG_STICK,
    .bothWays = kBothWays,
    .rawOnly = kRawOnly,
    .stickIDs = true,
    .rawLeftStick = &Raw::LEFT_ANALOG_STICK,
    .rawRightStick = &Raw::RIGHT_ANALOG_STICK,
    .stickAxisButtons = {M::LEFT_ANALOG_STICK_FAKE_X, M::LEFT_ANALOG_STICK_FAKE_Y, M::RIGHT_ANALOG_STICK_FAKE_X,
                         M::RIGHT_ANALOG_STICK_FAKE_Y},
};

}  // namespace

const VwGamepadMapping::Table* LogitechMapping::table() const { return &kTable; }

RUNTIME_DEFINE_CLASS(LogitechMapping) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.mappings.LogitechMapping",
                                       &VwGamepadMapping::staticClass())
        .constructor<runtime::Ref<VwGamepadAttachment>>()
        .staticName("LEFT_ANALOG_STICK_FAKE_X")
        .staticName("LEFT_ANALOG_STICK_FAKE_Y")
        .staticName("RIGHT_ANALOG_STICK_FAKE_X")
        .staticName("RIGHT_ANALOG_STICK_FAKE_Y");
}

}  // namespace velder
