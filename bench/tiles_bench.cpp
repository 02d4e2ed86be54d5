// Filling tile batches: 10,000 quads per frame, the per-frame work of every camera. Items are
// warm (recycled, their number lists kept), as after the first frame. Baselines in the same run:
// the bare writes of the same numbers into a reserved vector, and a fresh batch every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/math/VwMatrix.h"
#include "velder/math/VwRect.h"

using runtime::Ref;
using velder::VwDrawTilesItem;
using velder::VwFrame;
using velder::VwGraphic;
using velder::VwMatrix;

namespace {

constexpr int kQuads = 10000;
constexpr int kRun = 100;  // quads of one graphic in a row: 100 batches per frame

// Holds one 64 × 64 graphic, a frame, 10,000 placing matrices and one item per run of 100 quads.
// All of these are built once, so the timed loops only fill the items.
struct Scene {
    Ref<VwGraphic> graphic = runtime::make<VwGraphic>(std::nullopt, runtime::make<platform::BitmapData>(64, 64));
    Ref<VwFrame> frame = runtime::make<VwFrame>(graphic);
    std::vector<Ref<VwMatrix>> matrices;
    Ref<platform::ColorTransform> tint = runtime::make<platform::ColorTransform>(1, 0.5, 0.25, 0.75);
    std::vector<Ref<VwDrawTilesItem>> items;

    Scene() {
        frame->set_frame(velder::VwRect::get(0, 0, 16, 16));
        // Quads go 800 to a row, one unit apart: quad 1234 sits at (434, 1).
        for (int i = 0; i < kQuads; ++i) matrices.push_back(runtime::make<VwMatrix>(1, 0, 0, 1, i % 800, i / 800));
        for (int i = 0; i < kQuads / kRun; ++i) items.push_back(runtime::make<VwDrawTilesItem>());
    }
    ~Scene() { graphic->destroy(); }

    // Item b takes quads b * 100 to b * 100 + 99. Each item is reset before it is filled, so a
    // reused item starts empty. The tint is passed only when colored is set.
    void fill(bool colored) {
        for (int b = 0; b < kQuads / kRun; ++b) {
            VwDrawTilesItem& item = *items[b];
            item.reset();
            item.colored = colored;
            for (int q = b * kRun; q < (b + 1) * kRun; ++q)
                item.addQuad(*frame, *matrices[q], colored ? tint.get() : nullptr);
        }
    }
};

void perQuad(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kQuads);
    // kIsRate divides the quad count by the elapsed time and kInvert turns that around, so the
    // counter shows time per quad rather than quads per second.
    state.counters["ns_per_quad"] = benchmark::Counter(double(state.iterations()) * kQuads,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void FillWarmBatches(benchmark::State& state) {
    Scene scene;
    const bool colored = state.range(0) != 0;
    // One untimed fill first, so every timed pass finds its items already used once.
    scene.fill(colored);
    for (auto _ : state) {
        scene.fill(colored);
        benchmark::DoNotOptimize(scene.items.back()->drawData.data());
    }
    perQuad(state);
}
BENCHMARK(FillWarmBatches)->Arg(0)->Arg(1);

static void BaselineBareWrites(benchmark::State& state) {
    Scene scene;
    // Eleven doubles per quad, the number of values the loop below writes for each matrix.
    std::vector<double> data(kQuads * 11);
    for (auto _ : state) {
        double* out = data.data();
        for (const auto& m : scene.matrices) {
            const velder::VwRect& r = *scene.frame->frame();
            // Writes the same eleven numbers per quad, straight from the matrix and the frame
            // rectangle, with no batch object in between.
            for (double v : {m->tx, m->ty, r.x, r.y, r.width, r.height, m->a, m->b, m->c, m->d, 1.0}) *out++ = v;
        }
        benchmark::DoNotOptimize(data.data());
    }
    perQuad(state);
}
BENCHMARK(BaselineBareWrites);

static void BaselineFreshBatches(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Each item is replaced by a new one before the fill, so every frame pays for making the
        // items and growing their lists from empty.
        for (auto& item : scene.items) item = runtime::make<VwDrawTilesItem>();
        scene.fill(false);
        benchmark::DoNotOptimize(scene.items.back()->drawData.data());
    }
    perQuad(state);
}
BENCHMARK(BaselineFreshBatches);

BENCHMARK_MAIN();
