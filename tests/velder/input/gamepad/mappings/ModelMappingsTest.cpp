#include <gtest/gtest.h>

#include "tests/velder/input/gamepad/mappings/MappingAnswers.h"
#include "velder/input/gamepad/id/XInputID.h"
#include "velder/input/gamepad/mappings/XInputMapping.h"

using namespace velder;
using namespace mapping_test;
using ID = VwGamepadInputID;

namespace {

// The physical buttons of a model: logical id -> raw id, the same both ways.
using Buttons = std::map<int32_t, int32_t>;

const Buttons kXInputButtons = {
    {ID::A, 0},
    {ID::B, 1},
    {ID::X, 2},
    {ID::Y, 3},
    {ID::LEFT_SHOULDER, 4},
    {ID::RIGHT_SHOULDER, 5},
    {ID::BACK, 6},
    {ID::START, 7},
    {ID::LEFT_STICK_CLICK, 8},
    {ID::RIGHT_STICK_CLICK, 9},
    {ID::GUIDE, 10},
    {ID::DPAD_UP, 11},
    {ID::DPAD_DOWN, 12},
    {ID::DPAD_LEFT, 13},
    {ID::DPAD_RIGHT, 14},
};

Answers xinput() {
    Answers a;
    a.what = "XInput";
    a.make = [] { return runtime::make<XInputMapping>(); };
    a.leftStick = XInputID::LEFT_ANALOG_STICK();
    a.rightStick = XInputID::RIGHT_ANALOG_STICK();
    const auto sticks = stickDirections(21, 25);
    a.ids = merged(inverted(merged(kXInputButtons, sticks)), {{19, ID::LEFT_TRIGGER}, {20, ID::RIGHT_TRIGGER}});
    a.raws = merged(
        merged(kXInputButtons, sticks),
        {{ID::LEFT_TRIGGER, 2}, {ID::RIGHT_TRIGGER, 5}, {ID::LEFT_TRIGGER_FAKE, 19}, {ID::RIGHT_TRIGGER_FAKE, 20}});
    // Axis 6 and beyond are named by nothing and press no button.
    a.axes = {{0, 15}, {1, 16}, {3, 17}, {4, 18}, {2, 19}, {5, 20}};
    return a;
}

}  // namespace

TEST(GamepadModelMappings, EveryAnswerOfEveryModel) {
    for (const Answers& a : {xinput()}) expectAnswers(a);
}
