#include <gtest/gtest.h>

#include "tests/velder/HeadlessGame.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// A red player that turns in place, and a 10 × 10 bullet flying right through an
// animation of two colours, green then blue.
class SpriteState : public VwState {
public:
    RUNTIME_CLASS(SpriteState)
    static inline VwSprite* player = nullptr;
    static inline VwSprite* bullet = nullptr;
    void create() override {
        VwG::camera->bgColor = 0xFFFFFFFF;
        auto p = make<VwSprite>(40, 40);
        p->makeGraphic(20, 10, 0xFFFF0000);
        p->angularVelocity = 90 * 60;  // a quarter turn per step at 60 steps a second
        auto sheet = make<platform::BitmapData>(20, 10, true, 0xFF00FF00);
        sheet->fillRect(platform::Rectangle(10, 0, 10, 10), 0xFF0000FF);
        auto b = make<VwSprite>(0, 80);
        b->loadGraphic(runtime::Dynamic(sheet), true, 10, 10);
        b->get_animation()->add("blink", {0, 1}, 60);
        b->get_animation()->play("blink");
        b->velocity->set(60 * 5, 0);  // five units per step
        player = p.get();
        bullet = b.get();
        add(p);
        add(b);
    }
    void destroy() override {
        player = bullet = nullptr;
        VwState::destroy();
    }
};

RUNTIME_DEFINE_CLASS(SpriteState) {
    return runtime::ClassBuilder<Self>("test.SpriteState", &VwState::staticClass()).constructor<>();
}

}  // namespace

// Sprites in a state on the real frame loop: each step updates them (motion, turning,
// animation) and each draw queues them to the camera, whose batches reach the stage.
TEST(SpriteFrameLoopTest, SpritesMoveTurnAnimateAndReachTheScreen) {
    velder::test::HeadlessGame loop(SpriteState::staticClass());
    constexpr uint32_t WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

    loop.frame(0);  // one step: the player has turned a quarter, the bullet moved and blinked
    ASSERT_NE(SpriteState::player, nullptr);
    EXPECT_DOUBLE_EQ(SpriteState::player->angle(), 90);
    // 20 × 10 about its centre (50, 45), upright now: x 45..55, y 35..55.
    EXPECT_EQ(loop.pixel(46, 36), RED);
    EXPECT_EQ(loop.pixel(54, 54), RED);
    EXPECT_EQ(loop.pixel(44, 45), WHITE);
    EXPECT_EQ(loop.pixel(41, 45), WHITE);
    EXPECT_DOUBLE_EQ(SpriteState::bullet->x(), 5);
    // One step of 1/60 s is not more than the animation's delay: still its first frame.
    EXPECT_EQ(loop.pixel(5, 80), GREEN);
    EXPECT_EQ(loop.pixel(14, 89), GREEN);
    EXPECT_EQ(loop.pixel(4, 80), WHITE);

    loop.frame(17);
    EXPECT_DOUBLE_EQ(SpriteState::player->angle(), 180);
    EXPECT_EQ(loop.pixel(41, 41), RED);  // lying down again
    EXPECT_EQ(loop.pixel(46, 36), WHITE);
    EXPECT_EQ(loop.pixel(10, 80), BLUE);  // the second frame now
    EXPECT_EQ(loop.pixel(19, 89), BLUE);
    EXPECT_EQ(loop.pixel(9, 80), WHITE);

    VwG::bitmap->reset();
}
