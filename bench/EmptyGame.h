#pragma once
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "velder/VwGame.h"

namespace velder::bench {

// An 800 × 800 game without a state on the headless stage, for benchmarks that step the engine.
struct EmptyGame {
    runtime::Ref<platform::HeadlessBackend> backend = platform::HeadlessBackend::install();
    runtime::Ref<VwGame> game;

    EmptyGame() {
        platform::Lib::create(
            [&] {
                game = runtime::make<VwGame>(800, 800, nullptr, 1.0, 60, 60, true);
                platform::Lib::current()->addChild(game);
            },
            800, 800);
    }
};

}  // namespace velder::bench
