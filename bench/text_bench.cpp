// Text layout and drawing: what a text sprite pays when its text changes, against drawing an
// unchanged field, and against copying a bitmap of the same size (the baseline).
#include <benchmark/benchmark.h>

#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

// Builds the field every benchmark here measures: 300 wide, wrapping, and auto-sized LEFT, so its
// height comes from the lines its text lays out to.
runtime::Ref<platform::TextField> makeField() {
    auto tf = runtime::make<platform::TextField>();
    tf->set_defaultTextFormat(runtime::make<platform::TextFormat>("Monsterrat", 24.0, 0x000000u));
    tf->set_width(300);
    tf->set_wordWrap(true);
    tf->set_autoSize(platform::TextFieldAutoSize::LEFT);
    tf->set_text("Press any of the numpad keys to begin. \nI hope you have numpad keys!");
    return tf;
}

void BM_CopyPixelsBaseline(benchmark::State& state) {
    auto tf = makeField();
    // The field's measured size is truncated to whole pixels, so the baseline copies a bitmap as
    // big as the one the text is drawn into.
    const int w = int(tf->get_width()), h = int(tf->get_height());
    auto source = runtime::make<platform::BitmapData>(w, h, true, 0x80FF0000u);
    auto target = runtime::make<platform::BitmapData>(w, h, true, 0xFFFFFFFFu);
    for (auto _ : state) {
        target->copyPixels(*source, source->get_rect(), platform::Point(0, 0), nullptr, nullptr, true);
        // Passing the pixels to DoNotOptimize keeps the copy from being dropped as a result nobody
        // reads.
        benchmark::DoNotOptimize(target->pixels());
    }
}
BENCHMARK(BM_CopyPixelsBaseline);

void BM_DrawUnchangedText(benchmark::State& state) {
    auto tf = makeField();
    auto target = runtime::make<platform::BitmapData>(int(tf->get_width()), int(tf->get_height()), true, 0u);
    for (auto _ : state) {
        // The text and format never change between passes, so each draw renders the layout that
        // makeField produced.
        target->draw(*tf);
        benchmark::DoNotOptimize(target->pixels());
    }
}
BENCHMARK(BM_DrawUnchangedText);

void BM_ChangeLayoutAndDrawText(benchmark::State& state) {
    auto tf = makeField();
    auto target = runtime::make<platform::BitmapData>(int(tf->get_width()), int(tf->get_height()), true, 0u);
    // The pre-increment makes each pass set a new string, "Score 1", then "Score 2" and so on, so
    // set_text never receives a repeat of the previous text.
    int score = 0;
    for (auto _ : state) {
        tf->set_text("Score " + std::to_string(++score) + "\nI hope you have numpad keys!");
        target->draw(*tf);
        benchmark::DoNotOptimize(target->pixels());
    }
}
BENCHMARK(BM_ChangeLayoutAndDrawText);

}  // namespace

BENCHMARK_MAIN();
