// One input step of the mouse on a running game (the pointer moving, the buttons ageing, typical
// queries; no clicks, whose swipes are the step's only allocations), against a hand-written loop over plain arrays
// doing the same conversion, ageing and reads (the baseline of the ratio). Both count their heap allocations per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/math/VwPoint.h"

std::atomic<long> allocations{0};

using namespace velder;

namespace {

// The pointer's path: a square of 200 positions.
double pathX(int64_t i) { return static_cast<double>(i % 200) * 2.5; }
double pathY(int64_t i) { return static_cast<double>((i / 200) % 200) * 1.5; }

void perStep(benchmark::State& state, long before) {
    state.counters["allocs/step"] = double(allocations.load() - before) / double(state.iterations());
}

void BM_PlainArrays(benchmark::State& state) {
    struct Button {
        int current = 0, last = 0;
    };
    Button buttons[3];
    const double scale = 1, camX = 0, camY = 0, zoom = 1, initialZoom = 1, width = 800, height = 800;
    const double scrollX = 3, scrollY = 4;
    int64_t i = 0;
    long sum = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        const double mx = pathX(i), my = pathY(i);
        const int gx = static_cast<int>(mx / scale), gy = static_cast<int>(my / scale);
        const double sx = ((zoom - initialZoom) * (width * 0.5) + (gx - camX)) / zoom;
        const double sy = ((zoom - initialZoom) * (height * 0.5) + (gy - camY)) / zoom;
        const int screenX = static_cast<int>(sx), screenY = static_cast<int>(sy);
        const int x = static_cast<int>(sx + scrollX), y = static_cast<int>(sy + scrollY);
        for (Button& b : buttons) {
            if (b.last == -1 && b.current == -1)
                b.current = 0;
            else if (b.last == 2 && b.current == 2)
                b.current = 1;
            b.last = b.current;
        }
        sum +=
            screenX + screenY + x + y + (buttons[0].current > 0) + (buttons[0].current == 2) + (buttons[2].current > 0);
        benchmark::DoNotOptimize(sum);
        ++i;
    }
    perStep(state, before);
}

void BM_MouseStep(benchmark::State& state) {
    auto backend = platform::HeadlessBackend::install();
    runtime::Ref<VwGame> game;
    platform::Lib::create(
        [&] {
            game = runtime::make<VwGame>(800, 800, nullptr, 1.0, 60, 60, true);
            platform::Lib::current()->addChild(game);
        },
        800, 800);
    VwG::camera->scroll->set(3, 4);
    const auto& mouse = VwG::mouse();
    int64_t i = 0;
    long sum = 0;
    mouse->update();  // warm
    long moveAllocations = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        // The platform's move (hit test and event) is counted apart from the input step.
        const long beforeMove = allocations.load();
        backend->mouseMove(pathX(i), pathY(i));
        moveAllocations += allocations.load() - beforeMove;
        mouse->update();
        sum += mouse->screenX + mouse->screenY + mouse->x + mouse->y + mouse->get_pressed() + mouse->get_justPressed() +
               mouse->get_pressedRight();
        benchmark::DoNotOptimize(sum);
        ++i;
    }
    state.counters["allocs/step"] = double(allocations.load() - before - moveAllocations) / double(state.iterations());
    state.counters["platform_move_allocs"] = double(moveAllocations) / double(state.iterations());
}

// The input step alone, the pointer standing still: the conversion runs all the same.
void BM_MouseUpdate(benchmark::State& state) {
    platform::HeadlessBackend::install();
    runtime::Ref<VwGame> game;
    platform::Lib::create(
        [&] {
            game = runtime::make<VwGame>(800, 800, nullptr, 1.0, 60, 60, true);
            platform::Lib::current()->addChild(game);
        },
        800, 800);
    VwG::camera->scroll->set(3, 4);
    const auto& mouse = VwG::mouse();
    long sum = 0;
    mouse->update();
    const long before = allocations.load();
    for (auto _ : state) {
        mouse->update();
        sum += mouse->screenX + mouse->screenY + mouse->x + mouse->y + mouse->get_pressed() + mouse->get_justPressed() +
               mouse->get_pressedRight();
        benchmark::DoNotOptimize(sum);
    }
    perStep(state, before);
}

}  // namespace

// Counted for the whole program; defined last, as the other counting benchmarks do.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Matched with the operator new above; GCC pairs the free with an inlined library new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("PlainArrays", BM_PlainArrays);
    benchmark::RegisterBenchmark("MouseStep", BM_MouseStep);
    benchmark::RegisterBenchmark("MouseUpdate", BM_MouseUpdate);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
