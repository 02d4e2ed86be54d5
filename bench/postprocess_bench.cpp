// One post-process pass's frame cost at 800 × 800: the capture, the picture up to GL, the pass's
// draw and the picture back, beside the same stage rendered without a pass (the baseline). The
// "frame_share" counter is the time per frame as a share of a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/Lib.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Bitmap.h"
#include "velder/effects/postprocess/PostProcess.h"

namespace {

constexpr int kSize = 800;
constexpr double kFrameSeconds = 1.0 / 60;

class InvertShader : public platform::AssetLibrary {
public:
    bool exists(const std::string&, std::optional<platform::AssetType>) override { return true; }
    std::optional<std::string> getText(const std::string&) override {
        return "precision mediump float; varying vec2 vTexCoord; uniform sampler2D uImage0;"
               "void main() { gl_FragColor = vec4(1.0 - texture2D(uImage0, vTexCoord).rgb, 1.0); }";
    }
};

// A headless 800 × 800 stage showing a picture of stripes.
runtime::Ref<platform::HeadlessBackend> stage() {
    auto headless = platform::HeadlessBackend::install();
    platform::Lib::create(nullptr, kSize, kSize, 60, 0x000000);
    auto picture = runtime::make<platform::BitmapData>(kSize, kSize, false, 0xFF204060);
    for (int y = 0; y < kSize; y += 8) picture->fillRect(platform::Rectangle(0, y, kSize, 4), 0xFFC08040);
    platform::Lib::current()->addChild(runtime::make<platform::Bitmap>(picture));
    return headless;
}

void measure(benchmark::State& state, platform::HeadlessBackend& headless, velder::PostProcess* pass) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (pass) pass->capture();
        benchmark::DoNotOptimize(headless.frameBuffer().getPixel32(0, 0));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_share"] = seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
}

void BM_StageWithoutPass(benchmark::State& state) {
    auto headless = stage();
    measure(state, *headless, nullptr);
}

void BM_StageWithOnePass(benchmark::State& state) {
    auto headless = stage();
    platform::Assets::registerLibrary("shaders", runtime::make<InvertShader>());
    auto pass = runtime::make<velder::PostProcess>("shaders:invert");
    platform::Lib::current()->addChild(pass);
    measure(state, *headless, pass.get());
    platform::Lib::current()->removeChild(pass);
}

}  // namespace

BENCHMARK(BM_StageWithoutPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StageWithOnePass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
