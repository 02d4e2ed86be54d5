#pragma once
#include <cstdint>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tests/support/Internal.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/system/VwSplash.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"

namespace velder::test {

// Lets a test's game go: its state, its cameras and VwG's hold on it. The game object itself may
// outlive the test, so it goes back to the platform's clock.
inline void releaseGame(VwGame& game) {
    game.getTimer = &platform::Lib::getTimer;
    if (auto state = internal<runtime::Ref<VwState>>(&game, "_state")) state->destroy();
    VwG::game = nullptr;
    VwG::camera = nullptr;
    for (const auto& camera : *VwG::cameras->list)
        if (camera) camera->destroy();
    VwG::cameras->list->clear();
    VwSplash::nextState = nullptr;
}

// A 100 × 100 game of one state class on the headless stage, its loop clock moved by hand;
// the state, the cameras and the clock are let go when it ends.
class HeadlessGame {
public:
    explicit HeadlessGame(const runtime::ClassInfo& state) {
        platform::Lib::create(
            [&] {
                game = runtime::make<VwGame>(100, 100, &state, 1.0, 60, 60, true);
                game->getTimer = [this] { return now; };
                platform::Lib::current()->addChild(game);
            },
            100, 100, 60, 0x000000);
    }
    ~HeadlessGame() { releaseGame(*game); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One platform frame, `ms` milliseconds of the loop clock after the last.
    void frame(int32_t ms) {
        now += ms;
        headless->advanceFrames(1);
    }
    uint32_t pixel(int x, int y) { return headless->frameBuffer().getPixel32(x, y); }

    runtime::Ref<platform::HeadlessBackend> headless = platform::HeadlessBackend::install();
    runtime::Ref<VwGame> game;
    int32_t now = 1000;
};

}  // namespace velder::test
