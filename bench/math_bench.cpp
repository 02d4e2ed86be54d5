// Per-call cost of the math that sits in every object's update: pooled points and the
// small numeric functions. Baselines in the same run: a fresh point per use instead of the
// pool, and the library sine and cosine beside the polynomial ones.
#include <benchmark/benchmark.h>

#include <cmath>

#include "velder/math/VwMath.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwVelocity.h"

using velder::VwMath;
using velder::VwPoint;

static void PointGetPut(benchmark::State& state) {
    VwPoint::get()->put();  // warm: the pool holds a spare
    double x = 0;
    for (auto _ : state) {
        runtime::Ref<VwPoint> p = VwPoint::get(x, 2);
        p->put();
        x += 1;
    }
    benchmark::DoNotOptimize(x);
}
BENCHMARK(PointGetPut);

static void PointWeakConsumed(benchmark::State& state) {
    auto origin = runtime::make<VwPoint>();
    double sum = 0;
    for (auto _ : state) sum += origin->distanceTo(VwPoint::weak(3, 4));
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(PointWeakConsumed);

static void BaselinePointNew(benchmark::State& state) {
    double x = 0;
    for (auto _ : state) {
        runtime::Ref<VwPoint> p = runtime::make<VwPoint>(x, 2);
        benchmark::DoNotOptimize(p.get());
        x += 1;
    }
}
BENCHMARK(BaselinePointNew);

// Angles spread over several turns, so that the range reduction runs too.
template <double (*F)(double)>
static void Trig(benchmark::State& state) {
    double n = -20, sum = 0;
    for (auto _ : state) {
        sum += F(n);
        n = n > 20 ? -20 : n + 0.37;
    }
    benchmark::DoNotOptimize(sum);
}
static double librarySin(double n) { return std::sin(n); }
static double libraryCos(double n) { return std::cos(n); }
BENCHMARK(Trig<&VwMath::fastSin>)->Name("FastSin");
BENCHMARK(Trig<&librarySin>)->Name("BaselineLibrarySin");
BENCHMARK(Trig<&VwMath::fastCos>)->Name("FastCos");
BENCHMARK(Trig<&libraryCos>)->Name("BaselineLibraryCos");

static void ComputeVelocity(benchmark::State& state) {
    double v = 0;
    for (auto _ : state) {
        v = velder::VwVelocity::computeVelocity(v, 30, 10, 200, 1.0 / 60);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(ComputeVelocity);

static void Bound(benchmark::State& state) {
    double v = -5, sum = 0;
    for (auto _ : state) {
        sum += VwMath::bound(v, 0, 10);
        v = v > 15 ? -5 : v + 0.7;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(Bound);

static void Wrap(benchmark::State& state) {
    int32_t v = -1000, sum = 0;
    for (auto _ : state) {
        sum += VwMath::wrap(v, 0, 359);
        v = v > 1000 ? -1000 : v + 7;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(Wrap);

static void PointInCoordinates(benchmark::State& state) {
    double x = 0;
    int hits = 0;
    for (auto _ : state) {
        hits += VwMath::pointInCoordinates(x, 5, 2, 0, 10, 10);
        x = x > 15 ? 0 : x + 0.5;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(PointInCoordinates);

static void RoundDecimal(benchmark::State& state) {
    double v = 1.23456, sum = 0;
    for (auto _ : state) {
        sum += VwMath::roundDecimal(v, 3);
        v += 0.001;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(RoundDecimal);

BENCHMARK_MAIN();
