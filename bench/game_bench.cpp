// One frame of a busy game: the play state with 100 enemies and 100 bullets, updated and drawn
// through the real loop on the headless stage. Reported as a share of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/ApplicationMain.h"
#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/Main.h"
#include "game/Menu.h"
#include "game/PlayState.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/net/Storage.h"
#include "runtime/Random.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"

namespace {

// A game in play with `count` enemies far from the player and `count` bullets that never leave
// the field (their speeds are zero), so every update tests every enemy against every bullet.
struct BusyGame {
    runtime::Ref<platform::HeadlessBackend> backend = platform::HeadlessBackend::install();
    runtime::Ref<velder::VwGame> game;
    int32_t now = 1000;

    explicit BusyGame(int count) {
        platform::Storage::setFolder("/tmp");
        runtime::Random::setSource([] { return 0.01; });  // creatures from the top-left corner
        ApplicationMain::main();
        game = velder::VwG::game;
        game->getTimer = [this] { return now; };
        frame();
        velder::VwG::switchState(runtime::make<PlayState>());
        frame();
        auto play = runtime::cast<PlayState>(velder::VwG::get_state());
        play->addEnemy(count - 1);
        // Creatures that stay where they are, spread over the top half, away from the bullets.
        int placed = 0;
        for (const auto& m : *play->members)
            if (auto enemy = runtime::cast<Enemy>(m)) {
                enemy->speed = 1e12;
                enemy->set_x(60 + (placed % 10) * 70);
                enemy->set_y(40 + (placed / 10) * 30);
                ++placed;
            }
        for (int i = 0; i < count; ++i) {
            play->shoot(5);
            PlayState::bulletArray.back()->set_x(700 - (i % 10) * 12);
            PlayState::bulletArray.back()->set_y(700 - (i / 10) * 12);
        }
        play->nextTimer = 1e9;  // no more spawns while measuring
    }
    ~BusyGame() {
        velder::VwG::get_state()->destroy();
        Main::music->destroy();
        Main::music = nullptr;
        runtime::Random::setSource({});
    }
    void frame() {
        runtime::setFieldByName(game.get(), "_accumulator", 0.0);  // one update per frame
        now += 17;
        backend->advanceFrames(1);
    }
};

// percent_of_frame: the share of a 60 Hz frame (16.7 ms) that one update and draw take.
template <class Frame>
void measure(benchmark::State& state, Frame frame) {
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["percent_of_frame"] = benchmark::Counter(seconds * 60 * 100, benchmark::Counter::kAvgIterations);
}

// The engine's update and draw: the batches are queued, the window's pixels not painted.
void PlayStateFrame(benchmark::State& state) {
    BusyGame busy(100);
    measure(state, [&] { busy.frame(); });
    if (!runtime::cast<PlayState>(velder::VwG::get_state())) state.SkipWithError("the game ended while measuring");
}
BENCHMARK(PlayStateFrame)->Unit(benchmark::kMicrosecond);

// The same with the 800 × 800 picture rasterised, as a window would show it.
void PlayStateFramePainted(benchmark::State& state) {
    BusyGame busy(100);
    measure(state, [&] {
        busy.frame();
        benchmark::DoNotOptimize(busy.backend->frameBuffer().getPixel32(400, 400));
    });
    if (!runtime::cast<PlayState>(velder::VwG::get_state())) state.SkipWithError("the game ended while measuring");
}
BENCHMARK(PlayStateFramePainted)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
