// An error that reaches the top of a game in a real window: its line once on stderr, and exit code
// -1 (once the message box is closed, where the X server can show one).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/Process.h"

TEST(FatalWindowTest, AnUncaughtErrorIsWrittenOnceAndEndsWithMinusOne) {
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (!testsupport::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("fatal-window-" + std::to_string(::getpid()));
    ASSERT_EQ(testsupport::runWindowScript("320x240x24", FATAL_WINDOW_SCRIPT, FATAL_WINDOW_PROGRAM, dir), 0) << testsupport::readAll(dir / "run.log");
    const std::string out = testsupport::readAll((dir / "stdout.txt").string());
    const std::string error =
        "Error: VwG.worldBounds (NaN, 0, 10, 10) holds no object: its x, y, width and height must be numbers";
    int lines = 0;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) lines += line == error;
    EXPECT_EQ(lines, 1) << out;
    EXPECT_EQ(testsupport::readAll((dir / "status.txt").string()), "255\n") << out;
    std::filesystem::remove_all(dir);
}
