// VwG.gamepads on a running headless game: the third input manager, updated by the game's input
// step and reset with the other inputs.
#include <gtest/gtest.h>

#include <vector>

#include "tests/velder/input/gamepad/GamepadGame.h"
#include "velder/input/InputFrontEnd.h"
#include "velder/input/VwInputState.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/math/VwPoint.h"

using namespace velder;
using runtime::Ref;
using ID = VwGamepadInputID;
using State = VwInputState;

namespace {

// The GamepadGame fixture supplies the running headless game and the down, up, axes, hat, update,
// pad and manager helpers used below.
class VwGGamepadsTest : public velder::test::GamepadGame {};

}  // namespace

TEST_F(VwGGamepadsTest, TheFrontEndListsKeyboardMouseGamepadsInOrder) {
    ASSERT_TRUE(VwG::gamepads);
    // The front end holds exactly three input managers: keyboard, mouse and gamepads, in that
    // order.
    ASSERT_EQ(VwG::inputs->list.size(), 3u);
    EXPECT_EQ(VwG::inputs->list[0], Ref<runtime::Object>(VwG::keys));
    EXPECT_EQ(VwG::inputs->list[1], Ref<runtime::Object>(VwG::mouse()));
    EXPECT_EQ(VwG::inputs->list[2], Ref<runtime::Object>(VwG::gamepads));
    // Reading the static by name through reflection yields the same manager object.
    EXPECT_EQ(VwG::staticClass().readStatic("gamepads").as<VwGamepadManager>(), VwG::gamepads);
}

TEST_F(VwGGamepadsTest, TheGameUpdatesThePadsThroughTheFrontEnd) {
    down(0, 0);
    EXPECT_TRUE(pad(0)->checkStatusRaw(0, State::JUST_PRESSED));  // at once, from the event
    update();
    EXPECT_TRUE(manager().anyJustPressed(ID::A));
    EXPECT_FALSE(manager().anyPressed(ID::A));  // exact states: just pressed is not pressed
    EXPECT_TRUE(manager().anyButton());
    // A second update turns JUST_PRESSED into PRESSED; a release then goes through JUST_RELEASED
    // and reaches RELEASED after two more updates.
    update();
    EXPECT_TRUE(manager().anyPressed(ID::A));
    EXPECT_FALSE(manager().anyJustPressed(ID::A));
    up(0, 0);
    update();
    EXPECT_TRUE(manager().anyJustReleased(ID::A));
    EXPECT_TRUE(manager().anyButton(State::RELEASED));
    update();
    EXPECT_TRUE(pad(0)->checkStatus(ID::A, State::RELEASED));
    EXPECT_FALSE(manager().anyButton());
}

TEST_F(VwGGamepadsTest, LosingFocusResetsEveryPad) {
    down(0, 0);
    // A button, an axis and the hat are all set so the reset has something to clear in each of
    // them.
    axes(0, {0.5, 0, 0, 0, 0, 0});
    hat(0, 1, 0);
    update();
    // The reset takes effect at once, with no update: raw button 0 returns to RELEASED, all six
    // axes to 0 and the hat x to 0.
    loop.headless->focus(false);
    EXPECT_TRUE(pad(0)->checkStatusRaw(0, State::RELEASED));
    EXPECT_EQ(pad(0)->axis, (std::vector<double>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pad(0)->hat->x(), 0);
    EXPECT_FALSE(pad(0)->anyInput());
}
