#pragma once
#include <cstdint>
#include <functional>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"

namespace velder::test {

// A 100 × 100 game of one state class on the headless stage, its loop clock moved by hand;
// the game has VwG to itself, and its state, its cameras and its clock are let go when it ends.
// Made with the splash, it starts with the splash; `beforeStage` runs once the game object
// exists, before it reaches the stage and makes its first state.
class HeadlessGame {
public:
    explicit HeadlessGame(const runtime::ClassInfo& state, bool skipSplash = true,
                          const std::function<void()>& beforeStage = nullptr) {
        platform::Lib::create(
            [&] {
                game = runtime::make<VwGame>(100, 100, &state, 1.0, 60, 60, skipSplash);
                game->getTimer = [this] { return now; };
                if (beforeStage) beforeStage();
                platform::Lib::current()->addChild(game);
            },
            100, 100, 60, 0x000000);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One platform frame, `ms` milliseconds of the loop clock after the last.
    void frame(int32_t ms) {
        now += ms;
        headless->advanceFrames(1);
    }
    uint32_t pixel(int x, int y) { return headless->frameBuffer().getPixel32(x, y); }

    FreshVwG fresh;
    runtime::Ref<platform::HeadlessBackend> headless = platform::HeadlessBackend::install();
    runtime::Ref<VwGame> game;
    int32_t now = 1000;
};

}  // namespace velder::test
