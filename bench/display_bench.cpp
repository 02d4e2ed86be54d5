// The stage's frame: enter-frame dispatch and rendering a display list of moving bitmaps.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Bitmap.h"

using namespace platform;

namespace {

// A stage of 800 × 800 with `count` 16 × 16 bitmaps that move a little every frame.
struct Scene {
    runtime::Ref<HeadlessBackend> headless = HeadlessBackend::install();
    std::vector<runtime::Ref<Bitmap>> bitmaps;

    explicit Scene(int count) {
        Lib::create(nullptr, 800, 800, 60, 0x000000);
        auto picture = runtime::make<BitmapData>(16, 16, true, 0xC0FF8000);
        for (int i = 0; i < count; ++i) {
            auto b = runtime::make<Bitmap>(picture);
            b->set_x((i * 37) % 784);
            b->set_y((i * 53) % 784);
            Lib::current()->addChild(b);
            bitmaps.push_back(b);
        }
        Lib::stage()->addEventListener(Event::ENTER_FRAME, [this](Event&) {
            for (auto& b : bitmaps) b->set_x(b->get_x() >= 784 ? 0 : b->get_x() + 1);
        });
    }
};

// Baseline: an empty stage, i.e. clearing the frame buffer.
void BM_EmptyFrame(benchmark::State& state) {
    Scene scene(0);
    for (auto _ : state) {
        scene.headless->advanceFrames(1);
        benchmark::DoNotOptimize(scene.headless->frameBuffer().pixels());
    }
}
BENCHMARK(BM_EmptyFrame);

void BM_MovingBitmaps(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.headless->advanceFrames(1);
        benchmark::DoNotOptimize(scene.headless->frameBuffer().pixels());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MovingBitmaps)->Arg(100)->Arg(1000)->Arg(5000);

// Enter-frame alone, to a stage listener and to 1000 listening display objects.
void BM_EnterFrameBroadcast(benchmark::State& state) {
    Scene scene(0);
    std::vector<runtime::Ref<Sprite>> listeners;
    int heard = 0;
    for (int i = 0; i < 1000; ++i) {
        auto s = runtime::make<Sprite>();
        s->addEventListener(Event::ENTER_FRAME, [&heard](Event&) { ++heard; });
        listeners.push_back(s);
    }
    for (auto _ : state) scene.headless->advanceFrames(1);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_EnterFrameBroadcast);

}  // namespace

BENCHMARK_MAIN();
