#pragma once
#include "platform/geom/Matrix.h"

namespace velder {

// The platform matrix with the operations the drawing code runs every frame: a rotation
// from a cached cosine and sine, exact quarter and half turns (moves and negations only,
// so four quarter turns give the matrix back bit for bit) and the two halves of
// transforming a point. Every operation appends after the existing transform.
class VwMatrix : public platform::Matrix {
public:
    RUNTIME_CLASS(VwMatrix)

    explicit VwMatrix(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0)
        : platform::Matrix(a, b, c, d, tx, ty) {}

    VwMatrix* rotateWithTrig(double cos, double sin) {
        setTo(a * cos - b * sin, a * sin + b * cos, c * cos - d * sin, c * sin + d * cos, tx * cos - ty * sin,
              tx * sin + ty * cos);
        return this;
    }
    VwMatrix* rotateBy180() {
        setTo(-a, -b, -c, -d, -tx, -ty);
        return this;
    }
    // +90 degrees: clockwise on screen.
    VwMatrix* rotateByPositive90() {
        setTo(-b, a, -d, c, -ty, tx);
        return this;
    }
    VwMatrix* rotateByNegative90() {
        setTo(b, -a, d, -c, ty, -tx);
        return this;
    }

    double transformX(double px, double py) const { return px * a + py * c + tx; }
    double transformY(double px, double py) const { return px * b + py * d + ty; }
};

}  // namespace velder
