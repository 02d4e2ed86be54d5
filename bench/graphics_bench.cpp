// Frame matrices and frame painting against the platform operations they stand on.
#include <benchmark/benchmark.h>

#include "platform/display/BitmapData.h"
#include "velder/VwG.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwImageFrame.h"

namespace {

using platform::BitmapData;
using runtime::make;
using runtime::Ref;
using velder::VwFrame;
using velder::VwGraphic;
using velder::VwMatrix;

// Shared by every benchmark through fixture(): a 256 × 256 opaque source graphic, two frames over
// its 32 × 32 region at (16, 16), one upright and one built at angle 90, and a transparent 32 × 32
// target to paint into.
struct Fixture {
    Ref<VwGraphic> graphic;
    Ref<VwFrame> upright, turned;
    Ref<BitmapData> target = make<BitmapData>(32, 32, true, 0);

    Fixture() {
        velder::VwG::renderTile = true;
        graphic = make<VwGraphic>(std::nullopt, make<BitmapData>(256, 256, true, 0xFF336699));
        upright = frame(0);
        turned = frame(90);
    }
    ~Fixture() { graphic->destroy(); }

    Ref<VwFrame> frame(int32_t angle) {
        auto f = make<VwFrame>(graphic, angle);
        f->set_frame(velder::VwRect::get(16, 16, 32, 32));
        f->sourceSize->set(32, 32);
        // The frame matrix is cached here, outside any timed loop, so the benchmarks measure only
        // its use.
        f->cacheFrameMatrix();
        return f;
    }
};

// Built on the first call, inside a benchmark body but before its loop, then reused by all later
// benchmarks; the destructor destroys the graphic at exit.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Baseline: loading six numbers into a matrix.
void MatrixSetTo(benchmark::State& state) {
    VwMatrix m;
    double v = 1;
    for (auto _ : state) {
        m.setTo(v, 0, 0, v, 2, 3);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(MatrixSetTo);

// The sprite's common draw: the cached tile matrix, no extra turn or flip.
void PrepareMatrix(benchmark::State& state) {
    VwMatrix m;
    auto& frame = *fixture().upright;
    for (auto _ : state) benchmark::DoNotOptimize(frame.prepareMatrix(m));
}
BENCHMARK(PrepareMatrix);

// The turn and flip are passed on each call, so they are applied per call on the upright frame
// rather than fixed when the frame is built.
void PrepareMatrixTurnedAndFlipped(benchmark::State& state) {
    VwMatrix m;
    auto& frame = *fixture().upright;
    for (auto _ : state) benchmark::DoNotOptimize(frame.prepareMatrix(m, 90, true));
}
BENCHMARK(PrepareMatrixTurnedAndFlipped);

// Baseline: the bare pixel copy of a 32 x 32 region.
void CopyPixels32(benchmark::State& state) {
    auto& f = fixture();
    platform::Rectangle rect(16, 16, 32, 32);
    platform::Point at(0, 0);
    // The same source region and size that both frames paint, so this is the floor for
    // PaintUpright32 and PaintTurned32.
    for (auto _ : state) f.target->copyPixels(*f.graphic->bitmap(), rect, at);
}
BENCHMARK(CopyPixels32);

void PaintUpright32(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(f.upright->paint(f.target));
}
BENCHMARK(PaintUpright32);

void PaintTurned32(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(f.turned->paint(f.target));
}
BENCHMARK(PaintTurned32);

}  // namespace

BENCHMARK_MAIN();
