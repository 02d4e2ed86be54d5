/*
 * Tests the platform's Lib entry points against the headless backend. They cover package names,
 * window options and defaults, starting full screen, the timer, opening addresses, the executable
 * folder and working directory, the cursor and the display state. Most tests install a new
 * HeadlessBackend and call Lib::create before using the stage. The backend records what reached
 * the window (options, opened addresses, cursor visibility, display state), and the tests compare
 * against those records.
 */
#include "platform/Lib.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/SystemOpener.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/StageDisplayState.h"
#include "platform/ui/Mouse.h"

using namespace platform;
using runtime::make;

TEST(LibTest, PackageNamesAreKept) {
    Lib::setPackage("Velderwick", "Tarvik", "com.velderwick.tarvik", "1.0.0");
    EXPECT_EQ(Lib::company(), "Velderwick");
    EXPECT_EQ(Lib::file(), "Tarvik");
    EXPECT_EQ(Lib::packageId(), "com.velderwick.tarvik");
    EXPECT_EQ(Lib::version(), "1.0.0");
}

TEST(LibTest, CreateTakesTheWindowOptionsAndADefaultSize) {
    auto headless = HeadlessBackend::install();
    const int flags = Lib::HARDWARE | Lib::RESIZABLE | Lib::VSYNC | Lib::ALLOW_SHADERS;
    // A width and height of 0 fall back to 800×600. The frame rate and title pass through, and the
    // four flags reach the backend combined as the bits 4, 8, 16 and 128.
    Lib::create(nullptr, 0, 0, 30, 0x000000, flags, "Tarvik");
    EXPECT_EQ(headless->options().flags, 4 | 8 | 16 | 128);
    EXPECT_EQ(headless->options().title, "Tarvik");
    EXPECT_EQ(Lib::stage()->get_stageWidth(), 800);
    EXPECT_EQ(Lib::stage()->get_stageHeight(), 600);
    EXPECT_EQ(Lib::stage()->get_frameRate(), 30);
    EXPECT_EQ(Lib::stage()->get_displayState(), "normal");
    // These two flag constants are checked for their values only.
    EXPECT_EQ(Lib::HW_AA_HIRES, 96);
    EXPECT_EQ(Lib::STENCIL_BUFFER, 1024);
}

TEST(LibTest, FullScreenFlagStartsTheStageFullScreen) {
    auto headless = HeadlessBackend::install();
    // FULLSCREEN in the flags sets both the stage's state and the backend's window, without any
    // call to set_displayState.
    Lib::create(nullptr, 10, 10, 60, 0, Lib::FULLSCREEN);
    EXPECT_EQ(Lib::stage()->get_displayState(), StageDisplayState::FULL_SCREEN);
    EXPECT_EQ(headless->displayState(), StageDisplayState::FULL_SCREEN);
}

TEST(LibTest, GetTimerFollowsTheBackendClock) {
    auto headless = HeadlessBackend::install();
    Lib::create(nullptr, 10, 10);
    // The timer starts at 0 with the backend and moves only when the backend's clock is advanced,
    // here by 1234.
    EXPECT_EQ(Lib::getTimer(), 0);
    headless->advance(1234);
    EXPECT_EQ(Lib::getTimer(), 1234);
}

TEST(LibTest, GetURLHandsTheAddressOverWhole) {
    auto headless = HeadlessBackend::install();
    Lib::create(nullptr, 10, 10);
    // The address goes through as one unchanged string, spaces and shell punctuation included. An
    // address starting with a dash and a null request are both refused and reach no opener, so
    // only the first is recorded.
    EXPECT_TRUE(Lib::getURL(make<URLRequest>("http://example.com/a b;$(rm -rf ~)"), "_blank"));
    EXPECT_FALSE(Lib::getURL(make<URLRequest>("--help")));
    EXPECT_FALSE(Lib::getURL(nullptr));
    EXPECT_EQ(headless->openedURLs(), (std::vector<std::string>{"http://example.com/a b;$(rm -rf ~)"}));
}

TEST(LibTest, OnlySafeAddressesGoToTheOpener) {
    struct Case {
        const char* address;
        bool ok;
    };
    // isOpenableAddress accepts ordinary and file addresses with spaces or query characters. It
    // refuses the empty string, a leading dash, a newline and the 0x7f character.
    for (Case c : {Case{"https://velderwick.invalid/?q=1&r=2", true}, Case{"file:///tmp/x y", true}, Case{"", false},
                   Case{"-x", false}, Case{"http://a\nb", false}, Case{"http://a\x7f", false}})
        EXPECT_EQ(isOpenableAddress(c.address), c.ok) << c.address;
}

TEST(LibTest, ExecutableFolderAndWorkingDirectory) {
    const std::filesystem::path folder = Lib::executableFolder();
    // The test executable itself lies in executableFolder.
    EXPECT_TRUE(std::filesystem::exists(folder / "platform_tests"));
    const std::filesystem::path before = std::filesystem::current_path();
    // The new working directory is compared in canonical form, and a missing folder returns false.
    // The old directory is restored afterwards, so later tests run where they started.
    ASSERT_TRUE(Lib::setWorkingDirectory(folder.string()));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder));
    EXPECT_FALSE(Lib::setWorkingDirectory((folder / "no such folder").string()));
    ASSERT_TRUE(Lib::setWorkingDirectory(before.string()));
}

TEST(LibTest, MouseShowAndHideReachTheWindow) {
    auto headless = HeadlessBackend::install();
    Lib::create(nullptr, 10, 10);
    // Hiding reaches the backend's cursor, and Mouse::isVisible reads it back as false.
    Mouse::hide();
    EXPECT_FALSE(headless->cursorVisible());
    EXPECT_FALSE(Mouse::isVisible());
    Mouse::show();
    EXPECT_TRUE(headless->cursorVisible());
}

TEST(LibTest, DisplayStateGoesToTheWindowAndNonsenseIsRefused) {
    auto headless = HeadlessBackend::install();
    Lib::create(nullptr, 10, 10);
    Lib::stage()->set_displayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(headless->displayState(), "fullScreenInteractive");
    // An unknown state name throws runtime::Error and leaves the previous state in place.
    EXPECT_THROW(Lib::stage()->set_displayState("sideways"), runtime::Error);
    EXPECT_EQ(Lib::stage()->get_displayState(), "fullScreenInteractive");
    Lib::stage()->set_displayState(StageDisplayState::NORMAL);
    EXPECT_EQ(headless->displayState(), "normal");
}
