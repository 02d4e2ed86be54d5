/*
 * Checks that VwMatrix stores the six affine coefficients a, b, c, d, tx, ty and starts as the
 * identity. Quarter and half turns are exact coefficient swaps and negations, while rotateWithTrig
 * reproduces the platform rotation bit for bit. Scale and translate apply after what the matrix
 * already holds. The last test reaches the same class through its runtime record, where it
 * registers as a platform matrix.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "runtime/ClassInfo.h"
#include "velder/math/VwMatrix.h"

using velder::VwMatrix;

namespace {

// Flattens the coefficients in constructor order so whole matrices can be compared with one
// EXPECT_EQ.
std::array<double, 6> fields(const VwMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

}  // namespace

TEST(VwMatrix, DefaultIsIdentity) { EXPECT_EQ(fields(VwMatrix()), (std::array<double, 6>{1, 0, 0, 1, 0, 0})); }

TEST(VwMatrix, QuarterAndHalfTurns) {
    struct Case {
        VwMatrix* (VwMatrix::*turn)();
        std::array<double, 6> from, to;
    };
    // A positive quarter turn maps (a, b, c, d, tx, ty) to (-b, a, -d, c, -ty, tx), and a negative
    // one to (b, -a, d, -c, ty, -tx). The half turn negates all six.
    const Case cases[] = {
        {&VwMatrix::rotateByPositive90, {1, 0, 0, 1, 0, 0}, {0, 1, -1, 0, 0, 0}},
        {&VwMatrix::rotateByNegative90, {1, 0, 0, 1, 5, 7}, {0, -1, 1, 0, 7, -5}},
        {&VwMatrix::rotateBy180, {1, 2, 3, 4, 5, 6}, {-1, -2, -3, -4, -5, -6}},
        {&VwMatrix::rotateByPositive90, {1, 2, 3, 4, 5, 6}, {-2, 1, -4, 3, -6, 5}},
    };
    for (const auto& c : cases) {
        VwMatrix m(c.from[0], c.from[1], c.from[2], c.from[3], c.from[4], c.from[5]);
        (m.*c.turn)();
        EXPECT_EQ(fields(m), c.to);
    }
    // Right turns to down on screen.
    VwMatrix m;
    m.rotateByPositive90();
    EXPECT_EQ(m.transformX(1, 0), 0);
    EXPECT_EQ(m.transformY(1, 0), 1);
}

TEST(VwMatrix, QuarterTurnsAreExact) {
    VwMatrix m(0.1, 0.7, -0.3, 1.0 / 3, 12.345, -6.789);
    const auto start = fields(m);
    // Only swaps and sign changes are involved, so even awkward values such as 1/3 survive four
    // turns, or opposite turns, with no rounding drift.
    for (int i = 0; i < 4; ++i) m.rotateByPositive90();
    EXPECT_EQ(fields(m), start);
    m.rotateByPositive90()->rotateByNegative90();
    EXPECT_EQ(fields(m), start);
    m.rotateBy180()->rotateBy180();
    EXPECT_EQ(fields(m), start);
}

TEST(VwMatrix, RotateWithTrigMatchesThePlatformRotation) {
    for (double angle : {0.3, -1.2, 2.5, 3.14159}) {
        VwMatrix mine(2, 0.5, -0.25, 1.5, 10, -4), platform(2, 0.5, -0.25, 1.5, 10, -4);
        mine.rotateWithTrig(std::cos(angle), std::sin(angle));
        platform.rotate(angle);
        // Exact equality, not nearness: rotateWithTrig must perform the same arithmetic as the
        // platform rotate for the same angle.
        EXPECT_EQ(fields(mine), fields(platform)) << angle;
    }
    VwMatrix unchanged(1, 2, 3, 4, 5, 6), half(1, 2, 3, 4, 5, 6), turned(1, 2, 3, 4, 5, 6);
    unchanged.rotateWithTrig(1, 0);
    EXPECT_EQ(fields(unchanged), (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
    half.rotateWithTrig(-1, 0);
    turned.rotateBy180();
    EXPECT_EQ(fields(half), fields(turned));
}

TEST(VwMatrix, TransformHalvesAndAppendOrder) {
    VwMatrix m;
    EXPECT_EQ(m.transformX(3, 4), 3);
    EXPECT_EQ(m.transformY(3, 4), 4);
    m.scale(2, 3);
    // Each step applies after the existing transform, so the translation lands in tx and ty as
    // given: (1, 1) maps to y = 1 * 3 + 7 = 10.
    m.translate(5, 7);  // after the scale: moves by the unscaled amount
    EXPECT_EQ(m.transformX(0, 0), 5);
    EXPECT_EQ(m.transformY(1, 1), 10);
    VwMatrix n;
    n.translate(5, 7);
    // Scaling after a translation scales the offset too: tx = 5 * 2 = 10 and ty = 7 * 3 = 21.
    n.scale(2, 3);  // after the translation: scales it too
    EXPECT_EQ(n.tx, 10);
    EXPECT_EQ(n.ty, 21);
}

TEST(VwMatrix, RegisteredAsAPlatformMatrix) {
    const runtime::ClassInfo* cls = runtime::ClassInfo::find("velder.math.VwMatrix");
    ASSERT_NE(cls, nullptr);
    // A single argument sets a to 2 and leaves the rest at identity defaults.
    auto m = cls->create({2.0});
    ASSERT_TRUE(m);
    EXPECT_TRUE(runtime::instanceOf(m.get(), platform::Matrix::staticClass()));
    EXPECT_EQ(runtime::getFieldByName(m.get(), "a").toFloat(), 2);
    EXPECT_EQ(runtime::getFieldByName(m.get(), "d").toFloat(), 1);  // the rest take their defaults
    runtime::getFieldByName(m.get(), "rotateByPositive90").call();
    // After the turn, b takes the old a, which is 2. transformY(1, 0) = b * 1 + d * 0 + ty then
    // gives 2.
    EXPECT_EQ(runtime::getFieldByName(m.get(), "b").toFloat(), 2);
    EXPECT_EQ(runtime::getFieldByName(m.get(), "transformY").call({1, 0}).toFloat(), 2);
}
