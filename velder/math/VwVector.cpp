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

void VwVector::put() {
    if (_inPool) return;
    _inPool = true;
    get_pool()->putUnsafe(runtime::Ref<VwVector>(this));
}

double VwVector::get_dx() const { return isZero() ? 0 : x / get_length(); }

double VwVector::get_dy() const { return isZero() ? 0 : y / get_length(); }

double VwVector::get_length() const { return std::sqrt(x * x + y * y); }

double VwVector::set_length(double value) {
    setLengthKeepingAngle(value);
    return value;
}

double VwVector::get_degrees() const { return toDegrees(get_radians()); }

double VwVector::set_degrees(double value) {
    set_radians(toRadians(value));
    return value;
}

double VwVector::get_radians() const { return isZero() ? 0 : std::atan2(y, x); }

double VwVector::set_radians(double value) {
    const double length = get_length();
    assign(std::cos(value) * length, std::sin(value) * length);
    return value;
}

void VwVector::setLengthKeepingAngle(double length) {
    if (isZero()) return;
    const double a = std::atan2(y, x);
    assign(length * std::cos(a), length * std::sin(a));
}

runtime::Ref<VwVector> VwVector::clone(runtime::Ref<VwVector> v) const {
    if (!v) v = get();
    v->set_x(x);
    v->set_y(y);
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

VwVector* VwVector::normalize() {
    if (isZero()) return this;
    return scale(1 / get_length());
}

VwVector* VwVector::negate() { return assign(x * -1, y * -1); }

VwVector* VwVector::rotateByRadians(double r) {
    const double s = std::sin(r), c = std::cos(r);
    return assign(x * c - y * s, x * s + y * c);
}

VwVector* VwVector::rotateByDegrees(double d) { return rotateByRadians(toRadians(d)); }

VwVector* VwVector::rotateWithTrig(double s, double c) { return assign(x * c - s * y, x * s + c * y); }

VwVector* VwVector::truncate(double max) {
    const double length = get_length();
    setLengthKeepingAngle(std::isnan(max) ? max : std::min(length, max));
    return this;
}

VwVector* VwVector::bounce(const runtime::Ref<VwVector>& n, double b) {
    const double k = (1 + b) * (x * n->x + y * n->y);
    return assign(x - k * n->x, y - k * n->y);
}

VwVector* VwVector::bounceWithFriction(const runtime::Ref<VwVector>& n, double b, double f) {
    const runtime::Ref<VwVector>& alongSurface = _vector1;
    const runtime::Ref<VwVector>& alongNormal = _vector2;
    n->rightNormal(_vector3);
    projectToNormalized(_vector3, alongSurface);
    projectToNormalized(n, alongNormal);
    return assign(-alongNormal->x * b + alongSurface->x * f, alongSurface->y * f - alongNormal->y * b);
}

runtime::Ref<VwVector> VwVector::rightNormal(runtime::Ref<VwVector> v) const {
    if (!v) v = get();
    v->set(-y, x);
    return v;
}

runtime::Ref<VwVector> VwVector::leftNormal(runtime::Ref<VwVector> v) const {
    if (!v) v = get();
    v->set(y, -x);
    return v;
}

runtime::Ref<VwVector> VwVector::projectTo(const runtime::Ref<VwVector>& v, runtime::Ref<VwVector> proj) const {
    if (!proj) proj = get();
    const double p = dotProduct(v), q = v->x * v->x + v->y * v->y;
    proj->set(p * v->x / q, p * v->y / q);
    return proj;
}

runtime::Ref<VwVector> VwVector::projectToNormalized(const runtime::Ref<VwVector>& v,
                                                     runtime::Ref<VwVector> proj) const {
    if (!proj) proj = get();
    const double p = dotProduct(v);
    proj->set(p * v->x, p * v->y);
    return proj;
}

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
    const double dx = v->x - x, dy = v->y - y;
    return dx * dx + dy * dy;
}

int32_t VwVector::sign(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b) const {
    const double c = (a->x - x) * (b->y - y) - (a->y - y) * (b->x - x);
    // Compared rather than divided, so an overflowing product still reads as a side.
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

bool VwVector::isZero() const { return std::fabs(x) < EPSILON && std::fabs(y) < EPSILON; }

bool VwVector::isNormalized() const { return std::fabs(x * x + y * y - 1) < EPSILON_SQUARED; }

bool VwVector::isPerpendicular(const runtime::Ref<VwVector>& v) const {
    return std::fabs(dotProduct(v)) < EPSILON_SQUARED;
}

bool VwVector::isParallel(const runtime::Ref<VwVector>& v) const {
    return std::fabs(crossProductLength(v)) < EPSILON_SQUARED;
}

bool VwVector::isValid() const { return std::isfinite(x) && std::isfinite(y); }

double VwVector::ratio(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b,
                       const runtime::Ref<VwVector>& v) const {
    if (std::fabs(x * v->y - v->x * y) < EPSILON_SQUARED || x * x + y * y < EPSILON_SQUARED ||
        v->x * v->x + v->y * v->y < EPSILON_SQUARED)
        return NaN;
    const runtime::Ref<VwVector>& d = _vector1;
    b->clone(d)->subtractPoint(a);
    return (d->y * v->x - d->x * v->y) / (v->x * y - x * v->y);
}

runtime::Ref<VwVector> VwVector::findIntersection(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b,
                                                  const runtime::Ref<VwVector>& v,
                                                  runtime::Ref<VwVector> result) const {
    const double t = ratio(a, b, v);
    if (!result) result = get();
    if (std::isnan(t))
        result->set(NaN, NaN);
    else
        result->set(a->x + x * t, a->y + y * t);
    return result;
}

runtime::Ref<VwVector> VwVector::findIntersectionInBounds(const runtime::Ref<VwVector>& a,
                                                          const runtime::Ref<VwVector>& b,
                                                          const runtime::Ref<VwVector>& v,
                                                          runtime::Ref<VwVector> result) const {
    if (!result) result = get();
    const double t1 = ratio(a, b, v);
    const double t2 = v->ratio(b, a, runtime::Ref<VwVector>(const_cast<VwVector*>(this)));
    // NaN fails every comparison, so a missing ratio misses as well.
    if (t1 > 0 && t1 <= 1 && t2 > 0 && t2 <= 1)
        result->set(a->x + x * t1, a->y + y * t1);
    else
        result->set(NaN, NaN);
    return result;
}

RUNTIME_DEFINE_CLASS(VwVector) {
    using V = VwVector;
    const runtime::Dynamic none;
    return runtime::ClassBuilder<V>("velder.math.VwVector", &VwPoint::staticClass())
        .constructor<double, double>()
        .property("dx", &V::get_dx)
        .property("dy", &V::get_dy)
        .property("length", &V::get_length, &V::set_length)
        .property("lengthSquared", &V::get_lengthSquared)
        .property("degrees", &V::get_degrees, &V::set_degrees)
        .property("radians", &V::get_radians, &V::set_radians)
        .property("rx", &V::get_rx)
        .property("ry", &V::get_ry)
        .property("lx", &V::get_lx)
        .property("ly", &V::get_ly)
        .method("get_dx", &V::get_dx)
        .method("get_dy", &V::get_dy)
        .method("get_length", &V::get_length)
        .method("set_length", &V::set_length)
        .method("get_lengthSquared", &V::get_lengthSquared)
        .method("get_degrees", &V::get_degrees)
        .method("set_degrees", &V::set_degrees)
        .method("get_radians", &V::get_radians)
        .method("set_radians", &V::set_radians)
        .method("get_rx", &V::get_rx)
        .method("get_ry", &V::get_ry)
        .method("get_lx", &V::get_lx)
        .method("get_ly", &V::get_ly)
        .method("clone", &V::clone)
        .method("scaleNew", &V::scaleNew)
        .method("addNew", &V::addNew)
        .method("subtractNew", &V::subtractNew)
        .method("negateNew", &V::negateNew)
        .method("zero", &V::zero)
        .method("normalize", &V::normalize)
        .method("negate", &V::negate)
        .method("rotateByRadians", &V::rotateByRadians)
        .method("rotateByDegrees", &V::rotateByDegrees)
        .method("rotateWithTrig", &V::rotateWithTrig)
        .method("truncate", &V::truncate)
        .method("bounce", &V::bounce, {none, 1.0})
        .method("bounceWithFriction", &V::bounceWithFriction, {none, 1.0, 0.0})
        .method("rightNormal", &V::rightNormal)
        .method("leftNormal", &V::leftNormal)
        .method("projectTo", &V::projectTo)
        .method("projectToNormalized", &V::projectToNormalized)
        .method("dotProduct", &V::dotProduct)
        .method("dotProdWithNormalizing", &V::dotProdWithNormalizing)
        .method("crossProductLength", &V::crossProductLength)
        .method("perpProduct", &V::perpProduct)
        .method("radiansBetween", &V::radiansBetween)
        .method("degreesBetween", &V::degreesBetween)
        .method("dist", &V::dist)
        .method("distSquared", &V::distSquared)
        .method("sign", &V::sign)
        .method("isZero", &V::isZero)
        .method("isNormalized", &V::isNormalized)
        .method("isPerpendicular", &V::isPerpendicular)
        .method("isParallel", &V::isParallel)
        .method("isValid", &V::isValid)
        .method("ratio", &V::ratio)
        .method("findIntersection", &V::findIntersection)
        .method("findIntersectionInBounds", &V::findIntersectionInBounds)
        .staticField("EPSILON", &V::EPSILON)
        .staticField("EPSILON_SQUARED", &V::EPSILON_SQUARED)
        .staticField("_pool", &poolStorage)
        .staticField("_vector1", &V::_vector1)
        .staticField("_vector2", &V::_vector2)
        .staticField("_vector3", &V::_vector3)
        .staticFunction("get", &V::get);
}

static const runtime::ClassRegistrar poolRegistrar(&VwPool<VwVector>::staticClass);

}  // namespace velder
