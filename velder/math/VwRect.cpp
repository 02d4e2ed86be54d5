/*
 * Implements the pooled rectangle. get and weak take a rectangle from the lazily made pool, set
 * its coordinates and clear _inPool. put returns it, and the _inPool check turns a second put into
 * a no-op. Most operations change the receiver and return it for chaining. Each argument passed to
 * putWeak is fully used first, so a weak argument goes back to its pool only after its values are
 * read. The class description at the end exposes the fields, edge accessors, methods and pool to
 * the runtime.
 */
#include "velder/math/VwRect.h"

#include <algorithm>
#include <cmath>

#include "runtime/Number.h"
#include "velder/math/VwMath.h"
#include "velder/math/VwPoint.h"
#include "velder/util/IVwPooled.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

// The pool is made on first use, so that describing the class does not need it yet.
static runtime::Ref<VwPool<VwRect>> poolStorage;

const runtime::Ref<VwPool<VwRect>>& VwRect::get_pool() {
    if (!poolStorage) poolStorage = runtime::make<VwPool<VwRect>>();
    return poolStorage;
}

// _inPool is cleared only after set, marking the rectangle as handed out so that a later put
// accepts it. _weak is not touched here because put clears it before pooling.
runtime::Ref<VwRect> VwRect::get(double x, double y, double width, double height) {
    runtime::Ref<VwRect> r = get_pool()->get();
    r->set(x, y, width, height);
    r->_inPool = false;
    return r;
}

runtime::Ref<VwRect> VwRect::weak(double x, double y, double width, double height) {
    runtime::Ref<VwRect> r = get(x, y, width, height);
    r->_weak = true;
    return r;
}

// Returns early for a rectangle already among the spares, so a repeated put cannot add it twice,
// and for a part, which belongs to its owner. _weak is cleared so that the next get hands out a
// normal rectangle.
void VwRect::put() {
    if (_inPool || isPart()) return;
    _weak = false;
    _inPool = true;
    get_pool()->putUnsafe(runtime::Ref<VwRect>(this));
}

// Example: x 10 and width 20 (right 30). set_left(15) subtracts 5 from the width, giving x 15 and
// width 15, and right stays at 30.
double VwRect::set_left(double v) {
    width -= v - x;
    x = v;
    return v;
}

// Only the width changes, so a value left of x gives a negative width.
double VwRect::set_right(double v) {
    width = v - x;
    return v;
}

// Same as set_left on the vertical axis: the bottom edge stays where it was.
double VwRect::set_top(double v) {
    height -= v - y;
    y = v;
    return v;
}

double VwRect::set_bottom(double v) {
    height = v - y;
    return v;
}

VwRect* VwRect::set(double x, double y, double width, double height) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    return this;
}

VwRect* VwRect::setPosition(double x, double y) {
    this->x = x;
    this->y = y;
    return this;
}

VwRect* VwRect::setSize(double width, double height) {
    this->width = width;
    this->height = height;
    return this;
}

VwRect* VwRect::offset(double dx, double dy) {
    x += dx;
    y += dy;
    return this;
}

// Applies f to all four fields, the size included, so floor can shrink and ceil can grow width and
// height independently of the position. Each result passes through runtime::toInt before set.
template <class F>
static VwRect* applyToAll(VwRect* r, F f) {
    return r->set(runtime::toInt(f(r->x)), runtime::toInt(f(r->y)), runtime::toInt(f(r->width)),
                  runtime::toInt(f(r->height)));
}

VwRect* VwRect::floor() {
    return applyToAll(this, [](double v) { return std::floor(v); });
}

VwRect* VwRect::ceil() {
    return applyToAll(this, [](double v) { return std::ceil(v); });
}

// Example: 2.5 becomes floor(3.0) = 3, and -2.5 becomes floor(-2.0) = -2.
VwRect* VwRect::round() {
    return applyToAll(this, [](double v) { return std::floor(v + 0.5); });
}

// Bounding box of both rectangles: (0,0,10,10) with (5,5,10,10) gives left 0, top 0, right 15,
// bottom 15, so (0,0,15,15).
VwRect* VwRect::union_(const runtime::Ref<VwRect>& r) {
    const double left = std::min(x, r->x), top = std::min(y, r->y);
    const double right = std::max(x + width, r->x + r->width), bottom = std::max(y + height, r->y + r->height);
    r->putWeak();
    return set(left, top, right - left, bottom - top);
}

// A point left of or above the rectangle moves x or y and grows the size; one beyond the right or
// bottom edge only grows it. (0,0,10,10) with (12,-3) gives (0,-3,12,13).
VwRect* VwRect::unionWithPoint(const runtime::Ref<VwPoint>& p) {
    const double left = std::min(x, p->x()), top = std::min(y, p->y());
    const double right = std::max(x + width, p->x()), bottom = std::max(y + height, p->y());
    p->putWeak();
    return set(left, top, right - left, bottom - top);
}

// The corners may come in any order: (5,1) and (2,4) give x 2, y 1, width 3, height 3.
VwRect* VwRect::fromTwoPoints(const runtime::Ref<VwPoint>& p1, const runtime::Ref<VwPoint>& p2) {
    const double nx = std::min(p1->x(), p2->x()), ny = std::min(p1->y(), p2->y());
    set(nx, ny, std::max(p1->x(), p2->x()) - nx, std::max(p1->y(), p2->y()) - ny);
    p1->putWeak();
    p2->putWeak();
    return this;
}

VwRect* VwRect::copyFrom(const runtime::Ref<VwRect>& r) {
    set(r->x, r->y, r->width, r->height);
    r->putWeak();
    return this;
}

// r is filled first and then passed to putWeak; the return value is r itself.
runtime::Ref<VwRect> VwRect::copyTo(const runtime::Ref<VwRect>& r) {
    r->set(x, y, width, height);
    r->putWeak();
    return r;
}

runtime::Ref<platform::Rectangle> VwRect::copyToFlash(runtime::Ref<platform::Rectangle> q) const {
    if (!q) q = runtime::make<platform::Rectangle>();
    q->setTo(x, y, width, height);
    return q;
}

// Example: (0,0,10,10) and (10,0,5,5) fail r->x < x + width because 10 < 10 is false, so they do
// not overlap.
bool VwRect::overlaps(const runtime::Ref<VwRect>& r) {
    const bool result = r->x + r->width > x && r->x < x + width && r->y + r->height > y && r->y < y + height;
    r->putWeak();
    return result;
}

bool VwRect::containsPoint(const runtime::Ref<VwPoint>& p) {
    const bool result = VwMath::pointInCoordinates(p->x(), p->y(), x, y, width, height);
    p->putWeak();
    return result;
}

// All four fields go through VwMath::equal rather than ==.
bool VwRect::equals(const runtime::Ref<VwRect>& r) {
    const bool result = VwMath::equal(x, r->x) && VwMath::equal(y, r->y) && VwMath::equal(width, r->width) &&
                        VwMath::equal(height, r->height);
    r->putWeak();
    return result;
}

// A null result comes from get with all zeros, so with no overlap the caller receives (0,0,0,0).
// Example: (0,0,10,10) and (5,5,10,10) give x0 5, x1 10, y0 5, y1 10, so the result is (5,5,5,5).
// Touching edges make x0 == x1, which counts as no overlap.
runtime::Ref<VwRect> VwRect::intersection(const runtime::Ref<VwRect>& r, runtime::Ref<VwRect> result) {
    if (!result) result = get();
    const double x0 = std::max(x, r->x), x1 = std::min(x + width, r->x + r->width);
    const double y0 = std::max(y, r->y), y1 = std::min(y + height, r->y + r->height);
    r->putWeak();
    if (x0 >= x1 || y0 >= y1) return result;
    result->set(x0, y0, x1 - x0, y1 - y0);
    return result;
}

std::string VwRect::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y),
                                         LabelValuePair::weak("w", width), LabelValuePair::weak("h", height)});
}

// The union_ method is registered under the name union, which is a C++ keyword. The pool storage
// is exposed twice: as _pool, and through a pointer to const as pool.
RUNTIME_DEFINE_CLASS(VwRect) {
    return runtime::ClassBuilder<Self>("velder.math.VwRect", &runtime::Object::staticClass())
        .implements(IVwPooled::staticClass())
        .constructor<double, double, double, double>()
        .field(RT(x))
        .field(RT(y))
        .field(RT(width))
        .field(RT(height))
        .field(RT(_weak))
        .field(RT(_inPool))
        .accessors(RT_ACCESSORS(left))
        .accessors(RT_ACCESSORS(right))
        .accessors(RT_ACCESSORS(top))
        .accessors(RT_ACCESSORS(bottom))
        .accessors(RT_GETTER(isEmpty))
        .method(RT(put))
        .method(RT(putWeak))
        .method(RT(destroy))
        .method(RT(set))
        .method(RT(setPosition))
        .method(RT(setSize))
        .method(RT(offset))
        .method(RT(floor))
        .method(RT(ceil))
        .method(RT(round))
        .method("union", &Self::union_)
        .method(RT(unionWithPoint))
        .method(RT(fromTwoPoints))
        .method(RT(copyFrom))
        .method(RT(copyTo))
        .method(RT(copyFromFlash))
        .method(RT(copyToFlash))
        .method(RT(overlaps))
        .method(RT(containsPoint))
        .method(RT(equals))
        .method(RT(intersection))
        .method(RT(toString))
        .staticField("_pool", &poolStorage)
        .staticField("pool", static_cast<const runtime::Ref<VwPool<VwRect>>*>(&poolStorage))
        .staticFunction(RT(get))
        .staticFunction(RT(weak))
        .staticFunction(RT(get_pool));
}

// Registers the class description of VwPool<VwRect> with the runtime during static initialization.
static const runtime::ClassRegistrar poolRegistrar(&VwPool<VwRect>::staticClass);

}  // namespace velder
