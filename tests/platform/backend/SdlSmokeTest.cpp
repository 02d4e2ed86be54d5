// Starts a small program on the SDL backend under Xvfb and checks what came through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "platform/display/BitmapData.h"
#include "support/Process.h"

using testsupport::onPath;
using testsupport::readAll;
using testsupport::run;

TEST(SdlSmokeTest, InputArrivesAsTheEngineExpectsTheWindowShowsTheStageAndResizes) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "sdl_smoke";
    std::filesystem::create_directories(dir);
    const std::string picture = (dir / "window.png").string(), log = (dir / "out.txt").string();
    const std::string resized = (dir / "window-resized.png").string();
    std::filesystem::remove(picture);
    std::filesystem::remove(resized);
    const int rc =
        run({"timeout", "120", "xvfb-run", "-a", "-s", "-screen 0 320x240x24", "env", "SDL_AUDIODRIVER=dummy",
             "ASAN_OPTIONS=detect_leaks=0", "XDG_DATA_HOME=" + dir.string(), SDL_SMOKE_PROGRAM, picture},
            log);
    const std::string out = readAll(log);
    ASSERT_EQ(rc, 0) << out;
    // Keypad 1 with Num Lock: the engine's NUMPADONE, typing '1', on the keypad.
    EXPECT_NE(out.find("keyDown 97 49 3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("keyDown 65 233 0\n"), std::string::npos) << out;  // the character from the text input
    EXPECT_NE(out.find("mouseDown 10 12\n"), std::string::npos) << out;
    EXPECT_NE(out.find("captured 64 48\n"), std::string::npos) << out;
    EXPECT_NE(out.find("resize 80 60\n"), std::string::npos) << out;  // the window took the asked size

    // The virtual controller (XInput type 0) and plain joystick (unknown type 1) took devices 0 and 1.
    auto added = [&](const std::string& type) {
        for (const char* device : {"0", "1"})
            if (out.find(std::string("joy deviceAdded ") + device + " 0 " + type + " 0\n") != std::string::npos)
                return std::string(device);
        return std::string("none");
    };
    const std::string c = added("0"), j = added("1");
    ASSERT_TRUE((c == "0" && j == "1") || (c == "1" && j == "0")) << out;
    for (const std::string& line : {"joy buttonDown " + c + " 0 0 0",     // the controller's A
                                    "joy buttonDown " + j + " 3 0 0",     // the joystick's own button number
                                    "joy hatMove " + j + " 0 -1 -1",      // hat left and up
                                    "joy axisMove " + j + " 0 0 0 0 -1",  // every axis of the device
                                    "joy deviceRemoved " + j + " 0 0 0", "joy deviceRemoved " + c + " 0 0 0"})
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << "\n" << out;
    runtime::Ref<platform::BitmapData> window = platform::BitmapData::load(picture);
    ASSERT_EQ(window->get_width(), 64);
    ASSERT_EQ(window->get_height(), 48);
    EXPECT_EQ(window->getPixel(0, 0), 0x3366CCu);  // the stage colour
    EXPECT_EQ(window->getPixel(63, 47), 0x3366CCu);
    EXPECT_EQ(window->getPixel(8, 8), 0xFF0000u);  // the square
    EXPECT_EQ(window->getPixel(23, 23), 0xFF0000u);
    EXPECT_EQ(window->getPixel(24, 24), 0x3366CCu);

    // After the resize the whole larger window shows the larger stage.
    EXPECT_NE(out.find("captured 80 60\n"), std::string::npos) << out;
    window = platform::BitmapData::load(resized);
    ASSERT_EQ(window->get_width(), 80);
    ASSERT_EQ(window->get_height(), 60);
    for (auto [x, y, color] : {std::tuple{0, 0, 0x3366CCu},
                               {79, 59, 0x3366CCu},
                               {79, 0, 0x3366CCu},
                               {0, 59, 0x3366CCu},
                               {8, 8, 0xFF0000u},
                               {23, 23, 0xFF0000u},
                               {24, 24, 0x3366CCu}})
        EXPECT_EQ(window->getPixel(x, y), color) << x << "," << y;
}
