// Starts a small program on the SDL backend under Xvfb and checks what came through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

extern char** environ;

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// Runs argv with its output into `log`; the exit code, or -1 when it could not run.
int run(std::vector<std::string> args, const std::string& log) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(SdlSmokeTest, InputArrivesAsTheEngineExpectsTheWindowShowsTheStageAndResizes) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "sdl_smoke";
    std::filesystem::create_directories(dir);
    const std::string picture = (dir / "window.png").string(), log = (dir / "out.txt").string();
    std::filesystem::remove(picture);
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
}
