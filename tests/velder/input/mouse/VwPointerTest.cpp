/*
 * Tests how VwPointer turns a global pointer position into screen and world coordinates under
 * different cameras, how it tests overlap with objects and groups, and how VwSwipe computes
 * distance, angle and duration. `at` writes the raw global position into the pointer's private
 * fields and then calls updatePositions, which skips the window-scale division. CountedObject
 * counts overlap calls, so the group test can tell which members were checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/input/mouse/VwPointer.h"
#include "velder/input/mouse/VwSwipe.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::setInternal;

namespace {

class PointerTest : public ::testing::Test {
protected:
    Ref<VwPointer> at(int32_t gx, int32_t gy) {
        auto p = make<VwPointer>();
        // Writing the private fields directly skips setGlobalScreenPositionUnsafe and its division
        // by the window scale (see the scale test below).
        setInternal<int32_t>(p, "_globalScreenX", gx);
        setInternal<int32_t>(p, "_globalScreenY", gy);
        p->updatePositions();
        return p;
    }
    velder::test::FreshVwG fresh;
};

// An object whose overlap tests are counted.
class CountedObject : public VwObject {
public:
    RUNTIME_CLASS(CountedObject)
    using VwObject::VwObject;
    bool overlapsPoint(Ref<VwPoint> point, bool inScreenSpace, Ref<VwCamera> camera) override {
        // Counts every call, then gives the base class's answer, so counting does not change the
        // overlap result.
        ++tests;
        return VwObject::overlapsPoint(point, inScreenSpace, camera);
    }
    int tests = 0;
};

RUNTIME_DEFINE_CLASS(CountedObject) {
    return runtime::ClassBuilder<Self>("test.CountedObject", &VwObject::staticClass());
}

}  // namespace

TEST_F(PointerTest, PositionsThroughTheDefaultCamera) {
    struct Case {
        double camX, zoom, initialZoom, scrollX;
        int32_t globalX;
        int32_t screenX, worldX;
    };
    for (const Case& c : {
             Case{0, 1, 1, 0, 123, 123, 123},
             Case{0, 2, 1, 0, 100, 250, 250},  // zooms about the centre: (400 + 100) / 2
             Case{50, 1, 1, 0, 150, 100, 100}, Case{0, 1, 1, 0, -1, -1, -1},
             Case{0, 2, 2, 0, -1, 0, 0},      // -0.5 truncates toward zero
             Case{0, 2, 2, 0, 5, 2, 2},       // 2.5
             Case{0, 2, 2, 10.6, 5, 2, 13},   // the world from the untruncated 2.5: 13.1
             Case{0, 1, 1, -10.6, 5, 5, -5},  // -5.6 truncates toward zero
         }) {
        // The camera is rebuilt for each case, so zoom, position and scroll from one case never
        // carry into the next.
        VwG::camera = make<VwCamera>(0, 0, 800, 600, c.initialZoom);
        VwG::camera->initialZoom = c.initialZoom;
        VwG::camera->set_zoom(c.zoom);
        VwG::camera->setPosition(c.camX, 0);
        VwG::camera->scroll->set(c.scrollX, 0);
        auto p = at(c.globalX, 45);
        EXPECT_EQ(p->screenX, c.screenX) << c.zoom << " " << c.globalX << " " << c.scrollX;
        EXPECT_EQ(p->x, c.worldX) << c.zoom << " " << c.globalX << " " << c.scrollX;
    }
}

TEST_F(PointerTest, ConversionsIntoAnyCamera) {
    VwG::camera = make<VwCamera>(0, 0, 100, 100, 1.0);
    auto p = at(150, 30);
    auto other = make<VwCamera>(0, 0, 800, 600, 1.0);
    other->set_zoom(2);
    other->setPosition(50, 10);
    other->viewOffsetX = 100;
    other->viewOffsetY = 4;
    other->scroll->set(7, -3);
    auto screen = p->getScreenPosition(other);
    // Screen x for a zoom of 2 about the 800-wide camera's centre, at position 50: (400 + (150 -
    // 50)) / 2 = 250. Screen y is (300 + (30 - 10)) / 2 = 160.
    EXPECT_DOUBLE_EQ(screen->x(), (400 + 100) / 2.0);
    EXPECT_DOUBLE_EQ(screen->y(), (300 + 20) / 2.0);
    auto world = p->getWorldPosition(other, VwPoint::get(-1, -1));
    // World = screen + scroll: 250 + 7 = 257 and 160 - 3 = 157.
    EXPECT_DOUBLE_EQ(world->x(), 257);
    EXPECT_DOUBLE_EQ(world->y(), 157);
    auto view = p->getPositionInCameraView(other);
    EXPECT_DOUBLE_EQ(view->x(), 150);  // (150 - 50) / 2 + 100, no zoom about the centre
    EXPECT_DOUBLE_EQ(view->y(), 14);
    // The stored fields still follow VwG.camera.
    EXPECT_EQ(p->screenX, 150);
    auto pos = p->getPosition();
    EXPECT_EQ(pos->x(), 150);
    EXPECT_EQ(pos->y(), 30);
}

// With no camera (before a game, or VwG.camera emptied by the game) a position is the pointer's
// place on the screen.
TEST_F(PointerTest, WithoutACameraEveryPositionIsTheScreenOne) {
    // No camera exists at this point in a fresh VwG.
    ASSERT_FALSE(VwG::camera);
    auto p = at(40, 30);
    EXPECT_EQ(p->screenX, 40);
    EXPECT_EQ(p->screenY, 30);
    EXPECT_EQ(p->x, 40);
    EXPECT_EQ(p->y, 30);
    for (const auto& position : {p->getScreenPosition(), p->getWorldPosition(), p->getPositionInCameraView()}) {
        EXPECT_DOUBLE_EQ(position->x(), 40);
        EXPECT_DOUBLE_EQ(position->y(), 30);
    }
}

TEST_F(PointerTest, AGlobalPositionInWindowPixelsIsDividedByTheScale) {
    VwG::camera = make<VwCamera>(0, 0, 800, 600, 1.0);
    // windowScale is static and shared by all tests, so it is set back to null at the end. Here
    // the expected values are 300 / 1.5 = 200 and 150 / 1.5 = 100.
    VwCamera::windowScale = VwPoint::get(1.5, 1.5);
    auto p = make<VwPointer>();
    p->setGlobalScreenPositionUnsafe(300, 150);
    EXPECT_EQ(p->screenX, 200);
    EXPECT_EQ(p->y, 100);
    VwCamera::windowScale = nullptr;
}

TEST_F(PointerTest, OverlapsObjectsAndGroups) {
    VwG::camera = make<VwCamera>(0, 0, 800, 600, 1.0);
    auto p = at(15, 15);
    auto hit = make<CountedObject>(10, 10, 10, 10);
    auto miss = make<CountedObject>(50, 50, 10, 10);
    auto gone = make<CountedObject>(10, 10, 10, 10);
    gone->set_exists(false);
    EXPECT_TRUE(p->overlaps(hit));
    EXPECT_FALSE(p->overlaps(miss));
    EXPECT_FALSE(p->overlaps(nullptr));
    EXPECT_FALSE(p->overlaps(make<VwBasic>()));
    auto group = make<VwGroup>();
    EXPECT_FALSE(p->overlaps(group));
    auto after = make<CountedObject>(50, 50, 10, 10);
    for (const auto& m : {Ref<CountedObject>(miss), hit, after, gone}) group->add(m);
    // The counts are reset because the direct overlaps() calls above have already counted once.
    hit->tests = miss->tests = 0;
    EXPECT_TRUE(p->overlaps(group));
    // The group goes on testing members after a hit, but never tests a member that does not exist.
    EXPECT_EQ(after->tests, 1);  // tested after the hit as well
    EXPECT_EQ(gone->tests, 0);
    auto nested = make<VwGroup>();
    nested->add(group);
    // Groups nested in groups are searched.
    EXPECT_TRUE(p->overlaps(nested));
}

TEST(VwSwipe, DistanceAngleAndDuration) {
    struct Case {
        double endX, endY, distance, angle;
    };
    for (const Case& c :
         {Case{3, 4, 5, 990.0 / 7}, Case{3, 0, 3, 90}, Case{0, 5, 5, 180}, Case{0, -5, 5, 0}, Case{0, 0, 0, 0}}) {
        VwSwipe swipe(-1, VwPoint::get(0, 0), VwPoint::get(c.endX, c.endY), -1500);
        EXPECT_DOUBLE_EQ(swipe.get_distance(), c.distance) << c.endX << "," << c.endY;
        EXPECT_NEAR(swipe.get_angle(), c.angle, 1e-9) << c.endX << "," << c.endY;
        EXPECT_DOUBLE_EQ(swipe.get_duration(), 1.5);  // no game: it ends at tick 0
    }
}

TEST(VwSwipe, KeepsItsOwnCopyOfTheStart) {
    auto start = VwPoint::get(4, 5);
    VwSwipe swipe(-2, start, VwPoint::get(8, 8), 0);
    // The swipe's start must not change when the caller changes the point passed in and then
    // returns it to the pool.
    start->set(100, 100);
    start->put();
    EXPECT_EQ(swipe.startPosition->x(), 4);
    EXPECT_EQ(swipe.startPosition->y(), 5);
    EXPECT_EQ(swipe.ID, -2);
}
