/*
 * Tests VwAngle's static helpers: wrapping an angle, converting between degrees and radians,
 * mapping facing values to angles, converting between polar and Cartesian coordinates, and reading
 * members by name through the runtime class.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/ClassInfo.h"
#include "tests/support/Internal.h"
#include "velder/math/VwAngle.h"

using runtime::Ref;
using velder::VwAngle;
using velder::VwPoint;
using velder::test::internal;

TEST(VwAngle, WrapAngleMovesByWholeTurns) {
    struct Case {
        double in, out;
    };
    // Both 180 and -180 stay as they are, so the range includes both ends. 3610.5 loses 10 turns
    // to give 10.5, and -3790.5 gains 11 turns (3960) to give 169.5.
    const Case cases[] = {{190, -170}, {-190, 170},  {180, 180},   {-180, -180},   {720, 0},
                          {540, 180},  {-540, -180}, {45.5, 45.5}, {3610.5, 10.5}, {-3790.5, 169.5}};
    for (const auto& c : cases) EXPECT_EQ(VwAngle::wrapAngle(c.in), c.out) << c.in;
    // Huge and infinite angles end at once instead of stepping forever.
    EXPECT_LE(std::fabs(VwAngle::wrapAngle(1e17 + 0.5)), 180);
    EXPECT_TRUE(std::isnan(VwAngle::wrapAngle(INFINITY)));
    EXPECT_TRUE(std::isnan(VwAngle::wrapAngle(-INFINITY)));
    EXPECT_TRUE(std::isnan(VwAngle::wrapAngle(NAN)));
}

TEST(VwAngle, Conversions) {
    EXPECT_DOUBLE_EQ(VwAngle::asDegrees(std::numbers::pi), 180);
    EXPECT_DOUBLE_EQ(VwAngle::asRadians(90), std::numbers::pi / 2);
    EXPECT_NEAR(VwAngle::get_TO_DEG() * VwAngle::get_TO_RAD(), 1, 1e-15);
    EXPECT_DOUBLE_EQ(VwAngle::get_TO_DEG(), 57.29577951308232);
}

TEST(VwAngle, FacingAngles) {
    struct Case {
        int32_t facing;
        double degrees;
    };
    const Case cases[] = {{0x0001, 180}, {0x0010, 0},   {0x0100, -90}, {0x1000, 90}, {0x0101, -135},
                          {0x0110, -45}, {0x1001, 135}, {0x1010, 45},  {0x1100, 0},  {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VwAngle::angleFromFacing(c.facing, true), c.degrees) << c.facing;
        // Exact equality holds only if the radian form is computed as pi / 180 times the degrees.
        EXPECT_EQ(VwAngle::angleFromFacing(c.facing), std::numbers::pi / 180 * c.degrees) << c.facing;
    }
    EXPECT_DOUBLE_EQ(VwAngle::angleFromFacing(0x0001), std::numbers::pi);
}

TEST(VwAngle, PolarAndCartesianCoordinates) {
    struct Case {
        double x, y, length, degrees;
    };
    for (const Case c :
         {Case{-1, 0, 1, 180}, Case{0, 0, 0, 0}, Case{3, 4, 5, 53.13010235415598}, Case{0, -2, 2, -90}}) {
        Ref<VwPoint> p = VwAngle::getPolarCoords(c.x, c.y);
        // The polar point holds the length in x and the angle in degrees in y; for (3, 4) that is
        // 5 and 53.13.
        EXPECT_DOUBLE_EQ(p->x(), c.length);
        EXPECT_DOUBLE_EQ(p->y(), c.degrees);
        // The point is not weak, so it stays out of the pool until put() returns it.
        EXPECT_FALSE(internal<bool>(p, "_weak"));
        p->put();
    }
    Ref<VwPoint> q = VwAngle::getCartesianCoords(2, 90);
    // 2 × cos(90°) does not come out as exactly 0 in floating point.
    EXPECT_NEAR(q->x(), 1.2e-16, 1e-16);
    EXPECT_EQ(q->y(), 2);
    q->put();

    // A given point is filled through its setters, x before y, and returned.
    struct Traced : VwPoint {
        double set_x(double v) override { return order += "x", VwPoint::set_x(v); }
        double set_y(double v) override { return order += "y", VwPoint::set_y(v); }
        std::string order;
    };
    auto traced = runtime::make<Traced>();
    // Cleared after construction, so that only the two conversions' setter calls are counted.
    traced->order.clear();
    EXPECT_EQ(VwAngle::getCartesianCoords(1, 0, traced), traced);
    EXPECT_EQ(VwAngle::getPolarCoords(1, 0, traced), traced);
    EXPECT_EQ(traced->order, "xyxy");
}

TEST(VwAngle, ByName) {
    const auto& cls = VwAngle::staticClass();
    EXPECT_EQ(cls.readStatic("wrapAngle").call({190}).toFloat(), -170);
    EXPECT_EQ(cls.readStatic("angleFromFacing").call({0x0001, true}).toFloat(), 180);
    EXPECT_EQ(cls.readStatic("TO_DEG").toFloat(), VwAngle::get_TO_DEG());
    // Writing a read-only static by name is ignored.
    cls.writeStatic("TO_DEG", 1);  // read-only
    EXPECT_EQ(cls.readStatic("TO_DEG").toFloat(), VwAngle::get_TO_DEG());
    Ref<VwPoint> p = cls.readStatic("getPolarCoords").call({3, 4}).as<VwPoint>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x(), 5);
    p->put();
}
