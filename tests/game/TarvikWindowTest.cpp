// The game as a player gets it: the executable in a real window with sound written to a file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/Process.h"
#include "support/Xwd.h"

namespace {

// The samples SDL's disk audio driver wrote (stereo 32-bit floats), from `skip` bytes on.
std::vector<float> audio(const std::string& path, size_t skip) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(skip));
    std::vector<float> samples;
    for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    return samples;
}

bool isDark(uint32_t c) { return ((c >> 16) & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60; }

}  // namespace

TEST(TarvikWindowTest, TheMenuThenAGameWithItsMusicInARealWindow) {
    for (const char* tool : {"xvfb-run", "xdotool", "xwininfo", "xwd"})
        if (!testsupport::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    const auto out = std::filesystem::temp_directory_path() / ("tarvik-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const std::string log = (out / "run.log").string();
    ASSERT_EQ(testsupport::run({"timeout", "180", "xvfb-run", "-a", "-s", "-screen 0 1024x900x24", "env",
                                "ASAN_OPTIONS=detect_leaks=0", TARVIK_WINDOW_SCRIPT, TARVIK_PROGRAM, out.string()},
                               log),
              0)
        << testsupport::readAll(log);

    // Closed in play with bullets on the way: a clean exit, however the engine's objects were left.
    EXPECT_EQ(testsupport::readAll((out / "status.txt").string()), "0\n")
        << testsupport::readAll((out / "stdout.txt").string());

    auto menu = testsupport::readXwd((out / "menu.xwd").string());
    ASSERT_TRUE(menu) << testsupport::readAll(log);
    ASSERT_EQ(menu->get_width(), 800);
    ASSERT_EQ(menu->get_height(), 800);
    EXPECT_EQ(menu->getPixel32(10, 10), 0xFFFFFFFFu);  // the white field
    int ink = 0;                                       // the logo's letters and the instructions
    for (int y = 50; y < 700; y += 2)
        for (int x = 50; x < 750; x += 2) ink += isDark(menu->getPixel32(x, y));
    EXPECT_GT(ink, 500);

    auto play = testsupport::readXwd((out / "play.xwd").string());
    ASSERT_TRUE(play);
    // The yellow star in the middle and the black score under it.
    int yellow = 0, scoreInk = 0;
    for (int y = 368; y < 432; ++y)
        for (int x = 368; x < 432; ++x) {
            uint32_t c = play->getPixel32(x, y);
            yellow += ((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0xA0 && (c & 0xFF) < 0x80;
        }
    for (int y = 434; y < 460; ++y)
        for (int x = 368; x < 400; ++x) scoreInk += isDark(play->getPixel32(x, y));
    EXPECT_GT(yellow, 800);
    EXPECT_GT(scoreInk, 10);

    // Silence on the menu; the music once the game runs.
    const size_t before = std::stoul(testsupport::readAll((out / "audio-before.txt").string()));
    float gamePeak = 0;
    for (float s : audio((out / "audio.raw").string(), before)) gamePeak = std::max(gamePeak, std::fabs(s));
    EXPECT_GT(gamePeak, 0.02f);
    std::vector<float> early = audio((out / "audio.raw").string(), 0);
    early.resize(std::min(early.size(), before / sizeof(float)));
    float earlyPeak = 0;
    for (float s : early) earlyPeak = std::max(earlyPeak, std::fabs(s));
    EXPECT_LT(earlyPeak, 1e-4f);
    std::filesystem::remove_all(out);
}
