// An error that reaches the top of a game in a real window: its line once on stderr, and exit code
// -1, once the message box is closed where the X server can show one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "support/Process.h"

namespace {

// The X server's font path, and whether SDL's message box shows with it: with the misc fonts
// (which any desktop has, and the project's dependencies install) it does, and the script closes it
// as a user does; with the server's built-in fonts alone it cannot, and the program ends at once.
struct FontsCase {
    const char* name;
    const char* fontPath;
    bool boxShown;
};
void PrintTo(const FontsCase& c, std::ostream* os) { *os << c.fontPath; }

class FatalWindowTest : public testing::TestWithParam<FontsCase> {};

TEST_P(FatalWindowTest, AnUncaughtErrorIsWrittenOnceAndEndsWithMinusOne) {
    const FontsCase& fonts = GetParam();
    for (const char* tool : {"xvfb-run", "xdotool", "xwininfo"})
        if (!testsupport::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    if (fonts.boxShown && !std::filesystem::exists(std::filesystem::path(fonts.fontPath) / "fonts.dir"))
        GTEST_SKIP() << "the X server's fonts (xfonts-base) are not installed";
    const auto dir = std::filesystem::temp_directory_path() /
                     ("fatal-window-" + std::string(fonts.name) + "-" + std::to_string(::getpid()));
    ASSERT_EQ(
        testsupport::runWindowScript("320x240x24", FATAL_WINDOW_SCRIPT, FATAL_WINDOW_PROGRAM, dir, fonts.fontPath), 0)
        << testsupport::readAll(dir / "run.log");
    const std::string out = testsupport::readAll((dir / "stdout.txt").string());
    const std::string error =
        "Error: VwG.worldBounds (NaN, 0, 10, 10) holds no object: its x, y, width and height must be numbers";
    int lines = 0;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) lines += line == error;
    EXPECT_EQ(lines, 1) << out;
    EXPECT_EQ(std::filesystem::exists(dir / "box.txt"), fonts.boxShown) << "the box titled \"Error\"";
    EXPECT_EQ(testsupport::readAll((dir / "status.txt").string()), "255\n") << out;
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FatalWindowTest,
                         testing::Values(FontsCase{"WithTheMiscFonts", "/usr/share/fonts/X11/misc", true},
                                         FontsCase{"WithBuiltInFontsAlone", "built-ins", false}),
                         [](const testing::TestParamInfo<FontsCase>& info) { return std::string(info.param.name); });

}  // namespace
