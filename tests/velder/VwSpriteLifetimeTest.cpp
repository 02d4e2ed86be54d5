// What a sprite keeps and lets go: a sprite let go without destroy stops using its graphic, one
// that holds frames keeps what it draws, and the cache dropping a graphic under a sprite leaves
// nothing dangling (the tests run under AddressSanitizer).
#include <gtest/gtest.h>

#include "runtime/Weak.h"
#include "tests/support/FreshVwG.h"
#include "tests/velder/CameraFixture.h"
#include "tests/velder/SpriteFixture.h"
#include "velder/VwSprite.h"
#include "velder/animation/VwAnimation.h"
#include "velder/graphics/frames/VwTileFrames.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;
using runtime::Weak;

class VwSpriteLifetimeTest : public CameraFixture, public SpriteOwner {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        setUpSprites();
        camera = show(make<VwCamera>(0, 0, 100, 100, 1));
        camera->bgColor = STAGE;
    }
    void TearDown() override {
        tearDownSprites();
        CameraFixture::TearDown();
    }
    // A sprite of the test's camera that the test alone holds (not destroyed afterwards).
    Ref<VwSprite> loose(double x = 0, double y = 0) {
        auto s = make<VwSprite>(x, y);
        s->set_camera(camera);
        return s;
    }
    // One frame of the camera drawing the sprite; the camera's batch holds the graphic until the next.
    void draw(const Ref<VwSprite>& s) {
        drawFrame(*camera, [&] { s->draw(); });
    }

    Ref<VwCamera> camera;
};

TEST_F(VwSpriteLifetimeTest, ASpriteLetGoStopsUsingItsGraphic) {
    struct Case {
        bool persist;
        bool stays;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        auto a = loose(), b = loose();
        a->makeGraphic(4, 4, RED);
        b->makeGraphic(4, 4, RED);
        Ref<VwGraphic> g = a->graphic();
        const std::string key = *g->key;
        g->persist = c.persist;
        ASSERT_EQ(g->get_useCount(), 2);
        a = nullptr;
        EXPECT_EQ(g->get_useCount(), 1);
        EXPECT_TRUE(VwG::bitmap->checkCache(key));
        b = nullptr;
        EXPECT_EQ(g->get_useCount(), 0);
        EXPECT_EQ(VwG::bitmap->checkCache(key), c.stays) << c.persist;
        EXPECT_EQ(bool(g->bitmap()), c.stays) << c.persist;
        VwG::bitmap->reset();
    }
}

TEST_F(VwSpriteLifetimeTest, ASpriteHoldingFramesKeepsWhatItDraws) {
    auto s = loose(10, 20);
    Weak<VwGraphic> graphic;
    {
        // A graphic outside the cache: only the sprite's frames hold it.
        auto g = make<VwGraphic>(std::nullopt, markedBitmap(8, 4));
        s->set_frames(VwTileFrames::fromGraphic(g, VwPoint::get(4, 4)));
        s->get_animation()->set_frameIndex(1);
        graphic = g;
    }
    ASSERT_TRUE(graphic);
    draw(s);
    EXPECT_EQ(pixel(10, 20), marker(4, 0));
    EXPECT_EQ(pixel(13, 23), marker(7, 3));
    camera->clearDrawStack();  // its batch holds the graphic until the next frame
    s = nullptr;
    EXPECT_FALSE(graphic);
}

TEST_F(VwSpriteLifetimeTest, TheCacheDroppingAGraphicUnderASpriteIsSafe) {
    auto s = loose(10, 20);
    s->makeGraphic(4, 4, RED);
    Ref<VwFramesCollection> frames = s->frames();
    Weak<VwGraphic> graphic = s->graphic();
    draw(s);
    EXPECT_EQ(pixel(10, 20), RED);
    VwG::bitmap->reset();  // destroys the graphic the sprite still uses
    ASSERT_TRUE(graphic);
    EXPECT_FALSE(graphic->bitmap());
    EXPECT_FALSE(s->frame()->parent);
    EXPECT_EQ(frames->get_numFrames(), 0);
    draw(s);
    EXPECT_EQ(pixel(10, 20), STAGE);
    camera->clearDrawStack();
    s = nullptr;
    frames = nullptr;
    EXPECT_FALSE(graphic);
}

TEST_F(VwSpriteLifetimeTest, AnimationsKeptPastTheirSpriteAndControllerAreHarmless) {
    auto s = loose();
    s->loadGraphic(runtime::Dynamic(markedBitmap(8, 4)), true, 4, 4);
    s->get_animation()->add("run", {0, 1});
    Ref<VwAnimationController> controller = s->get_animation();
    Ref<VwAnimation> run = controller->getByName("run");
    s = nullptr;
    EXPECT_EQ(controller->get_frames(), 0);
    controller->play("run");
    controller->update(1);
    EXPECT_EQ(run->parent, controller.get());
    controller = nullptr;
    EXPECT_FALSE(run->parent);
    run->set_curIndex(1);
    run->update(1);
}

TEST(VwSpriteRenewedEngineTest, ASpriteOfAnEngineSinceRenewedLeavesTheNewCacheAlone) {
    FreshVwG fresh;
    auto old = make<VwSprite>();
    old->makeGraphic(4, 4, RED);
    const std::string key = *old->graphic()->key;
    VwG::shutdown();
    VwG::initServices();
    auto current = make<VwSprite>();
    current->makeGraphic(4, 4, RED);
    Ref<VwGraphic> g = current->graphic();
    ASSERT_EQ(*g->key, key);
    old = nullptr;
    EXPECT_EQ(VwG::bitmap->get(key), g);
    EXPECT_EQ(g->get_useCount(), 1);
    EXPECT_TRUE(g->bitmap());
    current->destroy();
}

}  // namespace
}  // namespace velder::test
