/*
 * Tests VwSpriteUtil's drawing helpers by drawing into small transparent canvases and reading the
 * pixels back. Beyond the shapes, they check the defaults: white fill, frame-centred circle, and
 * black or white strokes. They also check that given stroke and option records gain the missing
 * defaults, that only a zero fill colour skips the fill, and that drawing marks the sprite dirty.
 * Drawings add to what is already there, and sprites sharing a graphic key see each other's
 * drawing.
 */
#include "velder/effects/VwSpriteUtil.h"

#include <gtest/gtest.h>

#include "platform/geom/Matrix.h"
#include "support/PixelProbe.h"
#include "tests/velder/SpriteFixture.h"

namespace velder::test {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Record;
using runtime::Ref;
using testsupport::boxIs;

constexpr uint32_t CLEAR = 0x00000000, WHITE = 0xFFFFFFFF, BLACK = 0xFF000000, ORANGE = 0xFFFFA500;

// Shapes drawn into small transparent graphics, read back pixel by pixel.
class VwSpriteUtilTest : public SpriteTest {
protected:
    // A sprite with its own transparent w × h graphic.
    Ref<VwSprite> canvas(int32_t w = 10, int32_t h = 10) {
        auto s = sprite();
        s->makeGraphic(w, h, 0, true);
        // Cleared so each test can see whether the draw call set it again.
        s->dirty = false;
        return s;
    }
    // Reads the raw ARGB value straight from the sprite's bitmap.
    static uint32_t at(const Ref<VwSprite>& s, int32_t x, int32_t y) { return s->get_pixels()->getPixel32(x, y); }
    static Ref<Record> record(std::initializer_list<std::pair<std::string, Dynamic>> fields = {}) {
        return make<Record>(fields);
    }
};

// A radius of 5 at (5, 5) on a 10 × 10 canvas: the sampled points sit within about 3 pixels of the
// centre, and the corners are beyond the radius.
TEST_F(VwSpriteUtilTest, TheBulletsOrangeCircleFillsItsTenByTenGraphic) {
    auto bullet = canvas();
    EXPECT_EQ(VwSpriteUtil::drawCircle(bullet, 5, 5, 5, ORANGE), bullet);
    EXPECT_TRUE(bullet->dirty);
    // Solid orange inside, clear in the corners, anti-aliased only along the rim.
    for (auto [x, y] : {std::pair{5, 5}, {4, 4}, {2, 5}, {7, 5}, {5, 2}, {5, 7}, {3, 7}, {7, 3}})
        EXPECT_EQ(at(bullet, x, y), ORANGE) << x << "," << y;
    for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 9}, {9, 9}, {1, 0}, {0, 1}})
        EXPECT_EQ(at(bullet, x, y), CLEAR) << x << "," << y;
    // Symmetric about the centre: the rim pixels mirror each other (coverage within a step or two).
    const auto alpha = [&](int32_t x, int32_t y) { return static_cast<int32_t>(at(bullet, x, y) >> 24); };
    // (i, 0) and (9 - i, 9) mirror each other through the centre (4.5, 4.5). The tolerance of 2
    // allows for anti-aliasing rounding.
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(alpha(i, 0), alpha(9 - i, 9), 2) << i;
        EXPECT_NEAR(alpha(0, i), alpha(9, 9 - i), 2) << i;
    }
    // Only orange is ever drawn, at whatever coverage.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const uint32_t p = at(bullet, x, y);
            // Any pixel with nonzero alpha must carry orange's RGB, so partial coverage lowers
            // only alpha and never darkens the colour.
            if (p >> 24) {
                EXPECT_EQ(p & 0xFFFFFF, ORANGE & 0xFFFFFF) << x << "," << y;
            }
        }
}

TEST_F(VwSpriteUtilTest, DrawCircleDefaultsToTheFrameMiddleAndHalfItsSmallerSide) {
    auto whole = canvas(10, 16);
    // Radius 5 is half of the smaller side, 10. Point (5, 1) is 7 from the centre, outside 5 but
    // inside 8.
    VwSpriteUtil::drawCircle(whole);  // centre (5, 8), radius 5
    EXPECT_EQ(at(whole, 5, 8), WHITE);
    EXPECT_EQ(at(whole, 1, 8), WHITE);
    EXPECT_EQ(at(whole, 5, 4), WHITE);
    EXPECT_EQ(at(whole, 5, 1), CLEAR);  // a radius of 8 would reach here
    EXPECT_EQ(at(whole, 5, 14), CLEAR);

    auto left = canvas(10, 16);
    // The y of -1 falls back to the frame's middle row, 8.
    VwSpriteUtil::drawCircle(left, 3, -1);  // centre (3, 8)
    EXPECT_EQ(at(left, 0, 8), WHITE);
    EXPECT_EQ(at(left, 8, 8), CLEAR);
    EXPECT_EQ(at(left, 3, 4), WHITE);
}

TEST_F(VwSpriteUtilTest, RectangleIsFilledWhiteWithoutOutlineByDefault) {
    auto s = canvas();
    // Edges on whole pixels give the exact box x 2–5, y 3–7 with no partial coverage.
    VwSpriteUtil::drawRect(s, 2, 3, 4, 5);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            EXPECT_EQ(at(s, x, y), inside ? WHITE : CLEAR) << x << "," << y;
        }
}

TEST_F(VwSpriteUtilTest, AStrokeWithoutColourIsBlackAndGainsItsDefaults) {
    auto s = canvas();
    auto stroke = record();
    // A fill of 0 skips the fill. Edges at 2.5 and 7.5 lie on pixel centres, so a one-pixel stroke
    // covers exactly columns and rows 2 and 7. The empty stroke record gains thickness 1,
    // pixelHinting false and miterLimit 3, but no color, and it draws black.
    VwSpriteUtil::drawRect(s, 2.5, 2.5, 5, 5, 0, stroke);  // no fill: outline only, on pixel centres
    EXPECT_EQ(at(s, 2, 5), BLACK);
    EXPECT_EQ(at(s, 7, 5), BLACK);
    EXPECT_EQ(at(s, 5, 2), BLACK);
    EXPECT_EQ(at(s, 5, 5), CLEAR);
    EXPECT_EQ(stroke->get("thickness").toFloat(), 1);
    EXPECT_EQ(stroke->get("pixelHinting").toBool(), false);
    EXPECT_EQ(stroke->get("miterLimit").toFloat(), 3);
    EXPECT_FALSE(stroke->has("color"));
}

TEST_F(VwSpriteUtilTest, LineIsWhiteAndOnePixelThickByDefault) {
    auto s = canvas();
    VwSpriteUtil::drawLine(s, 0, 4.5, 10, 4.5);
    EXPECT_TRUE(boxIs(*s->get_pixels(), 1, 4, 8, 1, WHITE));
    EXPECT_EQ(at(s, 5, 3), CLEAR);
    EXPECT_EQ(at(s, 5, 5), CLEAR);
    // A given record without thickness or colour gains both.
    auto stroke = record({{"thickness", 3.0}});
    // A thickness of 3 centred on x = 4.5 covers columns 3 to 5. The given thickness stays, and
    // white is written into color.
    VwSpriteUtil::drawLine(s, 4.5, 0, 4.5, 10, stroke);
    EXPECT_EQ(stroke->get("thickness").toFloat(), 3);
    EXPECT_EQ(runtime::Convert<VwColor>::from(stroke->get("color")).value, WHITE);
    EXPECT_EQ(at(s, 3, 8), WHITE);
    EXPECT_EQ(at(s, 5, 8), WHITE);
}

TEST_F(VwSpriteUtilTest, CurveIsOutlineOnlyByDefault) {
    auto s = canvas();
    // With ends (1, 9) and (9, 9) and control (5, 1), the quadratic's midpoint is x = 0.25·1 +
    // 0.5·5 + 0.25·9 = 5 and y = 0.25·9 + 0.5·1 + 0.25·9 = 5.
    VwSpriteUtil::drawCurve(s, 1, 9, 5, 1, 9, 9);  // an arch through (5, 5)
    EXPECT_EQ(at(s, 5, 7), CLEAR);                 // under the arch: not filled
    // Only alpha is tested at rows 4 and 5, since the stroke may straddle them.
    EXPECT_GT(at(s, 5, 4) >> 24 | at(s, 5, 5) >> 24, 0u);
    auto filled = canvas();
    VwSpriteUtil::drawCurve(filled, 1, 9, 5, 1, 9, 9, WHITE);
    EXPECT_EQ(at(filled, 5, 7), WHITE);
}

TEST_F(VwSpriteUtilTest, EllipseRoundRectTriangleAndPolygonShapes) {
    auto ellipse = canvas();
    // The box runs x 0–10 and y 2–8, so (5, 5) is the centre and (0, 2) is a box corner.
    VwSpriteUtil::drawEllipse(ellipse, 0, 2, 10, 6);
    EXPECT_EQ(at(ellipse, 5, 5), WHITE);
    EXPECT_EQ(at(ellipse, 5, 0), CLEAR);
    EXPECT_LT(at(ellipse, 0, 2) >> 24, 0x20u);  // the corner of its box stays (nearly) clear

    auto round = canvas();
    VwSpriteUtil::drawRoundRect(round, 0, 0, 10, 10, 8, 8);
    EXPECT_EQ(at(round, 5, 0), WHITE);
    EXPECT_EQ(at(round, 5, 5), WHITE);
    EXPECT_LT(at(round, 0, 0) >> 24, 0x20u);  // the corner is cut

    auto triangle = canvas();
    VwSpriteUtil::drawTriangle(triangle, 0, 0, 10);  // apex (5, 0), base (0, 10)-(10, 10)
    EXPECT_EQ(at(triangle, 5, 8), WHITE);
    EXPECT_EQ(at(triangle, 1, 9), WHITE);
    EXPECT_EQ(at(triangle, 0, 1), CLEAR);
    EXPECT_EQ(at(triangle, 9, 1), CLEAR);

    auto polygon = canvas();
    std::vector<Ref<VwPoint>> square{VwPoint::get(2, 2), VwPoint::get(8, 2), VwPoint::get(8, 8), VwPoint::get(2, 8)};
    const auto before = square;
    // The fill closes the four points back to (2, 2), filling x and y from 2 to 7. The caller's
    // vector is left untouched.
    VwSpriteUtil::drawPolygon(polygon, square, 0xFF0000FF);  // the fill closes the path
    EXPECT_EQ(square, before);
    EXPECT_EQ(at(polygon, 5, 5), 0xFF0000FFu);
    EXPECT_EQ(at(polygon, 2, 7), 0xFF0000FFu);
    EXPECT_EQ(at(polygon, 1, 5), CLEAR);
}

TEST_F(VwSpriteUtilTest, APolygonWithoutPointsDrawsNothing) {
    auto s = canvas();
    // An empty list returns the sprite without drawing and leaves dirty false. The call by name
    // with an empty runtime Array is checked too.
    EXPECT_EQ(VwSpriteUtil::drawPolygon(s, {}), s);
    EXPECT_FALSE(s->dirty);
    EXPECT_TRUE(boxIs(*s->get_pixels(), 0, 0, 10, 10, CLEAR));
    // By name with an empty list as well.
    auto drawPolygon = VwSpriteUtil::staticClass().readStatic("drawPolygon").asFunction();
    drawPolygon({Dynamic(s), Dynamic(make<runtime::Array>())});
    EXPECT_EQ(at(s, 5, 5), CLEAR);
}

TEST_F(VwSpriteUtilTest, OnlyAZeroFillColourSkipsTheFill) {
    auto s = canvas();
    // This colour has zero alpha but is not zero, so a fill is begun and flashGfx is not empty,
    // yet nothing visible appears. Only a colour of exactly 0 leaves flashGfx empty.
    VwSpriteUtil::drawRect(s, 0, 0, 10, 10, 0x00FF0000);  // an invisible fill
    EXPECT_EQ(at(s, 5, 5), CLEAR);
    VwSpriteUtil::beginDraw(0x00FF0000);
    EXPECT_FALSE(VwSpriteUtil::flashGfx->empty());
    VwSpriteUtil::beginDraw(0);
    EXPECT_TRUE(VwSpriteUtil::flashGfx->empty());
}

TEST_F(VwSpriteUtilTest, DrawOptionsPlaceTheShapeAndGainSmoothing) {
    auto s = canvas();
    auto matrix = make<platform::Matrix>();
    matrix->translate(5, 5);
    auto options = record({{"matrix", Dynamic(matrix)}});
    // The matrix moves the 2 × 2 rectangle to (5, 5)–(6, 6), and the options record gains
    // smoothing false.
    VwSpriteUtil::drawRect(s, 0, 0, 2, 2, WHITE, nullptr, options);
    EXPECT_EQ(at(s, 6, 6), WHITE);
    EXPECT_EQ(at(s, 0, 0), CLEAR);
    EXPECT_EQ(options->get("smoothing").toBool(), false);
    EXPECT_TRUE(options->has("smoothing"));
    // Drawing keeps what was drawn before.
    VwSpriteUtil::drawRect(s, 0, 0, 2, 2);
    EXPECT_EQ(at(s, 0, 0), WHITE);
    EXPECT_EQ(at(s, 6, 6), WHITE);
}

TEST_F(VwSpriteUtilTest, SpritesSharingAGraphicShowTheSameDrawing) {
    auto a = sprite();
    // Both sprites use the key "shared" with the unique flag false, so they get the same bitmap,
    // and a drawing on one shows on the other.
    a->makeGraphic(10, 10, 0, false, "shared");
    auto b = sprite();
    b->makeGraphic(10, 10, 0, false, "shared");
    ASSERT_EQ(a->get_pixels(), b->get_pixels());
    VwSpriteUtil::drawCircle(a, 5, 5, 3, ORANGE);
    EXPECT_EQ(at(b, 5, 5), ORANGE);
}

TEST_F(VwSpriteUtilTest, FillPaintsTheWholeBitmap) {
    auto s = canvas(4, 3);
    // A half-alpha colour is written as is, with no blending against the clear pixels.
    EXPECT_EQ(VwSpriteUtil::fill(s, 0x80FF0000), s);
    EXPECT_TRUE(boxIs(*s->get_pixels(), 0, 0, 4, 3, 0x80FF0000u));
    EXPECT_TRUE(s->dirty);  // the frame bitmap is a copy, so it must be rebuilt
}

}  // namespace
}  // namespace velder::test
