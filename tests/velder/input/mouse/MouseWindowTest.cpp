// The mouse through a real window under Xvfb: XTEST moves, buttons, wheel and leave reach VwG.mouse,
// the drawn cursor is in the window's picture at the pointer, and a resize rescales the positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Process.h"
#include "support/Xwd.h"

namespace {

// Where `line` stands in the output after position `from`; npos when it does not.
size_t lineAt(const std::string& out, const std::string& line, size_t from = 0) { return out.find(line + "\n", from); }

}  // namespace

TEST(MouseWindowTest, PointerButtonsWheelLeaveAndCursorInARealWindow) {
    for (const char* tool : {"xvfb-run", "xdotool", "xwininfo", "xwd"})
        if (!testsupport::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("mouse-window-" + std::to_string(::getpid()));
    ASSERT_EQ(testsupport::runWindowScript("1024x900x24", MOUSE_WINDOW_SCRIPT, MOUSE_PROGRAM, dir), 0) << testsupport::readAll(dir / "run.log");
    const std::string out = testsupport::readAll((dir / "stdout.txt").string());

    const size_t moved = lineAt(out, "pos 120 90");
    ASSERT_NE(moved, std::string::npos) << out;
    EXPECT_NE(lineAt(out, "pos 100 80"), std::string::npos) << out;
    size_t at = moved;
    for (const char* line : {"down L", "up L", "swipe -1", "down M", "up M", "swipe -2", "down R", "up R", "swipe -3",
                             "wheel 1", "wheel -1"}) {
        const size_t next = lineAt(out, line, at);
        EXPECT_NE(next, std::string::npos) << line << " after " << at << ":\n" << out;
        if (next != std::string::npos) at = next;
    }

    // Twice the size: the ratio mode scales by 2, so window (200, 100) is game (100, 50); then
    // leaving with the right button held releases it.
    const size_t resized = lineAt(out, "pos 100 50", at);
    ASSERT_NE(resized, std::string::npos) << out;
    const size_t held = lineAt(out, "down R", resized);
    EXPECT_NE(held, std::string::npos) << out;
    EXPECT_NE(lineAt(out, "up R", held), std::string::npos) << out;

    // The window's picture: the drawn arrow's white inside at the pointer, the black field elsewhere.
    auto picture = testsupport::readXwd((dir / "cursor.xwd").string());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->get_width(), 200);
    EXPECT_EQ(picture->getPixel32(120 + 5, 90 + 10), 0xFFFFFFFFu);
    EXPECT_EQ(picture->getPixel32(20, 130), 0xFF000000u);
    EXPECT_EQ(picture->getPixel32(120 + 5, 90 + 40), 0xFF000000u);
    std::filesystem::remove_all(dir);
}
