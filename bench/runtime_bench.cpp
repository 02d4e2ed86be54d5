// Property access by name sits in every tween's per-update path: measure a read and a write.
#include <benchmark/benchmark.h>

#include "runtime/ClassInfo.h"

namespace {

// Base registers only plain fields, so by-name reads of them need no accessor method.
struct Base : runtime::Object {
    RUNTIME_CLASS(Base)
    int32_t ID = 0;
    bool active = true, visible = true, alive = true, exists = true;
};

// Moving keeps x and width in the protected x_ and width_, so by-name access to those two names
// has to go through the accessor methods rather than a field.
struct Moving : Base {
    RUNTIME_CLASS(Moving)
    double y = 0, height = 0, angle = 0, mass = 1, elasticity = 0, health = 1;
    double angularVelocity = 0, angularAcceleration = 0, angularDrag = 0, maxAngular = 10000;
    bool moves = true, immovable = false;
    double x() const { return x_; }
    // set_x returns the stored value, as the width setter does.
    double set_x(double v) { return x_ = v; }
    double get_width() { return width_; }
    double set_width(double v) { return width_ = v; }

protected:
    double x_ = 0, width_ = 0;
};

RUNTIME_DEFINE_CLASS(Base) {
    return runtime::ClassBuilder<Self>("bench.Base", &runtime::Object::staticClass())
        .field(RT(ID))
        .field(RT(active))
        .field(RT(visible))
        .field(RT(alive))
        .field(RT(exists));
}

RUNTIME_DEFINE_CLASS(Moving) {
    // The parent here is Base::staticClass(), and "visible" is registered only in Base, so
    // GetBaseClassField has to find it through this link.
    return runtime::ClassBuilder<Self>("bench.Moving", &Base::staticClass())
        .property(RT_PROP(x))
        .field(RT(y))
        .property(RT_PROP_GET(width))
        .field(RT(height))
        .field(RT(angle))
        .field(RT(moves))
        .field(RT(immovable))
        .field(RT(mass))
        .field(RT(elasticity))
        .field(RT(angularVelocity))
        .field(RT(angularAcceleration))
        .field(RT(angularDrag))
        .field(RT(maxAngular))
        .field(RT(health));
}

void SetPropertyThroughSetter(benchmark::State& state) {
    auto o = runtime::make<Moving>();
    double v = 0;
    // v rises by 1.0 on each iteration, so every write stores a new value.
    for (auto _ : state) runtime::setPropertyByName(o.get(), "x", v += 1.0);
    // Reading x once after the loop keeps the writes observable.
    benchmark::DoNotOptimize(o->x());
}
BENCHMARK(SetPropertyThroughSetter);

void GetPropertyThroughGetter(benchmark::State& state) {
    auto o = runtime::make<Moving>();
    // width is registered with RT_PROP_GET, so this read goes through get_width.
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
