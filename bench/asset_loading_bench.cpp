// The asset library's asynchronous loads. The poll runs on every pass of the event loop, so its
// cost with nothing queued is paid every frame. Then 100 image loads through the worker (queued,
// made on the worker, handed over by polling) beside the same 100 getters called in a plain loop;
// the worker's run reports its time as a ratio to the plain loop's, measured just before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "game/DefaultAssetLibrary.h"
#include "platform/display/BitmapData.h"

using runtime::Ref;

namespace {

constexpr int32_t LOADS = 100;
const char* const IMAGE = "assets/images/star.png";
double plainLoopSeconds = 0;

void PollWithNothingQueued(benchmark::State& state) {
    runtime::make<DefaultAssetLibrary>();
    for (auto _ : state) DefaultAssetLibrary::poll();
}
BENCHMARK(PollWithNothingQueued);

void ImageGettersInAPlainLoop(benchmark::State& state) {
    auto library = runtime::make<DefaultAssetLibrary>();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int32_t i = 0; i < LOADS; ++i) benchmark::DoNotOptimize(library->getBitmapData(IMAGE));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    plainLoopSeconds = total / state.iterations();
}
BENCHMARK(ImageGettersInAPlainLoop)->Unit(benchmark::kMillisecond);

void ImageLoadsThroughTheWorker(benchmark::State& state) {
    auto library = runtime::make<DefaultAssetLibrary>();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int32_t handed = 0;
        for (int32_t i = 0; i < LOADS; ++i)
            library->loadBitmapData(IMAGE, [&handed](Ref<platform::BitmapData> b) {
                benchmark::DoNotOptimize(b);
                ++handed;
            });
        while (handed < LOADS) DefaultAssetLibrary::poll();
        DefaultAssetLibrary::poll();  // ends and joins the worker, as the next frame would
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (plainLoopSeconds > 0) state.counters["ratio_to_plain_loop"] = total / state.iterations() / plainLoopSeconds;
}
BENCHMARK(ImageLoadsThroughTheWorker)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
