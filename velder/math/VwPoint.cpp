/*
 * Implements the pooled point. get takes a point from a shared pool built on first call, sets it
 * and marks it as out of the pool; weak also marks it to go back after one use; put returns it
 * unless it is already pooled or is a part. Operations that read another point take its
 * coordinates first and then call putWeak on it, so a weak argument is used up by that call. The
 * class also exchanges values with the platform point and registers itself, its pool type and both
 * pool fields with the runtime.
 */
#include "velder/math/VwPoint.h"

#include <cmath>
#include <numbers>

#include "runtime/Number.h"
#include "velder/math/VwMath.h"
#include "velder/math/VwRect.h"
#include "velder/math/VwVector.h"
#include "velder/util/IVwPooled.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

// The pool is made on first use, so that describing the class does not need it yet.
static runtime::Ref<VwPool<VwPoint>> poolStorage;

const runtime::Ref<VwPool<VwPoint>>& VwPoint::get_pool() {
    if (!poolStorage) poolStorage = runtime::make<VwPool<VwPoint>>();
    return poolStorage;
}

runtime::Ref<VwPoint> VwPoint::get(double x, double y) {
    runtime::Ref<VwPoint> p = get_pool()->get();
    p->set(x, y);
    // Cleared after set so that a later put is accepted. put ignores a point whose flag is still
    // on, which keeps one point from entering the pool twice.
    p->_inPool = false;
    return p;
}

runtime::Ref<VwPoint> VwPoint::weak(double x, double y) {
    runtime::Ref<VwPoint> p = get(x, y);
    p->_weak = true;
    return p;
}

void VwPoint::put() {
    if (_inPool || isPart()) return;
    // get never resets _weak, so the flag is cleared here; otherwise a reused point would come out
    // weak.
    _weak = false;
    _inPool = true;
    get_pool()->putUnsafe(runtime::Ref<VwPoint>(this));
}

VwPoint* VwPoint::addPoint(const runtime::Ref<VwPoint>& p) {
    setEach(x_ + p->x_, y_ + p->y_);
    p->putWeak();
    return this;
}

VwPoint* VwPoint::subtractPoint(const runtime::Ref<VwPoint>& p) {
    setEach(x_ - p->x_, y_ - p->y_);
    p->putWeak();
    return this;
}

VwPoint* VwPoint::copyFrom(const runtime::Ref<VwPoint>& p) {
    setEach(p->x_, p->y_);
    p->putWeak();
    return this;
}

VwPoint* VwPoint::floor() { return setEach(runtime::toInt(std::floor(x_)), runtime::toInt(std::floor(y_))); }

VwPoint* VwPoint::ceil() { return setEach(runtime::toInt(std::ceil(x_)), runtime::toInt(std::ceil(y_))); }

VwPoint* VwPoint::round() { return setEach(runtime::roundInt(x_), runtime::roundInt(y_)); }

runtime::Ref<VwPoint> VwPoint::copyTo(runtime::Ref<VwPoint> p) const {
    // A null p becomes a point taken from the pool and handed to the caller.
    if (!p) p = get();
    p->set_x(x_);
    p->set_y(y_);
    return p;
}

runtime::Ref<platform::Point> VwPoint::copyToFlash(runtime::Ref<platform::Point> q) const {
    if (!q) q = runtime::make<platform::Point>();
    q->x = x_;
    q->y = y_;
    return q;
}

runtime::Ref<platform::Point> VwPoint::addToFlash(const runtime::Ref<platform::Point>& q) const {
    // q is changed in place and returned, so it must not be null.
    q->x += x_;
    q->y += y_;
    return q;
}

runtime::Ref<platform::Point> VwPoint::subtractFromFlash(const runtime::Ref<platform::Point>& q) const {
    q->x -= x_;
    q->y -= y_;
    return q;
}

runtime::Ref<VwVector> VwPoint::toVector() const { return VwVector::get(x_, y_); }

bool VwPoint::inCoords(double rx, double ry, double rw, double rh) const {
    return VwMath::pointInCoordinates(x_, y_, rx, ry, rw, rh);
}

bool VwPoint::inRect(const runtime::Ref<VwRect>& r) const { return VwMath::pointInVwRect(x_, y_, r); }

double VwPoint::distanceTo(const runtime::Ref<VwPoint>& p) const {
    const double dx = x_ - p->x_, dy = y_ - p->y_;
    p->putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

bool VwPoint::equals(const runtime::Ref<VwPoint>& p) const {
    const bool result = VwMath::equal(x_, p->x_) && VwMath::equal(y_, p->y_);
    p->putWeak();
    return result;
}

double VwPoint::angleBetween(const runtime::Ref<VwPoint>& p) const {
    const double dx = p->x_ - x_, dy = p->y_ - y_;
    p->putWeak();
    // Coincident points have no direction and give 0.
    if (dx == 0 && dy == 0) return 0;
    const double c1 = std::numbers::pi / 4, c2 = 3 * c1, ay = std::fabs(dy);
    // An arctangent approximation by quadrants. To the right (dx 1, dy 0) gives 0 radians, which
    // becomes 90 degrees after the shift below. Straight up (dx 0, dy -1) gives pi/2, negated to
    // -90 degrees, then 0. Left (dx -1) gives pi, 180 degrees, then -90.
    double a = dx >= 0 ? c1 - c1 * ((dx - ay) / (dx + ay)) : c2 - c1 * ((dx + ay) / (ay - dx));
    if (dy < 0) a = -a;
    a = a * 180 / std::numbers::pi;
    return a > 90 ? a - 270 : a + 90;
}

VwPoint* VwPoint::rotate(const runtime::Ref<VwPoint>& pivot, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    // Uses the approximate sine and cosine, so the turned point carries their error.
    const double s = VwMath::fastSin(radians), c = VwMath::fastCos(radians);
    const double dx = x_ - pivot->x_, dy = y_ - pivot->y_;
    // With y growing downwards, (1, 0) turned 90 degrees about (0, 0) lands near (0, 1), below the
    // pivot.
    set_x(pivot->x_ + c * dx - s * dy);
    set_y(pivot->y_ + s * dx + c * dy);
    pivot->putWeak();
    return this;
}

std::string VwPoint::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("x", x_), LabelValuePair::weak("y", y_)});
}

RUNTIME_DEFINE_CLASS(VwPoint) {
    // The pool storage is exposed twice: as _pool and, through a const pointer, as pool.
    return runtime::ClassBuilder<Self>("velder.math.VwPoint", &runtime::Object::staticClass())
        .implements(IVwPooled::staticClass())
        .constructor<double, double>()
        .property(RT_PROP(x))
        .property(RT_PROP(y))
        .field(RT(_weak))
        .field(RT(_inPool))
        .method(RT(put))
        .method(RT(putWeak))
        .method(RT(destroy))
        .method(RT(set))
        .method(RT(add))
        .method(RT(addPoint))
        .method(RT(subtract))
        .method(RT(subtractPoint))
        .method(RT(scale))
        .method(RT(copyFrom))
        .method(RT(floor))
        .method(RT(ceil))
        .method(RT(round))
        .method(RT(copyTo))
        .method(RT(copyFromFlash))
        .method(RT(copyToFlash))
        .method(RT(addToFlash))
        .method(RT(subtractFromFlash))
        .method(RT(toVector))
        .method(RT(transform))
        .method(RT(inCoords))
        .method(RT(inRect))
        .method(RT(distanceTo))
        .method(RT(equals))
        .method(RT(angleBetween))
        .method(RT(rotate))
        .method(RT(toString))
        .staticField("_pool", &poolStorage)
        .staticField("pool", static_cast<const runtime::Ref<VwPool<VwPoint>>*>(&poolStorage))
        .staticFunction(RT(get))
        .staticFunction(RT(weak))
        .staticFunction(RT(get_pool));
}

// Registers the pool type's class description with the runtime as well.
static const runtime::ClassRegistrar poolRegistrar(&VwPool<VwPoint>::staticClass);

}  // namespace velder
