// Objects a game lets go without destroy are freed: a program that drops sprites made in every
// way, with the groups, maps, tweens, timers and cameras that serve them, plays on, switches
// state and shuts the engine down leaves nothing for LeakSanitizer to report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool withLeakChecker = true;
#else
constexpr bool withLeakChecker = false;
#endif

struct Outcome {
    int status;
    std::string out;
    std::string errors;
};

// The program with the leak checker on, exiting 23 when it finds something.
Outcome runProgram(std::vector<std::string> extra) {
    const auto dir = std::filesystem::temp_directory_path() / ("dropped-objects-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> args = {"env", "ASAN_OPTIONS=detect_leaks=1:exitcode=23", "SDL_AUDIODRIVER=dummy",
                                     DROPPED_OBJECTS_PROGRAM};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string log = (dir / "out.txt").string(), errors = (dir / "errors.txt").string();
    Outcome outcome{testsupport::run(args, log, errors), testsupport::readAll(log), testsupport::readAll(errors)};
    std::filesystem::remove_all(dir);
    return outcome;
}

TEST(DroppedObjectsTest, TheCheckerReportsACycleLeftBehind) {
    if (!withLeakChecker) GTEST_SKIP() << "built without AddressSanitizer";
    const Outcome outcome = runProgram({"--leak"});
    EXPECT_EQ(outcome.status, 23) << outcome.errors;
    EXPECT_NE(outcome.errors.find("LeakSanitizer: detected memory leaks"), std::string::npos) << outcome.errors;
}

TEST(DroppedObjectsTest, NothingIsLeftAfterShutdown) {
    if (!withLeakChecker) GTEST_SKIP() << "built without AddressSanitizer";
    const Outcome outcome = runProgram({});
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("LeakSanitizer"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.out.find("dropped 31 cases"), std::string::npos) << outcome.out;
}

}  // namespace
