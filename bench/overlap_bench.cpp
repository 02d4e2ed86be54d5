// VwG.overlap between two groups through the quad tree, per object: the game's shape (a few
// hundred bullets against a hundred enemies on an 800 × 800 field) and a crowd of one group
// tested against itself. Baseline in the same run: every pair tested with the same swept
// rectangle test in a plain double loop over the same objects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/system/VwQuadTree.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

Ref<VwGroup> scattered(int count, double size, uint32_t seed) {
    auto group = make<VwGroup>();
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double x = seed % 790, y = (seed >> 12) % 790;
        auto o = make<VwObject>(x, y, size, size);
        o->last->set(x - 2, y - 1);
        group->add(o);
    }
    return group;
}

void setUpWorld() {
    VwG::initServices();  // no game makes them here
    VwG::worldBounds->set(-10, -10, 820, 820);
    VwG::worldDivisions = 6;
}

bool sweptOverlap(const VwObject& a, const VwObject& b) {
    const double ax = std::min(a.x(), a.last->x()), ay = std::min(a.y(), a.last->y());
    const double aw = a.width() + std::abs(a.x() - a.last->x()), ah = a.height() + std::abs(a.y() - a.last->y());
    const double bx = std::min(b.x(), b.last->x()), by = std::min(b.y(), b.last->y());
    const double bw = b.width() + std::abs(b.x() - b.last->x()), bh = b.height() + std::abs(b.y() - b.last->y());
    return ax + aw > bx && ax < bx + bw && ay + ah > by && ay < by + bh;
}

void TwoGroups(benchmark::State& state) {
    setUpWorld();
    auto bullets = scattered(static_cast<int>(state.range(0)), 10, 1);
    auto enemies = scattered(100, 54, 2);
    int64_t pairs = 0;
    const VwQuadTree::NotifyCallback count = [&](Ref<VwBasic>, Ref<VwBasic>) { ++pairs; };
    for (auto _ : state) benchmark::DoNotOptimize(VwG::overlap(bullets, enemies, count));
    state.counters["objects"] = static_cast<double>(bullets->length + enemies->length);
    state.counters["pairs/call"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * (bullets->length + enemies->length));
}
BENCHMARK(TwoGroups)->Arg(100)->Arg(400);

void OneGroup(benchmark::State& state) {
    setUpWorld();
    auto crowd = scattered(static_cast<int>(state.range(0)), 12, 3);
    for (auto _ : state) benchmark::DoNotOptimize(VwG::overlap(crowd));
    state.SetItemsProcessed(state.iterations() * crowd->length);
}
BENCHMARK(OneGroup)->Arg(1000)->Arg(4000);

void BaselineAllPairs(benchmark::State& state) {
    auto bullets = scattered(static_cast<int>(state.range(0)), 10, 1);
    auto enemies = scattered(100, 54, 2);
    std::vector<VwObject*> a, b;
    for (int i = 0; i < bullets->length; ++i) a.push_back(static_cast<VwObject*>(bullets->at(i)));
    for (int i = 0; i < enemies->length; ++i) b.push_back(static_cast<VwObject*>(enemies->at(i)));
    for (auto _ : state) {
        int64_t pairs = 0;
        for (VwObject* x : a)
            for (VwObject* y : b) pairs += sweptOverlap(*x, *y);
        benchmark::DoNotOptimize(pairs);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(a.size() + b.size()));
}
BENCHMARK(BaselineAllPairs)->Arg(100)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
