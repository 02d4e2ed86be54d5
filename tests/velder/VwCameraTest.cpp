/*
 * Checks VwCamera in two ways: by reading its geometry fields and, through internal, its private
 * _scrollRect sprite; and by drawing a frame with the CameraFixture helpers show, drawFrame, box
 * and pixel, then reading the pixels. The display tree is flashSprite, holding the clipping
 * _scrollRect sprite, which holds the canvas. flashSprite sits at the rectangle's centre and
 * _scrollRect is shifted back by half the size, so rotation turns about the centre. Window scale
 * set on VwG::scaleMode() multiplies positions and canvas scale. Zoom divides the view (viewWidth
 * = width / zoom), which viewOffsetX centres.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Transform.h"
#include "tests/support/Internal.h"
#include "tests/velder/CameraFixture.h"
#include "velder/VwObject.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/system/scaleModes/BaseScaleMode.h"

using namespace velder;
using namespace velder::test;
using runtime::make;
using runtime::Ref;

using CameraTest = CameraFixture;

TEST_F(CameraTest, DefaultCameraCoversTheGame) {
    auto c = make<VwCamera>();
    EXPECT_EQ(c->width(), 100);
    EXPECT_EQ(c->height(), 100);
    EXPECT_EQ(c->zoom(), VwCamera::defaultZoom);
    EXPECT_EQ(c->initialZoom, VwCamera::defaultZoom);
    EXPECT_EQ(c->viewOffsetX, 0);
    // viewOffsetHeight is viewOffsetY plus viewHeight, here 0 + 100, just as viewOffsetWidth comes
    // to 20 + 40 = 60 in the next case.
    EXPECT_EQ(c->viewOffsetHeight, 100);
    EXPECT_EQ(c->viewWidth, 100);
    EXPECT_EQ(c->canvas->get_x(), 0);
    EXPECT_EQ(c->canvas->get_scaleX(), 1);
    // The tree: flashSprite centred on the rectangle, the clip, the canvas.
    EXPECT_EQ(c->flashSprite->get_numChildren(), 1);
    EXPECT_EQ(c->flashSprite->getChildAt(0), internal<runtime::Ref<platform::Sprite>>(c, "_scrollRect"));
    EXPECT_EQ(internal<runtime::Ref<platform::Sprite>>(c, "_scrollRect")->getChildAt(0), c->canvas);
    // 50 is half the width: the sprite sits at the centre, and _scrollRect at -50 puts the
    // rectangle's corner back at 0.
    EXPECT_EQ(c->flashSprite->get_x(), 50);
    EXPECT_EQ(internal<runtime::Ref<platform::Sprite>>(c, "_scrollRect")->get_x(), -50);
    auto clip = internal<runtime::Ref<platform::Sprite>>(c, "_scrollRect")->get_scrollRect();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width, 100);
    EXPECT_EQ(clip->height, 100);
    c->destroy();
}

TEST_F(CameraTest, ZoomGeometryAndWindowScale) {
    // Window scale 2 × 3, so flashSprite x = 10·2 + 40·2 = 100 and y = 20·3 + 30·3 = 150.
    VwG::scaleMode()->scale->set(2, 3);
    auto c = make<VwCamera>(10, 20, 80, 60, 1.0);
    EXPECT_EQ(c->flashSprite->get_x(), 10 * 2 + 80 * 0.5 * 2);
    EXPECT_EQ(c->flashSprite->get_y(), 20 * 3 + 60 * 0.5 * 3);
    // Zoom 2 on an 80 × 60 rectangle: total scale is zoom × window scale (4, 6); the view is 80 /
    // 2 = 40 wide, centred from (80 - 40) / 2 = 20 to 60, and vertically 30 high from 15.
    EXPECT_EQ(c->set_zoom(2), 2);
    EXPECT_EQ(c->totalScaleX, 4);
    EXPECT_EQ(c->totalScaleY, 6);
    EXPECT_EQ(c->viewOffsetX, 20);
    EXPECT_EQ(c->viewOffsetWidth, 60);
    EXPECT_EQ(c->viewWidth, 40);
    EXPECT_EQ(c->viewOffsetY, 15);
    EXPECT_EQ(c->viewHeight, 30);
    // The canvas is shifted back by half the rectangle at the initial zoom times window scale:
    // -0.5·80·1·2 = -80 and -0.5·60·1·3 = -90.
    EXPECT_EQ(c->canvas->get_x(), -0.5 * 80 * 1 * 2);
    EXPECT_EQ(c->canvas->get_y(), -0.5 * 60 * 1 * 3);
    EXPECT_EQ(c->canvas->get_scaleX(), 4);
    EXPECT_EQ(c->canvas->get_scaleY(), 6);
    auto clip = internal<runtime::Ref<platform::Sprite>>(c, "_scrollRect")->get_scrollRect();
    EXPECT_EQ(clip->width, 160);  // the rectangle at the initial zoom, in window pixels
    EXPECT_EQ(clip->height, 180);
    EXPECT_EQ(c->set_zoom(0), VwCamera::defaultZoom);  // zero restores the default
    // The offset back at 0 means the default zoom shows the whole width again.
    EXPECT_EQ(c->viewOffsetX, 0);
    c->destroy();
}

TEST_F(CameraTest, SizeSettersIgnoreNonPositiveAndUnchangedSizes) {
    auto c = make<VwCamera>(0, 0, 80, 60);
    int resized = 0;
    // The listener captures the local count by reference, so it is removed at the end, before the
    // count goes out of scope.
    auto counter = runtime::Function<void(Ref<VwCamera>)>([&](Ref<VwCamera>) { ++resized; });
    VwG::cameras->cameraResized.add(counter);
    // A width of 0 or -5 is ignored, and 80 equals the current width; in each case the setter
    // returns its argument, the width stays 80 and cameraResized does not fire.
    for (int32_t w : {0, -5, 80}) {
        EXPECT_EQ(c->set_width(w), w);
        EXPECT_EQ(c->width(), 80);
    }
    EXPECT_EQ(resized, 0);
    c->set_zoom(2);
    resized = 0;
    // At zoom 2 the new width of 40 gives a view of 40 / 2 = 20, centred at (40 - 20) / 2 = 10.
    // The clip shrinks to 40 window pixels, and the signal fires once.
    EXPECT_EQ(c->set_width(40), 40);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(c->viewOffsetX, 10);
    EXPECT_EQ(c->viewWidth, 20);
    EXPECT_EQ(internal<runtime::Ref<platform::Sprite>>(c, "_scrollRect")->get_scrollRect()->width, 40);
    VwG::cameras->cameraResized.remove(counter);
    c->destroy();
}

TEST_F(CameraTest, OpacityTintRotationAndVisibility) {
    auto c = make<VwCamera>();
    // alpha() reads back clamped to 0..1 (1.5 gives 1, -1 gives 0), while the setter returns what
    // it was given.
    EXPECT_EQ(c->set_alpha(1.5), 1.5);
    EXPECT_EQ(c->alpha(), 1);
    EXPECT_EQ(c->canvas->get_alpha(), 1.5);
    c->set_alpha(-1);
    EXPECT_EQ(c->alpha(), 0);
    c->set_color(0x00FF8000);  // the alpha byte plays no part
    const auto& ct = c->canvas->colorTransform();
    // Each colour byte over 255 becomes a channel multiplier: 0xFF gives 1, 0x80 gives 128/255 and
    // 0x00 gives 0, while alphaMultiplier stays 1.
    EXPECT_EQ(ct.redMultiplier, 1);
    EXPECT_DOUBLE_EQ(ct.greenMultiplier, 128 / 255.0);
    EXPECT_EQ(ct.blueMultiplier, 0);
    EXPECT_EQ(ct.alphaMultiplier, 1);
    // Angle and visibility go to flashSprite, the outer sprite, so turning and hiding carry the
    // clip and canvas with them.
    c->set_angle(30);
    EXPECT_DOUBLE_EQ(c->flashSprite->get_rotation(), 30);
    c->set_visible(false);
    EXPECT_FALSE(c->flashSprite->get_visible());
    c->destroy();
}

TEST_F(CameraTest, ScrollBoundsClampWithTheZoomMargin) {
    auto c = make<VwCamera>(0, 0, 80, 80);
    // Bounds (0, 0, 100, 60) on an 80 × 80 camera at zoom 1 allow scroll x from 0 to 100 - 80 =
    // 20, and y from 0 to 60 - 80 = -20.
    c->setScrollBoundsRect(0, 0, 100, 60);
    c->scroll->set(-50, 50);
    c->updateScroll();
    EXPECT_EQ(c->scroll->x(), 0);
    EXPECT_EQ(c->scroll->y(), -20);  // lower bound first, then 60 - 80 wins
    c->scroll->set(500, 0);
    c->updateScroll();
    EXPECT_EQ(c->scroll->x(), 20);

    c->set_zoom(2);  // a margin of 20 on each side
    // At zoom 2 the view begins 20 in from the camera's edge, so scroll x ranges from 0 - 20 = -20
    // to 100 - 80 + 20 = 40.
    c->scroll->set(-50, -50);
    c->updateScroll();
    EXPECT_EQ(c->scroll->x(), -20);
    c->scroll->set(500, 0);
    c->updateScroll();
    EXPECT_EQ(c->scroll->x(), 40);

    c->setScrollBounds(std::nullopt, 500, std::nullopt, std::nullopt);  // only a right edge
    c->set_zoom(1);
    c->scroll->set(-1000, 1000);
    // update clamps as well. Only the right edge applies, so x is capped at 500 - 80 = 420 and the
    // other directions are left free.
    c->update(0);
    EXPECT_EQ(c->scroll->x(), -1000);
    EXPECT_EQ(c->scroll->y(), 1000);
    c->scroll->set(1000, 0);
    c->update(0);
    EXPECT_EQ(c->scroll->x(), 420);

    // The trailing true also copies the bounds into VwG::worldBounds.
    c->setScrollBoundsRect(5, 6, 7, 8, true);
    EXPECT_EQ(VwG::worldBounds->x, 5);
    EXPECT_EQ(VwG::worldBounds->height, 8);

    auto other = make<VwCamera>();
    auto followed = make<VwObject>();
    c->target = followed;
    c->deadzone = VwRect::get(1, 2, 3, 4);
    // copyFrom carries over the bounds (maxScrollX = 5 + 7 = 12) and the same target, but gives
    // the copy its own deadzone rectangle of equal size.
    other->copyFrom(c);
    EXPECT_EQ(other->maxScrollX, 12);
    EXPECT_EQ(other->target, followed);
    ASSERT_TRUE(other->deadzone);
    EXPECT_NE(other->deadzone, c->deadzone);
    EXPECT_EQ(other->deadzone->width, 3);
    other->destroy();
    c->destroy();
}

TEST_F(CameraTest, ContainsPointIsStrict) {
    auto c = make<VwCamera>(0, 0, 80, 80);
    c->set_zoom(2);  // above the initial zoom: the view is 20..60
    struct Case {
        double x, y, w, h;
        bool inside;
    };
    // The view is the open interval 20..60 on both axes, and a point with size (w, h) is inside
    // when x..x+w overlaps it. 60 and 20 lie on the edges and are out; 15 + 5 = 20 only reaches
    // the edge and is out; 15 + 5.1 = 20.1 is in; vertically 10 + 10.5 = 20.5 is in.
    const std::vector<Case> cases = {
        {60, 30, 0, 0, false}, {59.9, 30, 0, 0, true}, {20, 30, 0, 0, false},
        {15, 30, 5, 0, false}, {15, 30, 5.1, 0, true}, {30, 10, 0, 10.5, true},
    };
    for (const auto& k : cases) {
        auto p = VwPoint::get(k.x, k.y);
        EXPECT_EQ(c->containsPoint(p, k.w, k.h), k.inside) << k.x << "," << k.y;
        p->put();
    }
    c->destroy();
}

TEST_F(CameraTest, TransformObjectPlacesADisplayObjectInTheView) {
    auto c = make<VwCamera>(0, 0, 80, 80);
    c->set_zoom(2);
    c->scroll->set(10, 5);
    auto s = make<platform::Sprite>();
    s->set_x(3);
    // The scale takes the zoom, 2. x = 3 - 10·2 - 40 = -57: the object's own x, minus scroll times
    // zoom, minus half the width; y = -5·2 - 40 = -50.
    c->transformObject(s);
    EXPECT_EQ(s->get_scaleX(), 2);
    EXPECT_EQ(s->get_x(), 3 - 10 * 2 - 0.5 * 80 * 1);
    EXPECT_EQ(s->get_y(), -5 * 2 - 0.5 * 80 * 1);
    c->destroy();
}

TEST_F(CameraTest, BackgroundFillUsesTheColourWithoutAlphaAndTheAlphaAsOpacity) {
    struct Case {
        uint32_t bg;
        uint32_t seen;
    };
    // 0xFF0000FF is opaque blue, and 0x80FF0000 is half-opaque red, expected as 0xFF800000. The
    // red channel may be off by one step of rounding; the other channels must match exactly.
    const std::vector<Case> cases = {
        {0xFF0000FF, BLUE},
        {0x00FF0000, STAGE},  // fully transparent: nothing painted
        {0x80FF0000, 0xFF800000},
    };
    for (const auto& k : cases) {
        auto c = show(make<VwCamera>());
        c->bgColor = k.bg;
        drawFrame(*c, [] {});
        const uint32_t got = pixel(50, 50);
        EXPECT_NEAR(static_cast<int>((got >> 16) & 0xFF), static_cast<int>((k.seen >> 16) & 0xFF), 1) << k.bg;
        EXPECT_EQ(got & 0xFF00FFFF, k.seen & 0xFF00FFFF) << k.bg;
        EXPECT_EQ(pixel(0, 0), got);  // the fill reaches the edges
        EXPECT_EQ(pixel(99, 99), got);
        c->destroy();
    }
}

TEST_F(CameraTest, CanvasShowsThroughTheScrollAndZoomGeometry) {
    auto c = show(make<VwCamera>());
    c->bgColor = BLUE;
    // The default camera maps the canvas to pixels one to one, so a 10 × 10 box at (20, 30) covers
    // pixels 20..29 × 30..39.
    drawFrame(*c, [&] { box(*c, 20, 30, 10, 10, RED); });
    EXPECT_EQ(pixel(20, 30), RED);
    EXPECT_EQ(pixel(29, 39), RED);
    EXPECT_EQ(pixel(19, 30), BLUE);
    EXPECT_EQ(pixel(30, 40), BLUE);

    c->set_zoom(2);  // canvas (x, y) shows at 50 + (x - 50) × 2
    // The red box at 50..60 lands on 50..70, so pixel 69 is red and 70 blue. The green box at
    // 20..30 lands on -10..10, so only pixels 0..9 are green.
    drawFrame(*c, [&] {
        box(*c, 50, 50, 10, 10, RED);
        box(*c, 20, 20, 10, 10, GREEN);  // half outside the view (25..75)
    });
    EXPECT_EQ(pixel(50, 50), RED);
    EXPECT_EQ(pixel(69, 69), RED);
    EXPECT_EQ(pixel(70, 70), BLUE);
    EXPECT_EQ(pixel(49, 49), BLUE);
    EXPECT_EQ(pixel(0, 0), GREEN);
    EXPECT_EQ(pixel(9, 9), GREEN);
    EXPECT_EQ(pixel(10, 10), BLUE);
}

TEST_F(CameraTest, ACameraClipsToItsRectangleAndTurnsAboutItsCentre) {
    // The camera at (20, 10) is 50 × 40. The box at -5..5 is cut to its part at 0..5, which is
    // pixels 20..24 × 10..14; everything outside 20..69 × 10..49 keeps the stage colour.
    auto c = show(make<VwCamera>(20, 10, 50, 40));
    c->bgColor = BLUE;
    drawFrame(*c, [&] { box(*c, -5, -5, 10, 10, RED); });
    EXPECT_EQ(pixel(20, 10), RED);
    EXPECT_EQ(pixel(24, 14), RED);
    EXPECT_EQ(pixel(25, 15), BLUE);
    EXPECT_EQ(pixel(18, 12), STAGE);  // outside the camera's rectangle
    EXPECT_EQ(pixel(22, 8), STAGE);
    EXPECT_EQ(pixel(70, 30), STAGE);
    EXPECT_EQ(pixel(69, 30), BLUE);

    auto turned = show(make<VwCamera>(0, 0, 100, 100));
    turned->bgColor = 0;
    turned->set_angle(90);  // clockwise: the top-left corner goes to the top right
    // Turning 90° about the centre (50, 50) moves the box at 0..10 × 0..10 to 90..100 × 0..10.
    drawFrame(*turned, [&] { box(*turned, 0, 0, 10, 10, GREEN); });
    EXPECT_EQ(pixel(95, 5), GREEN);
    EXPECT_NE(pixel(5, 5), GREEN);
}

TEST_F(CameraTest, WindowScaleEnlargesTheCamera) {
    VwG::scaleMode()->scale->set(2, 2);
    // The backend is installed again with a 200 × 200 stage for the scaled camera. The box at
    // 10..20 covers window pixels 20..39, and the camera fills the stage up to 199.
    headless = platform::HeadlessBackend::install();
    platform::Lib::create(nullptr, 200, 200, 60, 0x000000);
    auto c = show(make<VwCamera>());
    c->bgColor = BLUE;
    drawFrame(*c, [&] { box(*c, 10, 10, 10, 10, RED); });
    EXPECT_EQ(pixel(20, 20), RED);
    EXPECT_EQ(pixel(39, 39), RED);
    EXPECT_EQ(pixel(40, 40), BLUE);
    EXPECT_EQ(pixel(199, 199), BLUE);
}

TEST_F(CameraTest, TintAndOpacityReachThePixels) {
    auto c = show(make<VwCamera>());
    c->bgColor = 0;
    // The tint multiplies each channel, so white drawn under 0xFF00FF00 comes out green.
    c->set_color(0xFF00FF00);
    drawFrame(*c, [&] { box(*c, 0, 0, 10, 10, 0xFFFFFFFF); });
    EXPECT_EQ(pixel(5, 5), GREEN);
    c->set_color(0xFFFFFFFF);
    // Half opacity takes white's blue channel to about 128, within one for rounding.
    c->set_alpha(0.5);
    drawFrame(*c, [&] { box(*c, 0, 0, 10, 10, 0xFFFFFFFF); });
    EXPECT_NEAR(static_cast<int>(pixel(5, 5) & 0xFF), 128, 1);
    // Once hidden, the camera leaves the stage colour at that pixel.
    c->set_visible(false);
    EXPECT_EQ(pixel(5, 5), STAGE);
}
