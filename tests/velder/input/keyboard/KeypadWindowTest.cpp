// The keypad through a real window: whatever Num Lock says, a keypad key is its keypad code.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Process.h"

TEST(KeypadWindowTest, KeypadKeysReachJustPressedWithNumLockOnAndOff) {
    if (!testsupport::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string log = (std::filesystem::temp_directory_path() / "keypad_program.log").string();
    ASSERT_EQ(testsupport::run({"timeout", "120", "xvfb-run", "-a", "-s", "-screen 0 320x240x24", "env",
                                "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", KEYPAD_PROGRAM},
                               log),
              0);
    const std::string out = testsupport::readAll(log);
    EXPECT_NE(out.find("justPressed 97\n"), std::string::npos) << out;   // NUMPADONE, Num Lock on
    EXPECT_NE(out.find("justPressed 103\n"), std::string::npos) << out;  // NUMPADSEVEN, Num Lock off
    EXPECT_EQ(out.find("justPressed 36\n"), std::string::npos) << out;   // never HOME
}
