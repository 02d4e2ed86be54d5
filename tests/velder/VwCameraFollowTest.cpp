/*
 * Tests how a camera follows a target: the dead zone each style makes, how the scroll moves each
 * update to keep the target inside it, and special cases such as screen-by-screen steps, no dead
 * zone, a sprite's lead, the lerp per update rate, scroll bounds, focusOn and snapToTarget. Most
 * tests set up cameras by hand and update them by 1/60 s. expectScrolls walks a table in order, so
 * each row starts from the scroll left by the row before. Weak references check that following
 * keeps neither camera nor target alive, and a headless game runs the follow through the real
 * frame loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "runtime/Weak.h"
#include "tests/support/Internal.h"
#include "tests/support/PixelProbe.h"
#include "tests/velder/CameraFixture.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwCameraFollowStyle.h"
#include "velder/VwObject.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/math/VwRandom.h"

using namespace velder;
using namespace velder::test;
using runtime::make;
using runtime::Ref;

namespace {

using Style = Ref<VwCameraFollowStyle>;

// Cameras of any size at 60 updates a second, updated by hand.
class CameraFollowTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        VwG::set_updateFramerate(60);
    }
    // Reads the camera's private scroll target by name; the scroll eases toward it.
    static Ref<VwPoint> scrollTarget(const Ref<VwCamera>& c) { return internal<Ref<VwPoint>>(c, "_scrollTarget"); }
    static void step(const Ref<VwCamera>& c) { c->update(1.0 / 60); }
};

struct Position {
    double targetX, targetY, scrollX, scrollY;
};

// Rows run in order against the same camera, so each expected scroll builds on the previous row's
// result.
void expectScrolls(const Ref<VwCamera>& c, const Ref<VwObject>& target, const std::vector<Position>& table) {
    for (size_t i = 0; i < table.size(); ++i) {
        const Position& p = table[i];
        target->setPosition(p.targetX, p.targetY);
        c->update(1.0 / 60);
        EXPECT_DOUBLE_EQ(c->scroll->x(), p.scrollX) << "update " << i;
        EXPECT_DOUBLE_EQ(c->scroll->y(), p.scrollY) << "update " << i;
    }
}

}  // namespace

TEST_F(CameraFollowTest, EachStyleMakesItsDeadZoneFromTheCurrentSizes) {
    struct Case {
        const char* style;
        int32_t w, h;
        double tw, th;
        std::optional<std::vector<double>> zone;
    };
    // The numbers fit zones centred in the camera: LOCKON takes the target's size, (800 − 20) / 2
    // = 390; TOPDOWN takes a square of a quarter of the larger side, 800 / 4 = 200 at (800 − 200)
    // / 2 = 300; TOPDOWN_TIGHT an eighth, 100 at 350.
    const std::vector<Case> cases = {
        {"LOCKON", 800, 800, 20, 40, std::vector<double>{390, 370, 20, 40}},
        {"PLATFORMER", 800, 600, 20, 40, std::vector<double>{350, 150, 100, 200}},
        {"TOPDOWN", 800, 600, 20, 40, std::vector<double>{300, 200, 200, 200}},
        {"TOPDOWN_TIGHT", 800, 600, 20, 40, std::vector<double>{350, 250, 100, 100}},
        {"TOPDOWN", 600, 800, 20, 40, std::vector<double>{200, 300, 200, 200}},
        {"SCREEN_BY_SCREEN", 800, 600, 20, 40, std::vector<double>{0, 0, 800, 600}},
        {"NO_DEAD_ZONE", 800, 600, 20, 40, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        auto c = make<VwCamera>(0, 0, k.w, k.h);
        auto target = make<VwObject>(0, 0, k.tw, k.th);
        c->follow(target, VwCameraFollowStyle::byName(k.style));
        EXPECT_EQ(c->style, VwCameraFollowStyle::byName(k.style));
        EXPECT_EQ(c->target, target);
        if (!k.zone) {
            EXPECT_EQ(c->deadzone, nullptr);
            continue;
        }
        ASSERT_NE(c->deadzone, nullptr);
        EXPECT_DOUBLE_EQ(c->deadzone->x, (*k.zone)[0]);
        EXPECT_DOUBLE_EQ(c->deadzone->y, (*k.zone)[1]);
        EXPECT_DOUBLE_EQ(c->deadzone->width, (*k.zone)[2]);
        EXPECT_DOUBLE_EQ(c->deadzone->height, (*k.zone)[3]);
        // Made once: later size changes leave it.
        target->setSize(1, 1);
        c->set_width(k.w / 2);
        EXPECT_DOUBLE_EQ(c->deadzone->width, (*k.zone)[2]);
    }
}

TEST_F(CameraFollowTest, TheStyleIsRegisteredWithItsValues) {
    const runtime::ClassInfo* info = runtime::ClassInfo::find("velder.VwCameraFollowStyle");
    ASSERT_NE(info, nullptr);
    const char* names[] = {"LOCKON", "PLATFORMER", "TOPDOWN", "TOPDOWN_TIGHT", "SCREEN_BY_SCREEN", "NO_DEAD_ZONE"};
    for (int32_t i = 0; i < 6; ++i) {
        // Each name is read as a static field through reflection; its index matches its place in
        // the list.
        auto value = runtime::cast<VwCameraFollowStyle>(info->readStatic(names[i]).asObject());
        ASSERT_NE(value, nullptr) << names[i];
        EXPECT_EQ(value->index(), i);
        EXPECT_EQ(value, VwCameraFollowStyle::values()[i]);
    }
    auto c = make<VwCamera>(0, 0, 100, 100);
    // With no style given, follow uses LOCKON.
    c->follow(make<VwObject>(0, 0, 10, 10));
    EXPECT_EQ(c->style, VwCameraFollowStyle::LOCKON());
    EXPECT_EQ(runtime::getFieldByName(c.get(), "style").asObject(),
              Ref<runtime::Object>(VwCameraFollowStyle::LOCKON()));
}

TEST_F(CameraFollowTest, TheTargetStaysInsideTheDeadZone) {
    auto c = make<VwCamera>(0, 0, 800, 600);
    auto target = make<VwObject>(0, 0, 10, 10);
    c->follow(target, VwCameraFollowStyle::TOPDOWN());  // dead zone (300, 200, 200, 200)
    // Passing an edge moves the scroll by the overshoot: the right edge at 600 + 10 lies past the
    // zone's 300 + 200 by 110; the bottom at 450 + 10 lies past 200 + 200 by 60.
    expectScrolls(c, target,
                  {
                      {400, 300, 0, 0},       // inside: nothing moves
                      {600, 300, 110, 0},     // past the right edge by 110
                      {550, 450, 110, 60},    // inside on x, past the bottom by 60
                      {250, 450, -50, 60},    // past the left edge
                      {250, 100, -50, -100},  // past the top
                      {300, 150, -50, -100},  // inside again
                  });
    // Every position of the table ends inside the zone, seen from the scroll.
    const double sx = target->x() - c->scroll->x(), sy = target->y() - c->scroll->y();
    EXPECT_GE(sx, c->deadzone->x);
    EXPECT_LE(sx + 10, c->deadzone->x + c->deadzone->width);
    EXPECT_GE(sy, c->deadzone->y);
    EXPECT_LE(sy + 10, c->deadzone->y + c->deadzone->height);
}

TEST_F(CameraFollowTest, EveryDeadZoneStyleKeepsAWanderingTargetInside) {
    for (const char* name : {"LOCKON", "PLATFORMER", "TOPDOWN", "TOPDOWN_TIGHT"}) {
        SCOPED_TRACE(name);
        auto c = make<VwCamera>(0, 0, 800, 600);
        auto target = make<VwObject>(400, 300, 20, 30);
        c->follow(target, VwCameraFollowStyle::byName(name));
        // Kept once, since the zone is made at follow and does not change later.
        const Ref<VwRect> zone = c->deadzone;
        VwRandom steps(77);
        for (int32_t i = 0; i < 200; ++i) {
            // A seeded random walk of up to 60 per axis each step, often farther than the zone is
            // wide.
            target->setPosition(target->x() + steps.float_(-60, 60), target->y() + steps.float_(-60, 60));
            step(c);
            const double sx = target->x() - c->scroll->x(), sy = target->y() - c->scroll->y();
            // LOCKON's zone is the target's own size: both edges hold at once.
            EXPECT_GE(sx + 1e-9, zone->x) << "update " << i;
            EXPECT_LE(sx + 20, zone->x + zone->width + 1e-9) << "update " << i;
            EXPECT_GE(sy + 1e-9, zone->y) << "update " << i;
            EXPECT_LE(sy + 30, zone->y + zone->height + 1e-9) << "update " << i;
        }
    }
}

TEST_F(CameraFollowTest, ForATargetLargerThanItsDeadZoneTheFarEdgeDecides) {
    auto c = make<VwCamera>(0, 0, 800, 800);
    auto target = make<VwObject>(0, 0, 20, 40);
    c->follow(target);  // dead zone (390, 370, 20, 40)
    // Resized after follow, so the zone keeps the old 20 × 40 and is now smaller than the target.
    target->setSize(100, 100);
    expectScrolls(c, target,
                  {
                      {1000, 1000, 690, 690},  // 1000 + 100 - 390 - 20, 1000 + 100 - 370 - 40
                      {0, 0, -310, -310},      // the near rule gives -390, the far rule -310 wins
                  });
}

TEST_F(CameraFollowTest, ScreenByScreenMovesOneScreenPerUpdate) {
    auto c = make<VwCamera>(0, 0, 100, 100);
    auto target = make<VwObject>(250, 50, 10, 10);  // two and a half screens to the right
    c->follow(target, VwCameraFollowStyle::SCREEN_BY_SCREEN());
    // The scroll moves one whole view per update toward the target's screen: from 0 it takes two
    // updates to reach the screen 200..300 that holds x 250.
    expectScrolls(c, target,
                  {
                      {250, 50, 100, 0},
                      {250, 50, 200, 0},
                      {250, 50, 200, 0},  // inside now
                      {300, 50, 300, 0},  // exactly on the right edge counts as outside
                      {399, 99, 300, 0},  // the last inside on both axes
                      {399, 100, 300, 100},
                      {299, 99, 200, 0},  // left and above: one screen back on each axis
                  });
}

TEST_F(CameraFollowTest, NoDeadZoneCentresOnTheMidpointPlusTheOffset) {
    auto c = make<VwCamera>(0, 0, 100, 100);
    auto target = make<VwObject>(300, 400, 20, 10);
    // The third argument is the lerp; the table shows this style moving at once anyway.
    c->follow(target, VwCameraFollowStyle::NO_DEAD_ZONE(), 0.0);
    c->targetOffset->set(5, -5);
    c->followLead->set(3, 3);
    expectScrolls(c, target,
                  {
                      {300, 400, 265, 350},  // midpoint (310, 405) + (5, -5) - half the camera
                      {0, 0, -35, -50},      // no lerp, no lead: at once
                  });
}

TEST_F(CameraFollowTest, OnlyASpriteGetsALeadAndNotOnTheFirstUpdate) {
    struct Case {
        const char* what;
        Ref<VwObject> target;
        std::vector<Position> table;
    };
    auto sprite = make<VwSprite>(45, 42.5);
    sprite->makeGraphic(10, 10);
    // The table fits a sprite adding followLead.x times its move since the last update: 5 + 2 × 5
    // = 15, then 5 + 2 × 0 = 5, then −5 + 2 × (−10) = −25; the object gets only the dead-zone
    // push.
    const std::vector<Case> cases = {
        // LOCKON on 100 × 100 with a 10 × 10 target: dead zone (45, 42.5, 10, 10); lead (2, 0).
        {"sprite", sprite, {{45, 42.5, 0, 0}, {50, 42.5, 15, 0}, {50, 42.5, 5, 0}, {40, 42.5, -25, 0}}},
        {"object",
         make<VwObject>(45, 42.5, 10, 10),
         {{45, 42.5, 0, 0}, {50, 42.5, 5, 0}, {50, 42.5, 5, 0}, {40, 42.5, -5, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = make<VwCamera>(0, 0, 100, 100);
        c->followLead->set(2, 0);
        // Far from where the table starts, so a lead on the first update would show.
        k.target->setPosition(500, 42.5);
        c->follow(k.target);
        // Moved back before the first update, so only a lead taken from the 500 would change that
        // row.
        k.target->setPosition(45, 42.5);
        expectScrolls(c, k.target, k.table);
        c->destroy();
    }
    sprite->destroy();
}

TEST_F(CameraFollowTest, TheLerpEasesTheScrollPerUpdateRate) {
    struct Case {
        int32_t rate;
        double lerp, stored, first, second;
    };
    // The stored lerp is clamped to 0..60 / rate, and each update moves the scroll by lerp × rate
    // / 60 of the gap. At 30 per second, lerp 1 gives 0.5: 50 and then 50 + 0.5 × 50 = 75; lerp
    // 0.25 gives 0.125: 12.5 and then 12.5 + 0.125 × 87.5 = 23.4375.
    const std::vector<Case> cases = {
        {60, 1, 1, 100, 100}, {60, 0.25, 0.25, 25, 43.75}, {60, 0, 0, 0, 0},
        {30, 2, 2, 100, 100}, {30, 1, 1, 50, 75},          {30, 0.25, 0.25, 12.5, 23.4375},
        {30, 0, 0, 0, 0},     {60, 5, 1, 100, 100},        {30, -1, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.rate << " per second, lerp " << k.lerp);
        VwG::set_updateFramerate(k.rate);
        auto c = make<VwCamera>(0, 0, 100, 100);
        // With the LOCKON zone at x 45 on this camera, the scroll target is 145 − 45 = 100.
        auto target = make<VwObject>(145, 42.5, 10, 10);  // the scroll target goes to (100, 0)
        c->follow(target, nullptr, k.lerp);
        EXPECT_DOUBLE_EQ(c->followLerp(), k.stored);
        c->update(1.0 / k.rate);
        EXPECT_DOUBLE_EQ(c->scroll->x(), k.first);
        c->update(1.0 / k.rate);
        EXPECT_DOUBLE_EQ(c->scroll->x(), k.second);
        EXPECT_DOUBLE_EQ(scrollTarget(c)->x(), 100);
    }
}

TEST_F(CameraFollowTest, SetFollowLerpClampsToTheCurrentRate) {
    auto c = make<VwCamera>(0, 0, 100, 100);
    EXPECT_DOUBLE_EQ(c->followLerp(), 1);
    EXPECT_DOUBLE_EQ(c->set_followLerp(5), 1);
    EXPECT_DOUBLE_EQ(c->set_followLerp(-1), 0);
    EXPECT_DOUBLE_EQ(c->set_followLerp(0.5), 0.5);
    VwG::set_updateFramerate(30);
    EXPECT_DOUBLE_EQ(c->followLerp(), 0.5);  // not clamped again
    EXPECT_DOUBLE_EQ(c->set_followLerp(5), 2);
    // Setting by name goes through the same clamp: 9 becomes 2.
    runtime::setPropertyByName(c.get(), "followLerp", runtime::Dynamic(9.0));
    EXPECT_DOUBLE_EQ(c->followLerp(), 2);
    c->follow(make<VwObject>());
    EXPECT_DOUBLE_EQ(c->followLerp(), 2);  // the default at 30 per second
}

TEST_F(CameraFollowTest, ScrollBoundsWinOverFollowing) {
    auto c = make<VwCamera>(0, 0, 100, 100);
    auto target = make<VwObject>(0, 42.5, 10, 10);
    c->follow(target);
    // The x bounds 0..150 on a 100-wide view keep the scroll x within 0..50, whatever the target
    // asks.
    c->setScrollBounds(0, 150, std::nullopt, std::nullopt);
    expectScrolls(c, target, {{500, 42.5, 50, 0}, {-500, 42.5, 0, 0}});
    // The target at −500 minus the zone's x 45 gives −545.
    EXPECT_DOUBLE_EQ(scrollTarget(c)->x(), -545);  // the scroll target itself is free
}

TEST_F(CameraFollowTest, FocusOnAndSnapToTarget) {
    auto c = make<VwCamera>(0, 0, 100, 80);
    auto point = VwPoint::weak(200, 300);
    // focusOn centres the view on the point: 200 − 100 / 2 = 150 and 300 − 80 / 2 = 260.
    c->focusOn(point);
    EXPECT_DOUBLE_EQ(c->scroll->x(), 150);
    EXPECT_DOUBLE_EQ(c->scroll->y(), 260);
    EXPECT_EQ(VwPoint::get(), point);  // the weak point went back to its pool first

    auto target = make<VwObject>(1000, 1000, 10, 10);
    // An eighth of the larger side is 100 / 8 = 12.5, centred at (100 − 12.5) / 2 = 43.75 and (80
    // − 12.5) / 2 = 33.75.
    c->follow(target, VwCameraFollowStyle::TOPDOWN_TIGHT(), 0.0);  // dead zone (43.75, 33.75, 12.5, 12.5)
    // snapToTarget jumps at once to place the target's far edge on the zone's far edge.
    c->snapToTarget();
    EXPECT_DOUBLE_EQ(c->scroll->x(), 1000 + 10 - 43.75 - 12.5);
    EXPECT_DOUBLE_EQ(c->scroll->y(), 1000 + 10 - 33.75 - 12.5);
}

TEST_F(CameraFollowTest, WithoutATargetNothingFollows) {
    auto c = make<VwCamera>(0, 0, 100, 100);
    c->scroll->set(7, 9);
    scrollTarget(c)->set(30, 40);
    // A null target still gets a zone, empty at the view's centre (50, 50); the later calls move
    // neither the scroll nor the scroll target.
    c->follow(nullptr);
    ASSERT_NE(c->deadzone, nullptr);
    EXPECT_DOUBLE_EQ(c->deadzone->x, 50);
    EXPECT_DOUBLE_EQ(c->deadzone->y, 50);
    EXPECT_DOUBLE_EQ(c->deadzone->width, 0);
    c->updateFollow();
    c->snapToTarget();
    step(c);
    EXPECT_DOUBLE_EQ(c->scroll->x(), 7);
    EXPECT_DOUBLE_EQ(c->scroll->y(), 9);
    EXPECT_DOUBLE_EQ(scrollTarget(c)->x(), 30);
    EXPECT_DOUBLE_EQ(scrollTarget(c)->y(), 40);
}

TEST_F(CameraFollowTest, TheTargetIsNotKeptAndFollowingEndsWhenItGoes) {
    // A sprite drawn by the camera that follows it: each is let go with the other.
    runtime::Weak<VwCamera> camera;
    runtime::Weak<VwSprite> sprite;
    {
        auto c = make<VwCamera>(0, 0, 100, 100);
        auto s = make<VwSprite>(10, 10);
        s->set_camera(c);
        c->follow(s);
        camera = c;
        sprite = s;
    }
    // The sprite holds the camera and the camera follows the sprite, yet both are freed once this
    // scope's references go.
    EXPECT_FALSE(camera);
    EXPECT_FALSE(sprite);

    auto c = make<VwCamera>(0, 0, 100, 100);
    auto target = make<VwObject>(0, 0, 10, 10);
    c->follow(target, VwCameraFollowStyle::NO_DEAD_ZONE());
    step(c);
    // No dead zone centres the target's middle: 5 − 100 / 2 = −45.
    EXPECT_DOUBLE_EQ(c->scroll->x(), -45);
    target = nullptr;
    // Dropping the last strong reference clears the camera's target; later updates and
    // snapToTarget leave the scroll where it was.
    EXPECT_FALSE(c->target);
    step(c);
    c->snapToTarget();
    EXPECT_DOUBLE_EQ(c->scroll->x(), -45);
    c->destroy();
}

namespace {

// A red 10 × 8 sprite walking right by one unit per step over a green marker at world (50, 50),
// followed by the default camera.
class FollowState : public VwState {
public:
    RUNTIME_CLASS(FollowState)
    static inline VwSprite* walker = nullptr;
    void create() override {
        VwG::camera->bgColor = 0xFF0000FF;
        auto marker = make<VwSprite>(50, 50);
        // A 4 × 4 green marker in world space, so scrolling shows up as it moving left on screen.
        marker->makeGraphic(4, 4, 0xFF00FF00);
        add(marker);
        auto s = make<VwSprite>(45, 44);  // where the dead zone (45, 44, 10, 8) puts it on screen
        s->makeGraphic(10, 8, 0xFFFF0000);
        // 60 units a second is one unit per step at 60 steps a second.
        s->velocity->set(60, 0);
        walker = s.get();
        add(s);
        VwG::camera->follow(s, VwCameraFollowStyle::LOCKON());
    }
    void destroy() override {
        walker = nullptr;
        VwState::destroy();
    }
};

// Registers the class with VwState as its parent and a constructor that takes no arguments.
RUNTIME_DEFINE_CLASS(FollowState) {
    return runtime::ClassBuilder<Self>("test.FollowState", &VwState::staticClass()).constructor<>();
}

}  // namespace

TEST(CameraFollowFrameTest, TheCameraFollowsAMovingSpriteThroughTheFrameLoop) {
    HeadlessGame loop(FollowState::staticClass());
    loop.frame(0);
    ASSERT_NE(FollowState::walker, nullptr);
    // Twenty 17 ms frames after the first give the walker time to leave its starting place by more
    // than 15.
    for (int32_t i = 0; i < 20; ++i) loop.frame(17);
    const double walked = FollowState::walker->x() - 45;
    ASSERT_GT(walked, 15);
    // The sprite stays in the dead zone's place on screen; the marker drifts left.
    EXPECT_DOUBLE_EQ(VwG::camera->scroll->x(), walked);
    EXPECT_TRUE(testsupport::boxIs(loop.headless->frameBuffer(), 45, 44, 10, 8, 0xFFFF0000));
    const int32_t markerX = 50 - static_cast<int32_t>(walked);
    EXPECT_TRUE(testsupport::boxIs(loop.headless->frameBuffer(), markerX, 50, 4, 4, 0xFF00FF00));
    // The pixel just right of the marker shows the blue background, so the marker was not
    // stretched by the scroll.
    EXPECT_EQ(loop.pixel(markerX + 4, 50), 0xFF0000FFu);
}
