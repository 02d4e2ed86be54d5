// One input step of the mouse on a running game (the pointer moving, the buttons ageing, typical
// queries; no clicks, whose swipes are the step's only allocations), against a hand-written loop over plain arrays
// doing the same conversion, ageing and reads (the baseline of the ratio). Both count their heap allocations per step.
// The same for a whole input step with four gamepads whose sticks and triggers move every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/CountedAllocations.h"
#include "bench/EmptyGame.h"
#include "platform/events/JoystickEvent.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadManager.h"
#include "velder/input/gamepad/VwGamepadModel.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogStateList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogValueList.h"
#include "velder/input/gamepad/lists/VwGamepadButtonList.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/math/VwPoint.h"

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
    bench::EmptyGame world;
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
        world.backend->mouseMove(pathX(i), pathY(i));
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
    bench::EmptyGame world;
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

// The pads' path: each of a pad's six axes walks -1..1 in 64 steps, the pads and axes out of phase,
// so values cross the dead zone and the stick threshold every few frames.
constexpr int kPads = 4;
double padAxis(int64_t i, int pad, int axis) { return -1 + static_cast<double>((i + pad * 7 + axis * 13) % 65) / 32; }

void BM_PlainInputStep(benchmark::State& state) {
    // XInput's layout: the buttons the axes hold, and each stick axis's two direction buttons.
    constexpr int kButtons = 29, kAxisButton[6] = {15, 16, 19, 17, 18, 20};
    constexpr int kMinus[6] = {23, 21, -1, 27, 25, -1}, kPlus[6] = {24, 22, -1, 28, 26, -1};
    constexpr double kDeadZone = 0.15, kThreshold = 0.5;
    struct Pad {
        double axis[6] = {};
        int current[kButtons] = {}, last[kButtons] = {};
        void press(int b) {
            last[b] = current[b];
            current[b] = current[b] > 0 ? 1 : 2;
        }
        void release(int b) {
            last[b] = current[b];
            current[b] = current[b] > 0 ? -1 : 0;
        }
    };
    Pad pads[kPads];
    int mouseButtons[3][2] = {};
    int64_t i = 0;
    double sum = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        // The mouse, as BM_PlainArrays.
        const int gx = static_cast<int>(pathX(i)), gy = static_cast<int>(pathY(i));
        sum += gx + 3 + gy + 4;
        for (auto& b : mouseButtons) {
            if (b[1] == -1 && b[0] == -1)
                b[0] = 0;
            else if (b[1] == 2 && b[0] == 2)
                b[0] = 1;
            b[1] = b[0];
        }
        for (int p = 0; p < kPads; ++p) {
            Pad& pad = pads[p];
            // The axis event: sticks press their directions at the threshold, triggers rescale.
            for (int a = 0; a < 6; ++a) {
                const double value = padAxis(i, p, a);
                if (kMinus[a] < 0) {
                    pad.axis[a] = (value + 1) * 0.5;
                    continue;
                }
                for (const double sign : {1.0, -1.0}) {
                    const int b = sign < 0 ? kMinus[a] : kPlus[a];
                    const double now = value * sign, old = pad.axis[a] * sign;
                    if (now > kThreshold && old <= kThreshold)
                        pad.press(b);
                    else if (now <= kThreshold && old > kThreshold)
                        pad.release(b);
                }
                pad.axis[a] = value;
            }
            // The update: axis buttons by the dead zone, then every button ages.
            for (int a = 0; a < 6; ++a) {
                const double m = std::abs(pad.axis[a]);
                if (m > kDeadZone)
                    pad.press(kAxisButton[a]);
                else if (m < kDeadZone)
                    pad.release(kAxisButton[a]);
            }
            for (int b = 0; b < kButtons; ++b) {
                if (pad.last[b] == -1 && pad.current[b] == -1)
                    pad.current[b] = 0;
                else if (pad.last[b] == 2 && pad.current[b] == 2)
                    pad.current[b] = 1;
                pad.last[b] = pad.current[b];
            }
            // The reads.
            const auto cut = [](double v) { return std::abs(v) > kDeadZone ? v : 0; };
            const int x = pad.current[15], y = pad.current[16];
            const bool moved = (x == 2 && y == 2) || (x == 2 && y <= 0) || (y == 2 && x <= 0);
            sum += (pad.current[0] == 1) + (pad.current[1] == 2) + cut(pad.axis[0]) + cut(pad.axis[1]) + moved +
                   cut(pad.axis[5]);
        }
        benchmark::DoNotOptimize(sum);
        ++i;
    }
    perStep(state, before);
}

void BM_InputStep(benchmark::State& state) {
    bench::EmptyGame world;
    VwG::camera->scroll->set(3, 4);
    const auto& mouse = VwG::mouse();
    const auto& pads = VwG::gamepads;
    // One event object, refilled for every pad: the platform's own allocations stay out of the step.
    platform::JoystickEvent event(platform::JoystickEvent::AXIS_MOVE);
    event.axis.assign(6, 0.0);
    std::vector<runtime::Ref<VwGamepad>> gamepads;
    for (int p = 0; p < kPads; ++p) gamepads.push_back(pads->createByID(p));
    int64_t i = 0;
    double sum = 0;
    // The mouse's and the pads' part of the input step; the keyboard's ageing is not in the baseline.
    const auto step = [&] {
        mouse->update();
        pads->update();
    };
    step();  // warm
    long moveAllocations = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        const long beforeMove = allocations.load();
        world.backend->mouseMove(pathX(i), pathY(i));
        moveAllocations += allocations.load() - beforeMove;
        for (int p = 0; p < kPads; ++p) {
            event.device = p;
            for (int a = 0; a < 6; ++a) event.axis[a] = padAxis(i, p, a);
            pads->handleAxisMove(&event);
        }
        step();
        sum += mouse->screenX + mouse->screenY + mouse->get_pressed();
        for (const auto& pad : gamepads)
            sum += pad->pressed->get_A() + pad->justPressed->get_B() + pad->analog->value->get_LEFT_STICK_X() +
                   pad->analog->value->get_LEFT_STICK_Y() + pad->analog->justMoved->get_LEFT_STICK() +
                   pad->analog->value->get_RIGHT_TRIGGER();
        benchmark::DoNotOptimize(sum);
        ++i;
    }
    state.counters["allocs/step"] = double(allocations.load() - before - moveAllocations) / double(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("PlainArrays", BM_PlainArrays);
    benchmark::RegisterBenchmark("MouseStep", BM_MouseStep);
    benchmark::RegisterBenchmark("MouseUpdate", BM_MouseUpdate);
    benchmark::RegisterBenchmark("PlainInputStep", BM_PlainInputStep);
    benchmark::RegisterBenchmark("InputStep", BM_InputStep);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
