/*
 * Tests VwObject's overlap queries and collision separation against a 200 × 100 camera at zoom 1.
 * The box helper makes a 10 × 10 object that has not moved this update, and moved gives it an
 * earlier position in `last`, so separation sees how far it travelled. Separation may only push
 * objects apart by as much as both moved plus SEPARATE_BIAS, which is 4 unless a test writes it.
 * The tests trace edge cases, momentum exchange, one-way and moving platforms, touching flags,
 * calls by name, and the error raised when a tilemap is involved.
 */
#include <gtest/gtest.h>

#include "tests/support/FreshVwG.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/tile/VwBaseTilemap.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// A 200 × 100 default camera in the test's own VwG.
class OverlapTest : public ::testing::Test {
protected:
    // initialZoom is set before the camera is made and installed as VwG::camera, which the
    // screen-space checks use when no camera is passed.
    void SetUp() override {
        VwG::initialZoom = 1;
        camera = make<VwCamera>(0, 0, 200, 100);
        VwG::camera = camera;
    }
    velder::test::FreshVwG fresh;
    Ref<VwCamera> camera;
};

// A fresh object's last equals its position (the construction test checks this), so a box counts
// as standing still for separation.
Ref<VwObject> box(double x, double y, double w = 10, double h = 10) { return make<VwObject>(x, y, w, h); }

// An object that stood at (lastX, lastY) before this update and now stands at (x, y).
Ref<VwObject> moved(double lastX, double lastY, double x, double y, double w = 10, double h = 10) {
    // last is overwritten only after construction, because construction sets it to the current
    // position.
    auto o = box(x, y, w, h);
    o->last->set(lastX, lastY);
    return o;
}

}  // namespace

TEST_F(OverlapTest, OverlapsIsStrictOnEveryEdge) {
    struct Case {
        double x, y;
        bool expected;
    } cases[] = {
        {5, 5, true},    {10, 0, false},  // sharing the right edge only
        {-10, 0, false}, {0, 10, false}, {0, -10, false}, {9.5, 9.5, true}, {-9.5, -9.5, true},
    };
    auto a = box(0, 0);
    for (const auto& c : cases) {
        auto b = box(c.x, c.y);
        EXPECT_EQ(a->overlaps(b), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(b->overlaps(a), c.expected) << c.x << "," << c.y;
    }
}

// far covers 50..60 and misses a; the check only passes once near, at 5..15, sits one group deeper
// inside inner.
TEST_F(OverlapTest, OverlapsAGroupAtItsFirstOverlappingMemberRecursively) {
    auto a = box(0, 0);
    auto group = make<VwGroup>();
    auto inner = make<VwGroup>();
    auto far = box(50, 50);
    auto near = box(5, 5);
    near->set_exists(false);  // members are tested whether they exist or not
    group->add(far);
    group->add(inner);
    EXPECT_FALSE(a->overlaps(group));
    inner->add(near);
    EXPECT_TRUE(a->overlaps(group));
    // a moved to 45..55 overlaps far at 50..60, while 100..110 overlaps nothing in the group.
    EXPECT_TRUE(a->overlapsAt(45, 45, group));
    EXPECT_FALSE(a->overlapsAt(100, 0, group));

    auto empty = make<VwGroup>();
    empty->add(box(0, 0));
    // length stays 1 after the removal, so overlaps has to step over a null member and still
    // answer false.
    empty->remove(runtime::Ref<VwBasic>(empty->at(0)));  // leaves a null slot
    EXPECT_EQ(empty->length, 1);
    EXPECT_FALSE(a->overlaps(empty));
    group->destroy();
    empty->destroy();
}

// Placed at 95, 5, a covers 95..105 × 5..15 and overlaps b at 100..110 × 0..10; at 90 it ends
// exactly where b begins.
TEST_F(OverlapTest, OverlapsAtTestsThisObjectAtAnotherPosition) {
    auto a = box(0, 0);
    auto b = box(100, 0);
    EXPECT_FALSE(a->overlaps(b));
    EXPECT_TRUE(a->overlapsAt(95, 5, b));
    EXPECT_FALSE(a->overlapsAt(90, 0, b));  // shares the edge only
    EXPECT_EQ(a->x(), 0);
}

// With scroll 100, world shows at 105 − 100 = 5 and hud, scroll factor 0, also at 5, so they meet
// on screen but are 100 apart in the world.
TEST_F(OverlapTest, ScreenSpacePlacesEachObjectByItsOwnScrollFactor) {
    camera->scroll->set(100, 0);
    auto hud = box(5, 0);
    hud->scrollFactor->set(0, 0);  // stays at 5 on screen
    auto world = box(105, 0);      // 5 on screen
    EXPECT_FALSE(hud->overlaps(world));
    EXPECT_TRUE(hud->overlaps(world, true));
    EXPECT_TRUE(world->overlaps(hud, true, camera));
    // In screen space the position of overlapsAt plays no part.
    EXPECT_TRUE(hud->overlapsAt(500, 500, world, true));
    EXPECT_EQ(hud->overlapsAt(500, 500, world, true), hud->overlaps(world, true));
}

// a covers 10..20 × 20..30: x 20 and y 30 are the excluded far edges, and 9.99 lies just left of
// the box.
TEST_F(OverlapTest, OverlapsPointOwnsTheLeftAndTopEdgesOnly) {
    struct Case {
        double x, y;
        bool expected;
    } cases[] = {{10, 20, true}, {19.99, 29.99, true}, {20, 25, false}, {15, 30, false}, {9.99, 25, false}};
    auto a = box(10, 20);
    for (const auto& c : cases) EXPECT_EQ(a->overlapsPoint(VwPoint::get(c.x, c.y)), c.expected) << c.x << "," << c.y;
}

// Scrolled fully by 50, the point at 65 lands at 15, inside hud's 10..20, though hud itself does
// not scroll.
TEST_F(OverlapTest, OverlapsPointInScreenSpaceScrollsThePointFullyAndPutsAWeakPointBack) {
    camera->scroll->set(50, 0);
    auto hud = box(10, 0);
    hud->scrollFactor->set(0, 0);
    // The point is scrolled fully (60 → 10) whatever the object's scroll factor.
    EXPECT_FALSE(hud->overlapsPoint(VwPoint::get(65, 5)));
    EXPECT_TRUE(hud->overlapsPoint(VwPoint::get(65, 5), true));
    const int32_t spares = VwPoint::get_pool()->get_length();
    // 60 scrolls to 10, hud's owned left edge. The pool grows by one, showing the call returned
    // the weak point to the pool.
    EXPECT_TRUE(hud->overlapsPoint(VwPoint::weak(60, 0), true));
    EXPECT_EQ(VwPoint::get_pool()->get_length(), spares + 1);
}

// a spans 2..12 and b 9..19, an overlap of 3 within 2 + 2 + 4 = 8. Each is pushed back 1.5 (2 −
// 1.5 = 0.5 and 9 + 1.5 = 10.5), and the equal masses with elasticity 0 meet at the average speed,
// 0.
TEST_F(OverlapTest, SeparatesTwoMovingObjectsHalfwayEach) {
    // Each moved 2 towards the other and they overlap by 3: within 2 + 2 + SEPARATE_BIAS.
    auto a = moved(0, 0, 2, 0);
    auto b = moved(11, 0, 9, 0);
    a->velocity->set_x(120);
    b->velocity->set_x(-120);
    EXPECT_TRUE(VwObject::separate(a, b));
    EXPECT_DOUBLE_EQ(a->x(), 0.5);
    EXPECT_DOUBLE_EQ(b->x(), 10.5);
    EXPECT_DOUBLE_EQ(a->velocity->x(), 0);
    EXPECT_DOUBLE_EQ(b->velocity->x(), 0);
    EXPECT_EQ(a->touching, VwObject::RIGHT);
    EXPECT_EQ(b->touching, VwObject::LEFT);
}

// a spans 0..10 and b 3..13; the limit is 2 for a's move, 0 for b and 4 for the bias, so 6, below
// the overlap of 7.
TEST_F(OverlapTest, RejectsOverlapsDeeperThanOneUpdatesMotionPlusBias) {
    auto a = moved(-2, 0, 0, 0);
    auto b = box(3, 0);  // overlap 7 > 2 + 0 + 4
    EXPECT_FALSE(VwObject::separate(a, b));
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(b->x(), 3);
    EXPECT_EQ(a->touching, VwObject::NONE);
    // Without the depth limit the contact is still recorded, and nothing moves.
    EXPECT_TRUE(VwObject::updateTouchingFlags(a, b));
    EXPECT_EQ(a->touching, VwObject::RIGHT);
    EXPECT_EQ(b->touching, VwObject::LEFT);
    EXPECT_EQ(a->x(), 0);
}

// The alike pair overlaps by 5 after both moved 3 right, well inside 3 + 3 + 4 = 10, so their
// equal motion, not depth, is why separateX declines.
TEST_F(OverlapTest, ObjectsThatMovedAlikeOrBothImmovableAreNotSeparated) {
    auto restingA = box(0, 0), restingB = box(5, 0);
    EXPECT_FALSE(VwObject::separate(restingA, restingB));
    auto alikeA = moved(0, 0, 3, 0), alikeB = moved(5, 0, 8, 0);
    EXPECT_FALSE(VwObject::separateX(alikeA, alikeB));
    auto wallA = moved(0, 0, 2, 0), wallB = box(9, 0);
    // set_immovable returns the value it set, so this one line makes both objects immovable.
    wallA->set_immovable(wallB->set_immovable(true));
    EXPECT_FALSE(VwObject::separate(wallA, wallB));
    EXPECT_EQ(wallA->touching | wallB->touching, VwObject::NONE);
}

// a spans 2..12 and b 9..19, an overlap of 3 within 2 + 4, with a moving at 10 into b at rest.
// With elasticity 0.5 each speed moves halfway from the average 10 towards its own new speed: 10 +
// 0.5 × (0 − 10) = 5 and 10 + 0.5 × (20 − 10) = 15.
TEST_F(OverlapTest, MomentumExchangeWithMassAndElasticity) {
    struct Case {
        double massA, massB, elasticity, expectedA, expectedB;
    } cases[] = {
        {1, 1, 0, 5, 5},
        {1, 1, 1, 0, 10},
        // newA = 0, newB = sqrt(100 × 4 / 1) = 20, average 10.
        {4, 1, 0, 10, 10},
        {4, 1, 0.5, 5, 15},
    };
    for (const auto& c : cases) {
        auto a = moved(0, 0, 2, 0);
        auto b = box(9, 0);
        a->velocity->set_x(10);
        a->mass = c.massA;
        b->mass = c.massB;
        a->elasticity = b->elasticity = c.elasticity;
        ASSERT_TRUE(VwObject::separate(a, b));
        EXPECT_DOUBLE_EQ(a->velocity->x(), c.expectedA) << c.massA << " " << c.elasticity;
        EXPECT_DOUBLE_EQ(b->velocity->x(), c.expectedB) << c.massA << " " << c.elasticity;
    }
}

// Against an immovable wall the moving side takes the whole push, 2 − 3 = −1, and its speed of 10
// comes back reversed and scaled by its elasticity.
TEST_F(OverlapTest, ImmovableObjectsPushAndBounceTheOther) {
    for (double elasticity : {0.0, 1.0}) {
        auto a = moved(0, 0, 2, 0);
        auto wall = box(9, 0);
        wall->set_immovable(true);
        a->velocity->set_x(10);
        a->elasticity = elasticity;
        EXPECT_TRUE(VwObject::separate(a, wall));
        EXPECT_DOUBLE_EQ(a->x(), -1);  // pushed back by the whole overlap of 3
        EXPECT_EQ(wall->x(), 9);
        EXPECT_DOUBLE_EQ(a->velocity->x(), -10 * elasticity);
    }
    // An immovable object moving at 3 hands the other 3 − v × elasticity.
    auto pusher = moved(0, 0, 2, 0);
    auto other = box(9, 0);
    pusher->set_immovable(true);
    pusher->velocity->set_x(3);
    other->velocity->set_x(-1);
    other->elasticity = 1;
    // other is pushed the whole overlap of 3, to 12, and its speed becomes 3 − (−1 × 1) = 4.
    EXPECT_TRUE(VwObject::separate(pusher, other));
    EXPECT_DOUBLE_EQ(other->x(), 12);
    EXPECT_DOUBLE_EQ(other->velocity->x(), 4);
}

// The platform covers 0..50 × 100..110 and collides only on its top. The faller moved down from 88
// to 92, so it overlaps by 2 and is set back on top at 90.
TEST_F(OverlapTest, OneWayPlatformStopsAFallAndLetsAJumpThrough) {
    auto platform = box(0, 100, 50, 10);
    platform->set_immovable(true);
    platform->set_allowCollisions(VwObject::UP);
    auto faller = moved(10, 88, 10, 92);
    faller->velocity->set_y(240);
    EXPECT_TRUE(VwObject::separate(faller, platform));
    EXPECT_DOUBLE_EQ(faller->y(), 90);
    EXPECT_DOUBLE_EQ(faller->velocity->y(), 0);
    EXPECT_TRUE(faller->isTouching(VwObject::FLOOR));
    EXPECT_TRUE(faller->justTouched(VwObject::FLOOR));
    EXPECT_EQ(platform->touching, VwObject::UP);

    // Moving up from 112 to 108, the jumper enters the platform from below, a side that does not
    // collide, so nothing is separated.
    auto jumper = moved(10, 112, 10, 108);
    EXPECT_FALSE(VwObject::separate(jumper, platform));
    EXPECT_EQ(jumper->y(), 108);
}

// The platform moved 2 to the right this update; with collisonXDrag set, the rider landing on it
// is carried the same 2, from 10 to 12.
TEST_F(OverlapTest, AnObjectOnAMovingPlatformRidesAlongUnlessXDragIsOff) {
    for (bool drag : {true, false}) {
        auto platform = moved(0, 100, 2, 100, 50, 10);
        platform->set_immovable(true);
        auto rider = moved(10, 88, 10, 92);
        rider->collisonXDrag = drag;
        EXPECT_TRUE(VwObject::separate(rider, platform));
        EXPECT_DOUBLE_EQ(rider->y(), 90);
        EXPECT_DOUBLE_EQ(rider->x(), drag ? 12 : 10);
    }
}

TEST_F(OverlapTest, TouchingFlagsLastUntilTheNextUpdate) {
    auto a = moved(0, 0, 2, 0);
    auto b = box(9, 0);
    ASSERT_TRUE(VwObject::separate(a, b));
    EXPECT_TRUE(a->justTouched(VwObject::RIGHT));
    // update(0) moves the contact into wasTouching and clears touching without moving anything.
    a->update(0);
    EXPECT_FALSE(a->isTouching(VwObject::ANY));
    EXPECT_EQ(a->wasTouching, VwObject::RIGHT);
    // Touching again right after: no longer "just".
    a->last->set(a->x() - 2, 0);
    // b is placed so they overlap by 1 after a 2-unit move. That is within the limit, so they
    // touch again while wasTouching still holds RIGHT.
    b->set_x(a->x() + 9);
    ASSERT_TRUE(VwObject::separate(a, b));
    EXPECT_TRUE(a->isTouching(VwObject::RIGHT));
    EXPECT_FALSE(a->justTouched(VwObject::RIGHT));
}

TEST_F(OverlapTest, SeparationReachableByNameAndBiasWritable) {
    const runtime::ClassInfo& info = VwObject::staticClass();
    auto a = moved(0, 0, 2, 0);
    auto b = box(9, 0);
    // Writing by name changes VwObject::SEPARATE_BIAS itself. The same overlap of 3 is rejected at
    // 0.5 and accepted again once 4 is written back.
    info.writeStatic("SEPARATE_BIAS", 0.5);  // 2 + 0 + 0.5 < 3: too deep now
    auto separate = info.readStatic("separate").asFunction();
    EXPECT_FALSE(separate({runtime::Dynamic(a), runtime::Dynamic(b)}).toBool());
    info.writeStatic("SEPARATE_BIAS", 4.0);
    EXPECT_TRUE(separate({runtime::Dynamic(a), runtime::Dynamic(b)}).toBool());
    EXPECT_EQ(runtime::getPropertyByName(a.get(), "overlapsPoint")
                  .asFunction()({runtime::Dynamic(VwPoint::get(3, 5))})
                  .toBool(),
              true);
}

// Any pairing that puts the tilemap through separation or overlap raises this error, in either
// argument order.
TEST_F(OverlapTest, TilemapPairsGoToTheTilemapWhichRaisesWithoutAMap) {
    auto map = make<VwBaseTilemap>();
    EXPECT_EQ(map->velderType(), VwBasic::TYPE_TILEMAP);
    auto a = moved(0, 0, 2, 0);
    // ADD_FAILURE flags a call that returns normally, so each call must throw runtime::Error.
    const auto expectError = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), "overlapsWithCallback must be implemented");
        }
    };
    expectError([&] { VwObject::separate(a, map); });
    expectError([&] { VwObject::separateY(map, a); });
    expectError([&] { VwObject::updateTouchingFlags(a, map); });
    expectError([&] { a->overlaps(map); });
    expectError([&] { a->overlapsAt(5, 5, map); });
    // Two immovable objects are never separated, tilemap or not.
    a->set_immovable(map->set_immovable(true));
    EXPECT_FALSE(VwObject::separate(a, map));
}
