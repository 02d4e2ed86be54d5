/*
 * Maps XInput-layout pads through one static table, which table() returns whatever attachment is
 * held. Buttons pair one to one. The triggers are split: as IDs they pair with this class's
 * LEFT_TRIGGER_FAKE and RIGHT_TRIGGER_FAKE, and as raw inputs they pair with the XInput trigger
 * axes. kAxisButtons ties each trigger axis to its fake button.
 */
#include "velder/input/gamepad/mappings/XInputMapping.h"

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/id/XInputID.h"

namespace velder {

namespace {

using ID = VwGamepadInputID;
using Raw = XInputID;
using M = XInputMapping;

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
// Trigger IDs here point at the fake buttons, while kRawOnly below points the same IDs at the raw
// trigger axes.
constexpr VwGamepadMapping::Pair kIDOnly[] = {
    {ID::LEFT_TRIGGER, M::LEFT_TRIGGER_FAKE},
    {ID::RIGHT_TRIGGER, M::RIGHT_TRIGGER_FAKE},
};
constexpr VwGamepadMapping::Pair kRawOnly[] = {
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER},
    {ID::LEFT_TRIGGER_FAKE, M::LEFT_TRIGGER_FAKE},
    {ID::RIGHT_TRIGGER_FAKE, M::RIGHT_TRIGGER_FAKE},
};
// Both sides of these pairs are raw numbers: a trigger axis and the fake button number paired with
// it.
constexpr VwGamepadMapping::Pair kAxisButtons[] = {
    {Raw::LEFT_TRIGGER, M::LEFT_TRIGGER_FAKE},
    {Raw::RIGHT_TRIGGER, M::RIGHT_TRIGGER_FAKE},
};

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

const VwGamepadMapping::Table* XInputMapping::table() const { return &kTable; }

RUNTIME_DEFINE_CLASS(XInputMapping) {
    // Exposes the four stick constants and the two trigger fake constants by name; no methods are
    // added here.
    return runtime::ClassBuilder<Self>("velder.input.gamepad.mappings.XInputMapping", &VwGamepadMapping::staticClass())
        .constructor<runtime::Ref<VwGamepadAttachment>>()
        .staticName("LEFT_ANALOG_STICK_FAKE_X")
        .staticName("LEFT_ANALOG_STICK_FAKE_Y")
        .staticName("RIGHT_ANALOG_STICK_FAKE_X")
        .staticName("RIGHT_ANALOG_STICK_FAKE_Y")
        .staticName("LEFT_TRIGGER_FAKE")
        .staticName("RIGHT_TRIGGER_FAKE");
}

}  // namespace velder
