#include "velder/math/VwPoint.h"

#include <cmath>
#include <numbers>

#include "runtime/Number.h"
#include "velder/math/VwMath.h"
#include "velder/math/VwRect.h"
#include "velder/math/VwVector.h"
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
    p->_inPool = false;
    return p;
}

runtime::Ref<VwPoint> VwPoint::weak(double x, double y) {
    runtime::Ref<VwPoint> p = get(x, y);
    p->_weak = true;
    return p;
}

void VwPoint::put() {
    if (_inPool) return;
    _weak = false;
    _inPool = true;
    get_pool()->putUnsafe(runtime::Ref<VwPoint>(this));
}

VwPoint* VwPoint::addPoint(const runtime::Ref<VwPoint>& p) {
    set(x + p->x, y + p->y);
    p->putWeak();
    return this;
}

VwPoint* VwPoint::subtractPoint(const runtime::Ref<VwPoint>& p) {
    set(x - p->x, y - p->y);
    p->putWeak();
    return this;
}

VwPoint* VwPoint::copyFrom(const runtime::Ref<VwPoint>& p) {
    set(p->x, p->y);
    p->putWeak();
    return this;
}

VwPoint* VwPoint::floor() { return set(runtime::toInt(std::floor(x)), runtime::toInt(std::floor(y))); }

VwPoint* VwPoint::ceil() { return set(runtime::toInt(std::ceil(x)), runtime::toInt(std::ceil(y))); }

VwPoint* VwPoint::round() { return set(runtime::roundInt(x), runtime::roundInt(y)); }

runtime::Ref<VwPoint> VwPoint::copyTo(runtime::Ref<VwPoint> p) const {
    if (!p) p = get();
    p->set_x(x);
    p->set_y(y);
    return p;
}

runtime::Ref<platform::Point> VwPoint::copyToFlash(runtime::Ref<platform::Point> q) const {
    if (!q) q = runtime::make<platform::Point>();
    q->x = x;
    q->y = y;
    return q;
}

runtime::Ref<platform::Point> VwPoint::addToFlash(const runtime::Ref<platform::Point>& q) const {
    q->x += x;
    q->y += y;
    return q;
}

runtime::Ref<platform::Point> VwPoint::subtractFromFlash(const runtime::Ref<platform::Point>& q) const {
    q->x -= x;
    q->y -= y;
    return q;
}

runtime::Ref<VwVector> VwPoint::toVector() const { return VwVector::get(x, y); }

bool VwPoint::inCoords(double rx, double ry, double rw, double rh) const {
    return VwMath::pointInCoordinates(x, y, rx, ry, rw, rh);
}

bool VwPoint::inRect(const runtime::Ref<VwRect>& r) const { return VwMath::pointInVwRect(x, y, r); }

double VwPoint::distanceTo(const runtime::Ref<VwPoint>& p) const {
    const double dx = x - p->x, dy = y - p->y;
    p->putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

bool VwPoint::equals(const runtime::Ref<VwPoint>& p) const {
    const bool result = VwMath::equal(x, p->x) && VwMath::equal(y, p->y);
    p->putWeak();
    return result;
}

double VwPoint::angleBetween(const runtime::Ref<VwPoint>& p) const {
    const double dx = p->x - x, dy = p->y - y;
    p->putWeak();
    if (dx == 0 && dy == 0) return 0;
    const double c1 = std::numbers::pi / 4, c2 = 3 * c1, ay = std::fabs(dy);
    double a = dx >= 0 ? c1 - c1 * ((dx - ay) / (dx + ay)) : c2 - c1 * ((dx + ay) / (ay - dx));
    if (dy < 0) a = -a;
    a = a * 180 / std::numbers::pi;
    return a > 90 ? a - 270 : a + 90;
}

VwPoint* VwPoint::rotate(const runtime::Ref<VwPoint>& pivot, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const double s = VwMath::fastSin(radians), c = VwMath::fastCos(radians);
    const double dx = x - pivot->x, dy = y - pivot->y;
    set_x(pivot->x + c * dx - s * dy);
    set_y(pivot->y + s * dx + c * dy);
    pivot->putWeak();
    return this;
}

std::string VwPoint::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

RUNTIME_DEFINE_CLASS(VwPoint) {
    using P = VwPoint;
    return runtime::ClassBuilder<P>("velder.math.VwPoint", &runtime::Object::staticClass())
        .constructor<double, double>()
        .field("x", &P::x, &P::set_x)
        .field("y", &P::y, &P::set_y)
        .field("_weak", &P::_weak)
        .field("_inPool", static_cast<bool P::*>(&P::_inPool))
        .method("put", &P::put)
        .method("putWeak", &P::putWeak)
        .method("destroy", &P::destroy)
        .method("set", &P::set)
        .method("set_x", &P::set_x)
        .method("set_y", &P::set_y)
        .method("add", &P::add)
        .method("addPoint", &P::addPoint)
        .method("subtract", &P::subtract)
        .method("subtractPoint", &P::subtractPoint)
        .method("scale", &P::scale)
        .method("copyFrom", &P::copyFrom)
        .method("floor", &P::floor)
        .method("ceil", &P::ceil)
        .method("round", &P::round)
        .method("copyTo", &P::copyTo)
        .method("copyFromFlash", &P::copyFromFlash)
        .method("copyToFlash", &P::copyToFlash)
        .method("addToFlash", &P::addToFlash)
        .method("subtractFromFlash", &P::subtractFromFlash)
        .method("toVector", &P::toVector)
        .method("transform", &P::transform)
        .method("inCoords", &P::inCoords)
        .method("inRect", &P::inRect)
        .method("distanceTo", &P::distanceTo)
        .method("equals", &P::equals)
        .method("angleBetween", &P::angleBetween)
        .method("rotate", &P::rotate)
        .method("toString", &P::toString)
        .staticField("_pool", &poolStorage)
        .staticField("pool", static_cast<const runtime::Ref<VwPool<VwPoint>>*>(&poolStorage))
        .staticFunction("get", &P::get)
        .staticFunction("weak", &P::weak)
        .staticFunction("get_pool", &P::get_pool);
}

static const runtime::ClassRegistrar poolRegistrar(&VwPool<VwPoint>::staticClass);

}  // namespace velder
