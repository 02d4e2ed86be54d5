#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/events/JoystickEvent.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwG.h"
#include "velder/VwState.h"
#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadManager.h"

namespace velder::test {

// A running headless game whose joystick events are injected through the backend, as a window
// would deliver them; update() runs one game update, which updates VwG.gamepads.
class GamepadGame : public ::testing::Test {
protected:
    GamepadGame() { loop.frame(17); }

    void update() { loop.frame(17); }
    void added(int device, double typeCode) { send(platform::JoystickEvent::DEVICE_ADDED, device, 0, typeCode); }
    void removed(int device) { send(platform::JoystickEvent::DEVICE_REMOVED, device); }
    void down(int device, int rawID) { send(platform::JoystickEvent::BUTTON_DOWN, device, rawID); }
    void up(int device, int rawID) { send(platform::JoystickEvent::BUTTON_UP, device, rawID); }
    void hat(int device, double x, double y) { send(platform::JoystickEvent::HAT_MOVE, device, 0, x, y); }
    void ball(int device, double x, double y) { send(platform::JoystickEvent::BALL_MOVE, device, 0, x, y); }
    void axes(int device, const std::vector<double>& values) {
        loop.headless->joystick(platform::JoystickEvent::AXIS_MOVE, device, 0, 0, 0, values);
    }

    VwGamepadManager& manager() { return *VwG::gamepads; }
    // The gamepad of a device id; fails the test when there is none.
    runtime::Ref<VwGamepad> pad(int device) {
        const auto& table = manager()._gamepads;
        const bool held = device >= 0 && static_cast<size_t>(device) < table.size() && table[device];
        EXPECT_TRUE(held) << "no gamepad for device " << device;
        return held ? table[device] : nullptr;
    }

    HeadlessGame loop{VwState::staticClass()};

private:
    void send(const std::string& type, int device, int id = 0, double x = 0, double y = 0) {
        loop.headless->joystick(type, device, id, x, y);
    }
};

}  // namespace velder::test
