// A gamepad's query lists on a running headless game, fed through injected joystick events: each
// answers through the mapping of the moment, and an input the model lacks answers false or 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "tests/velder/input/gamepad/GamepadGame.h"
#include "velder/input/VwInputState.h"
#include "velder/input/gamepad/VwGamepadAttachment.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/VwGamepadModel.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogStateList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogValueList.h"
#include "velder/input/gamepad/lists/VwGamepadButtonList.h"
#include "velder/input/gamepad/lists/VwGamepadMotionValueList.h"
#include "velder/input/gamepad/lists/VwGamepadPointerValueList.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

using namespace velder;
using runtime::Ref;
using ID = VwGamepadInputID;
using State = VwInputState;

namespace {

// Adds helpers for driving one button by raw id and reading a button-list property by name.
class GamepadListsTest : public velder::test::GamepadGame {
protected:
    // The property is read by its name through runtime reflection, so each kButtons entry is
    // checked along the same path game code uses.
    bool read(const Ref<VwGamepadButtonList>& list, const std::string& name) {
        return runtime::getPropertyByName(list.get(), name).toBool();
    }
    // Holds or lets go of a raw button: through its axis when the mapping presses it for one (the
    // gamepad's update would release it otherwise), else by button events.
    void hold(int device, int32_t rawID, bool held) {
        if (rawID == -1) return;  // the model lacks the input
        const auto gamepad = pad(device);
        // Stick axes rest at 0. The other axes, such as triggers, rest at -1, the bottom of their
        // -1..1 range.
        std::vector<double> values(6);
        int axisIndex = -1;
        for (int i = 0; i < 6; ++i) {
            values[i] = gamepad->isAxisForAnalogStick(i) ? 0 : -1;  // at rest
            // Looks for the axis whose raw id is the one to hold, as for a trigger that the
            // mapping reads as a button.
            if (gamepad->mapping->axisIndexToRawID(i) == rawID) axisIndex = i;
        }
        if (axisIndex < 0) {
            held ? down(device, rawID) : up(device, rawID);
            return;
        }
        // Only the chosen axis goes to full; every other axis is sent at rest in the same event,
        // which also clears any earlier hold on them.
        if (held) values[axisIndex] = 1;
        axes(device, values);
    }
};

// The button lists' properties and the logical ids they test: the triggers as buttons.
struct Property {
    const char* name;
    int32_t id;
};
constexpr Property kButtons[] = {
    {"A", ID::A},
    {"B", ID::B},
    {"X", ID::X},
    {"Y", ID::Y},
    {"LEFT_SHOULDER", ID::LEFT_SHOULDER},
    {"RIGHT_SHOULDER", ID::RIGHT_SHOULDER},
    {"BACK", ID::BACK},
    {"START", ID::START},
    {"LEFT_STICK_CLICK", ID::LEFT_STICK_CLICK},
    {"RIGHT_STICK_CLICK", ID::RIGHT_STICK_CLICK},
    {"GUIDE", ID::GUIDE},
    {"DPAD_UP", ID::DPAD_UP},
    {"DPAD_DOWN", ID::DPAD_DOWN},
    {"DPAD_LEFT", ID::DPAD_LEFT},
    {"DPAD_RIGHT", ID::DPAD_RIGHT},
    {"LEFT_TRIGGER", ID::LEFT_TRIGGER_FAKE},
    {"RIGHT_TRIGGER", ID::RIGHT_TRIGGER_FAKE},
    {"EXTRA_0", ID::EXTRA_0},
    {"EXTRA_1", ID::EXTRA_1},
    {"EXTRA_2", ID::EXTRA_2},
    {"EXTRA_3", ID::EXTRA_3},
};

}  // namespace

TEST_F(GamepadListsTest, EachButtonPropertyReadsItsOwnButtonInItsListsState) {
    struct Model {
        double typeCode;
        Ref<VwGamepadAttachment> attachment;  // null: as it comes
    };
    // Each case uses a fresh device id so no button state carries over from the case before.
    int device = 0;
    // Type codes 0, 2 and 5 give XInput, PS4 and Wii remote models; the Wii remote also gets a
    // classic controller attachment before its raw ids are looked up.
    for (const Model& m :
         {Model{0, nullptr}, Model{2, nullptr}, Model{5, VwGamepadAttachment::WII_CLASSIC_CONTROLLER()}}) {
        for (const Property& p : kButtons) {
            SCOPED_TRACE(testing::Message() << "type " << m.typeCode << ", " << p.name);
            added(device, m.typeCode);
            const auto gamepad = pad(device);
            if (m.attachment) gamepad->set_attachment(m.attachment);
            // The raw id is -1 when the model lacks the input; hold then does nothing, and every
            // read below must be false.
            const int32_t raw = gamepad->mapping->getRawID(p.id);
            hold(device, raw, true);
            update();
            for (const Property& other : kButtons) {
                // Several properties can map to the same raw id on one model, so any property
                // whose raw id equals the held one must read just pressed, not only p itself.
                const bool same = raw != -1 && gamepad->mapping->getRawID(other.id) == raw;
                EXPECT_EQ(read(gamepad->justPressed, other.name), same) << other.name;
                EXPECT_FALSE(read(gamepad->pressed, other.name)) << other.name;
            }
            // The second update turns JUST_PRESSED into PRESSED.
            update();
            EXPECT_EQ(read(gamepad->pressed, p.name), raw != -1);
            EXPECT_FALSE(read(gamepad->justPressed, p.name));
            // The release followed by one update shows as JUST_RELEASED.
            hold(device, raw, false);
            update();
            EXPECT_EQ(read(gamepad->justReleased, p.name), raw != -1);
            EXPECT_FALSE(read(gamepad->pressed, p.name));
            ++device;
        }
    }
}

TEST_F(GamepadListsTest, TheTriggerPropertiesAreTheTriggersAsButtons) {
    added(0, 0);
    const auto gamepad = pad(0);
    // Axis 2 is the left trigger; 0.2 rescaled from -1..1 to 0..1 gives (0.2 + 1) / 2 = 0.6, while
    // -1 on axis 5 gives 0.
    axes(0, {0, 0, 0.2, 0, 0, -1});  // the left trigger at 0.6, the right at rest
    update();
    EXPECT_TRUE(gamepad->justPressed->get_LEFT_TRIGGER());
    EXPECT_FALSE(gamepad->justPressed->get_RIGHT_TRIGGER());
    EXPECT_DOUBLE_EQ(gamepad->analog->value->get_LEFT_TRIGGER(), 0.6);
    EXPECT_EQ(gamepad->analog->value->get_RIGHT_TRIGGER(), 0);
    // Checking the fake trigger id and checking its raw id give the same answer as the property.
    EXPECT_TRUE(gamepad->justPressed->check(ID::LEFT_TRIGGER_FAKE));
    EXPECT_TRUE(gamepad->justPressed->checkRaw(gamepad->mapping->getRawID(ID::LEFT_TRIGGER_FAKE)));
}

TEST_F(GamepadListsTest, AnyIsAnyButtonInExactlyTheListsState) {
    added(0, 0);
    const auto gamepad = pad(0);
    // With nothing pressed yet, ANY is false in every list.
    EXPECT_FALSE(gamepad->justReleased->get_ANY());
    EXPECT_FALSE(runtime::getPropertyByName(gamepad->pressed.get(), "ANY").toBool());
    down(0, 3);
    EXPECT_TRUE(gamepad->justPressed->get_ANY());
    EXPECT_FALSE(gamepad->pressed->get_ANY());  // just pressed is not pressed here
    // Only the ANY property matches any button; check with the ANY id is false, and so is check
    // with NONE.
    EXPECT_FALSE(gamepad->justPressed->check(ID::ANY));
    EXPECT_FALSE(gamepad->justPressed->check(ID::NONE));
    update();
    update();
    EXPECT_TRUE(gamepad->pressed->get_ANY());
    EXPECT_FALSE(gamepad->justPressed->get_ANY());
    down(0, -5);  // a negative raw id is a button too
    up(0, 3);
    // After two updates raw -5 is PRESSED and raw 3 has been released, so ANY stays true through
    // -5 alone.
    update();
    update();
    EXPECT_TRUE(gamepad->pressed->get_ANY());
    EXPECT_FALSE(gamepad->pressed->checkRaw(3));
    EXPECT_TRUE(gamepad->pressed->checkRaw(-5));
}

TEST_F(GamepadListsTest, TheListsFollowTheModelOfTheMoment) {
    added(0, 0);
    const auto gamepad = pad(0);
    // On the XInput model raw 1 is B.
    down(0, 1);
    EXPECT_TRUE(gamepad->justPressed->get_B());
    // Changing the model re-reads the raw 1 already held as the PS4's A, with no new event.
    gamepad->set_model(VwGamepadModel::PS4());
    EXPECT_TRUE(gamepad->justPressed->get_A());
    EXPECT_FALSE(gamepad->justPressed->get_B());
}

TEST_F(GamepadListsTest, StickMovementStartsAndEndsWithBothAxes) {
    struct Step {
        double x, y;
        bool moved, movedX, released;  // justMoved.LEFT_STICK, justMoved.LEFT_STICK_X, justReleased.LEFT_STICK
    };
    // One axis leaving counts when the other leaves too or is inside; not when the other was out already.
    const std::vector<std::vector<Step>> runs = {
        {{0.5, 0.5, true, true, false},
         {0.5, 0.5, false, false, false},
         {0.5, 0, false, false, false},
         {0, 0, false, false, true}},
        {{0.5, 0, true, true, false}, {0, 0, false, false, true}},
        {{0, 0.5, true, false, false},
         {0, 0.5, false, false, false},
         {0.5, 0.5, false, true, false},
         {0, 0, false, false, true}},
    };
    // Each run starts with a fresh device so earlier stick states cannot leak in.
    int device = 0;
    for (const auto& run : runs) {
        added(device, 0);
        const auto gamepad = pad(device);
        const auto& analog = gamepad->analog;
        int step = 0;
        for (const Step& s : run) {
            SCOPED_TRACE(testing::Message() << "run " << device << " step " << step++);
            // A two-value list sets only axes 0 and 1, the XInput left stick.
            axes(device, {s.x, s.y});
            update();
            EXPECT_EQ(analog->justMoved->get_LEFT_STICK(), s.moved);
            EXPECT_EQ(analog->justMoved->get_LEFT_STICK_X(), s.movedX);
            EXPECT_EQ(analog->justReleased->get_LEFT_STICK(), s.released);
            EXPECT_FALSE(analog->justMoved->get_RIGHT_STICK());
            // Stick values are read exactly as sent; unlike the triggers, they are not rescaled.
            EXPECT_EQ(analog->value->get_LEFT_STICK_X(), s.x);
            EXPECT_EQ(analog->value->get_LEFT_STICK_Y(), s.y);
        }
        ++device;
    }
}

TEST_F(GamepadListsTest, CheckRawOfAStateListUsesTheStateGiven) {
    added(0, 0);
    const auto gamepad = pad(0);
    axes(0, {0, 0.9});
    update();
    const auto& moved = gamepad->analog->justMoved;
    // checkRaw tests against the state passed in, not the list's own state: raw 0, never moved, is
    // RELEASED and not JUST_PRESSED.
    EXPECT_TRUE(moved->checkRaw(1, State::JUST_PRESSED));
    EXPECT_TRUE(moved->checkRaw(0, State::RELEASED));
    EXPECT_FALSE(moved->checkRaw(0, State::JUST_PRESSED));
    EXPECT_TRUE(moved->get_LEFT_STICK_Y());
    EXPECT_FALSE(moved->get_LEFT_STICK_X());
}

TEST_F(GamepadListsTest, AStickTheModelLacksReadsFalseAndZero) {
    // A Wii remote alone has no right stick; a PS Vita's sticks press no axis buttons.
    added(0, 5);
    // Axes 2 and 3 move far, but a Wii remote alone has no right stick to read them as.
    axes(0, {0, 0, 0.9, 0.9});
    update();
    const auto& wii = pad(0)->analog;
    EXPECT_EQ(wii->value->get_RIGHT_STICK_X(), 0);
    EXPECT_EQ(wii->value->getYAxis(ID::RIGHT_ANALOG_STICK), 0);
    EXPECT_FALSE(wii->justMoved->get_RIGHT_STICK());
    EXPECT_FALSE(wii->justMoved->get_RIGHT_STICK_X());

    added(1, 0);
    // The pad joins as XInput and is then switched to the PS Vita model.
    pad(1)->set_model(VwGamepadModel::PSVITA());
    axes(1, {0.7, 0.2, -0.6, 0.9});
    update();
    const auto& vita = pad(1)->analog;
    EXPECT_FALSE(vita->justMoved->get_LEFT_STICK());
    EXPECT_FALSE(vita->justMoved->get_RIGHT_STICK_Y());
    EXPECT_FALSE(vita->justMoved->checkRaw(0, State::JUST_PRESSED));
    EXPECT_EQ(vita->value->get_LEFT_STICK_X(), 0.7);
    // Only the y axes are flipped by the Vita mapping: 0.2 reads -0.2 and 0.9 reads -0.9, while x
    // values keep their sign.
    EXPECT_EQ(vita->value->get_LEFT_STICK_Y(), -0.2);  // flipped
    EXPECT_EQ(vita->value->get_RIGHT_STICK_X(), -0.6);
    EXPECT_EQ(vita->value->get_RIGHT_STICK_Y(), -0.9);
}

TEST_F(GamepadListsTest, MotionAndPointerAreZeroWithoutSupport) {
    // XInput: neither, whatever its axes hold.
    added(0, 0);
    // Trigger axis 2 at 0.8 is non-zero through getAxis, but the motion and pointer lists read 0
    // because XInput supports neither.
    axes(0, {0.5, 0.5, 0.8, 0.5, 0.5, 0.8});
    const auto xinput = pad(0);
    EXPECT_FALSE(xinput->motion->get_isSupported());
    EXPECT_FALSE(xinput->pointer->get_isSupported());
    EXPECT_NE(xinput->getAxis(ID::LEFT_TRIGGER), 0);
    EXPECT_EQ(xinput->motion->getAxis(ID::LEFT_TRIGGER), 0);
    EXPECT_EQ(xinput->pointer->getAxis(ID::LEFT_TRIGGER), 0);
    EXPECT_EQ(xinput->pointer->get_X(), 0);

    // A Wii remote alone tilts: pitch is axis 2, roll axis 3, as they came.
    added(1, 5);
    axes(1, {0, 0, 0.4, -0.3});
    const auto wii = pad(1);
    EXPECT_TRUE(wii->motion->get_isSupported());
    EXPECT_EQ(wii->motion->get_TILT_PITCH(), 0.4);
    // Pitch and roll come from axes 2 and 3 unchanged, with no rescaling.
    EXPECT_EQ(wii->motion->get_TILT_ROLL(), -0.3);
    EXPECT_FALSE(wii->pointer->get_isSupported());

    // Through a Mayflash adapter with a nunchuk it points: x on axis 2, y on 3, rescaled as triggers.
    added(2, 4);
    const auto mayflash = pad(2);
    mayflash->set_attachment(VwGamepadAttachment::WII_NUNCHUCK());
    axes(2, {0, 0, 0.6, -0.6});
    EXPECT_TRUE(mayflash->pointer->get_isSupported());
    // The pointer uses the trigger rescaling: 0.6 becomes (0.6 + 1) / 2 = 0.8 and -0.6 becomes
    // 0.2.
    EXPECT_DOUBLE_EQ(mayflash->pointer->get_X(), 0.8);
    EXPECT_DOUBLE_EQ(mayflash->pointer->get_Y(), 0.2);
    EXPECT_DOUBLE_EQ(mayflash->analog->value->get_POINTER_X(), 0.8);
    // With the nunchuk, this pad reports no tilt.
    EXPECT_EQ(mayflash->motion->get_TILT_PITCH(), 0);
}

TEST_F(GamepadListsTest, AListKeptAfterItsPadIsGoneAnswersFalseAndZero) {
    // The first event makes pad 0, with no announce needed.
    down(0, 0);
    axes(0, {0.9, 0.9});
    update();
    const Ref<VwGamepadButtonList> pressed = pad(0)->justPressed;
    const Ref<VwGamepadAnalogList> analog = pad(0)->analog;
    const Ref<VwGamepadMotionValueList> motion = pad(0)->motion;
    ASSERT_TRUE(pressed->get_A());
    removed(0);  // the manager lets the pad go, and nothing else holds it
    // The list's gamepad link is empty once the manager drops the pad, so the list does not keep
    // its pad alive, and every read falls back to false or 0.
    EXPECT_FALSE(pressed->gamepad);
    EXPECT_FALSE(pressed->get_A());
    EXPECT_FALSE(pressed->get_ANY());
    EXPECT_EQ(analog->value->get_LEFT_STICK_X(), 0);
    EXPECT_FALSE(analog->justMoved->get_LEFT_STICK());
    EXPECT_FALSE(motion->get_isSupported());
}
