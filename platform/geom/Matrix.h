#pragma once
#include <string>

#include "platform/geom/Point.h"

namespace platform {

// A 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
class Matrix : public runtime::Object {
public:
    RUNTIME_CLASS(Matrix)

    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a, double b, double c, double d, double tx, double ty) : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    void identity() { setTo(1, 0, 0, 1, 0, 0); }
    void setTo(double na, double nb, double nc, double nd, double ntx, double nty) {
        a = na;
        b = nb;
        c = nc;
        d = nd;
        tx = ntx;
        ty = nty;
    }
    void copyFrom(const Matrix& m) { setTo(m.a, m.b, m.c, m.d, m.tx, m.ty); }
    bool equals(const Matrix& m) const;

    // Each of these applies after the current transform.
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy) { setTo(a * sx, b * sy, c * sx, d * sy, tx * sx, ty * sy); }
    void rotate(double radians);
    void concat(const Matrix& m);

    // Scale, rotation (radians) and translation in one, applied in that order.
    void createBox(double scaleX, double scaleY, double rotation = 0, double x = 0, double y = 0);
    // Inverts in place; a singular matrix becomes the zero scale at the negated translation.
    void invert();
    Matrix inverted() const;

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    runtime::Ref<Matrix> clone() const { return runtime::make<Matrix>(a, b, c, d, tx, ty); }

    std::string toString() const override;
};

}  // namespace platform
