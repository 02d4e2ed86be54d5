/*
 * Tests Matrix composition order, inversion, the split between transformPoint and
 * deltaTransformPoint, and reading fields by name through runtime.
 */
#include "platform/geom/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Matrix;
using platform::Point;

namespace {

void expectPoint(const Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace

TEST(MatrixTest, OperationsApplyAfterTheCurrentTransform) {
    Matrix m;
    m.scale(2, 3);
    m.translate(10, 20);
    // (1,1) is scaled to (2,3) first, then moved by (10,20) to (12,23).
    expectPoint(m.transformPoint({1, 1}), 12, 23);

    m.identity();
    m.translate(10, 0);
    m.rotate(std::numbers::pi / 2);  // the translation turns with the point
    // (1,0) moves to (11,0), then the quarter turn maps (x,y) to (-y,x), which gives (0,11).
    expectPoint(m.transformPoint({1, 0}), 0, 11);
}

TEST(MatrixTest, ConcatAppliesTheOtherMatrixSecond) {
    Matrix first(2, 0, 0, 2, 5, 0), second(1, 0, 0, 1, 0, 7);
    first.concat(second);
    // (1,1) goes through first to (7,2), then second adds 7 to y, giving (7,9); the folded matrix
    // keeps first's scale and sums the translations.
    expectPoint(first.transformPoint({1, 1}), 7, 9);
    EXPECT_TRUE(first.equals(Matrix(2, 0, 0, 2, 5, 7)));
}

TEST(MatrixTest, InvertUndoesTheTransform) {
    Matrix m;
    m.createBox(2, 0.5, 0.3, 4, -6);
    Matrix inverse = m.inverted();
    expectPoint(inverse.transformPoint(m.transformPoint({3, 7})), 3, 7);
    // deltaTransformPoint ignores tx and ty, so (1,0) returns the column a, b; createBox scales b
    // by the y scale, hence 0.5·sin.
    expectPoint(m.deltaTransformPoint({1, 0}), 2 * std::cos(0.3), 0.5 * std::sin(0.3));
}

TEST(MatrixTest, SingularMatrixInvertsToZeroScale) {
    Matrix m(0, 0, 0, 0, 3, 4);
    m.invert();
    // With no invertible scale part, the scale stays zero and only the translation is negated.
    EXPECT_TRUE(m.equals(Matrix(0, 0, 0, 0, -3, -4)));
}

TEST(MatrixTest, CloneIsIndependentAndFieldsReadByName) {
    Matrix m(1, 2, 3, 4, 5, 6);
    auto copy = m.clone();
    copy->tx = 50;
    EXPECT_EQ(m.tx, 5);
    EXPECT_EQ(runtime::getFieldByName(copy.get(), "tx").toFloat(), 50);
    EXPECT_EQ(m.toString(), "(a=1, b=2, c=3, d=4, tx=5, ty=6)");
}
