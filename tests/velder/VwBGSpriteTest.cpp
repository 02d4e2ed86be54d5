/*
 * Tests the background sprite that a VwSubState holds when tile rendering is on. It fills the
 * whole view of its camera with the sub-state's colour, whatever its own position and scale. Each
 * sub-state has its own one-pixel graphic, and the class can be found by name. Each test gets a
 * fresh green sub-state, which TearDown destroys before the cache is emptied and the camera
 * fixture tears down.
 */
#include <gtest/gtest.h>

#include "tests/support/Internal.h"
#include "tests/velder/CameraFixture.h"
#include "velder/VwBGSprite.h"
#include "velder/VwSubState.h"
#include "velder/graphics/BitmapFrontEnd.h"

using namespace velder;
using namespace velder::test;

namespace {

class BGSpriteTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();  // tile rendering on: sub-states get their background sprite
        sub = runtime::make<VwSubState>(0xFF00FF00);
    }
    // The sub-state goes first, and the cache is emptied while the fixture's cameras still exist;
    // CameraFixture::TearDown then destroys the shown cameras.
    void TearDown() override {
        sub->destroy();
        VwG::bitmap->reset();
        CameraFixture::TearDown();
    }
    // One frame of the camera with the sub-state's background drawn on it.
    void frameWithBackground(VwCamera& c) {
        drawFrame(c, [&] { sub->draw(); });
    }
    runtime::Ref<VwSubState> sub;
};

}  // namespace

TEST_F(BGSpriteTest, TheSubStatesColourCoversTheCamerasViewWhereverTheSpriteIs) {
    // The camera covers stage pixels 10..69 across and 10..49 down, so (69, 49) is its last pixel
    // and (70, 50) lies outside it.
    auto c = show(runtime::make<VwCamera>(10, 10, 60, 40));
    c->bgColor = BLUE;
    ASSERT_TRUE(internal<runtime::Ref<VwBGSprite>>(sub, "_bgSprite"));
    internal<runtime::Ref<VwBGSprite>>(sub, "_bgSprite")->set_camera(c);
    // An x of 500 and a scale of 0.1 would leave a sprite drawn by position far from the view, so
    // the green pixels show that the sprite fills the view regardless.
    internal<runtime::Ref<VwBGSprite>>(sub, "_bgSprite")->set_x(500);  // its own position plays no part
    internal<runtime::Ref<VwBGSprite>>(sub, "_bgSprite")->scale->set(0.1, 0.1);
    frameWithBackground(*c);
    EXPECT_EQ(pixel(10, 10), GREEN);
    EXPECT_EQ(pixel(69, 49), GREEN);
    EXPECT_EQ(pixel(70, 50), STAGE);  // outside the camera
    EXPECT_EQ(pixel(9, 9), STAGE);

    // With alpha 0x80 over full blue, red comes out as 255 × 128/255 = 0x80 and blue as 255 ×
    // 127/255 = 0x7F, within one step of rounding.
    sub->set_bgColor(0x80FF0000);  // half red over the camera's blue
    frameWithBackground(*c);
    const uint32_t p = pixel(30, 30);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x80, 1);
    EXPECT_NEAR(int(p & 0xFF), 0x7F, 1);
    // The one-pixel graphic keeps the colour as set, alpha included; only the drawn result is
    // blended.
    EXPECT_EQ(internal<runtime::Ref<VwBGSprite>>(sub, "_bgSprite")->get_pixels()->getPixel32(0, 0), 0x80FF0000u);
}

TEST_F(BGSpriteTest, ItHasAUniqueOnePixelGraphicAndIsReachableByName) {
    auto other = runtime::make<VwSubState>(0xFF0000FF);
    EXPECT_NE(internal<runtime::Ref<VwBGSprite>>(sub, "_bgSprite")->get_pixels(),
              internal<runtime::Ref<VwBGSprite>>(other, "_bgSprite")->get_pixels());
    EXPECT_EQ(internal<runtime::Ref<VwBGSprite>>(sub, "_bgSprite")->get_pixels()->get_width(), 1);
    EXPECT_EQ(internal<runtime::Ref<VwBGSprite>>(sub, "_bgSprite")->scrollFactor->x(), 0);
    // The class is registered under this qualified name, so lookup by name finds it.
    EXPECT_TRUE(runtime::ClassInfo::find("velder.system.VwBGSprite"));
    other->destroy();
}
