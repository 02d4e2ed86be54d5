/*
 * Implements vector arithmetic over VwPoint's coordinates, with a pool of its own. get takes a
 * vector and clears _inPool, and put returns it at most once. The New methods copy through clone,
 * which uses get when no target is passed, and then apply the in-place operation to the copy.
 * Three scratch vectors are created eagerly at static initialization, while the pool waits for
 * get_pool. Tolerance tests compare absolute components with EPSILON, and squared lengths or raw
 * products with EPSILON_SQUARED.
 */
#include "velder/math/VwVector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velder {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
double toDegrees(double radians) { return radians * 180 / std::numbers::pi; }
double toRadians(double degrees) { return degrees * std::numbers::pi / 180; }
}  // namespace

// Made on first use, as the point's pool: describing the class must not need it.
static runtime::Ref<VwPool<VwVector>> poolStorage;

// Built at static initialization and outside any pool, so put is never needed for them.
const runtime::Ref<VwVector> VwVector::_vector1 = runtime::make<VwVector>();
const runtime::Ref<VwVector> VwVector::_vector2 = runtime::make<VwVector>();
const runtime::Ref<VwVector> VwVector::_vector3 = runtime::make<VwVector>();

const runtime::Ref<VwPool<VwVector>>& VwVector::get_pool() {
    if (!poolStorage) poolStorage = runtime::make<VwPool<VwVector>>();
    return poolStorage;
}

runtime::Ref<VwVector> VwVector::get(double x, double y) {
    runtime::Ref<VwVector> v = get_pool()->get();
    v->set(x, y);
    v->_inPool = false;
    return v;
}

// Ignores a vector already among the spares. Unlike the rectangle, there is no weak flag to clear
// and no part check.
void VwVector::put() {
    if (_inPool) return;
    _inPool = true;
    get_pool()->putUnsafe(runtime::Ref<VwVector>(this));
}

// Component of the unit vector: (3,4) has length 5 and gives 0.6. A vector within EPSILON of zero
// gives 0 instead of dividing by a tiny length.
double VwVector::get_dx() const { return isZero() ? 0 : x_ / get_length(); }

double VwVector::get_dy() const { return isZero() ? 0 : y_ / get_length(); }

double VwVector::get_length() const { return std::sqrt(x_ * x_ + y_ * y_); }

double VwVector::set_length(double value) {
    setLengthKeepingAngle(value);
    return value;
}

double VwVector::get_degrees() const { return toDegrees(get_radians()); }

double VwVector::set_degrees(double value) {
    set_radians(toRadians(value));
    return value;
}

// atan2 returns a value in (-pi, pi]; for example, (0,-1) gives -pi/2. A near-zero vector reports
// 0.
double VwVector::get_radians() const { return isZero() ? 0 : std::atan2(y_, x_); }

// Keeps the current length, so a zero vector stays at the origin whatever angle is set.
double VwVector::set_radians(double value) {
    const double length = get_length();
    assign(std::cos(value) * length, std::sin(value) * length);
    return value;
}

// The angle is recovered with atan2 and both components are rebuilt, so a negative length points
// the vector the opposite way.
void VwVector::setLengthKeepingAngle(double length) {
    if (isZero()) return;
    const double a = std::atan2(y_, x_);
    assign(length * std::cos(a), length * std::sin(a));
}

// Writes into v, or into a vector from get when v is null. v is returned so that the New methods
// can change the copy without touching the receiver.
runtime::Ref<VwVector> VwVector::clone(runtime::Ref<VwVector> v) const {
    if (!v) v = get();
    v->set_x(x_);
    v->set_y(y_);
    return v;
}

runtime::Ref<VwVector> VwVector::scaleNew(double k) const {
    runtime::Ref<VwVector> v = clone();
    v->scale(k);
    return v;
}

runtime::Ref<VwVector> VwVector::addNew(const runtime::Ref<VwVector>& v) const {
    runtime::Ref<VwVector> sum = clone();
    sum->addPoint(v);
    return sum;
}

runtime::Ref<VwVector> VwVector::subtractNew(const runtime::Ref<VwVector>& v) const {
    runtime::Ref<VwVector> difference = clone();
    difference->subtractPoint(v);
    return difference;
}

runtime::Ref<VwVector> VwVector::negateNew() const {
    runtime::Ref<VwVector> v = clone();
    v->negate();
    return v;
}

VwVector* VwVector::zero() {
    set_y(0);
    set_x(0);
    return this;
}

// A near-zero vector is left unchanged instead of being divided by its length.
VwVector* VwVector::normalize() {
    if (isZero()) return this;
    return scale(1 / get_length());
}

VwVector* VwVector::negate() { return assign(x_ * -1, y_ * -1); }

// Standard rotation: (1,0) turned by pi/2 becomes (0,1).
VwVector* VwVector::rotateByRadians(double r) {
    const double s = std::sin(r), c = std::cos(r);
    return assign(x_ * c - y_ * s, x_ * s + y_ * c);
}

VwVector* VwVector::rotateByDegrees(double d) { return rotateByRadians(toRadians(d)); }

// Takes a precomputed sine s and cosine c, so callers that turn many vectors by one angle compute
// them only once.
VwVector* VwVector::rotateWithTrig(double s, double c) { return assign(x_ * c - s * y_, x_ * s + c * y_); }

// std::min(length, NaN) would return length, so a NaN max is passed on explicitly and makes both
// coordinates NaN for a nonzero vector. Example: (3,4) truncated to 2.5 becomes (1.5,2). A max
// above the length leaves the vector as it is.
VwVector* VwVector::truncate(double max) {
    const double length = get_length();
    setLengthKeepingAngle(std::isnan(max) ? max : std::min(length, max));
    return this;
}

// k is (1 + b) times the normal component. With v (1,-1), n (0,1) and b 1, the dot product is -1
// and k is -2, giving (1,1), a mirror bounce. With b 0 the normal part is removed, and the vector
// slides along the surface.
VwVector* VwVector::bounce(const runtime::Ref<VwVector>& n, double b) {
    const double k = (1 + b) * (x_ * n->x_ + y_ * n->y_);
    return assign(x_ - k * n->x_, y_ - k * n->y_);
}

// Splits the vector into its part along n's right normal and its part along n, both through
// projectToNormalized, so n must have unit length. Example: v (1,-1), n (0,1), b 1 and f 1 give a
// surface part (1,0) and a normal part (0,-1), so the result is (1,1), as from bounce. With f 0
// the surface part vanishes.
VwVector* VwVector::bounceWithFriction(const runtime::Ref<VwVector>& n, double b, double f) {
    const runtime::Ref<VwVector>& alongSurface = _vector1;
    const runtime::Ref<VwVector>& alongNormal = _vector2;
    n->rightNormal(_vector3);
    projectToNormalized(_vector3, alongSurface);
    projectToNormalized(n, alongNormal);
    return assign(-alongNormal->x_ * b + alongSurface->x_ * f, alongSurface->y_ * f - alongNormal->y_ * b);
}

// (1,0) gives (0,1), and leftNormal gives the opposite, (0,-1).
runtime::Ref<VwVector> VwVector::rightNormal(runtime::Ref<VwVector> v) const {
    if (!v) v = get();
    v->set(-y_, x_);
    return v;
}

runtime::Ref<VwVector> VwVector::leftNormal(runtime::Ref<VwVector> v) const {
    if (!v) v = get();
    v->set(y_, -x_);
    return v;
}

// Example: (2,3) projected onto (1,0) gives p 2 and q 1, so (2,0). A zero v makes q 0 and the
// coordinates non-finite.
runtime::Ref<VwVector> VwVector::projectTo(const runtime::Ref<VwVector>& v, runtime::Ref<VwVector> proj) const {
    if (!proj) proj = get();
    const double p = dotProduct(v), q = v->x_ * v->x_ + v->y_ * v->y_;
    proj->set(p * v->x_ / q, p * v->y_ / q);
    return proj;
}

// Skips the division by the squared length, so v must have unit length. Projecting (2,3) onto
// (2,0) gives p 4 and the result (8,0), too long by the factor 4.
runtime::Ref<VwVector> VwVector::projectToNormalized(const runtime::Ref<VwVector>& v,
                                                     runtime::Ref<VwVector> proj) const {
    if (!proj) proj = get();
    const double p = dotProduct(v);
    proj->set(p * v->x_, p * v->y_);
    return proj;
}

// A copy of v is normalized in _vector1, and v itself is left unchanged. A near-zero v stays zero,
// so the result is 0.
double VwVector::dotProdWithNormalizing(const runtime::Ref<VwVector>& v) const {
    v->clone(_vector1)->normalize();
    return dotProduct(_vector1);
}

double VwVector::radiansBetween(const runtime::Ref<VwVector>& v) const {
    // Rounding can push the cosine of parallel vectors just past 1 (acos would give NaN);
    // a zero length still gives NaN, which clamp keeps.
    const double cosine = dotProduct(v) / (get_length() * v->get_length());
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

double VwVector::degreesBetween(const runtime::Ref<VwVector>& v) const { return toDegrees(radiansBetween(v)); }

double VwVector::dist(const runtime::Ref<VwVector>& v) const { return std::sqrt(distSquared(v)); }

double VwVector::distSquared(const runtime::Ref<VwVector>& v) const {
    const double dx = v->x_ - x_, dy = v->y_ - y_;
    return dx * dx + dy * dy;
}

// Cross product of a - this and b - this. With this at (0,0), a (1,0) and b (0,1), c is 1, so the
// result is 1.
int32_t VwVector::sign(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b) const {
    const double c = (a->x_ - x_) * (b->y_ - y_) - (a->y_ - y_) * (b->x_ - x_);
    // Compared rather than divided, so an overflowing product still reads as a side.
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

// Each component is tested on its own, so the bound applies to the components, not to the length.
bool VwVector::isZero() const { return std::fabs(x_) < EPSILON && std::fabs(y_) < EPSILON; }

// Compares the squared length with 1, which avoids a square root.
bool VwVector::isNormalized() const { return std::fabs(x_ * x_ + y_ * y_ - 1) < EPSILON_SQUARED; }

// The raw dot product is compared, so the tolerance is not scaled by the vectors' lengths;
// isParallel does the same with the cross product.
bool VwVector::isPerpendicular(const runtime::Ref<VwVector>& v) const {
    return std::fabs(dotProduct(v)) < EPSILON_SQUARED;
}

bool VwVector::isParallel(const runtime::Ref<VwVector>& v) const {
    return std::fabs(crossProductLength(v)) < EPSILON_SQUARED;
}

// False for NaN and for either infinity.
bool VwVector::isValid() const { return std::isfinite(x_) && std::isfinite(y_); }

double VwVector::ratio(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b,
                       const runtime::Ref<VwVector>& v) const {
    // Rejects nearly parallel directions and directions with a squared length below
    // EPSILON_SQUARED, where the division below has no usable result.
    if (std::fabs(x_ * v->y_ - v->x_ * y_) < EPSILON_SQUARED || x_ * x_ + y_ * y_ < EPSILON_SQUARED ||
        v->x_ * v->x_ + v->y_ * v->y_ < EPSILON_SQUARED)
        return NaN;
    // Scratch vector holding d = b - a.
    const runtime::Ref<VwVector>& d = _vector1;
    b->clone(d)->subtractPoint(a);
    // Example: this (1,0), a (0,0), v (0,1) and b (2,-1) give d (2,-1), a numerator of -2 and a
    // denominator of -1. So t is 2, and the lines meet at a + 2 * this = (2,0).
    return (d->y_ * v->x_ - d->x_ * v->y_) / (v->x_ * y_ - x_ * v->y_);
}

runtime::Ref<VwVector> VwVector::findIntersection(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b,
                                                  const runtime::Ref<VwVector>& v,
                                                  runtime::Ref<VwVector> result) const {
    // ratio runs before result is taken. A NaN t gives (NaN, NaN), and any other t gives a + t *
    // this.
    const double t = ratio(a, b, v);
    if (!result) result = get();
    if (std::isnan(t))
        result->set(NaN, NaN);
    else
        result->set(a->x_ + x_ * t, a->y_ + y_ * t);
    return result;
}

// t1 measures along this from a, and t2 measures along v from b, found by asking v the same
// question with the roles swapped. Both must lie in (0, 1]. In the ratio example t2 is 1, but t1 =
// 2 lies beyond this segment's end, so the result is (NaN, NaN).
runtime::Ref<VwVector> VwVector::findIntersectionInBounds(const runtime::Ref<VwVector>& a,
                                                          const runtime::Ref<VwVector>& b,
                                                          const runtime::Ref<VwVector>& v,
                                                          runtime::Ref<VwVector> result) const {
    if (!result) result = get();
    const double t1 = ratio(a, b, v);
    // this is wrapped in a Ref because ratio takes its direction that way; const_cast only removes
    // const for the wrapper.
    const double t2 = v->ratio(b, a, runtime::Ref<VwVector>(const_cast<VwVector*>(this)));
    // NaN fails every comparison, so a missing ratio misses as well.
    if (t1 > 0 && t1 <= 1 && t2 > 0 && t2 <= 1)
        result->set(a->x_ + x_ * t1, a->y_ + y_ * t1);
    else
        result->set(NaN, NaN);
    return result;
}

// VwPoint is given as the runtime base class.
RUNTIME_DEFINE_CLASS(VwVector) {
    // A first entry of none leaves n without a default, so bounce and bounceWithFriction register
    // only b's default of 1.0.
    const runtime::Dynamic none;
    return runtime::ClassBuilder<Self>("velder.math.VwVector", &VwPoint::staticClass())
        .constructor<double, double>()
        .accessors(RT_GETTER(dx))
        .accessors(RT_GETTER(dy))
        .accessors(RT_ACCESSORS(length))
        .accessors(RT_GETTER(lengthSquared))
        .accessors(RT_ACCESSORS(degrees))
        .accessors(RT_ACCESSORS(radians))
        .accessors(RT_GETTER(rx))
        .accessors(RT_GETTER(ry))
        .accessors(RT_GETTER(lx))
        .accessors(RT_GETTER(ly))
        .method(RT(clone))
        .method(RT(scaleNew))
        .method(RT(addNew))
        .method(RT(subtractNew))
        .method(RT(negateNew))
        .method(RT(zero))
        .method(RT(normalize))
        .method(RT(negate))
        .method(RT(rotateByRadians))
        .method(RT(rotateByDegrees))
        .method(RT(rotateWithTrig))
        .method(RT(truncate))
        .method(RT(bounce), {none, 1.0})
        .method(RT(bounceWithFriction), {none, 1.0})
        .method(RT(rightNormal))
        .method(RT(leftNormal))
        .method(RT(projectTo))
        .method(RT(projectToNormalized))
        .method(RT(dotProduct))
        .method(RT(dotProdWithNormalizing))
        .method(RT(crossProductLength))
        .method(RT(perpProduct))
        .method(RT(radiansBetween))
        .method(RT(degreesBetween))
        .method(RT(dist))
        .method(RT(distSquared))
        .method(RT(sign))
        .method(RT(isZero))
        .method(RT(isNormalized))
        .method(RT(isPerpendicular))
        .method(RT(isParallel))
        .method(RT(isValid))
        .method(RT(ratio))
        .method(RT(findIntersection))
        .method(RT(findIntersectionInBounds))
        .staticField(RT(EPSILON))
        .staticField(RT(EPSILON_SQUARED))
        .staticField("_pool", &poolStorage)
        .staticField(RT(_vector1))
        .staticField(RT(_vector2))
        .staticField(RT(_vector3))
        .staticFunction(RT(get));
}

// Registers the class description of VwPool<VwVector> with the runtime during static
// initialization.
static const runtime::ClassRegistrar poolRegistrar(&VwPool<VwVector>::staticClass);

}  // namespace velder
