/*
 * Gives the PS Vita one fixed table, the same whatever attachment is set: buttons and d-pad pair
 * both ways, and the sticks come from the Vita descriptors.
 */
#include "velder/input/gamepad/mappings/PSVitaMapping.h"

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/id/PSVitaID.h"

namespace velder {

namespace {

using ID = VwGamepadInputID;
using Raw = PSVitaID;

constexpr VwGamepadMapping::Pair kBothWays[] = {
    {ID::A, Raw::X},
    {ID::B, Raw::CIRCLE},
    {ID::X, Raw::SQUARE},
    {ID::Y, Raw::TRIANGLE},
    {ID::LEFT_SHOULDER, Raw::L},
    {ID::RIGHT_SHOULDER, Raw::R},
    {ID::BACK, Raw::SELECT},
    {ID::START, Raw::START},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
};
// Both sticks read up as negative; their y axes are turned round.
constexpr int32_t kFlippedAxes[] = {1, 3};

// With no rawOnly, stickAxisButtons, axisButtons or fakeAxes, getRawID(LEFT_TRIGGER) gives -1, no
// axis presses a button and checkForFakeAxis answers -1; isAxisFlipped is true only for 1 and 3.
const VwGamepadMapping::Table kTable{
    .leftStick = &Raw::LEFT_ANALOG_STICK,
    .rightStick = &Raw::RIGHT_ANALOG_STICK,
    .bothWays = kBothWays,
    .stickIDs = true,
    .rawLeftStick = &Raw::LEFT_ANALOG_STICK,
    .rawRightStick = &Raw::RIGHT_ANALOG_STICK,
    .flippedAxes = kFlippedAxes,
};

}  // namespace

// The same table whatever the attachment.
const VwGamepadMapping::Table* PSVitaMapping::table() const { return &kTable; }

RUNTIME_DEFINE_CLASS(PSVitaMapping) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.mappings.PSVitaMapping", &VwGamepadMapping::staticClass())
        .constructor<runtime::Ref<VwGamepadAttachment>>();
}

}  // namespace velder
