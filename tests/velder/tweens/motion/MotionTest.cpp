/*
 * Tests the motion tweens: linear, quadratic, cubic and circular. Each is built through the
 * fixture's manager on a fresh 10x10 object at the origin and then driven with update(seconds).
 * The tests check where the object ends up, the motion's duration and finished flag, and how many
 * tweens the fixture still lists. The object shows the point computed in the previous update, so
 * positions are checked one step late. The last update puts it on the endpoint at once. While a
 * motion runs, the object is held immovable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/Error.h"
#include "tests/velder/tweens/TweenFixture.h"
#include "velder/VwObject.h"
#include "velder/tweens/motion/CircularMotion.h"
#include "velder/tweens/motion/CubicMotion.h"
#include "velder/tweens/motion/LinearMotion.h"
#include "velder/tweens/motion/QuadMotion.h"

namespace velder {
namespace {

using runtime::make;
using runtime::record;
using runtime::Ref;

class MotionTest : public test::TweenFixture {
protected:
    // Initialised per test, so each test starts with its own object at (0, 0).
    Ref<VwObject> object = make<VwObject>(0, 0, 10, 10);
};

TEST_F(MotionTest, LinearMotionBySpeedTakesItsLengthOverTheSpeed) {
    // From (0,0) to (30,40) is a 3-4-5 triangle of length 50, so at speed 10 the duration comes
    // out as 50 / 10 = 5.
    auto m = manager->linearMotion(object, 0, 0, 30, 40, 10, false);
    EXPECT_EQ(m->get_distance(), 50);
    EXPECT_EQ(m->duration, 5);
}

TEST_F(MotionTest, LinearMotionPlacesTheObjectOneStepLateUntilItEnds) {
    // Over one second in quarter steps, the object sits at the start after the first step. It is
    // at 25% (25,10) after the second and 50% (50,20) after the third. After the fourth, which
    // ends the motion, it jumps to the endpoint (100,40) rather than 75%.
    auto m = manager->linearMotion(object, 0, 0, 100, 40, 1);
    const double xs[] = {0, 25, 50, 100};
    const double ys[] = {0, 10, 20, 40};
    for (size_t i = 0; i < 4; ++i) {
        manager->update(0.25);
        EXPECT_EQ(object->x(), xs[i]) << "step " << i + 1;
        EXPECT_EQ(object->y(), ys[i]) << "step " << i + 1;
    }
    EXPECT_TRUE(m->finished);
    EXPECT_EQ(listed(), 0u);
}

TEST_F(MotionTest, ACoincidingLinearMotionEndsInItsDelay) {
    // Start and end coincide, so the motion finishes at 0.5 s, its duration, while still inside
    // the 1 s start delay.
    auto m = manager->linearMotion(object, 5, 5, 5, 5, 0.5, true, record({{"startDelay", 1.0}}));
    manager->update(0.25);
    EXPECT_FALSE(m->finished);
    manager->update(0.25);
    EXPECT_TRUE(m->finished);
    EXPECT_EQ(listed(), 0u);
    EXPECT_EQ(object->x(), 5);
}

TEST_F(MotionTest, TheObjectGetsItsImmovableFlagBack) {
    // Both prior values are tried: the flag is forced on while the motion runs and given back as
    // it was when the motion ends at 0.5 s.
    for (bool before : {false, true}) {
        object->set_immovable(before);
        manager->linearMotion(object, 0, 0, 10, 0, 0.5);
        EXPECT_TRUE(object->immovable());
        manager->update(0.25);
        EXPECT_TRUE(object->immovable());
        manager->update(0.25);
        EXPECT_EQ(object->immovable(), before);
    }
}

TEST_F(MotionTest, DestroyLeavesTheObjectImmovable) {
    manager->linearMotion(object, 0, 0, 10, 0, 1);
    // Clearing the manager destroys the motion before it ends, and the flag stays set.
    manager->clear();
    EXPECT_TRUE(object->immovable());
}

TEST_F(MotionTest, AMotionOfLengthZeroBySpeedEndsInItsFirstUpdate) {
    // A zero length at any speed gives a duration of 0. The first update, however short, ends it
    // and restores the flag.
    auto m = manager->linearMotion(object, 7, 8, 7, 8, 10, false);
    EXPECT_EQ(m->duration, 0);
    manager->update(1.0 / 60);
    EXPECT_EQ(listed(), 0u);
    EXPECT_FALSE(object->immovable());
    EXPECT_EQ(object->x(), 7);
    EXPECT_EQ(object->y(), 8);
}

TEST_F(MotionTest, ANullObjectIsRefused) {
    try {
        manager->linearMotion(nullptr, 0, 0, 1, 1);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "A motion needs an object to move, not null");
    }
}

// For the control (150,0), x(t) = 300t - 200t² peaks at 112.5 when t = 0.75 and comes back to 100.
// The length is therefore 112.5 + 12.5 = 125. A control on the line between the ends gives the
// straight 100.
TEST_F(MotionTest, CurveLengths) {
    struct Case {
        double cx, cy, ex, ey, length;
    };
    // From (0, 0); the lengths were summed outside the engine over 200,000 chords.
    const Case cases[] = {
        {50, 0, 100, 0, 100},  {0, 0, 100, 0, 100}, {100, 0, 100, 0, 100},
        {150, 0, 100, 0, 125}, {0, 0, 0, 0, 0},     {50, 100, 100, 0, 147.8942857537153},
    };
    for (const auto& c : cases) {
        auto m = manager->quadMotion(object, 0, 0, c.cx, c.cy, c.ex, c.ey, 1);
        const double length = m->get_distance();
        EXPECT_NEAR(length, c.length, 1e-6) << c.cx << "," << c.cy << " to " << c.ex << "," << c.ey;
        // Asking a second time must give exactly the same value, not merely one within tolerance.
        EXPECT_EQ(m->get_distance(), length);
    }
}

TEST_F(MotionTest, QuadMotionFollowsItsCurve) {
    // At t = 0.5 the quadratic point is 0.25·(0,0) + 0.5·(50,100) + 0.25·(100,0) = (50,50). That
    // is the point computed by the 0.5 s update and shown after the next one.
    manager->quadMotion(object, 0, 0, 50, 100, 100, 0, 1);
    manager->update(0.5);
    manager->update(0.25);  // the object shows the point of the step before
    EXPECT_EQ(object->x(), 50);
    EXPECT_EQ(object->y(), 50);
}

TEST_F(MotionTest, CubicMotionFollowsItsCurve) {
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8. This gives x = 37.5 + 12.5 = 50 and
    // y = 37.5 + 37.5 = 75. The final update then reaches (100,0) without lag.
    manager->cubicMotion(object, 0, 0, 0, 100, 100, 100, 100, 0, 1);
    manager->update(0.5);
    manager->update(0.25);
    EXPECT_EQ(object->x(), 50);
    EXPECT_EQ(object->y(), 75);
    manager->update(0.25);
    EXPECT_EQ(object->x(), 100);
    EXPECT_EQ(object->y(), 0);
}

TEST_F(MotionTest, CircularMotionStartsAboveAndTurnsClockwise) {
    const double pi = std::numbers::pi;
    // The radius is 10, so the circumference is 20π, and at speed 20π the duration is 1. The
    // motion starts at (50,40), straight above the centre with y pointing down. A quarter second
    // is a quarter turn to (60,50), which is rightward and therefore clockwise on screen.
    auto bySpeed = manager->circularMotion(object, 50, 50, 10, 90, true, 20 * pi, false);
    EXPECT_DOUBLE_EQ(bySpeed->duration, 1);
    EXPECT_DOUBLE_EQ(bySpeed->get_circumference(), 20 * pi);
    EXPECT_NEAR(bySpeed->x, 50, 1e-12);
    EXPECT_NEAR(bySpeed->y, 40, 1e-12);
    manager->update(0.25);
    EXPECT_NEAR(bySpeed->x, 60, 1e-12);
    EXPECT_NEAR(bySpeed->y, 50, 1e-12);
}

}  // namespace
}  // namespace velder
