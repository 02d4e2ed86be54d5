// Filling a group: VwGroup.add for every member of a crowd, beside pushing the same references
// onto a vector in the same run. Add tests membership and looks for an empty slot first.
#include <benchmark/benchmark.h>

#include <vector>

#include "velder/VwBasic.h"
#include "velder/group/VwTypedGroup.h"

using namespace velder;

namespace {

std::vector<runtime::Ref<VwBasic>> crowd(int64_t count) {
    std::vector<runtime::Ref<VwBasic>> members;
    members.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) members.push_back(runtime::make<VwBasic>());
    return members;
}

void GroupAdd(benchmark::State& state) {
    const auto members = crowd(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto group = runtime::make<VwGroup>();
        state.ResumeTiming();
        for (const auto& m : members) group->add(m);
        benchmark::DoNotOptimize(group->length);
        state.PauseTiming();
        group = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BaselinePushBack(benchmark::State& state) {
    const auto members = crowd(state.range(0));
    for (auto _ : state) {
        std::vector<runtime::Ref<VwBasic>> list;
        for (const auto& m : members) list.push_back(m);
        benchmark::DoNotOptimize(list.data());
        state.PauseTiming();
        list = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(GroupAdd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BaselinePushBack)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

BENCHMARK_MAIN();
