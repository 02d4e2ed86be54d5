// The distance, angle and motion functions that aim at VwG.mouse: a camera scrolled by (30, 10)
// keeps the mouse's screen position (50, 40) apart from its world position (80, 50).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/FreshVwG.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/math/VwAngle.h"
#include "velder/math/VwMath.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/math/VwVelocity.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

class MouseFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        VwG::camera = make<VwCamera>(0, 0, 200, 200, 1.0);
        VwG::camera->scroll->set(30, 10);
        VwCamera::windowScale = nullptr;
        VwG::set_mouse(make<VwMouse>(nullptr));
        VwG::mouse()->setGlobalScreenPositionUnsafe(50, 40);
        ASSERT_EQ(VwG::mouse()->screenX, 50);
        ASSERT_EQ(VwG::mouse()->x, 80);
        ASSERT_EQ(VwG::mouse()->y, 50);
    }
    // A sprite whose reference point is its position.
    static Ref<VwSprite> spriteAt(double x, double y) {
        auto s = make<VwSprite>(x, y);
        s->origin->set(0, 0);
        return s;
    }
    velder::test::FreshVwG fresh;
};

}  // namespace

TEST_F(MouseFunctions, DistancesToTheMouseUseItsWorldPosition) {
    auto s = spriteAt(83, 54);
    EXPECT_EQ(VwMath::distanceToMouse(s), 5);
    EXPECT_FALSE(VwMath::isDistanceToMouseWithin(s, 5));
    EXPECT_TRUE(VwMath::isDistanceToMouseWithin(s, 5, true));
    EXPECT_TRUE(VwMath::isDistanceToMouseWithin(s, 5.01));
    s->origin->set(-3, -4);  // the reference point includes the origin
    EXPECT_EQ(VwMath::distanceToMouse(s), 0);
}

TEST_F(MouseFunctions, DistancesBetweenSpritesAndToPoints) {
    auto a = spriteAt(0, 0), b = spriteAt(6, 8.5);
    EXPECT_EQ(VwMath::distanceBetween(a, b), 10);  // 10.4 truncated
    b->set_y(8);
    EXPECT_FALSE(VwMath::isDistanceWithin(a, b, 10));
    EXPECT_TRUE(VwMath::isDistanceWithin(a, b, 10, true));
    b->origin->set(1, 0);
    EXPECT_FALSE(VwMath::isDistanceWithin(a, b, 10, true));

    const auto& pool = VwPoint::get_pool();
    pool->clear();  // earlier tests in this process leave spares; the counts below start from none
    auto kept = VwPoint::get(3, 4);
    const int32_t spare = pool->get_length();
    EXPECT_EQ(VwMath::distanceToPoint(a, kept), 5);
    EXPECT_EQ(pool->get_length(), spare);  // taken with get: stays out
    EXPECT_EQ(VwMath::distanceToPoint(a, VwPoint::weak(-3, -4)), 5);
    EXPECT_EQ(pool->get_length(), spare + 1);  // weak: back in the pool
    EXPECT_FALSE(VwMath::isDistanceToPointWithin(a, VwPoint::weak(3, 4), 5));
    EXPECT_TRUE(VwMath::isDistanceToPointWithin(a, VwPoint::weak(3, 4), 5, true));
    EXPECT_EQ(pool->get_length(), spare + 1);
}

TEST_F(MouseFunctions, MouseInRectByWorldOrScreen) {
    struct Case {
        double x, y, w, h;
        bool world, inside;
    };
    for (const Case& c :
         {Case{80, 50, 0, 0, true, true}, Case{80, 50, 0, 0, false, false}, Case{40, 30, 10, 10, false, true},
          Case{40, 30, 10, 10, true, false}, Case{81, 50, 5, 5, true, false}}) {
        auto rect = VwRect::get(c.x, c.y, c.w, c.h);
        EXPECT_EQ(VwMath::mouseInVwRect(c.world, rect), c.inside) << c.x << "," << c.y << " world " << c.world;
    }
    EXPECT_TRUE(VwMath::mouseInVwRect(false, nullptr));
}

TEST_F(MouseFunctions, AngleBetweenMouseIsTakenOnTheScreen) {
    // On the screen the sprite is at (50, 0), straight above the mouse at (50, 40).
    auto s = spriteAt(80, 10);
    EXPECT_NEAR(VwAngle::angleBetweenMouse(s, true), 90, 1e-9);
    EXPECT_NEAR(VwAngle::angleBetweenMouse(s), M_PI / 2, 1e-12);
    s->set_x(90);
    EXPECT_NEAR(VwAngle::angleBetweenMouse(s, true), 180 - std::atan2(40, 10) * 180 / M_PI, 1e-9);
    EXPECT_EQ(VwAngle::angleBetweenMouse(nullptr, true), 0);
}

TEST_F(MouseFunctions, MovingAndAcceleratingTowardsTheMouse) {
    // Screen (50, 15) below nothing but above the mouse; in the world 25 away from (80, 50).
    auto s = spriteAt(80, 25);
    VwVelocity::moveTowardsMouse(s);
    EXPECT_NEAR(s->velocity->x(), 0, 1e-9);
    EXPECT_NEAR(s->velocity->y(), 60, 1e-9);
    VwVelocity::moveTowardsMouse(s, 60, 500);
    EXPECT_NEAR(s->velocity->y(), 50, 1e-9);  // 25 in half a second
    s->acceleration->set(1, 1);
    s->velocity->set(7, 7);
    VwVelocity::accelerateTowardsMouse(s, 100, 200);
    EXPECT_EQ(s->velocity->x(), 0);
    EXPECT_EQ(s->velocity->y(), 0);
    EXPECT_NEAR(s->acceleration->x(), 0, 1e-9);
    EXPECT_NEAR(s->acceleration->y(), 100, 1e-9);
    EXPECT_NEAR(s->maxVelocity->x(), 0, 1e-9);
    EXPECT_NEAR(s->maxVelocity->y(), 200, 1e-9);
}
