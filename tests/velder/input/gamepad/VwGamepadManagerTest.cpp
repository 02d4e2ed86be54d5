// The gamepad manager on a running headless game, fed through injected joystick events: the device
// table, models from the type code, the hat and the ball, and what a destroyed manager does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "tests/velder/input/gamepad/GamepadGame.h"
#include "velder/input/InputFrontEnd.h"
#include "velder/input/VwInputState.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/VwGamepadModel.h"
#include "velder/input/gamepad/lists/VwGamepadButtonList.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/math/VwPoint.h"

using namespace velder;
using runtime::Ref;
using ID = VwGamepadInputID;
using State = VwInputState;

namespace {

// Uses the GamepadGame fixture unchanged.
class GamepadManagerTest : public velder::test::GamepadGame {};

// The memory the process holds now, in bytes.
size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    // The first field of /proc/self/statm is the program size and the second the resident set,
    // both in pages; only the resident count is used.
    statm >> pages >> resident;
    // Pages times the page size gives bytes; if the read fails, both counts stay 0.
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

TEST_F(GamepadManagerTest, IdsBothWaysThroughEachPadsMapping) {
    struct Case {
        double typeCode;
        int rawID;
        int32_t logical;
    };
    // XInput's raw 1 is B, the PS4's raw 1 (its cross) is A; the PS4's d-pad up is raw 18.
    const Case cases[] = {{0, 0, ID::A}, {0, 1, ID::B}, {0, 11, ID::DPAD_UP},
                          {2, 1, ID::A}, {2, 0, ID::X}, {2, 18, ID::DPAD_UP}};
    // Each case gets its own device so its pad has its own model.
    int device = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.typeCode << " raw " << c.rawID);
        added(device, c.typeCode);
        down(device, c.rawID);
        update();
        const auto gamepad = pad(device);
        // The first call reports the raw id; the second reports the logical id it maps to through
        // this pad's mapping.
        EXPECT_EQ(gamepad->firstJustPressedRawID(), c.rawID);
        EXPECT_EQ(gamepad->firstJustPressedID(), c.logical);
        EXPECT_TRUE(gamepad->checkStatus(c.logical, State::JUST_PRESSED));
        // A list is matched if any id in it is just pressed; GUIDE is not pressed, so the match
        // comes from c.logical.
        EXPECT_TRUE(gamepad->anyJustPressed({ID::GUIDE, c.logical}));
        EXPECT_TRUE(gamepad->anyJustPressedRaw({c.rawID}));
        ++device;
    }
}

TEST_F(GamepadManagerTest, TheModelComesFromTheRoundedTypeCode) {
    struct Case {
        double typeCode;
        Ref<VwGamepadModel> model;
        const char* mappingClass;
    };
    // The type code is rounded: -0.4 becomes 0 (XInput), 2.4 becomes 2 (PS4) and 2.5 becomes 3
    // (OUYA). Codes 1 and 7 and NaN give UNKNOWN, which still reads through the XInput mapping.
    const Case cases[] = {
        {0, VwGamepadModel::XINPUT(), "velder.input.gamepad.mappings.XInputMapping"},
        {-0.4, VwGamepadModel::XINPUT(), "velder.input.gamepad.mappings.XInputMapping"},
        {1, VwGamepadModel::UNKNOWN(), "velder.input.gamepad.mappings.XInputMapping"},
        {2.4, VwGamepadModel::PS4(), "velder.input.gamepad.mappings.PS4Mapping"},
        {2.5, VwGamepadModel::OUYA(), "velder.input.gamepad.mappings.OUYAMapping"},
        {4, VwGamepadModel::MAYFLASH_WII_REMOTE(), "velder.input.gamepad.mappings.MayflashWiiRemoteMapping"},
        {5, VwGamepadModel::WII_REMOTE(), "velder.input.gamepad.mappings.WiiRemoteMapping"},
        {7, VwGamepadModel::UNKNOWN(), "velder.input.gamepad.mappings.XInputMapping"},
        {std::nan(""), VwGamepadModel::UNKNOWN(), "velder.input.gamepad.mappings.XInputMapping"},
    };
    int device = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeCode);
        added(device, c.typeCode);
        const auto gamepad = pad(device++);
        EXPECT_EQ(gamepad->model(), c.model);
        EXPECT_EQ(gamepad->detectedModel, c.model);
        EXPECT_EQ(gamepad->mapping->classInfo().name(), c.mappingClass);
    }
    // A device that is announced again keeps its gamepad and its model.
    const auto ps4 = pad(3);
    added(3, 0);
    EXPECT_EQ(pad(3), ps4);
    EXPECT_EQ(pad(3)->model(), VwGamepadModel::PS4());
}

TEST_F(GamepadManagerTest, AnEventOfAnUnannouncedDeviceMakesAnXInputPad) {
    // No announce: the button event itself creates the pad with the XInput model. The table is
    // indexed by device id, so device 4 makes it five entries long.
    down(4, 2);
    const auto gamepad = pad(4);
    EXPECT_EQ(gamepad->model(), VwGamepadModel::XINPUT());
    // The only pad's first event makes it both firstActive and lastActive.
    EXPECT_EQ(manager().firstActive, gamepad);
    EXPECT_EQ(manager().lastActive, gamepad);
    EXPECT_EQ(manager()._gamepads.size(), 5u);
    EXPECT_TRUE(gamepad->checkStatus(ID::X, State::JUST_PRESSED));
}

TEST_F(GamepadManagerTest, SlotsFirstAndLastActiveAndRemoval) {
    // Slots are handed out in announce order, so device 3 takes slot 0 and device 0 takes slot 1.
    added(3, 0);
    added(0, 0);
    ASSERT_EQ(manager()._activeGamepads.size(), 2u);
    const auto three = pad(3), zero = pad(0);
    EXPECT_EQ(manager().getByID(0), three);  // slots, not device ids
    EXPECT_EQ(manager().getByID(1), zero);
    // Slot 2 and slot -1 hold nothing and give null.
    EXPECT_FALSE(manager().getByID(2));
    EXPECT_FALSE(manager().getByID(-1));
    EXPECT_EQ(manager().firstActive, three);
    EXPECT_EQ(manager().lastActive, zero);
    EXPECT_EQ(manager().get_numActiveGamepads(), 2);

    // In use: listed in device-id order, onto what the list held.
    EXPECT_TRUE(manager().getActiveGamepads().empty());
    EXPECT_EQ(manager().getFirstActiveGamepadID(), -1);
    down(3, 0);
    axes(0, {0.3});
    // Device 3 was used first, yet zero is listed first because the list is sorted by device id.
    EXPECT_EQ(manager().getActiveGamepads(), (std::vector<Ref<VwGamepad>>{zero, three}));
    // The ids are added after the 9 the passed list already held.
    EXPECT_EQ(manager().getActiveGamepadIDs({9}), (std::vector<int32_t>{9, 0, 3}));
    EXPECT_EQ(manager().getFirstActiveGamepad(), zero);
    EXPECT_EQ(manager().lastActive, zero);

    // Removal disconnects the pad and frees slot 0, while slot 1 keeps zero.
    removed(3);
    EXPECT_FALSE(three->connected);
    EXPECT_FALSE(manager().getByID(0));
    EXPECT_EQ(manager().getByID(1), zero);
    EXPECT_FALSE(manager().firstActive);  // not handed on to another pad
    EXPECT_EQ(manager().lastActive, zero);
    EXPECT_EQ(manager().get_numActiveGamepads(), 1);

    // The next pad takes the freed slot, and firstActive with its first event.
    added(5, 2);
    const auto five = pad(5);
    EXPECT_EQ(manager().getByID(0), five);
    EXPECT_EQ(manager().firstActive, five);
    EXPECT_EQ(manager().lastActive, five);
    // Device 5 held both firstActive and lastActive, so removing it empties both.
    removed(5);
    EXPECT_FALSE(manager().firstActive);
    EXPECT_FALSE(manager().lastActive);
    EXPECT_EQ(manager().getByID(1), zero);
}

TEST_F(GamepadManagerTest, BadDeviceIdsChangeNothing) {
    added(1, 0);
    const auto one = pad(1);
    // Removing a device never announced, or a negative one, leaves everything as it was.
    removed(7);  // never seen
    removed(-1);
    // Every kind of event from a negative device is ignored and creates no pad.
    for (int device : {-1, -2}) {
        added(device, 0);
        down(device, 0);
        axes(device, {1, 1});
        hat(device, 1, 0);
        ball(device, 1, 1);
    }
    // Two entries, for devices 0 and 1, because the table is indexed by device id.
    EXPECT_EQ(manager()._gamepads.size(), 2u);
    EXPECT_EQ(manager().get_numActiveGamepads(), 1);
    EXPECT_EQ(manager().firstActive, one);
    EXPECT_EQ(manager().lastActive, one);
    EXPECT_TRUE(one->connected);
    EXPECT_FALSE(manager().anyInput());
    // createByID refuses a negative id and returns null.
    EXPECT_FALSE(manager().createByID(-3));
}

// Ids no platform sends, from a replay, game code or another event source: the tables cost what
// is attached and pressed, not what an id says.
TEST_F(GamepadManagerTest, HostileIdsCostNothingAndChangeNothing) {
    added(0, 0);
    down(0, 0);
    const auto zero = pad(0);
    // Resident memory is measured before the hostile events to see what they cost.
    const size_t before = residentBytes();
    constexpr int32_t largest = std::numeric_limits<int32_t>::max(), smallest = std::numeric_limits<int32_t>::min();
    // Device ids INT32_MAX and 1024 are both refused, so the table stays at one entry. Device
    // 1023, below, is accepted and grows it to 1024 entries.
    for (int device : {largest, 1024}) {
        added(device, 0);
        down(device, 1);
        axes(device, {1, 1});
        hat(device, 1, 0);
        ball(device, 1, 1);
        removed(device);
    }
    // Raw ids beyond ±1023 are dropped, so the button table keeps only raw 0 from the earlier
    // press.
    for (int rawID : {largest, smallest, 1024, -1024}) {
        down(0, rawID);
        up(0, rawID);
        EXPECT_FALSE(zero->getButton(rawID)) << rawID;
        // No entry is made for the dropped id, not even a released one.
        EXPECT_FALSE(zero->checkStatusRaw(rawID, State::RELEASED)) << rawID;
    }
    // A 100 MB margin: a table sized by an id near INT32_MAX would far exceed it.
    EXPECT_LT(residentBytes(), before + 100'000'000);
    EXPECT_EQ(manager()._gamepads.size(), 1u);
    EXPECT_EQ(zero->buttons.size(), 1u);
    EXPECT_EQ(manager().lastActive, zero);

    // The game goes on, and ids up to the bounds are ordinary ones.
    update();
    EXPECT_TRUE(zero->checkStatusRaw(0, State::JUST_PRESSED));
    added(1023, 2);
    down(1023, 1023);
    down(1023, -1023);
    down(1023, 1);
    update();
    const auto last = pad(1023);
    // Device 1023 is the largest accepted id, and it needs a table of 1024 entries.
    EXPECT_EQ(manager()._gamepads.size(), 1024u);
    // Device 0 holds slot 0, so the new pad takes slot 1.
    EXPECT_EQ(manager().getByID(1), last);
    EXPECT_EQ(last->model(), VwGamepadModel::PS4());
    EXPECT_TRUE(last->checkStatusRaw(1023, State::JUST_PRESSED));
    EXPECT_TRUE(last->checkStatusRaw(-1023, State::JUST_PRESSED));
    EXPECT_TRUE(manager().anyJustPressed(ID::A));  // the PS4's raw 1
    // The result is -1023 and not 1023, though 1023 was pressed first, so press order does not
    // decide it.
    EXPECT_EQ(last->firstJustPressedRawID(), -1023);
    removed(1023);
    EXPECT_EQ(manager().get_numActiveGamepads(), 1);
}

TEST_F(GamepadManagerTest, TheHatHoldsTheDpad) {
    // The hat at (-1, 1) presses left and down, so positive y is down.
    hat(0, -1, 1);
    const auto gamepad = pad(0);
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_LEFT, State::JUST_PRESSED));
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_DOWN, State::JUST_PRESSED));
    update();
    // Moving x from -1 to 1 releases left and presses right; down is not touched, so it keeps
    // JUST_PRESSED.
    hat(0, 1, 1);
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_LEFT, State::JUST_RELEASED));
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_RIGHT, State::JUST_PRESSED));
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_DOWN, State::JUST_PRESSED));  // untouched since the update
    EXPECT_EQ(gamepad->hat->x(), 1);
    EXPECT_EQ(gamepad->hat->y(), 1);
    update();
    // Moving to (0, -1) releases right and down and presses up.
    hat(0, 0, -1);
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_RIGHT, State::JUST_RELEASED));
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_DOWN, State::JUST_RELEASED));
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_UP, State::JUST_PRESSED));
}

TEST_F(GamepadManagerTest, HatValuesOtherThanMinusOneZeroOneChangeNothing) {
    hat(0, 1, 0);
    update();
    const auto gamepad = pad(0);
    // The button count is kept to show that bad hat values add no button entries.
    const size_t buttons = gamepad->buttons.size();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {0.5, 0}, {2, 0}, {0, -3}, {std::nan(""), 0}, {-1, std::numeric_limits<double>::infinity()}}) {
        // Each bad pair is refused whole: in (-1, infinity) the valid -1 is not applied either, so
        // x stays 1.
        hat(0, x, y);
        EXPECT_EQ(gamepad->hat->x(), 1) << x << ", " << y;
        EXPECT_EQ(gamepad->hat->y(), 0) << x << ", " << y;
    }
    EXPECT_EQ(gamepad->buttons.size(), buttons);
    EXPECT_TRUE(gamepad->checkStatus(ID::DPAD_RIGHT, State::JUST_PRESSED));
    EXPECT_FALSE(gamepad->checkStatus(ID::DPAD_LEFT, State::JUST_PRESSED));
    hat(6, 0.5, 0);  // nor does it make a gamepad
    EXPECT_EQ(manager()._gamepads.size(), 1u);
}

TEST_F(GamepadManagerTest, TheBallIsCutByTheDeadZone) {
    struct Case {
        double x, y, expectX, expectY;
    };
    // Each ball component is cut on its own: 0.1 and 0.149 fall below the dead zone and become 0,
    // 0.15 is kept, and -2 passes unclamped.
    for (const Case& c : {Case{0.1, -0.3, 0, -0.3}, Case{0.15, 0, 0.15, 0}, Case{-2, 0.149, -2, 0}}) {
        ball(0, c.x, c.y);
        EXPECT_EQ(pad(0)->ball->x(), c.expectX) << c.x;
        EXPECT_EQ(pad(0)->ball->y(), c.expectY) << c.y;
    }
    // A non-zero ball value counts as input.
    EXPECT_TRUE(pad(0)->anyInput());
}

TEST_F(GamepadManagerTest, TriggersAreRescaledIntoThePadsOwnListOnly) {
    // The stage's other listeners read the event's list as it came.
    std::vector<double> seen;
    const auto stage = Ref<platform::Stage>(VwG::get_stage());
    const auto listener =
        platform::EventListener([&](platform::Event& e) { seen = static_cast<platform::JoystickEvent&>(e).axis; });
    stage->addEventListener(platform::JoystickEvent::AXIS_MOVE, listener);
    // The listener copies the event's list, so the comparison shows the pad rescaled its own copy
    // and left the event unchanged.
    const std::vector<double> sent{0.25, -0.5, -1, 0.75, 0, 0.5};
    axes(0, sent);
    stage->removeEventListener(platform::JoystickEvent::AXIS_MOVE, listener);
    EXPECT_EQ(seen, sent);
    // XInput: sticks on 0, 1 and 3, 4 as they came; triggers 2 and 5 from -1..1 to 0..1.
    EXPECT_EQ(pad(0)->axis, (std::vector<double>{0.25, -0.5, 0, 0.75, 0, 0.75}));
    // axisActive is set by an axis event and cleared by the next update, as checked at the end.
    EXPECT_TRUE(pad(0)->axisActive);

    // A shorter list replaces the six values; motion axes keep theirs (a Wii remote's tilt, 2 and 3).
    axes(0, {0.1, 0.2, 0.2, 0.3});
    // The list is now four values long; trigger 0.2 rescales to 0.6.
    EXPECT_EQ(pad(0)->axis, (std::vector<double>{0.1, 0.2, 0.6, 0.3}));
    added(1, 5);
    axes(1, {0, 0, -0.4, 0.2, -1});
    // Tilt axes 2 and 3 keep -0.4 and 0.2 unchanged, while -1 on axis 4 reads 0.
    EXPECT_EQ(pad(1)->axis, (std::vector<double>{0, 0, -0.4, 0.2, 0}));
    update();
    EXPECT_FALSE(pad(0)->axisActive);
}

TEST_F(GamepadManagerTest, ADestroyedManagerIgnoresEventsAndCalls) {
    added(0, 0);
    down(0, 0);
    const auto gamepad = pad(0);
    // Destroying the manager disconnects its pads and empties the device table.
    manager().destroy();
    EXPECT_FALSE(gamepad->connected);
    EXPECT_TRUE(manager()._gamepads.empty());
    EXPECT_FALSE(manager().getByID(0));
    EXPECT_FALSE(manager().firstActive);
    EXPECT_FALSE(manager().lastActive);
    // From here on, events of every kind and direct calls must have no effect; createByID returns
    // null.
    added(1, 2);
    down(1, 0);
    axes(1, {1, 1, 1});
    hat(1, 1, 1);
    ball(1, 1, 1);
    manager().handleButtonDown(2, 0);
    EXPECT_FALSE(manager().createByID(3));
    update();
    // reset and update on a destroyed manager run and change nothing.
    manager().reset();
    manager().update();
    EXPECT_TRUE(manager()._gamepads.empty());
    EXPECT_EQ(manager().get_numActiveGamepads(), 0);
    EXPECT_FALSE(manager().lastActive);
    EXPECT_FALSE(manager().anyButton());
    EXPECT_FALSE(manager().anyInput());
    EXPECT_FALSE(manager().anyJustPressed(ID::A));
    EXPECT_EQ(manager().getFirstActiveGamepadID(), -1);
}

TEST_F(GamepadManagerTest, GameCodeKeepsAnInertPadAfterItsDeviceIsGone) {
    // Pad 0 is created by the event; the test then keeps its own reference across the removal.
    down(0, 0);
    axes(0, {0.9, 0.9});
    update();
    const auto gamepad = pad(0);
    const auto pressed = gamepad->pressed;
    removed(0);
    update();
    // reset and update on the removed pad must not bring back any button, axis or list state.
    gamepad->reset();
    gamepad->update();
    EXPECT_FALSE(gamepad->connected);
    EXPECT_FALSE(gamepad->getButton(0));
    EXPECT_FALSE(gamepad->checkStatus(ID::A, State::JUST_PRESSED));
    EXPECT_FALSE(gamepad->anyButton(State::RELEASED));
    EXPECT_FALSE(gamepad->anyInput());
    EXPECT_EQ(gamepad->firstPressedID(), -1);
    EXPECT_EQ(gamepad->getXAxis(ID::LEFT_ANALOG_STICK), 0);
    EXPECT_EQ(gamepad->getAxis(ID::LEFT_TRIGGER), 0);
    EXPECT_FALSE(pressed->get_ANY());
    // The removed pad has no hat or ball objects left.
    EXPECT_FALSE(gamepad->hat);
    EXPECT_FALSE(gamepad->ball);
}

TEST_F(GamepadManagerTest, APadDestroyedByGameCodeIgnoresItsDevicesEvents) {
    added(0, 0);
    const auto gamepad = pad(0);
    // After the pad is destroyed, later events from device 0 leave it with no buttons and no axes,
    // and the manager sees no button.
    gamepad->destroy();
    down(0, 1);
    axes(0, {0.9, 0.9, 0.9});
    hat(0, -1, -1);
    ball(0, 1, 1);
    update();
    EXPECT_TRUE(gamepad->buttons.empty());
    EXPECT_TRUE(gamepad->axis.empty());
    EXPECT_FALSE(gamepad->anyInput());
    EXPECT_FALSE(manager().anyButton());
}
