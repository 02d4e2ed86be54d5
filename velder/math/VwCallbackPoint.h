#pragma once
#include "runtime/Function.h"
#include "velder/math/VwPoint.h"

namespace velder {

// A point that calls back after every change of x or y, and once more after set has changed
// both. Made with make, never pooled. Given only an X callback, it serves for y and both too.
class VwCallbackPoint : public VwPoint {
public:
    RUNTIME_CLASS(VwCallbackPoint)

    using Callback = runtime::Function<void(runtime::Ref<VwPoint>)>;

    explicit VwCallbackPoint(Callback setXCallback = nullptr, Callback setYCallback = nullptr,
                             Callback setXYCallback = nullptr);

    // Starts at (0, 0) without calling back.
    void init() override {}
    // Never goes to a pool.
    void put() override {}
    VwPoint* set(double x = 0, double y = 0) override;
    // Drops the callbacks; the point keeps its coordinates.
    void destroy() override;
    double set_x(double value) override;
    double set_y(double value) override;

private:
    Callback _setXCallback;
    Callback _setYCallback;
    Callback _setXYCallback;
};

}  // namespace velder
