/*
 * Checks the static helpers of VwMath directly and through its runtime class record, covering
 * rounding, clamping, wrapping, tolerance equality, the fast sine and cosine, and
 * point-in-rectangle tests. Each test calls the helpers with literal inputs and compares against
 * hand-worked results. The rectangle test also reads the private `_inPool` flag of a pooled VwRect
 * to confirm the helper only reads its argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "runtime/ClassInfo.h"
#include "tests/support/Internal.h"
#include "velder/math/VwMath.h"
#include "velder/math/VwRect.h"

using velder::VwMath;
using velder::test::internal;

TEST(VwMath, RoundDecimalSendsHalvesUpwards) {
    struct Case {
        double value;
        int32_t decimals;
        double result;
    };
    // Halves go toward positive infinity, so -2.5 becomes -2 rather than -3. A negative decimal
    // count still rounds 7.6 to the whole number 8. A value that already has fewer digits, such as
    // 0.5 at one decimal, comes back unchanged.
    const Case cases[] = {{2.5, 0, 3},           {-2.5, 0, -2}, {1.23456, 2, 1.23}, {1.23456, 3, 1.235},
                          {-1.23456, 3, -1.235}, {7.6, -2, 8},  {0.5, 1, 0.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(VwMath::roundDecimal(c.value, c.decimals), c.result) << c.value;
}

// Each limit is optional. The minimum is applied first and the maximum last, which is why crossed
// limits end at the maximum. NaN passes through every comparison untouched.
TEST(VwMath, BoundAndInBoundsTreatMissingLimitsAsOpen) {
    EXPECT_EQ(VwMath::bound(4), 4);
    EXPECT_EQ(VwMath::bound(4, 5), 5);
    EXPECT_EQ(VwMath::bound(4, std::nullopt, 3), 3);
    EXPECT_EQ(VwMath::bound(4, 5, 3), 3);  // crossed limits: the maximum wins
    EXPECT_TRUE(std::isnan(VwMath::bound(NAN, 0, 1)));
    EXPECT_TRUE(VwMath::inBounds(7, std::nullopt, std::nullopt));
    // Both ends count as inside, so 1 and 2 are in [1, 2] while 2.01 is not.
    EXPECT_TRUE(VwMath::inBounds(1, 1, 2));
    EXPECT_TRUE(VwMath::inBounds(2, 1, 2));
    EXPECT_FALSE(VwMath::inBounds(2.01, 1, 2));
}

TEST(VwMath, IntegerHelpers) {
    // The sum is capped at the maximum and raised to the minimum, which defaults to 0: 8 + 5 = 13
    // becomes 10, and -3 + 2 = -1 becomes 0.
    EXPECT_EQ(VwMath::maxAdd(8, 5, 10), 10);
    EXPECT_EQ(VwMath::maxAdd(-3, 2, 10), 0);
    EXPECT_EQ(VwMath::maxAdd(3, 2, 10, 5), 5);  // the minimum is included
    EXPECT_EQ(VwMath::maxAdd(3, 2, 10), 5);
    EXPECT_EQ(VwMath::absInt(-5), 5);
    // The most negative 32-bit integer has no positive counterpart, so its absolute value wraps
    // back to itself.
    EXPECT_EQ(VwMath::absInt(-2147483647 - 1), -2147483647 - 1);
    EXPECT_EQ(VwMath::maxInt(3, -4), 3);
    EXPECT_EQ(VwMath::minInt(3, -4), -4);
    EXPECT_TRUE(VwMath::isOdd(-3));
    // A non-integer counts as even and not odd.
    EXPECT_TRUE(VwMath::isEven(-2.5));
    EXPECT_FALSE(VwMath::isOdd(-2.5));
    EXPECT_EQ(VwMath::numericComparison(1, 2), -1);
    EXPECT_EQ(VwMath::numericComparison(2, 1), 1);
    EXPECT_EQ(VwMath::numericComparison(2, 2), 0);
    // NaN compares neither lower nor higher, so it yields 0.
    EXPECT_EQ(VwMath::numericComparison(NAN, 2), 0);
    // Zero, including negative zero, counts as positive. For that reason -1 and 0 do not share a
    // sign.
    EXPECT_EQ(VwMath::signOf(0), 1);
    EXPECT_EQ(VwMath::signOf(-0.0), 1);
    EXPECT_EQ(VwMath::signOf(-0.1), -1);
    EXPECT_FALSE(VwMath::sameSign(-1, 0));
    EXPECT_TRUE(VwMath::sameSign(-1, -3));
}

TEST(VwMath, WrapMovesByWholeRanges) {
    struct Case {
        int32_t value, min, max, result;
    };
    // The range is inclusive, so its size is max - min + 1 and values move by that size. For [0,
    // 350] the size is 351, so 380 - 351 = 29 and -11 + 351 = 340. For [1, 3] the size is 3, so 0
    // + 3 = 3. For the widest case the size is 2000000001, and -2000000000 plus that size gives 1.
    const Case cases[] = {{380, 0, 350, 29},
                          {-11, 0, 350, 340},
                          {-351, 0, 350, 0},
                          {0, 1, 3, 3},
                          {5, 1, 3, 2},
                          {2, 1, 3, 2},
                          {-2000000000, 0, 2000000000, 1}};
    for (const auto& c : cases) EXPECT_EQ(VwMath::wrap(c.value, c.min, c.max), c.result) << c.value;
    // Ranges that do not fit 32 bits, and a maximum below the minimum, must not trap.
    EXPECT_EQ(VwMath::wrap(123, -2147483647 - 1, 2147483647), 123);
    // When the maximum is below the minimum, the minimum, 3, comes back.
    EXPECT_EQ(VwMath::wrap(5, 3, 1), 3);
}

TEST(VwMath, EqualUsesEpsilonByDefault) {
    // The default tolerance is EPSILON (1e-7): a gap of 5e-8 is within it and 2e-7 is not. NaN is
    // never equal, even to itself.
    EXPECT_TRUE(VwMath::equal(1, 1 + 5e-8));
    EXPECT_FALSE(VwMath::equal(1, 1 + 2e-7));
    EXPECT_TRUE(VwMath::equal(1, 1.4, 0.5));
    EXPECT_FALSE(VwMath::equal(NAN, NAN));
}

TEST(VwMath, GetDecimalsCountsDigitsOfTheText) {
    EXPECT_EQ(VwMath::getDecimals(0.125), 3);
    EXPECT_EQ(VwMath::getDecimals(1.25), 2);
    EXPECT_EQ(VwMath::getDecimals(42), 0);
    // Decimals are counted in the text of the number, so 0.30000000000000004 prints as "0.3" and
    // counts as one decimal.
    EXPECT_EQ(VwMath::getDecimals(0.1 + 0.2), 1);  // "%.15g" hides the binary tail
}

TEST(VwMath, FastSineStaysCloseToTheLibrary) {
    EXPECT_EQ(VwMath::fastSin(0), 0);
    EXPECT_NEAR(VwMath::fastSin(std::numbers::pi / 2), 1, 1e-9);
    EXPECT_NEAR(VwMath::fastCos(0), 1, 1e-9);
    EXPECT_NEAR(VwMath::fastSin(std::numbers::pi / 6), 0.5, 1e-9);
    EXPECT_NEAR(VwMath::fastSin(10), -0.54422, 1e-5);
    double worst = 0;
    // Sweeps 40001 angles in steps of 0.001. The largest error must fall between 0.0009 and
    // 0.0012, which pins down how coarse the approximation is.
    for (double n = -20; n <= 20; n += 0.001) {
        worst = std::max(worst, std::fabs(VwMath::fastSin(n) - std::sin(n)));
        worst = std::max(worst, std::fabs(VwMath::fastCos(n) - std::cos(n)));
    }
    EXPECT_LT(worst, 0.0012);
    EXPECT_GT(worst, 0.0009);  // it is an approximation, not the library function
}

TEST(VwMath, DistancesAndRanges) {
    EXPECT_EQ(VwMath::vectorLength(3, 4), 5);
    EXPECT_EQ(VwMath::dotProduct(1, 2, 3, 4), 11);
    // A ratio above 1 extrapolates: 10 + (20 - 10) * 1.5 = 25.
    EXPECT_EQ(VwMath::lerp(10, 20, 1.5), 25);
    EXPECT_EQ(VwMath::remapToRange(5, 0, 10, 100, 200), 150);
    // A zero-width source range divides by zero, (5 - 1) / (1 - 1), giving infinity rather than an
    // error.
    EXPECT_TRUE(std::isinf(VwMath::remapToRange(5, 1, 1, 0, 1)));
    EXPECT_NEAR(VwMath::sinh(1), std::sinh(1), 1e-15);
}

TEST(VwMath, PointInRectangleIncludesEdges) {
    struct Case {
        double px, py;
        bool inside;
    };
    const Case cases[] = {{0, 0, true}, {10, 20, true}, {10.01, 5, false}, {5, -0.01, false}, {5, 5, true}};
    // The rectangle is given as x, y, width and height. Its far edges at x = 10 and y = 20 count
    // as inside, just like the near ones.
    auto weak = velder::VwRect::weak(0, 0, 10, 20);
    for (const auto& c : cases) {
        EXPECT_EQ(VwMath::pointInCoordinates(c.px, c.py, 0, 0, 10, 20), c.inside) << c.px << "," << c.py;
        EXPECT_EQ(VwMath::pointInVwRect(c.px, c.py, weak), c.inside);
    }
    EXPECT_FALSE(internal<bool>(weak, "_inPool"));  // only read, never put back
}

TEST(VwMath, Constants) {
    // MIN_VALUE_INT is the negation of MAX_VALUE_INT, one above the smallest 32-bit integer.
    // MAX_VALUE_FLOAT is 1.79e308 rather than the largest double.
    EXPECT_EQ(VwMath::MIN_VALUE_INT, -2147483647);
    EXPECT_EQ(VwMath::MAX_VALUE_INT, 2147483647);
    EXPECT_EQ(VwMath::MAX_VALUE_FLOAT, 1.79e308);
    EXPECT_EQ(VwMath::MIN_VALUE_FLOAT, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(VwMath::EPSILON, 1e-7);
}

TEST(VwMath, FunctionsByNameTreatMissingNumbersAsZero) {
    const auto& cls = VwMath::staticClass();
    EXPECT_EQ(runtime::ClassInfo::find("velder.math.VwMath"), &cls);
    // Arguments missing from a by-name call arrive as zero, so lerp(2, 4) uses ratio 0 and returns
    // 2.
    EXPECT_EQ(cls.readStatic("lerp").call({2, 4}).toFloat(), 2);  // ratio missing: 0
    EXPECT_EQ(cls.readStatic("maxAdd").call({8, 5, 10}).toInt(), 10);
    // A null Dynamic in the minimum slot leaves that limit open, as std::nullopt does in a direct
    // call.
    EXPECT_EQ(cls.readStatic("bound").call({4, runtime::Dynamic(), 3}).toFloat(), 3);
    EXPECT_TRUE(cls.readStatic("equal").call({1, 1.00000005}).toBool());  // tolerance defaults to EPSILON
    EXPECT_EQ(cls.readStatic("wrap").call({-11, 0, 350}).toInt(), 340);
    EXPECT_EQ(cls.readStatic("roundDecimal").call({1.23456, 2}).toFloat(), 1.23);
    EXPECT_TRUE(cls.readStatic("EPSILON").isNull());  // constants are not readable by name
}

TEST(VwMath, PointInPlatformRectangle) {
    // The platform rectangle is x, y, width, height with inclusive edges, so (3, 3) is its far
    // corner and lies inside.
    auto r = runtime::make<platform::Rectangle>(1, 1, 2, 2);
    EXPECT_TRUE(VwMath::pointInRectangle(3, 3, r));
    EXPECT_TRUE(VwMath::pointInRectangle(1, 1, r));
    EXPECT_FALSE(VwMath::pointInRectangle(3.1, 2, r));
}
