// Real SDL joysticks in a real window under Xvfb: the program plugs virtual devices in, moves them
// and unplugs them, and prints what VwG.gamepads reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Process.h"

TEST(GamepadWindowTest, VirtualControllerAndJoystickReachVwGGamepads) {
    if (!testsupport::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("gamepad-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "stdout.txt").string();
    ASSERT_EQ(testsupport::run({"timeout", "120", "xvfb-run", "-a", "env", "SDL_AUDIODRIVER=dummy",
                                "ASAN_OPTIONS=detect_leaks=0", GAMEPAD_PROGRAM},
                               log),
              0)
        << testsupport::readAll(log);
    // A controller in the XInput layout: its button, stick and trigger; then a plain joystick,
    // an unknown model read through the same mapping, whose hat holds the d-pad; each unplugging
    // frees slot 0 for the next.
    EXPECT_EQ(testsupport::readAll(log),
              "added device 0 model XINPUT mapping velder.input.gamepad.mappings.XInputMapping\n"
              "A just pressed\n"
              "A pressed\n"
              "left stick x 0.80 justMoved 1 digital right 1\n"
              "right trigger 1.00 button 1\n"
              "removed, slot 0 free\n"
              "added device 0 model UNKNOWN mapping velder.input.gamepad.mappings.XInputMapping\n"
              "dpad left 1 up 1 down 0\n"
              "removed, slot 0 free\n"
              "done\n");
    std::filesystem::remove_all(dir);
}
