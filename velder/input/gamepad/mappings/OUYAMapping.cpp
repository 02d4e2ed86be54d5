/*
 * Gives OUYA pads one fixed table, the same whatever attachment is set. Here the triggers pair
 * both ways with their raw buttons, and the fake trigger ids reach the same raws for getRawID
 * alone.
 */
#include "velder/input/gamepad/mappings/OUYAMapping.h"

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/id/OUYAID.h"

namespace velder {

namespace {

using ID = VwGamepadInputID;
using Raw = OUYAID;
using M = OUYAMapping;

// getID(Raw::LEFT_TRIGGER) answers LEFT_TRIGGER, so the trigger buttons report as the logical
// triggers.
constexpr VwGamepadMapping::Pair kBothWays[] = {
    {ID::A, Raw::O},
    {ID::B, Raw::A},
    {ID::X, Raw::U},
    {ID::Y, Raw::Y},
    {ID::LEFT_SHOULDER, Raw::LB},
    {ID::RIGHT_SHOULDER, Raw::RB},
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::HOME},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
};
constexpr VwGamepadMapping::Pair kRawOnly[] = {
    {ID::LEFT_TRIGGER_FAKE, Raw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER_FAKE, Raw::RIGHT_TRIGGER},
};

// stickIDs lets getID name both sticks' direction raws; stick axes past their dead zones press
// buttons 19 to 22, and no other axis presses a button.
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

// The same table whatever the attachment.
const VwGamepadMapping::Table* OUYAMapping::table() const { return &kTable; }

// Exposes the four fake stick names to the runtime.
RUNTIME_DEFINE_CLASS(OUYAMapping) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.mappings.OUYAMapping", &VwGamepadMapping::staticClass())
        .constructor<runtime::Ref<VwGamepadAttachment>>()
        .staticName("LEFT_ANALOG_STICK_FAKE_X")
        .staticName("LEFT_ANALOG_STICK_FAKE_Y")
        .staticName("RIGHT_ANALOG_STICK_FAKE_X")
        .staticName("RIGHT_ANALOG_STICK_FAKE_Y");
}

}  // namespace velder
