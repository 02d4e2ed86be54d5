/*
 * Gives MFi pads one fixed table, the same whatever attachment is set. Face, shoulder, menu and
 * d-pad buttons pair both ways, the triggers resolve only toward raw ids, and axes press buttons
 * through an explicit list rather than per-stick slots.
 */
#include "velder/input/gamepad/mappings/MFiMapping.h"

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/id/MFiID.h"

namespace velder {

namespace {

using ID = VwGamepadInputID;
using Raw = MFiID;

constexpr VwGamepadMapping::Pair kBothWays[] = {
    {ID::A, Raw::A},
    {ID::B, Raw::B},
    {ID::X, Raw::X},
    {ID::Y, Raw::Y},
    {ID::LEFT_SHOULDER, Raw::LB},
    {ID::RIGHT_SHOULDER, Raw::RB},
    {ID::BACK, Raw::BACK},
    {ID::START, Raw::START},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::GUIDE},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
};
// Read by getRawID only, and the real and the fake trigger id give the same raw; no list getID
// searches holds these raws.
constexpr VwGamepadMapping::Pair kRawOnly[] = {
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER},
    {ID::LEFT_TRIGGER_FAKE, Raw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER},
    {ID::RIGHT_TRIGGER_FAKE, Raw::RIGHT_TRIGGER},
};
// The sticks' and triggers' axes 0 to 5 each hold the button of their own number.
constexpr VwGamepadMapping::Pair kAxisButtons[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};

// stickAxisButtons stays all -1, so axisIndexToRawID answers from kAxisButtons alone: axis 3 gives
// button 3, axis 6 gives -1.
const VwGamepadMapping::Table kTable{
    .leftStick = &Raw::LEFT_ANALOG_STICK,
    .rightStick = &Raw::RIGHT_ANALOG_STICK,
    .bothWays = kBothWays,
    .rawOnly = kRawOnly,
    .stickIDs = true,
    .rawLeftStick = &Raw::LEFT_ANALOG_STICK,
    .rawRightStick = &Raw::RIGHT_ANALOG_STICK,
    .axisButtons = kAxisButtons,
};

}  // namespace

const VwGamepadMapping::Table* MFiMapping::table() const { return &kTable; }

RUNTIME_DEFINE_CLASS(MFiMapping) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.mappings.MFiMapping", &VwGamepadMapping::staticClass())
        .constructor<runtime::Ref<VwGamepadAttachment>>();
}

}  // namespace velder
