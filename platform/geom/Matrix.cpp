/*
 * Implements equality, rotation, composition, box building and inversion of the six-number affine
 * matrix, each writing its result through setTo. The runtime record exposes the six fields and a
 * subset of the methods; concat, createBox, equals and the point transforms are not registered.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

#include "runtime/Number.h"

namespace platform {

RUNTIME_DEFINE_CLASS(Matrix) {
    return runtime::ClassBuilder<Self>("platform.geom.Matrix", &runtime::Object::staticClass())
        .constructor<double, double, double, double, double, double>({1.0, 0.0, 0.0, 1.0})
        .field(RT(a))
        .field(RT(b))
        .field(RT(c))
        .field(RT(d))
        .field(RT(tx))
        .field(RT(ty))
        .method(RT(identity))
        .method(RT(setTo))
        .method(RT(translate))
        .method(RT(scale))
        .method(RT(rotate))
        .method(RT(invert))
        .method(RT(clone));
}

// The comparison is exact, so matrices that differ only by rounding are not equal.
bool Matrix::equals(const Matrix& m) const {
    return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
}

void Matrix::rotate(double radians) {
    // The rotation is composed on the right through concat, so it also rotates the existing
    // translation around the origin.
    concat(Matrix(std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0));
}

void Matrix::concat(const Matrix& m) {
    // All six results are computed from the old values before setTo writes any of them, so nothing
    // is read after it has been overwritten. With this as a translation by (5, 0) and m as a scale
    // by 2, tx becomes 5·2 = 10.
    setTo(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx,
          tx * m.b + ty * m.d + m.ty);
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double x, double y) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    // With rotation 0, cs is 1 and sn is 0, so the result is (scaleX, 0, 0, scaleY, x, y).
    setTo(scaleX * cs, scaleY * sn, -scaleX * sn, scaleY * cs, x, y);
}

void Matrix::invert() {
    // A zero determinant would make every division infinite, so that case takes the branch below.
    // For (2, 0, 0, 4, 6, 8), det is 8 and the inverse is (0.5, 0, 0, 0.25, -3, -2), which maps
    // (8, 12) back to (1, 1).
    double det = a * d - b * c;
    if (det == 0) {
        setTo(0, 0, 0, 0, -tx, -ty);
        return;
    }
    setTo(d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det);
}

Matrix Matrix::inverted() const {
    // The copy is inverted, so the original matrix is left unchanged.
    Matrix m(*this);
    m.invert();
    return m;
}

std::string Matrix::toString() const {
    using runtime::formatFloat;
    return "(a=" + formatFloat(a) + ", b=" + formatFloat(b) + ", c=" + formatFloat(c) + ", d=" + formatFloat(d) +
           ", tx=" + formatFloat(tx) + ", ty=" + formatFloat(ty) + ")";
}

}  // namespace platform
