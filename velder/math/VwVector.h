#pragma once
#include <cstdint>

#include "velder/math/VwPoint.h"

namespace velder {

// A point read as a 2-D vector. Vectors have a pool of their own and are never weak.
// Angles are measured from the positive x axis towards positive y (clockwise on screen).
// Coordinates are written through set_x then set_y, each computed from the old ones.
// Operations that take an optional result vector fill a pooled one when it is missing.
class VwVector : public VwPoint {
public:
    RUNTIME_CLASS(VwVector)

    static constexpr double EPSILON = 1e-7;
    static constexpr double EPSILON_SQUARED = EPSILON * EPSILON;

    static const runtime::Ref<VwPool<VwVector>>& get_pool();
    static runtime::Ref<VwVector> get(double x = 0, double y = 0);

    explicit VwVector(double x = 0, double y = 0) : VwPoint(x, y) {}

    void put() override;
    VwVector* set(double x = 0, double y = 0) override {
        VwPoint::set(x, y);
        return this;
    }
    VwVector* scale(double k) override {
        VwPoint::scale(k);
        return this;
    }

    // Properties.
    double get_dx() const;
    double get_dy() const;
    double get_length() const;
    double set_length(double value);
    double get_lengthSquared() const { return x_ * x_ + y_ * y_; }
    double get_degrees() const;
    double set_degrees(double value);
    double get_radians() const;
    double set_radians(double value);
    double get_rx() const { return -y_; }
    double get_ry() const { return x_; }
    double get_lx() const { return y_; }
    double get_ly() const { return -x_; }

    // New pooled vectors; the receiver is unchanged.
    runtime::Ref<VwVector> clone(runtime::Ref<VwVector> v = nullptr) const;
    runtime::Ref<VwVector> scaleNew(double k) const;
    runtime::Ref<VwVector> addNew(const runtime::Ref<VwVector>& v) const;
    runtime::Ref<VwVector> subtractNew(const runtime::Ref<VwVector>& v) const;
    runtime::Ref<VwVector> negateNew() const;

    // Changes of the receiver, which they return.
    VwVector* zero();
    VwVector* normalize();
    VwVector* negate();
    VwVector* rotateByRadians(double r);
    VwVector* rotateByDegrees(double d);
    VwVector* rotateWithTrig(double s, double c);
    VwVector* truncate(double max);
    // Reflects off a surface with the unit normal n; b scales the reflected normal part.
    VwVector* bounce(const runtime::Ref<VwVector>& n, double b = 1);
    // As bounce, and the part along the surface is scaled by the friction f.
    VwVector* bounceWithFriction(const runtime::Ref<VwVector>& n, double b = 1, double f = 0);

    // Normals and projections, written into the result vector and returned.
    runtime::Ref<VwVector> rightNormal(runtime::Ref<VwVector> v = nullptr) const;
    runtime::Ref<VwVector> leftNormal(runtime::Ref<VwVector> v = nullptr) const;
    runtime::Ref<VwVector> projectTo(const runtime::Ref<VwVector>& v, runtime::Ref<VwVector> proj = nullptr) const;
    runtime::Ref<VwVector> projectToNormalized(const runtime::Ref<VwVector>& v,
                                               runtime::Ref<VwVector> proj = nullptr) const;

    // Products, measures and tests.
    double dotProduct(const runtime::Ref<VwVector>& v) const { return x_ * v->x_ + y_ * v->y_; }
    double dotProdWithNormalizing(const runtime::Ref<VwVector>& v) const;
    double crossProductLength(const runtime::Ref<VwVector>& v) const { return x_ * v->y_ - y_ * v->x_; }
    double perpProduct(const runtime::Ref<VwVector>& v) const { return y_ * v->x_ - x_ * v->y_; }
    double radiansBetween(const runtime::Ref<VwVector>& v) const;
    double degreesBetween(const runtime::Ref<VwVector>& v) const;
    double dist(const runtime::Ref<VwVector>& v) const;
    double distSquared(const runtime::Ref<VwVector>& v) const;
    // The side of the line through a and b on which this point lies: 1, -1, or 0 on the line.
    int32_t sign(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b) const;
    bool isZero() const;
    bool isNormalized() const;
    bool isPerpendicular(const runtime::Ref<VwVector>& v) const;
    bool isParallel(const runtime::Ref<VwVector>& v) const;
    bool isValid() const;

    // Lines through a along this vector and through b along v: the multiple of this vector
    // from a to their intersection, NaN for parallel or zero directions.
    double ratio(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b,
                 const runtime::Ref<VwVector>& v) const;
    // The intersection of those lines, (NaN, NaN) when there is none.
    runtime::Ref<VwVector> findIntersection(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b,
                                            const runtime::Ref<VwVector>& v,
                                            runtime::Ref<VwVector> result = nullptr) const;
    // The same for the segments a..a+this and b..b+v; a segment's start does not count, its end does.
    runtime::Ref<VwVector> findIntersectionInBounds(const runtime::Ref<VwVector>& a, const runtime::Ref<VwVector>& b,
                                                    const runtime::Ref<VwVector>& v,
                                                    runtime::Ref<VwVector> result = nullptr) const;

private:
    // Scratch vectors of ratio, the intersections, dotProdWithNormalizing and bounceWithFriction:
    // never pooled, overwritten by the next such call.
    static const runtime::Ref<VwVector> _vector1;
    static const runtime::Ref<VwVector> _vector2;
    static const runtime::Ref<VwVector> _vector3;

    VwVector* assign(double nx, double ny) {
        set_x(nx);
        set_y(ny);
        return this;
    }
    // Keeps the direction, with the given length; a zero vector stays unchanged.
    void setLengthKeepingAngle(double length);
};

}  // namespace velder
