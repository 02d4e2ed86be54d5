/*
 * Checks the VwVelocity static helpers: the computeVelocity step, velocityFromAngle results taken
 * from the pool, default arguments when called by name, and the move and accelerate helpers on
 * sprites. spriteAt places a sprite so that its position plus its origin (5, 5) lands on the given
 * point. Pool counts show whether a point argument goes back to the pool.
 */
#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "tests/support/Internal.h"
#include "velder/VwSprite.h"
#include "velder/math/VwAngle.h"
#include "velder/math/VwVelocity.h"

using velder::VwVelocity;
using velder::test::internal;

TEST(VwVelocity, ComputeVelocity) {
    struct Case {
        double velocity, acceleration, drag, max, elapsed, result;
    };
    // Acceleration 10 over 0.5 s adds 5. Drag pulls toward zero by drag × elapsed but stops there:
    // 5 − 10 gives 0, and −5 + 2 gives −3. Drag is skipped while accelerating: 10 − 1 = 9. A
    // nonzero max clamps both signs, so 90 + 20 = 110 is capped to 100.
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
    // Speed 10 at 90° gives (0, 10). x is only near zero because the cosine of π/2 is not exactly
    // 0 in doubles.
    runtime::Ref<velder::VwPoint> v = VwVelocity::velocityFromAngle(90, 10);
    EXPECT_NEAR(v->x(), 0, 1e-14);
    EXPECT_EQ(v->y(), 10);
    EXPECT_FALSE(internal<bool>(v, "_inPool"));
    EXPECT_FALSE(internal<bool>(v, "_weak"));
    v->put();
    EXPECT_EQ(VwVelocity::velocityFromAngle(0, 3), v);  // taken from the pool again
    v->put();
}

TEST(VwVelocity, ByName) {
    const auto& cls = VwVelocity::staticClass();
    EXPECT_EQ(cls.readStatic("computeVelocity").call({0, 10, 0, 0, 0.5}).toFloat(), 5);
    EXPECT_EQ(cls.readStatic("computeVelocity").call({150, 0, 0, 100}).toFloat(), 100);  // elapsed missing: 0
}

namespace {

// Sprites with their reference points (position plus origin) where a test wants them.
runtime::Ref<velder::VwSprite> spriteAt(double x, double y) {
    // The sprite stands 5 units up and left of (x, y) so that its origin (5, 5) lands on (x, y).
    auto s = runtime::make<velder::VwSprite>(x - 5, y - 5);
    s->origin->set(5, 5);
    return s;
}

}  // namespace

TEST(VwVelocity, MoveTowardsAimsTheVelocityAndATimeLimitSetsTheSpeed) {
    // b lies 300.7 units to the right. Without a time limit, the velocity is the given speed of 60
    // along x. The expected 300 and 150 match the whole part of the distance divided by 1 s and by
    // 2 s.
    auto a = spriteAt(0, 0), b = spriteAt(300.7, 0);
    VwVelocity::moveTowardsObject(a, b, 60);
    EXPECT_NEAR(a->velocity->x(), 60, 1e-9);
    EXPECT_NEAR(a->velocity->y(), 0, 1e-9);
    VwVelocity::moveTowardsObject(a, b, 60, 1000);  // 300.7 units in one second: speed 300
    EXPECT_NEAR(a->velocity->x(), 300, 1e-9);
    VwVelocity::moveTowardsObject(a, b, 60, 2000);
    EXPECT_NEAR(a->velocity->x(), 150, 1e-9);

    auto below = spriteAt(0, 50);
    // b lies straight below a: π/2 radians by default, or 90 with the degrees flag.
    EXPECT_NEAR(velder::VwAngle::angleBetween(a, below), velder::VwAngle::PI / 2, 1e-12);
    EXPECT_NEAR(velder::VwAngle::angleBetween(a, below, true), 90, 1e-12);
}

TEST(VwVelocity, APointTargetGoesBackToThePoolOnlyWhenWeak) {
    auto a = spriteAt(0, 0);
    // preAllocate makes sure spares exist, so the weak point is taken from them and the count can
    // be compared.
    velder::VwPoint::get_pool()->preAllocate(2);
    const int32_t spares = velder::VwPoint::get_pool()->get_length();
    auto weak = velder::VwPoint::weak(0, -10);
    VwVelocity::moveTowardsPoint(a, weak, 20);
    EXPECT_NEAR(a->velocity->x(), 0, 1e-9);
    EXPECT_NEAR(a->velocity->y(), -20, 1e-9);
    EXPECT_EQ(velder::VwPoint::get_pool()->get_length(), spares);  // taken from the pool, back once

    auto kept = velder::VwPoint::get(10, 0);
    // accelerateTowardsPoint is expected to stop the velocity and to aim both the acceleration and
    // the speed limit along the direction to the point.
    VwVelocity::accelerateTowardsPoint(a, kept, 50, 200);
    EXPECT_EQ(velder::VwPoint::get_pool()->get_length(), spares - 1);  // still the caller's
    EXPECT_EQ(a->velocity->x(), 0);
    EXPECT_EQ(a->velocity->y(), 0);
    EXPECT_NEAR(a->acceleration->x(), 50, 1e-9);
    EXPECT_NEAR(a->acceleration->y(), 0, 1e-9);
    EXPECT_NEAR(a->maxVelocity->x(), 200, 1e-9);
    EXPECT_NEAR(a->maxVelocity->y(), 0, 1e-9);
    kept->put();
}

TEST(VwVelocity, AccelerationTowardsASpriteOrFromAnAngle) {
    // b is 40 units above a, so the acceleration and the speed limit point along −y and +y. Only a
    // nonnegative x limit is checked.
    auto a = spriteAt(0, 0), b = spriteAt(0, -40);
    a->velocity->set(3, 4);
    VwVelocity::accelerateTowardsObject(a, b, 50, 200);
    EXPECT_EQ(a->velocity->x(), 0);
    EXPECT_NEAR(a->acceleration->y(), -50, 1e-9);
    EXPECT_NEAR(a->maxVelocity->y(), 200, 1e-9);
    EXPECT_GE(a->maxVelocity->x(), 0);

    a->velocity->set(3, 4);
    // With false, the current velocity is kept, and π radians aims the acceleration along −x.
    VwVelocity::accelerateFromAngle(a, velder::VwAngle::PI, 10, 100, false);
    EXPECT_EQ(a->velocity->x(), 3);  // kept
    EXPECT_NEAR(a->acceleration->x(), -10, 1e-9);
    EXPECT_NEAR(a->maxVelocity->x(), 100, 1e-9);

    a->set_facing(velder::VwObject::DOWN);
    // Facing DOWN with speed 7 gives (0, 7); the result is a pooled point and is put back.
    auto v = VwVelocity::velocityFromFacing(a, 7);
    EXPECT_NEAR(v->x(), 0, 1e-9);
    EXPECT_NEAR(v->y(), 7, 1e-9);
    v->put();
}
