#include "velder/objectUtil/VwCollision.h"

#include <gtest/gtest.h>

#include "platform/geom/Rectangle.h"
#include "tests/velder/SpriteFixture.h"
#include "velder/VwCamera.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/tile/VwTileblock.h"
#include "velder/util/VwBitmapDataPool.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;

constexpr uint32_t SOLID = 0xFFFF0000, HALF = 0x80FF0000;

// Sprites with their own transparent graphics, painted with opaque blocks, on a 100 × 100
// default camera.
class VwCollisionTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        VwG::initialZoom = 1;
        camera = make<VwCamera>(0, 0, 100, 100, 1);
        VwG::camera = camera;
        VwBitmapDataPool::clear();
    }
    void TearDown() override {
        VwBitmapDataPool::clear();
        SpriteTest::TearDown();
    }
    // A w × h transparent sprite at (x, y) with the block (bx, by, bw, bh) painted.
    Ref<VwSprite> shape(double x, double y, int32_t w, int32_t h, double bx, double by, double bw, double bh,
                        uint32_t argb = SOLID) {
        auto s = sprite(x, y);
        s->makeGraphic(w, h, 0, true);
        s->get_pixels()->fillRect(platform::Rectangle(bx, by, bw, bh), argb);
        s->dirty = true;
        return s;
    }
    Ref<VwSprite> solid(double x, double y, int32_t w, int32_t h, uint32_t argb = SOLID) {
        return shape(x, y, w, h, 0, 0, w, h, argb);
    }
    Ref<VwCamera> camera;
};

TEST_F(VwCollisionTest, OverlappingBoxesHitOnlyWhereBothHaveOpaquePixels) {
    auto left = shape(0, 0, 10, 10, 0, 0, 5, 10);   // opaque left half
    auto right = shape(6, 0, 10, 10, 5, 0, 5, 10);  // opaque right half, from x 11 on
    EXPECT_FALSE(VwCollision::pixelPerfectCheck(left, right));
    auto touching = shape(4, 0, 10, 10, 0, 0, 2, 10);  // opaque x 4..6
    EXPECT_TRUE(VwCollision::pixelPerfectCheck(left, touching));
    EXPECT_TRUE(VwCollision::pixelPerfectCheck(touching, left));
}

TEST_F(VwCollisionTest, BoxesThatOnlyTouchOrOverlapByLessThanAPixelNeverHit) {
    auto a = solid(0, 0, 10, 10);
    EXPECT_FALSE(VwCollision::pixelPerfectCheck(a, solid(10, 0, 10, 10)));
    EXPECT_FALSE(VwCollision::pixelPerfectCheck(a, solid(9.5, 0, 10, 10)));
    EXPECT_TRUE(VwCollision::pixelPerfectCheck(a, solid(9, 0, 10, 10)));
}

TEST_F(VwCollisionTest, TheOddPixelsAreSearchedToo) {
    // One row of 3 shared pixels; only the middle one is opaque in both.
    auto a = shape(0, 0, 3, 1, 1, 0, 1, 1);
    auto b = shape(0, 0, 3, 1, 1, 0, 1, 1);
    EXPECT_TRUE(VwCollision::pixelPerfectCheck(a, b));
    auto c = shape(0, 0, 3, 1, 0, 0, 1, 1);
    auto d = shape(0, 0, 3, 1, 2, 0, 1, 1);
    EXPECT_FALSE(VwCollision::pixelPerfectCheck(c, d));
}

TEST_F(VwCollisionTest, AlphaTolerance) {
    auto a = solid(0, 0, 10, 10, HALF);
    auto b = solid(5, 5, 10, 10, HALF);
    struct Case {
        int32_t tolerance;
        bool expected;
    } cases[] = {{1, true}, {0x80, true}, {0x81, false}, {255, false}, {256, false}};
    for (const auto& c : cases) EXPECT_EQ(VwCollision::pixelPerfectCheck(a, b, c.tolerance), c.expected) << c.tolerance;
    // The world's front uses only fully opaque pixels unless told otherwise.
    EXPECT_FALSE(VwG::pixelPerfectOverlap(a, b));
    EXPECT_TRUE(VwG::pixelPerfectOverlap(a, b, 1));
    // A tolerance of 0 takes any overlap, transparent pixels included.
    auto clearA = solid(0, 0, 10, 10, 0), clearB = solid(5, 5, 10, 10, 0);
    EXPECT_FALSE(VwCollision::pixelPerfectCheck(clearA, clearB));
    EXPECT_TRUE(VwCollision::pixelPerfectCheck(clearA, clearB, 0));
}

TEST_F(VwCollisionTest, ScrollMovesBothAlikeAndAScrollFactorOfZeroIgnoresIt) {
    auto a = solid(0, 0, 10, 10);
    auto b = solid(20, 0, 10, 10);
    camera->scroll->set(15, 0);
    EXPECT_FALSE(VwCollision::pixelPerfectCheck(a, b));
    b->scrollFactor->set(0, 0);  // on screen at 20, while a stands at -15
    a->set_x(32);                // on screen at 17: overlaps b's 20..30
    EXPECT_TRUE(VwCollision::pixelPerfectCheck(a, b, 1, camera));
    EXPECT_FALSE(a->overlaps(b));  // the world boxes do not meet
}

TEST_F(VwCollisionTest, ARotatedSpriteIsTestedTurnedAboutItsCentre) {
    // A 20 × 4 bar whose origin is its centre (10, 2); turned upright it spans x 8..12, y -8..12.
    auto bar = solid(0, 0, 20, 4);
    auto below = solid(9, 9, 2, 2);
    auto aside = solid(0, 9, 2, 2);
    EXPECT_FALSE(VwCollision::pixelPerfectCheck(bar, below));
    bar->set_angle(90);
    EXPECT_TRUE(VwCollision::pixelPerfectCheck(bar, below));
    EXPECT_FALSE(VwCollision::pixelPerfectCheck(bar, aside));  // inside the square box, not on the bar
    EXPECT_EQ(bar->angle(), 90);
    // Both scratch bitmaps went back to the pool.
    EXPECT_EQ(VwBitmapDataPool::length, 2);
}

TEST_F(VwCollisionTest, ARotatedSpriteTurnedAboutACornerOrAnOffCentreOriginKeepsItsPixels) {
    struct Case {
        double originX, originY;
        double hitX, hitY;  // where the upright bar lies, relative to the sprite's position
    } cases[] = {
        // About (0, 0): (x, y) turns to (-y, x), so the bar hangs down to the left of the corner.
        {0, 0, -3, 15},
        // About the middle of the left end (0, 2): the bar hangs straight down from there.
        {0, 2, -1, 17},
    };
    for (const auto& c : cases) {
        auto bar = solid(50, 20, 20, 4);
        bar->origin->set(c.originX, c.originY);
        bar->set_angle(90);
        auto probe = solid(50 + c.hitX, 20 + c.hitY, 2, 2);
        EXPECT_TRUE(VwCollision::pixelPerfectCheck(bar, probe)) << c.originX << "," << c.originY;
        EXPECT_TRUE(VwCollision::pixelPerfectCheck(probe, bar)) << c.originX << "," << c.originY;
        auto away = solid(50 + c.hitX + 6, 20 + c.hitY, 2, 2);
        EXPECT_FALSE(VwCollision::pixelPerfectCheck(bar, away)) << c.originX << "," << c.originY;
    }
}

TEST_F(VwCollisionTest, PointCheckReadsTheFramesPixel) {
    auto s = shape(10, 20, 10, 10, 0, 0, 5, 10);
    EXPECT_TRUE(VwCollision::pixelPerfectPointCheck(12, 25, s));
    EXPECT_FALSE(VwCollision::pixelPerfectPointCheck(17, 25, s));  // transparent half
    EXPECT_FALSE(VwCollision::pixelPerfectPointCheck(9, 25, s));   // outside
    s->set_alpha(0.5);                                             // the sprite's alpha weakens the pixel
    EXPECT_TRUE(VwCollision::pixelPerfectPointCheck(12, 25, s));
    EXPECT_FALSE(VwCollision::pixelPerfectPointCheck(12, 25, s, 200));
}

TEST_F(VwCollisionTest, PointCheckOnTheRightOrBottomEdgeReadsNothingPastTheFrame) {
    auto s = solid(10, 20, 10, 10);
    EXPECT_TRUE(VwCollision::pixelPerfectPointCheck(19, 29, s));
    // The hit box includes x 20 and y 30, but the frame has no pixel there: a miss, even
    // with a tolerance that would take a transparent pixel.
    for (auto [x, y] : {std::pair{20, 25}, {15, 30}, {20, 30}}) {
        EXPECT_FALSE(VwCollision::pixelPerfectPointCheck(x, y, s)) << x << "," << y;
        EXPECT_FALSE(VwCollision::pixelPerfectPointCheck(x, y, s, 0)) << x << "," << y;
    }
}

TEST_F(VwCollisionTest, ReachableByName) {
    const runtime::ClassInfo& info = VwCollision::staticClass();
    auto a = solid(0, 0, 10, 10, HALF), b = solid(5, 5, 10, 10, HALF);
    auto check = info.readStatic("pixelPerfectCheck").asFunction();
    EXPECT_TRUE(check({runtime::Dynamic(a), runtime::Dynamic(b)}).toBool());  // tolerance 1
    EXPECT_TRUE(info.readStatic("intersect").as<VwRect>());
    auto overlap = VwG::staticClass().readStatic("pixelPerfectOverlap").asFunction();
    EXPECT_FALSE(overlap({runtime::Dynamic(a), runtime::Dynamic(b)}).toBool());  // tolerance 255
}

}  // namespace
}  // namespace velder::test

namespace velder::test {
namespace {

TEST_F(VwCollisionTest, CameraWallsStandAroundOrAlongTheEdges) {
    auto wide = make<VwCamera>(0, 0, 800, 800, 1);
    const Four bounds = rectOf(*VwG::worldBounds);
    const auto boxes = [](const Ref<VwGroup>& walls) {
        std::vector<Four> out;
        for (int32_t i = 0; i < walls->length; ++i) {
            auto* b = static_cast<VwTileblock*>(walls->at(i));
            out.push_back({b->x(), b->y(), b->get_width(), b->get_height()});
            EXPECT_FALSE(b->active());
            EXPECT_TRUE(b->immovable());
            EXPECT_FALSE(b->moves());
            EXPECT_EQ(b->get_pixels()->getPixel32(0, 0), 0u);  // invisible
        }
        return out;
    };
    auto outside = VwCollision::createCameraWall(wide, true, 10);
    EXPECT_EQ(boxes(outside),
              (std::vector<Four>{{-10, 10, 10, 780}, {800, 10, 10, 780}, {-10, -10, 820, 10}, {-10, 800, 820, 10}}));
    EXPECT_EQ(rectOf(*VwG::worldBounds), bounds);  // untouched unless asked

    auto inside = VwCollision::createCameraWall(wide, false, 10, true);
    EXPECT_EQ(boxes(inside),
              (std::vector<Four>{{0, 10, 10, 780}, {790, 10, 10, 780}, {0, 0, 800, 10}, {0, 790, 800, 10}}));
    EXPECT_EQ(rectOf(*VwG::worldBounds), (Four{0, 0, 800, 800}));

    // A wall stops an object that runs into it.
    auto runner = make<VwObject>(782, 400, 10, 10);
    runner->last->set(778, 400);
    runner->velocity->set_x(100);
    EXPECT_TRUE(VwG::collide(runner, inside));
    EXPECT_EQ(runner->x(), 780);
    EXPECT_EQ(runner->velocity->x(), 0);

    outside->destroy();
    inside->destroy();
}

}  // namespace
}  // namespace velder::test
