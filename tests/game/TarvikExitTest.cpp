// A program that plays and then returns from main without letting anything go by hand ends
// cleanly: the engine releases what it made before static destruction could touch it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Process.h"

TEST(TarvikExitTest, ReturningFromMainInPlayExitsWithStatusZero) {
    const auto home = std::filesystem::temp_directory_path() / ("tarvik-exit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    const std::string log = (home / "run.log").string();
    EXPECT_EQ(testsupport::run(
                  {"env", "HOME=" + home.string(), "XDG_DATA_HOME=" + home.string(), RETURN_FROM_MAIN_PROGRAM}, log),
              0)
        << testsupport::readAll(log);
    std::filesystem::remove_all(home);
}
