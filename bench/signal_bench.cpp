// Signal dispatch against a plain loop over std::function listeners (the baseline), and
// the sort of a group-sized array by y.
#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <vector>

#include "velder/VwObject.h"
#include "velder/objectUtil/VwSort.h"
#include "velder/util/VwSignal.h"

namespace {

// Counter is the listener in both dispatch benchmarks; hit adds its argument to total, so each
// dispatch of 1 adds 1 per listener.
struct Counter : runtime::Object {
    void hit(int32_t v) { total += v; }
    int64_t total = 0;
};

void BM_BaselineFunctionLoop(benchmark::State& state) {
    auto counter = runtime::make<Counter>();
    std::vector<std::function<void(int32_t)>> listeners;
    // Every listener captures the same raw Counter pointer, which stays valid because counter
    // outlives the vector.
    for (int i = 0; i < state.range(0); ++i) listeners.emplace_back([c = counter.get()](int32_t v) { c->hit(v); });
    for (auto _ : state)
        for (const auto& listener : listeners) listener(1);
    benchmark::DoNotOptimize(counter->total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SignalDispatch(benchmark::State& state) {
    auto signal = runtime::make<velder::VwSignal1<int32_t>>();
    // The Refs are kept here because bindMethod is given only a raw pointer from get().
    std::vector<runtime::Ref<Counter>> counters;
    for (int i = 0; i < state.range(0); ++i) {
        counters.push_back(runtime::make<Counter>());
        signal->add(runtime::bindMethod<void(int32_t)>(counters.back().get(), &Counter::hit));
    }
    for (auto _ : state) signal->dispatch(1);
    benchmark::DoNotOptimize(counters.front()->total);
    // Items are listener calls, so 4 and 64 listeners compare per call.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortByY(benchmark::State& state) {
    // The fixed seed 7 gives every run the same y values and shuffles.
    std::mt19937 random(7);
    std::vector<runtime::Ref<velder::VwBasic>> objects;
    for (int i = 0; i < state.range(0); ++i)
        objects.push_back(runtime::make<velder::VwObject>(0, std::uniform_real_distribution<double>(0, 800)(random)));
    for (auto _ : state) {
        // The shuffle is untimed, and it keeps each sort from starting on the array the previous
        // sort left ordered.
        state.PauseTiming();
        std::shuffle(objects.begin(), objects.end(), random);
        state.ResumeTiming();
        velder::VwSort::sort(objects, velder::VwSort::byY);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_BaselineFunctionLoop)->Arg(4)->Arg(64);
BENCHMARK(BM_SignalDispatch)->Arg(4)->Arg(64);
BENCHMARK(BM_SortByY)->Arg(1000);

BENCHMARK_MAIN();
