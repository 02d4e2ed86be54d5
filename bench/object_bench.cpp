// One step and one draw of 10,000 moving objects without graphics, per object. The step is
// the group pass a state runs (update: last position, motion on both axes and the rotation);
// the draw is the camera's frame (stack cleared, canvas cleared, background filled) and the
// group's draw pass over the objects, then the batches rendered. Baseline in the same run:
// the same motion step over a plain array of numbers, without the object model.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/display/Graphics.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/math/VwVelocity.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

constexpr int OBJECTS = 10000;
constexpr double STEP = 1.0 / 60;

Ref<VwGroup> movingObjects() {
    auto group = make<VwGroup>();
    for (int i = 0; i < OBJECTS; ++i) {
        auto o = make<VwObject>(i % 800, i / 800 * 10, 8, 8);
        o->velocity->set(i % 7 - 3, i % 5 - 2);
        o->acceleration->set(0, 10);
        o->drag->set(5, 0);
        o->maxVelocity->set(100, 100);
        o->angularVelocity = 30;
        group->add(o);
    }
    return group;
}

void perObject(benchmark::State& state) {
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(OBJECTS) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

static void ObjectStep(benchmark::State& state) {
    auto group = movingObjects();
    for (auto _ : state) group->update(STEP);
    perObject(state);
    group->destroy();
}
BENCHMARK(ObjectStep);

static void ObjectDraw(benchmark::State& state) {
    VwG::width = VwG::height = 800;
    VwG::initialZoom = 1;
    VwG::renderTile = true;
    auto camera = make<VwCamera>();
    auto group = movingObjects();
    for (auto _ : state) {
        camera->clearDrawStack();
        camera->canvas->get_graphics()->clear();
        camera->fill(camera->bgColor.value & 0xFFFFFF, false, 1);
        group->draw();
        camera->render();
    }
    perObject(state);
    group->destroy();
    camera->destroy();
}
BENCHMARK(ObjectDraw);

// The same arithmetic as the object step over plain numbers.
static void BaselinePlainStep(benchmark::State& state) {
    struct Body {
        double x, y, lastX, lastY, angle, vx, vy, ax, ay, dx, dy, mx, my, av;
    };
    std::vector<Body> bodies(OBJECTS);
    for (int i = 0; i < OBJECTS; ++i)
        bodies[i] = {double(i % 800),
                     double(i / 800 * 10),
                     0,
                     0,
                     0,
                     double(i % 7 - 3),
                     double(i % 5 - 2),
                     0,
                     10,
                     5,
                     0,
                     100,
                     100,
                     30};
    for (auto _ : state) {
        for (auto& b : bodies) {
            b.lastX = b.x;
            b.lastY = b.y;
            double h = (VwVelocity::computeVelocity(b.av, 0, 0, 10000, STEP) - b.av) * 0.5;
            b.av += h;
            b.angle += b.av * STEP;
            b.av += h;
            h = (VwVelocity::computeVelocity(b.vx, b.ax, b.dx, b.mx, STEP) - b.vx) * 0.5;
            b.vx += h;
            double d = b.vx * STEP;
            b.vx += h;
            b.x += d;
            h = (VwVelocity::computeVelocity(b.vy, b.ay, b.dy, b.my, STEP) - b.vy) * 0.5;
            b.vy += h;
            d = b.vy * STEP;
            b.vy += h;
            b.y += d;
        }
        benchmark::ClobberMemory();
    }
    perObject(state);
}
BENCHMARK(BaselinePlainStep);

BENCHMARK_MAIN();
