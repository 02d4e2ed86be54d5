// One step of the game loop over a state full of plain members, against a bare loop that
// calls the same virtual update on the same members (the baseline of the ratio).
#include <benchmark/benchmark.h>

#include "bench/EmptyGame.h"
#include "velder/VwG.h"

using namespace velder;

namespace {

constexpr int kMembers = 100000;

class Plain : public VwBasic {
public:
    double total = 0;
    void update(double elapsed) override { total += elapsed; }
};

void fill(VwGroup& group) {
    for (int i = 0; i < kMembers; ++i) group.add(runtime::make<Plain>());
}

// Seconds per (members / 1e9): nanoseconds per member.
void perMember(benchmark::State& state) {
    state.counters["ns_per_member"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMembers / 1e9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BareLoop(benchmark::State& state) {
    std::vector<runtime::Ref<VwBasic>> members;
    for (int i = 0; i < kMembers; ++i) members.push_back(runtime::make<Plain>());
    for (auto _ : state)
        for (const auto& m : members)
            if (m->exists() && m->active()) m->update(1.0 / 60);
    perMember(state);
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMicrosecond);

void BM_GameStep(benchmark::State& state) {
    bench::EmptyGame world;
    fill(*VwG::get_state());
    for (auto _ : state) world.game->step();
    perMember(state);
    VwG::get_state()->destroy();
}
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
