/*
 * Exercises VwSprite drawing end to end: each test builds sprites bound to a fixture camera, draws
 * them inside one camera frame, and reads stage pixels back, comparing them with marker values of
 * the marked bitmap or with solid colours. Position, offset, scroll, flips, scale, angle,
 * pre-rotated frames, clip rects and pixel-perfect flooring decide where each texel lands. Alpha
 * and tint decide its colour. VwTilesheet's private `_DRAWCALLS` static is zeroed in SetUp, so
 * tests can count the batches a frame issued, whether sprites were culled, skipped or shared one
 * graphic.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/Internal.h"
#include "tests/velder/CameraFixture.h"
#include "tests/velder/SpriteFixture.h"
#include "velder/VwCamera.h"
#include "velder/VwSprite.h"
#include "velder/graphics/tile/VwTilesheet.h"

namespace velder::test {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using velder::test::internalStatic;
using velder::test::setInternalStatic;

// Sprites drawn through a 100 × 100 camera onto the black headless stage; the marked
// bitmaps tell which texel lands on which screen pixel.
class VwSpriteDrawTest : public CameraFixture, public SpriteOwner {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        setUpSprites();
        // The camera is kept by the fixture so every helper below can bind its sprites to it and
        // read pixels from it.
        camera = show(make<VwCamera>(0, 0, 100, 100, 1));
        // Untouched pixels read back as STAGE, which is how the tests tell that a pixel was not
        // drawn.
        camera->bgColor = STAGE;
        // The counter is a static that outlives each test, so it must be zeroed here for the
        // draw-call checks to count only this test's frames.
        setInternalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS", 0);
    }
    void TearDown() override {
        tearDownSprites();
        CameraFixture::TearDown();
    }
    // A sprite of a marked bitmap that draws on the test's camera.
    Ref<VwSprite> onCamera(double x, double y, int32_t w, int32_t h) {
        // The marked bitmap gives every texel its own colour, so marker(u, v) names exactly which
        // source texel a screen pixel shows.
        auto s = sprite(x, y, Dynamic(markedBitmap(w, h)));
        // Without a camera set here, the sprite would not draw onto the test's camera.
        s->set_camera(camera);
        return s;
    }
    Ref<VwSprite> solid(double x, double y, int32_t w, int32_t h, uint32_t argb) {
        auto s = sprite(x, y);
        // Sprites made with the same size and colour share one cached graphic, which the batching
        // test relies on.
        s->makeGraphic(w, h, argb);
        s->set_camera(camera);
        return s;
    }
    void drawAll(std::initializer_list<Ref<VwSprite>> sprites) {
        // All sprites are drawn inside a single drawFrame, so they can share batches and one
        // draw-call count covers them all.
        drawFrame(*camera, [&] {
            for (const auto& s : sprites) s->draw();
        });
    }
    struct Expect {
        int32_t x, y;
        uint32_t color;
    };
    void expectPixels(std::initializer_list<Expect> expected) {
        // The coordinates are streamed into the failure message because many pixels are checked
        // per call.
        for (const Expect& e : expected) EXPECT_EQ(pixel(e.x, e.y), e.color) << "at " << e.x << "," << e.y;
    }

    Ref<VwCamera> camera;
};

TEST_F(VwSpriteDrawTest, APlainSpriteLandsAtItsPositionMinusOffset) {
    auto s = onCamera(10, 20, 4, 2);
    drawAll({s});
    // A 4 × 2 sprite at (10, 20) covers x 10..13 and y 20..21, so (14, 20), (9, 20) and (10, 22)
    // are its neighbours just outside.
    expectPixels({{10, 20, marker(0, 0)}, {13, 21, marker(3, 1)}, {14, 20, STAGE}, {9, 20, STAGE}, {10, 22, STAGE}});
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 1);

    // Offset and scroll both subtract: x = 10 − 2 − 1 = 7 and y = 20 + 3 − 0 = 23, giving the new
    // top-left texel.
    s->offset->set(2, -3);
    camera->scroll->set(1, 0);
    drawAll({s});
    expectPixels({{7, 23, marker(0, 0)}, {10, 24, marker(3, 1)}, {11, 23, STAGE}});
}

TEST_F(VwSpriteDrawTest, FlipsMirrorTheFrameInPlace) {
    auto s = onCamera(10, 20, 4, 2);
    // Flipping keeps the same screen box and mirrors the texels inside it: column 10 now shows
    // source column 3.
    s->set_flipX(true);
    drawAll({s});
    expectPixels({{10, 20, marker(3, 0)}, {13, 20, marker(0, 0)}, {14, 20, STAGE}});
    s->set_flipX(false);
    s->set_flipY(true);
    drawAll({s});
    expectPixels({{10, 20, marker(0, 1)}, {10, 21, marker(0, 0)}, {13, 21, marker(3, 0)}});
    // Facing LEFT with both flips in its table mirrors both axes at once, so the top-left pixel
    // shows the bottom-right texel.
    s->setFacingFlip(VwObject::LEFT, true, true);
    s->set_facing(VwObject::LEFT);
    drawAll({s});
    expectPixels({{10, 20, marker(3, 1)}, {13, 21, marker(0, 0)}});
}

TEST_F(VwSpriteDrawTest, ScaleActsAboutTheOrigin) {
    auto s = onCamera(10, 20, 4, 2);  // origin (2, 1)
    // About origin (2, 1) at scale 2, the left edge is 10 + 2 − 2·2 = 8 and the top is 20 + 1 −
    // 2·1 = 19. Each texel covers 2 × 2 pixels, so the image spans x 8..15 and y 19..22.
    s->scale->set(2, 2);
    drawAll({s});
    expectPixels({{8, 19, marker(0, 0)},
                  {9, 20, marker(0, 0)},
                  {10, 19, marker(1, 0)},
                  {15, 22, marker(3, 1)},
                  {7, 19, STAGE},
                  {16, 19, STAGE},
                  {8, 18, STAGE},
                  {8, 23, STAGE}});
    // With origin (0, 0) the corner stays at (10, 20), and the doubled 8 × 4 image reaches (17,
    // 23).
    s->origin->set(0, 0);  // about the top-left corner: grows right and down
    drawAll({s});
    expectPixels({{10, 20, marker(0, 0)}, {17, 23, marker(3, 1)}, {9, 20, STAGE}});
}

TEST_F(VwSpriteDrawTest, AngleTurnsClockwiseAboutTheOrigin) {
    // Origin (8, 8), scale 2, a quarter turn: the frame's top-left corner lands at
    // position + origin + (16, -16), and its x axis runs down the screen.
    auto s = onCamera(40, 50, 16, 16);
    s->origin->set(8, 8);
    s->scale->set(2, 2);
    s->set_angle(90);
    drawAll({s});
    // Here position + origin is (48, 58), so the corner sits at x 64, y 42. Texel (0, 0) covers x
    // 62..63 and y 42..43, texel (15, 0) ends at y 73, and the frame's y axis runs left to x 32.
    expectPixels({{63, 42, marker(0, 0)},
                  {62, 43, marker(0, 0)},
                  {63, 73, marker(15, 0)},
                  {32, 42, marker(0, 15)},
                  {32, 73, marker(15, 15)},
                  {64, 42, STAGE},
                  {63, 41, STAGE},
                  {31, 42, STAGE},
                  {63, 74, STAGE}});
}

TEST_F(VwSpriteDrawTest, PreRotatedSpritesShowTheTurnedFrameWithoutTurningIt) {
    auto brush = make<platform::BitmapData>(8, 8, true, 0);
    brush->fillRect(platform::Rectangle(0, 0, 8, 2), 0xFFFF0000);  // a red bar along the top
    auto s = sprite(20, 20);
    // Four baked turns give one frame per 90 degrees, so angle 90 picks frame 1 rather than
    // rotating at draw time.
    s->loadRotatedGraphic(Dynamic(brush), 4);
    s->set_camera(camera);
    s->set_angle(90);  // frame 1: the bar turned to the right edge
    drawAll({s});
    // The bar now fills columns 26..27. (24, 20), where the unturned bar's top row would be, stays
    // empty.
    expectPixels({{27, 24, RED}, {26, 24, RED}, {25, 24, STAGE}, {24, 20, STAGE}});
}

TEST_F(VwSpriteDrawTest, AlphaAndColourTintThePixels) {
    auto half = solid(0, 0, 4, 4, 0xFFFF0000);
    // Red at half alpha over the black stage gives a red channel of about 128 and nothing in green
    // or blue.
    half->set_alpha(0.5);
    auto tinted = solid(10, 0, 4, 4, 0xFFFFFFFF);
    // A green tint on a white graphic leaves only the green channel, read back as GREEN.
    tinted->set_color(0x00FF00);
    auto both = solid(20, 0, 4, 4, 0xFFFFFFFF);
    both->set_color(0x0000FF);
    // Tint and alpha combine: the blue channel of the white square comes out at about half, and
    // the others are zero.
    both->set_alpha(0.5);
    drawAll({half, tinted, both});
    EXPECT_NEAR(int((pixel(1, 1) >> 16) & 0xFF), 128, 1);  // half red over black
    EXPECT_EQ(pixel(1, 1) & 0x00FFFF, 0u);
    EXPECT_EQ(pixel(11, 1), GREEN);
    EXPECT_NEAR(int(pixel(21, 1) & 0xFF), 128, 1);
    EXPECT_EQ(pixel(21, 1) & 0xFFFF00, 0u);
}

TEST_F(VwSpriteDrawTest, InvisibleSpritesAreSkipped) {
    auto clear = solid(0, 0, 4, 4, 0xFFFF0000);
    // Alpha 0 is not drawn at all.
    clear->set_alpha(0);
    auto faint = solid(10, 0, 4, 4, 0xFFFF0000);
    // Even a tiny alpha still counts as visible, so this sprite accounts for the single draw call
    // counted below.
    faint->set_alpha(0.0001);
    drawAll({clear, faint});
    EXPECT_EQ(pixel(1, 1), STAGE);
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 1);  // the faint one is still drawn
}

TEST_F(VwSpriteDrawTest, SpritesOfOneGraphicShareOneBatch) {
    // The three sprites share one cached 4 × 4 red graphic, so the whole frame needs one draw
    // call.
    auto a = solid(0, 0, 4, 4, 0xFFFF0000);
    auto b = solid(10, 0, 4, 4, 0xFFFF0000);
    auto c = solid(20, 0, 4, 4, 0xFFFF0000);
    drawAll({a, b, c});
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 1);
    expectPixels({{0, 0, RED}, {13, 3, RED}, {23, 0, RED}, {5, 0, STAGE}});
}

TEST_F(VwSpriteDrawTest, OnScreenTestsCullSpritesOutsideTheView) {
    auto s = solid(-16, 10, 16, 16, 0xFFFF0000);
    EXPECT_FALSE(s->isOnScreen(camera));  // the right edge touches the view's left edge
    // Half a pixel of overlap with the view is enough to count as on screen.
    s->set_x(-15.5);
    EXPECT_TRUE(s->isOnScreen(camera));
    // At x 100 the left edge sits on the view's right edge, which counts as off screen, as the
    // left-edge touch did.
    s->set_x(100);
    EXPECT_FALSE(s->isOnScreen(camera));
    drawAll({s});
    // An off-screen sprite is culled before any batch is queued, so no draw call is counted.
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 0);

    // Turned or scaled, the sprite is bounded by the circle about its origin.
    s->set_x(-20);
    EXPECT_FALSE(s->isOnScreen(camera));
    s->set_angle(45);  // radius 8·√2 ≈ 11.3 about (-12, 18): reaches x ≈ -0.7
    EXPECT_FALSE(s->isOnScreen(camera));
    s->scale->set(1.2, 1.2);  // radius ≈ 13.6: reaches into the view
    EXPECT_TRUE(s->isOnScreen(camera));
    // Once bakedRotationAngle is positive, the angle no longer counts as a turn, but scale 1.2
    // alone still uses the circle test.
    s->bakedRotationAngle = 10;  // a pre-rotated sprite counts as unturned, but it is scaled
    EXPECT_TRUE(s->isOnScreen(camera));
    // Unscaled and counted as unturned, the plain box spans x −20..−4 and misses the view.
    s->scale->set(1, 1);
    EXPECT_FALSE(s->isOnScreen(camera));
}

TEST_F(VwSpriteDrawTest, ClipRectShowsOnlyItsPartOfTheFrame) {
    auto s = onCamera(10, 20, 4, 2);
    // The clip keeps source columns 1..2 in their own places, so x 10 and x 13 stay empty.
    s->set_clipRect(VwRect::get(1, 0, 2, 2));
    drawAll({s});
    expectPixels({{10, 20, STAGE}, {11, 20, marker(1, 0)}, {12, 21, marker(2, 1)}, {13, 20, STAGE}});
    // The rect is fetched before the sprite lets it go, so the test can still hand it back with
    // put at the end.
    Ref<VwRect> rect = s->clipRect();
    s->set_clipRect(nullptr);
    drawAll({s});
    expectPixels({{10, 20, marker(0, 0)}, {13, 20, marker(3, 0)}});
    rect->put();
}

TEST_F(VwSpriteDrawTest, PixelPerfectRenderFloorsThePosition) {
    auto s = onCamera(10.7, 20, 4, 2);
    // Only render flooring is under test, so the position itself is left unrounded.
    s->pixelPerfectPosition = false;
    s->set_pixelPerfectRender(true);
    drawAll({s});
    expectPixels({{10, 20, marker(0, 0)}, {13, 20, marker(3, 0)}, {14, 20, STAGE}});
    // −0.3 floors to −1, so screen column 0 shows texel 1 and texel 3 lands at x 2.
    s->set_x(-0.3);
    drawAll({s});
    expectPixels({{0, 20, marker(1, 0)}, {2, 20, marker(3, 0)}, {3, 20, STAGE}});
}

TEST_F(VwSpriteDrawTest, ASpriteWithoutAGraphicShowsTheDefaultImage) {
    auto s = sprite(30, 30);
    s->set_camera(camera);
    // Drawing a sprite with no graphic loads DEFAULT_GRAPHIC. It is 16 × 16, so it spans (30, 30)
    // to (45, 45).
    drawAll({s});
    ASSERT_TRUE(s->graphic());
    EXPECT_EQ(s->graphic()->key, VwSprite::DEFAULT_GRAPHIC);
    expectPixels({{30, 30, marker(0, 0)}, {45, 45, marker(15, 15)}});
}

TEST_F(VwSpriteDrawTest, ASpriteWhoseGraphicWasDestroyedDrawsNothing) {
    auto s = solid(10, 10, 4, 4, 0xFFFF0000);
    VwG::bitmap->remove(s->graphic());  // destroys the graphic under the sprite
    drawAll({s});
    EXPECT_EQ(pixel(11, 11), STAGE);
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 0);
    // With its graphic gone, the sprite has no frame pixels to bake either.
    EXPECT_FALSE(s->updateFramePixels());
}

TEST_F(VwSpriteDrawTest, FramePixelsModeDrawsTheBakedBitmap) {
    auto s = onCamera(10, 20, 4, 2);
    // In this mode the sprite draws the bitmap it bakes itself rather than its graphic's frame.
    s->set_useFramePixels(true);
    s->set_color(0xFF0000);
    drawAll({s});
    // The bitmap holds the tint, and the camera tints it once more: red stays red.
    EXPECT_EQ(pixel(13, 21), marker(3, 1) & 0xFFFF0000u);
    EXPECT_EQ(pixel(14, 21), STAGE);
}

}  // namespace
}  // namespace velder::test
