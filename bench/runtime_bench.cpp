// Property access by name sits in every tween's per-update path: measure a read and a write.
#include <benchmark/benchmark.h>

#include "runtime/ClassInfo.h"

namespace {

struct Base : runtime::Object {
    RUNTIME_CLASS()
    int32_t ID = 0;
    bool active = true, visible = true, alive = true, exists = true;
};

struct Moving : Base {
    RUNTIME_CLASS()
    double x = 0, y = 0, width = 0, height = 0, angle = 0, mass = 1, elasticity = 0, health = 1;
    double angularVelocity = 0, angularAcceleration = 0, angularDrag = 0, maxAngular = 10000;
    bool moves = true, immovable = false;
    double set_x(double v) { return x = v; }
    double get_width() { return width; }
    double set_width(double v) { return width = v; }
};

RUNTIME_DEFINE_CLASS(Base) {
    return runtime::ClassBuilder<Base>("bench.Base", &runtime::Object::staticClass())
        .field("ID", &Base::ID)
        .field("active", &Base::active)
        .field("visible", &Base::visible)
        .field("alive", &Base::alive)
        .field("exists", &Base::exists);
}

RUNTIME_DEFINE_CLASS(Moving) {
    return runtime::ClassBuilder<Moving>("bench.Moving", &Base::staticClass())
        .field("x", &Moving::x, &Moving::set_x)
        .field("y", &Moving::y)
        .field("width", &Moving::width, &Moving::set_width, &Moving::get_width)
        .field("height", &Moving::height)
        .field("angle", &Moving::angle)
        .field("moves", &Moving::moves)
        .field("immovable", &Moving::immovable)
        .field("mass", &Moving::mass)
        .field("elasticity", &Moving::elasticity)
        .field("angularVelocity", &Moving::angularVelocity)
        .field("angularAcceleration", &Moving::angularAcceleration)
        .field("angularDrag", &Moving::angularDrag)
        .field("maxAngular", &Moving::maxAngular)
        .field("health", &Moving::health);
}

void SetPropertyThroughSetter(benchmark::State& state) {
    auto o = runtime::make<Moving>();
    double v = 0;
    for (auto _ : state) runtime::setPropertyByName(o.get(), "x", v += 1.0);
    benchmark::DoNotOptimize(o->x);
}
BENCHMARK(SetPropertyThroughSetter);

void GetPropertyThroughGetter(benchmark::State& state) {
    auto o = runtime::make<Moving>();
    for (auto _ : state) benchmark::DoNotOptimize(runtime::getPropertyByName(o.get(), "width"));
}
BENCHMARK(GetPropertyThroughGetter);

void GetBaseClassField(benchmark::State& state) {
    auto o = runtime::make<Moving>();
    for (auto _ : state) benchmark::DoNotOptimize(runtime::getFieldByName(o.get(), "visible"));
}
BENCHMARK(GetBaseClassField);

}  // namespace

BENCHMARK_MAIN();
