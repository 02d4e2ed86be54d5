// The score text of the play state: written every update, rendered only when it changed.
// Unchanged: one write of the same string and the regeneration check drawing makes. Changed:
// a new string of the same size, rendered again into the reused bitmap. Baseline in the same
// run: copying a bitmap of the text's size.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/BitmapData.h"
#include "velder/VwG.h"
#include "velder/text/VwText.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

Ref<VwText> scoreText() {
    VwG::initServices();  // no game makes them here
    VwG::renderTile = true;
    auto text = make<VwText>();
    text->set_text("120");
    text->set_size(18);
    text->set_color(VwColor(0xFF000000));
    text->regenGraphic();
    return text;
}

void BM_CopyTextSizedBitmapBaseline(benchmark::State& state) {
    auto text = scoreText();
    const platform::BitmapData& source = *text->graphic()->bitmap();
    auto target = make<platform::BitmapData>(source.get_width(), source.get_height(), true, 0u);
    for (auto _ : state) {
        target->copyPixels(source, source.get_rect(), platform::Point(0, 0), nullptr, nullptr, true);
        benchmark::DoNotOptimize(target->pixels());
    }
}

void BM_ScoreUnchanged(benchmark::State& state) {
    auto text = scoreText();
    const std::string score = "120";
    for (auto _ : state) {
        text->set_text(score);
        text->regenGraphic();
        benchmark::ClobberMemory();
    }
}

void BM_ScoreChanged(benchmark::State& state) {
    auto text = scoreText();
    const std::string scores[] = {"120", "121"};
    int i = 0;
    for (auto _ : state) {
        text->set_text(scores[i ^= 1]);
        text->regenGraphic();
        benchmark::DoNotOptimize(text->graphic()->bitmap()->pixels());
    }
}

}  // namespace

BENCHMARK(BM_CopyTextSizedBitmapBaseline);
BENCHMARK(BM_ScoreUnchanged);
BENCHMARK(BM_ScoreChanged);
BENCHMARK_MAIN();
