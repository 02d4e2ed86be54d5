// An inverting pass in a real window under Xvfb: SDL's GL context beside the window's software
// picture, and the window shows the inverted game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/Process.h"
#include "support/Xwd.h"

TEST(PostProcessWindowTest, AWindowShowsTheGameThroughAnInvertingPass) {
    for (const char* tool : {"xvfb-run", "xdotool", "xwininfo", "xwd"})
        if (!testsupport::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("postprocess-window-" + std::to_string(::getpid()));
    ASSERT_EQ(testsupport::runWindowScript("640x480x24", POST_PROCESS_WINDOW_SCRIPT, POST_PROCESS_PROGRAM, dir), 0) << testsupport::readAll(dir / "run.log");
    const std::string out = testsupport::readAll((dir / "stdout.txt").string());
    ASSERT_NE(out.find("ready\n"), std::string::npos) << out;

    auto picture = testsupport::readXwd((dir / "window.xwd").string());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->get_width(), 200);
    ASSERT_EQ(picture->get_height(), 150);
    // The red square, 100 × 75 at the top left, comes out cyan; the black field white.
    EXPECT_EQ(picture->getPixel32(5, 5), 0xFF00FFFFu);
    EXPECT_EQ(picture->getPixel32(99, 74), 0xFF00FFFFu);
    EXPECT_EQ(picture->getPixel32(100, 75), 0xFFFFFFFFu);
    EXPECT_EQ(picture->getPixel32(199, 149), 0xFFFFFFFFu);
    EXPECT_EQ(picture->getPixel32(150, 20), 0xFFFFFFFFu);
    std::filesystem::remove_all(dir);
}
