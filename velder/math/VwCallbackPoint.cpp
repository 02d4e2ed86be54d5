/*
 * A VwPoint that reports its own changes. Each setter first lets VwPoint store the new value and
 * then calls the matching callback with this point, so the callback reads the updated coordinates.
 * The constructor fills missing callbacks from the X callback, and destroy clears them all.
 */
#include "velder/math/VwCallbackPoint.h"

namespace velder {

VwCallbackPoint::VwCallbackPoint(Callback setXCallback, Callback setYCallback, Callback setXYCallback)
    : VwPoint(0, 0),
      _setXCallback(std::move(setXCallback)),
      _setYCallback(std::move(setYCallback)),
      _setXYCallback(std::move(setXYCallback)) {
    // Only an X callback is copied; without one, the Y and XY callbacks stay as given.
    if (_setXCallback) {
        if (!_setYCallback) _setYCallback = _setXCallback;
        if (!_setXYCallback) _setXYCallback = _setXCallback;
    }
}

VwPoint* VwCallbackPoint::set(double x, double y) {
    VwPoint::set(x, y);
    // The callback receives this very point, not a copy.
    if (_setXYCallback) _setXYCallback(runtime::Ref<VwPoint>(this));
    return this;
}

void VwCallbackPoint::destroy() {
    VwPoint::destroy();
    // Cleared after the base destroy, so later setters change coordinates silently.
    _setXCallback = _setYCallback = _setXYCallback = nullptr;
}

double VwCallbackPoint::set_x(double value) {
    VwPoint::set_x(value);
    if (_setXCallback) _setXCallback(runtime::Ref<VwPoint>(this));
    // Returns the value passed in, not one read back from the point.
    return value;
}

double VwCallbackPoint::set_y(double value) {
    VwPoint::set_y(value);
    if (_setYCallback) _setYCallback(runtime::Ref<VwPoint>(this));
    return value;
}

RUNTIME_DEFINE_CLASS(VwCallbackPoint) {
    return runtime::ClassBuilder<Self>("velder.math.VwCallbackPoint", &VwPoint::staticClass())
        .constructor<Callback, Callback, Callback>()
        .field(RT(_setXCallback))
        .field(RT(_setYCallback))
        .field(RT(_setXYCallback))
        .method(RT(set))
        .method(RT(put))
        .method(RT(set_x))
        .method(RT(set_y))
        .method(RT(destroy));
}

}  // namespace velder
