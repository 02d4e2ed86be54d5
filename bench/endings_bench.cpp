// One manager pass in which every listed one-shot number tween, or every one-loop timer, ends:
// each is completed and taken out of the list. The time per item should not grow with the
// number of items ending together.
#include <benchmark/benchmark.h>

#include "velder/VwG.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/NumTween.h"

namespace {

using namespace velder;

void BM_TweensEndingInOnePass(benchmark::State& state) {
    VwG::initServices();
    auto manager = runtime::make<VwTweenManager>();
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(0); ++i) manager->num(0, 1, 1);
        state.ResumeTiming();
        manager->update(1);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TimersEndingInOnePass(benchmark::State& state) {
    VwG::initServices();
    auto manager = runtime::make<VwTimerManager>();
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(0); ++i) runtime::make<VwTimer>(manager)->start(1);
        state.ResumeTiming();
        manager->update(1);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_TweensEndingInOnePass)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimersEndingInOnePass)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
