// One gamepad fed through injected joystick events on a running headless game: dead zones, the
// buttons of axes and stick directions at their thresholds, models and attachments changed on the
// way, and raw ids of every sign.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "tests/velder/input/gamepad/GamepadGame.h"
#include "velder/input/VwInputState.h"
#include "velder/input/gamepad/VwAnalogToDigitalMode.h"
#include "velder/input/gamepad/VwGamepadAttachment.h"
#include "velder/input/gamepad/VwGamepadButton.h"
#include "velder/input/gamepad/VwGamepadDeadZoneMode.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/VwGamepadModel.h"
#include "velder/input/gamepad/id/XInputID.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"
#include "velder/input/gamepad/mappings/XInputMapping.h"
#include "velder/math/VwVector.h"

using namespace velder;
using runtime::Ref;
using ID = VwGamepadInputID;
using State = VwInputState;

namespace {

class GamepadTest : public velder::test::GamepadGame {
protected:
    // Pad 0, of the model of the type code.
    Ref<VwGamepad> padOf(double typeCode) {
        added(0, typeCode);
        return pad(0);
    }
};

}  // namespace

TEST_F(GamepadTest, AFreshPadHasNothingInUse) {
    const auto gamepad = padOf(0);
    EXPECT_EQ(gamepad->axis, (std::vector<double>(6, 0.0)));
    EXPECT_FALSE(gamepad->anyInput());
    EXPECT_FALSE(gamepad->anyButton(State::RELEASED));  // no button exists yet
    EXPECT_FALSE(gamepad->checkStatus(ID::A, State::RELEASED));
    EXPECT_EQ(gamepad->firstPressedRawID(), -1);
    EXPECT_EQ(gamepad->firstPressedID(), ID::NONE);
    EXPECT_EQ(gamepad->attachment(), VwGamepadAttachment::NONE());
    EXPECT_EQ(gamepad->toString(), "(id: 0 | model: VwGamepadModel.XINPUT | deadZone: 0.15)");
}

TEST_F(GamepadTest, AnyInputSeesEveryAxisTheHatAndTheBall) {
    const auto gamepad = padOf(0);
    axes(0, {0, 0, -1, 0, 0, -1});  // triggers at rest read 0
    EXPECT_FALSE(gamepad->anyInput());
    axes(0, {0, 0, -1, 0, 0, -0.9});
    EXPECT_TRUE(gamepad->anyInput());
    axes(0, {0, 0, -1, 0, std::nan(""), -1});
    EXPECT_TRUE(gamepad->anyInput());
    gamepad->reset();
    EXPECT_EQ(gamepad->axis, (std::vector<double>(6, 0.0)));
    hat(0, 0, 1);
    EXPECT_TRUE(gamepad->anyInput());
}

TEST_F(GamepadTest, TheIndependentDeadZoneCutsEachAxis) {
    const auto gamepad = padOf(0);
    struct Case {
        double x, y, expectX, expectY;
    };
    for (const Case& c : {Case{0.15, -0.15, 0, 0}, Case{0.1500001, -0.2, 0.1500001, -0.2}, Case{0.05, 0.9, 0, 0.9},
                          Case{-1, 0.1, -1, 0}}) {
        axes(0, {c.x, c.y});
        EXPECT_EQ(gamepad->getXAxis(ID::LEFT_ANALOG_STICK), c.expectX) << c.x;
        EXPECT_EQ(gamepad->getYAxis(ID::LEFT_ANALOG_STICK), c.expectY) << c.y;
    }
}

TEST_F(GamepadTest, TheCircularDeadZoneCutsByTheSticksLength) {
    const auto gamepad = padOf(0);
    gamepad->deadZoneMode = VwGamepadDeadZoneMode::CIRCULAR();
    struct Case {
        double x, y, expectX, expectY;
    };
    for (const Case& c :
         {Case{0.1, 0.1, 0, 0}, Case{0.12, 0.12, 0.12, 0.12}, Case{0.05, 0.9, 0.05, 0.9}, Case{0.15, 0, 0, 0}}) {
        axes(0, {c.x, c.y, 0, 0, 0});
        EXPECT_EQ(gamepad->getXAxis(ID::LEFT_ANALOG_STICK), c.expectX) << c.x << ", " << c.y;
        EXPECT_EQ(gamepad->getYAxis(ID::LEFT_ANALOG_STICK), c.expectY) << c.x << ", " << c.y;
        EXPECT_EQ(gamepad->getXAxis(ID::RIGHT_ANALOG_STICK), 0);
    }
    // Both values at once, in a pooled vector of the caller's own.
    axes(0, {0.3, -0.4});
    const auto both = gamepad->getAnalogAxes(ID::LEFT_ANALOG_STICK),
               again = gamepad->getAnalogAxes(ID::LEFT_ANALOG_STICK);
    EXPECT_NE(both, again);
    EXPECT_EQ(both->x(), 0.3);
    EXPECT_EQ(both->y(), -0.4);
    both->put();
    again->put();
}

TEST_F(GamepadTest, TheGlobalDeadZoneWinsOverEveryPadsOwn) {
    const auto first = padOf(0);
    added(1, 2);
    const auto second = pad(1);
    manager().globalDeadZone = 0.5;
    EXPECT_EQ(first->get_deadZone(), 0.5);
    EXPECT_EQ(second->get_deadZone(), 0.5);
    first->set_deadZone(0.2);
    axes(0, {0.4});
    EXPECT_EQ(first->getXAxis(ID::LEFT_ANALOG_STICK), 0);
    manager().globalDeadZone.reset();
    EXPECT_EQ(first->get_deadZone(), 0.2);
    EXPECT_EQ(second->get_deadZone(), 0.15);
    EXPECT_EQ(first->getXAxis(ID::LEFT_ANALOG_STICK), 0.4);
    runtime::setPropertyByName(first.get(), "deadZone", runtime::Dynamic(0.45));
    EXPECT_EQ(runtime::getPropertyByName(first.get(), "deadZone").toFloat(), 0.45);
}

TEST_F(GamepadTest, AxisButtonsFollowTheDeadZoneAtEachUpdate) {
    const auto gamepad = padOf(0);
    manager().globalDeadZone = 0.25;  // a trigger rescales onto it exactly
    const int32_t stickX = XInputMapping::LEFT_ANALOG_STICK_FAKE_X, trigger = XInputMapping::LEFT_TRIGGER_FAKE;
    struct Step {
        double value;    // of the left stick's x, and of the left trigger once rescaled
        int32_t expect;  // the state of both axis buttons after the update
    };
    // Exactly at the dead zone a button is left as it was.
    for (const Step& s :
         {Step{0.5, State::JUST_PRESSED}, Step{0.5, State::PRESSED}, Step{0.25, State::PRESSED},
          Step{0.1, State::JUST_RELEASED}, Step{0.25, State::RELEASED}, Step{-0.3, State::JUST_PRESSED}}) {
        axes(0, {s.value, 0, std::abs(s.value) * 2 - 1});
        update();
        EXPECT_TRUE(gamepad->checkStatusRaw(stickX, s.expect)) << s.value;
        EXPECT_TRUE(gamepad->checkStatusRaw(trigger, s.expect)) << s.value;
    }
}

TEST_F(GamepadTest, StickDirectionsAtTheThreshold) {
    const auto gamepad = padOf(0);
    struct Step {
        double x, y;
        int32_t direction;  // a digital stick id
        int32_t expect;     // its state right after the event
    };
    // Threshold 0.5: passing it presses, coming back to it releases; negative y is up.
    const Step steps[] = {
        {0.4, 0, ID::LEFT_STICK_DIGITAL_RIGHT, State::RELEASED},
        {0.6, 0, ID::LEFT_STICK_DIGITAL_RIGHT, State::JUST_PRESSED},
        {0.7, 0, ID::LEFT_STICK_DIGITAL_RIGHT, State::JUST_PRESSED},
        {0.5, 0, ID::LEFT_STICK_DIGITAL_RIGHT, State::JUST_RELEASED},
        {-0.8, 0, ID::LEFT_STICK_DIGITAL_LEFT, State::JUST_PRESSED},
        {-0.8, -0.51, ID::LEFT_STICK_DIGITAL_UP, State::JUST_PRESSED},
        {-0.8, 0.9, ID::LEFT_STICK_DIGITAL_UP, State::JUST_RELEASED},
        {-0.8, 0.9, ID::LEFT_STICK_DIGITAL_DOWN, State::JUST_PRESSED},
    };
    gamepad->getButton(XInputID::LEFT_ANALOG_STICK()->rawRight);  // so that RELEASED can be read
    for (const Step& s : steps) {
        axes(0, {s.x, s.y});
        EXPECT_TRUE(gamepad->checkStatus(s.direction, s.expect)) << s.x << ", " << s.y << " direction " << s.direction;
    }
    EXPECT_EQ(gamepad->firstJustPressedID(), ID::LEFT_STICK_DIGITAL_DOWN);  // raw 22, before left's 23
}

TEST_F(GamepadTest, OnlyAnalogSticksPressNoDirections) {
    const auto gamepad = padOf(0);
    Ref<VwGamepadAnalogStick>& stick = XInputID::LEFT_ANALOG_STICK();
    const auto mode = stick->mode;
    stick->mode = VwAnalogToDigitalMode::ONLY_ANALOG();
    axes(0, {0.9, -0.9});
    stick->mode = mode;
    EXPECT_EQ(gamepad->firstJustPressedRawID(), -1);
    EXPECT_EQ(gamepad->getXAxis(ID::LEFT_ANALOG_STICK), 0.9);
}

TEST_F(GamepadTest, FlippedAxesAreNegatedForValuesAndDirections) {
    const auto gamepad = padOf(0);
    gamepad->set_model(VwGamepadModel::PSVITA());
    axes(0, {0.3, 0.8});
    EXPECT_EQ(gamepad->getYAxis(ID::LEFT_ANALOG_STICK), -0.8);
    EXPECT_EQ(gamepad->getXAxis(ID::LEFT_ANALOG_STICK), 0.3);
    EXPECT_TRUE(gamepad->checkStatus(ID::LEFT_STICK_DIGITAL_UP, State::JUST_PRESSED));
    EXPECT_FALSE(gamepad->checkStatus(ID::LEFT_STICK_DIGITAL_DOWN, State::JUST_PRESSED));
}

TEST_F(GamepadTest, AWiiRemoteAloneReadsItsDpadAsAStick) {
    const auto gamepad = padOf(5);
    EXPECT_EQ(gamepad->attachment(), VwGamepadAttachment::NONE());
    EXPECT_EQ(gamepad->mapping->attachment(), VwGamepadAttachment::NONE());
    // Its left stick is the d-pad, read digitally only.
    ASSERT_TRUE(gamepad->mapping->leftStick);
    EXPECT_EQ(gamepad->mapping->leftStick->mode, VwAnalogToDigitalMode::ONLY_DIGITAL());
    axes(0, {0, -1});
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_UP, State::JUST_PRESSED));
    axes(0, {1, 0});
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_UP, State::JUST_RELEASED));
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_RIGHT, State::JUST_PRESSED));
}

TEST_F(GamepadTest, ANewModelTakesEffectAtTheNextQuery) {
    const auto gamepad = padOf(0);
    down(0, 1);  // B in the XInput layout, A on a PS4 pad
    const Ref<VwGamepadButton> button = gamepad->buttons.at(1);
    EXPECT_TRUE(gamepad->checkStatus(ID::B, State::JUST_PRESSED));
    EXPECT_FALSE(gamepad->checkStatus(ID::A, State::JUST_PRESSED));
    gamepad->set_model(VwGamepadModel::PS4());
    EXPECT_TRUE(gamepad->checkStatus(ID::A, State::JUST_PRESSED));
    EXPECT_FALSE(gamepad->checkStatus(ID::B, State::JUST_PRESSED));
    EXPECT_EQ(gamepad->firstJustPressedID(), ID::A);
    EXPECT_EQ(gamepad->buttons.at(1), button);
    EXPECT_EQ(gamepad->detectedModel, VwGamepadModel::XINPUT());
    EXPECT_EQ(gamepad->mapping->classInfo().name(), "velder.input.gamepad.mappings.PS4Mapping");
    // By name too, through the setter.
    runtime::setPropertyByName(gamepad.get(), "model", runtime::toDynamic(VwGamepadModel::XINPUT()));
    EXPECT_TRUE(gamepad->checkStatus(ID::B, State::JUST_PRESSED));
}

TEST_F(GamepadTest, ANewAttachmentTakesEffectAtTheNextQuery) {
    const auto gamepad = padOf(5);
    down(0, 0);
    EXPECT_EQ(gamepad->firstJustPressedID(), ID::X);  // the remote's one
    gamepad->set_attachment(VwGamepadAttachment::WII_CLASSIC_CONTROLLER());
    EXPECT_EQ(gamepad->mapping->attachment(), VwGamepadAttachment::WII_CLASSIC_CONTROLLER());
    EXPECT_EQ(gamepad->firstJustPressedID(), ID::B);  // the classic controller's A
    EXPECT_TRUE(gamepad->mapping->rightStick);
    runtime::setPropertyByName(gamepad.get(), "attachment", runtime::toDynamic(VwGamepadAttachment::WII_NUNCHUCK()));
    EXPECT_EQ(gamepad->firstJustPressedID(), ID::A);  // the nunchuk's A
    // The nunchuk's Z is the left trigger's value.
    EXPECT_EQ(gamepad->getAxis(ID::LEFT_TRIGGER), 0);
    down(0, 3);
    EXPECT_EQ(gamepad->getAxis(ID::LEFT_TRIGGER), 1);
    // A new model keeps the attachment and hands it to its mapping.
    gamepad->set_model(VwGamepadModel::MAYFLASH_WII_REMOTE());
    EXPECT_EQ(gamepad->mapping->attachment(), VwGamepadAttachment::WII_NUNCHUCK());
}

TEST_F(GamepadTest, NegativeRawIdsAreButtonsLikeAnyOther) {
    const auto gamepad = padOf(0);
    gamepad->set_model(VwGamepadModel::LOGITECH());
    down(0, -5);  // the Logitech button: GUIDE
    down(0, 0);
    down(0, -1);  // no button
    down(0, -1000);
    EXPECT_FALSE(gamepad->getButton(-1));
    update();
    EXPECT_TRUE(gamepad->checkStatus(ID::GUIDE, State::JUST_PRESSED));
    EXPECT_EQ(gamepad->firstJustPressedRawID(), -1000);  // raw-id order
    up(0, -1000);
    update();
    EXPECT_TRUE(gamepad->checkStatus(ID::GUIDE, State::PRESSED));  // kept after its press
    EXPECT_EQ(gamepad->firstPressedRawID(), -5);
    EXPECT_EQ(gamepad->firstPressedID(), ID::GUIDE);
    EXPECT_TRUE(gamepad->anyPressedRaw({-5}));
    EXPECT_TRUE(gamepad->anyPressed({ID::GUIDE}));
    EXPECT_TRUE(gamepad->checkStatusRaw(-1000, State::JUST_RELEASED));
    EXPECT_EQ(gamepad->getButton(-5), gamepad->getButton(-5));
    up(0, -5);
    update();
    EXPECT_TRUE(gamepad->checkStatus(ID::GUIDE, State::JUST_RELEASED));
    EXPECT_TRUE(manager().anyJustReleased(ID::GUIDE));
    // Nothing was written among the buttons of non-negative ids.
    for (size_t i = 0; i < gamepad->buttons.size(); ++i) {
        if (const auto& button = gamepad->buttons[i]) {
            EXPECT_EQ(button->ID, static_cast<int32_t>(i));
        }
    }
}

TEST_F(GamepadTest, OnlyAxesTheMappingNamesPressButtons) {
    struct Case {
        double typeCode;
        Ref<VwGamepadModel> model;  // null: as detected
        int rawButton;              // a button whose number an unnamed axis carries too
        std::vector<double> axes;
    };
    // A Logitech pad's LB and RB (axes 4 and 5 at rest), a bare Wii remote's A and B (tilt axes 2 and 3).
    const Case cases[] = {{0, VwGamepadModel::LOGITECH(), 4, {0, 0, 0, 0, -1, -1}},
                          {0, VwGamepadModel::LOGITECH(), 5, {0, 0, 0, 0, -1, -1}},
                          {5, nullptr, 2, {0, 0, 0, 0}},
                          {5, nullptr, 3, {0, 0, 0.01, 0.01}}};
    int device = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.typeCode << " button " << c.rawButton);
        added(device, c.typeCode);
        const auto gamepad = pad(device);
        if (c.model) gamepad->set_model(c.model);
        down(device, c.rawButton);
        axes(device, c.axes);
        update();
        update();
        EXPECT_TRUE(gamepad->checkStatusRaw(c.rawButton, State::PRESSED));
        ++device;
    }
}
