#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <vector>

#include "game/ApplicationMain.h"
#include "game/Main.h"
#include "game/PlayState.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/BitmapData.h"
#include "platform/net/Storage.h"
#include "runtime/Random.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"

namespace tarviktest {

using velder::test::internal;
using velder::test::setInternal;

// The real start-up on the headless stage: the game's clock moves by hand, one update per
// step, and the standard random numbers come from a queue (0.2 when it is empty: a green
// creature from the top middle).
class TarvikFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tarvik-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::Storage::setFolder(folder.string());
        runtime::Random::setSource([this] {
            if (randoms.empty()) return 0.2;
            double u = randoms.front();
            randoms.pop_front();
            return u;
        });
        backend = platform::HeadlessBackend::install();
        ApplicationMain::main();
        game = velder::VwG::game;
        game->getTimer = [this] { return now; };
        // The drawn cursor follows the pointer: into the bottom-right corner, off what the tests read.
        backend->mouseMove(799, 799);
    }
    void TearDown() override {
        Main::music = nullptr;
        PlayState::player = nullptr;
        PlayState::bulletArray.clear();
        velder::VwG::bitmap->reset();
        platform::Assets::cache().clear();
        runtime::Random::setSource({});
        std::filesystem::remove_all(folder);
    }

    // One frame of the platform in which the game runs exactly one update and one draw.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            setInternal<double>(game, "_accumulator", 0);
            now += 17;
            backend->advanceFrames(1);
        }
        frame = nullptr;
    }
    // A key pressed for one update, then released.
    void press(int32_t key, int charCode = 0) {
        backend->keyDown(key, charCode, 3);
        step();
        backend->keyUp(key, charCode, 3);
    }
    // The stage's picture after the last step.
    uint32_t pixel(int x, int y) {
        if (!frame) frame = backend->frameBuffer().clone();
        return frame->getPixel32(x, y);
    }
    // Pixels of the frame inside a rectangle whose red, green and blue are all below 0x60.
    int darkPixels(int x, int y, int w, int h) {
        int count = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                uint32_t c = pixel(i, j);
                if (((c >> 16) & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60) ++count;
            }
        return count;
    }
    template <class T>
    runtime::Ref<T> state() {
        return runtime::cast<T>(internal<runtime::Ref<velder::VwState>>(game, "_state"));
    }

    velder::test::FreshVwG fresh;  // first, so VwG lets the game go once all below is gone
    runtime::Ref<platform::BitmapData> frame;
    std::filesystem::path folder;
    std::deque<double> randoms;
    runtime::Ref<platform::HeadlessBackend> backend;
    runtime::Ref<velder::VwGame> game;
    int32_t now = 1000;
};

}  // namespace tarviktest
