// One manager pass over 10,000 running number tweens (ease and callback), linear motions and
// timers, each beside a plain loop doing the same arithmetic (the baseline). The "allocs"
// counter is the allocations per pass: none while nothing completes.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/CountedAllocations.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/tweens/VwEase.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/NumTween.h"
#include "velder/tweens/motion/LinearMotion.h"

namespace {

using namespace velder;
constexpr int kItems = 10000;
// One sixtieth of a second, the time each pass advances.
constexpr double kStep = 1.0 / 60;

// allocations is the running count from CountedAllocations.h. Its growth since before is averaged
// over the iterations, and items are the 10,000 entries updated per pass.
void countAllocations(benchmark::State& state, int64_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_BaselineNumbers(benchmark::State& state) {
    struct Item {
        // A duration of 1e9 keeps seconds / duration near zero, so nothing finishes: at 1/60 per
        // pass, that would take 6e10 passes.
        double seconds = 0, start = 0, range = 10, duration = 1e9, value = 0;
    };
    std::vector<Item> items(kItems);
    double sink = 0;
    for (auto _ : state)
        for (auto& item : items) {
            item.seconds += kStep;
            item.value = item.start + item.range * VwEase::quadOut(item.seconds / item.duration);
            // Summing into sink makes each computed value used, as the tween's callback does
            // below.
            sink += item.value;
        }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_NumTweenPass(benchmark::State& state) {
    VwG::initServices();
    auto manager = runtime::make<VwTweenManager>();
    double sink = 0;
    for (int i = 0; i < kItems; ++i) {
        // Uses the baseline's numbers 0, 10 and 1e9, with a callback that sums into sink the same
        // way.
        auto t = manager->num(0, 10, 1e9, nullptr, [&sink](double v) { sink += v; });
        t->ease = &VwEase::quadOut;
    }
    // Read after the tweens are made, so setup allocations stay out of the count.
    const int64_t before = allocations;
    for (auto _ : state) manager->update(kStep);
    countAllocations(state, before);
    benchmark::DoNotOptimize(sink);
    // Cleared after counting, so teardown is not counted either.
    manager->clear();
}

void BM_BaselineLines(benchmark::State& state) {
    struct Item {
        // moveX 100 and moveY 50 match the distances given to each linear motion.
        double seconds = 0, fromX = 0, fromY = 0, moveX = 100, moveY = 50, duration = 1e9, x = 0, y = 0;
    };
    std::vector<Item> items(kItems);
    for (auto _ : state)
        for (auto& item : items) {
            item.seconds += kStep;
            const double scale = item.seconds / item.duration;
            item.x = item.fromX + item.moveX * scale;
            item.y = item.fromY + item.moveY * scale;
        }
    benchmark::DoNotOptimize(items.data());
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_LinearMotionPass(benchmark::State& state) {
    VwG::initServices();
    auto manager = runtime::make<VwTweenManager>();
    std::vector<runtime::Ref<VwObject>> objects;
    for (int i = 0; i < kItems; ++i) {
        // The objects are kept in a vector so each one outlives the pass that moves it.
        objects.push_back(runtime::make<VwObject>());
        manager->linearMotion(objects.back(), 0, 0, 100, 50, 1e9);
    }
    const int64_t before = allocations;
    for (auto _ : state) manager->update(kStep);
    countAllocations(state, before);
    manager->clear();
}

void BM_BaselineCountdowns(benchmark::State& state) {
    struct Item {
        double counter = 0, time = 1e9;
        int32_t loops = 0;
    };
    std::vector<Item> items(kItems);
    for (auto _ : state)
        for (auto& item : items) {
            item.counter += kStep;
            // The loop lets one step cover several periods; with a time of 1e9 it never runs.
            while (item.counter >= item.time) {
                item.counter -= item.time;
                ++item.loops;
            }
        }
    benchmark::DoNotOptimize(items.data());
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_TimerPass(benchmark::State& state) {
    VwG::initServices();
    auto manager = runtime::make<VwTimerManager>();
    std::vector<runtime::Ref<VwTimer>> timers;
    for (int i = 0; i < kItems; ++i) {
        timers.push_back(runtime::make<VwTimer>(manager));
        // Each timer is held in the vector and started with the same 1e9 period as the baseline's
        // countdowns.
        timers.back()->start(1e9, nullptr, 0);
    }
    const int64_t before = allocations;
    for (auto _ : state) manager->update(kStep);
    countAllocations(state, before);
    manager->clear();
}

BENCHMARK(BM_BaselineNumbers);
BENCHMARK(BM_NumTweenPass);
BENCHMARK(BM_BaselineLines);
BENCHMARK(BM_LinearMotionPass);
BENCHMARK(BM_BaselineCountdowns);
BENCHMARK(BM_TimerPass);

}  // namespace

BENCHMARK_MAIN();
