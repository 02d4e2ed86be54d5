#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "velder/math/VwVelocity.h"

using velder::VwVelocity;

TEST(VwVelocity, ComputeVelocity) {
    struct Case {
        double velocity, acceleration, drag, max, elapsed, result;
    };
    const Case cases[] = {
        {0, 10, 0, 0, 0.5, 5},       // acceleration
        {5, 0, 10, 0, 1, 0},         // drag stops at zero
        {-5, 0, 2, 0, 1, -3},        // drag towards zero from below
        {150, 0, 0, 100, 1, 100},    // the limit applies without acceleration or drag
        {-150, 0, 0, 100, 1, -100},  //
        {150, 0, 0, 0, 1, 150},      // a max of 0 is no limit
        {-150, 0, 0, 0, 1, -150},    //
        {10, -1, 1000, 0, 1, 9},     // no drag while accelerating
        {90, 20, 0, 100, 1, 100},    // acceleration capped
        {0, 0, 5, 10, 1, 0},         // at rest with drag
    };
    for (const auto& c : cases)
        EXPECT_EQ(VwVelocity::computeVelocity(c.velocity, c.acceleration, c.drag, c.max, c.elapsed), c.result)
            << c.velocity << " " << c.acceleration << " " << c.drag << " " << c.max;
}

TEST(VwVelocity, VelocityFromAngleIsAPooledPoint) {
    runtime::Ref<velder::VwPoint> v = VwVelocity::velocityFromAngle(90, 10);
    EXPECT_NEAR(v->x, 0, 1e-14);
    EXPECT_EQ(v->y, 10);
    EXPECT_FALSE(v->_inPool);
    EXPECT_FALSE(v->_weak);
    v->put();
    EXPECT_EQ(VwVelocity::velocityFromAngle(0, 3), v);  // taken from the pool again
    v->put();
}

TEST(VwVelocity, ByName) {
    const auto& cls = VwVelocity::staticClass();
    EXPECT_EQ(cls.readStatic("computeVelocity").call({0, 10, 0, 0, 0.5}).toFloat(), 5);
    EXPECT_EQ(cls.readStatic("computeVelocity").call({150, 0, 0, 100}).toFloat(), 100);  // elapsed missing: 0
}
