/*
 * Gives PS4 pads one fixed table, the same whatever attachment is set. Triggers are read as the
 * axes L2 and R2, and those axes also press the fake buttons 25 and 26, which getID maps back to
 * the logical triggers.
 */
#include "velder/input/gamepad/mappings/PS4Mapping.h"

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/id/PS4ID.h"

namespace velder {

namespace {

using ID = VwGamepadInputID;
using Raw = PS4ID;
using M = PS4Mapping;

constexpr VwGamepadMapping::Pair kBothWays[] = {
    {ID::A, Raw::X},
    {ID::B, Raw::CIRCLE},
    {ID::X, Raw::SQUARE},
    {ID::Y, Raw::TRIANGLE},
    {ID::LEFT_SHOULDER, Raw::L1},
    {ID::RIGHT_SHOULDER, Raw::R1},
    {ID::BACK, Raw::SHARE},
    {ID::START, Raw::OPTIONS},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::PS},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
};
// The buttons the trigger axes hold read as the triggers, as on XInput pads.
constexpr VwGamepadMapping::Pair kIDOnly[] = {
    {ID::LEFT_TRIGGER, M::LEFT_TRIGGER_FAKE},
    {ID::RIGHT_TRIGGER, M::RIGHT_TRIGGER_FAKE},
};
// getRawID(LEFT_TRIGGER) gives the axis L2, while getRawID(LEFT_TRIGGER_FAKE) gives button 25.
constexpr VwGamepadMapping::Pair kRawOnly[] = {
    {ID::LEFT_TRIGGER, Raw::L2},
    {ID::RIGHT_TRIGGER, Raw::R2},
    {ID::LEFT_TRIGGER_FAKE, M::LEFT_TRIGGER_FAKE},
    {ID::RIGHT_TRIGGER_FAKE, M::RIGHT_TRIGGER_FAKE},
};
// Trace: L2 past its dead zone gives axisIndexToRawID(L2) = 25 when no stick axis shares that
// index, and getID(25), missing from kBothWays, falls to kIDOnly and answers LEFT_TRIGGER.
constexpr VwGamepadMapping::Pair kAxisButtons[] = {
    {Raw::L2, M::LEFT_TRIGGER_FAKE},
    {Raw::R2, M::RIGHT_TRIGGER_FAKE},
};

// Uses all three pair lists; stick axes press buttons 21 to 24 and are checked before
// kAxisButtons.
const VwGamepadMapping::Table kTable{
    .leftStick = &Raw::LEFT_ANALOG_STICK,
    .rightStick = &Raw::RIGHT_ANALOG_STICK,
    .bothWays = kBothWays,
    .idOnly = kIDOnly,
    .rawOnly = kRawOnly,
    .stickIDs = true,
    .rawLeftStick = &Raw::LEFT_ANALOG_STICK,
    .rawRightStick = &Raw::RIGHT_ANALOG_STICK,
    .stickAxisButtons = {M::LEFT_ANALOG_STICK_FAKE_X, M::LEFT_ANALOG_STICK_FAKE_Y, M::RIGHT_ANALOG_STICK_FAKE_X,
                         M::RIGHT_ANALOG_STICK_FAKE_Y},
    .axisButtons = kAxisButtons,
};

}  // namespace

const VwGamepadMapping::Table* PS4Mapping::table() const { return &kTable; }

// Exposes the six fake button names to the runtime.
RUNTIME_DEFINE_CLASS(PS4Mapping) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.mappings.PS4Mapping", &VwGamepadMapping::staticClass())
        .constructor<runtime::Ref<VwGamepadAttachment>>()
        .staticName("LEFT_ANALOG_STICK_FAKE_X")
        .staticName("LEFT_ANALOG_STICK_FAKE_Y")
        .staticName("RIGHT_ANALOG_STICK_FAKE_X")
        .staticName("RIGHT_ANALOG_STICK_FAKE_Y")
        .staticName("LEFT_TRIGGER_FAKE")
        .staticName("RIGHT_TRIGGER_FAKE");
}

}  // namespace velder
