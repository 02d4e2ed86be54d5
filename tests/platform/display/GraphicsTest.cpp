/*
 * Pixel tests of `Graphics`: commands are recorded, then rasterised with `drawInto` onto a
 * `BitmapData` under a `DrawState` that can carry a matrix, a colour transform and a clip
 * rectangle. They cover anti-aliased fills, lines and caps, paint order, bitmap fills, tiles drawn
 * from a `Tilesheet` under several flag layouts and sampling modes, textured triangles, and inputs
 * that must draw nothing. `render` draws into a fresh transparent bitmap. `sheetPixels` makes
 * source pixels that all differ, so a copied pixel shows which texel it came from. `TilesTest`
 * shares a 4x4 sheet and one `Graphics` per test.
 */
#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "support/PixelProbe.h"

using platform::BitmapData;
using platform::DrawState;
using platform::Graphics;
using platform::Matrix;
using platform::Rectangle;
using platform::Tilesheet;
using runtime::make;
using runtime::Ref;
using testsupport::boxIs;

namespace {

// Takes the top byte of an ARGB pixel.
uint32_t alpha(uint32_t p) { return p >> 24; }

// Draws the graphics into a fresh transparent bitmap.
Ref<BitmapData> render(Graphics& g, int w, int h, const DrawState& state = {}) {
    // Starting fully transparent means any nonzero pixel was painted by `g`.
    auto b = make<BitmapData>(w, h, true, 0);
    g.drawInto(*b, state);
    return b;
}

// A sheet whose pixels all differ, opaque.
Ref<BitmapData> sheetPixels(int w, int h) {
    auto b = make<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y, 0xFF000000 | uint32_t(x * 50) << 16 | uint32_t(y * 50) << 8 | 7);
    return b;
}

}  // namespace

// A radius-5 disc centred in 10x10. Each pixel must match its mirror across both axes and its
// transpose `(y, x)` within one alpha step. Wherever alpha is nonzero, its RGB must be exactly
// 0xFFA500, so edge coverage changes only alpha, never colour. At least nine pixels must be partly
// covered.
TEST(GraphicsTest, CircleIsAFilledSymmetricAntiAliasedDisc) {
    Graphics g;
    g.beginFill(0xFFA500, 1);
    g.drawCircle(5, 5, 5);
    g.endFill();
    auto b = render(g, 10, 10);
    int partial = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            uint32_t p = b->getPixel32(x, y);
            // FreeType's coverage is exact to one step in 255 along mirrored edges.
            for (uint32_t mirror : {b->getPixel32(9 - x, y), b->getPixel32(x, 9 - y), b->getPixel32(y, x)}) {
                EXPECT_NEAR(double(alpha(p)), double(alpha(mirror)), 1) << x << "," << y;
                EXPECT_EQ(p & 0xFFFFFF, mirror & 0xFFFFFF) << x << "," << y;
            }
            if (alpha(p)) {
                EXPECT_EQ(p & 0xFFFFFF, 0xFFA500u);  // straight colour at every coverage
            }
            partial += alpha(p) > 0 && alpha(p) < 255;
        }
    EXPECT_TRUE(boxIs(*b, 3, 3, 4, 4, 0xFFFFA500u));
    for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 9}, {9, 9}}) EXPECT_EQ(b->getPixel32(x, y), 0u);
    EXPECT_GT(alpha(b->getPixel32(0, 4)), 128u);  // the rim at mid-edge is mostly covered
    EXPECT_GT(partial, 8);
}

// The rectangle spans x 1..3.5 and y 1..3. Whole pixels get alpha 0.5 → 0x80, and column 3 is half
// covered, giving 0x40. Row 3 starts at the rectangle's lower edge and stays empty. The bounds
// keep the fractional size instead of rounding to pixels.
TEST(GraphicsTest, RectangleFillCoversWholePixelsAndBlendsFractionalEdges) {
    Graphics g;
    g.beginFill(0x0000FF, 0.5);
    g.drawRect(1, 1, 2.5, 2);
    auto b = render(g, 5, 4);
    EXPECT_EQ(b->getPixel32(1, 1), 0x800000FFu);
    EXPECT_EQ(b->getPixel32(2, 2), 0x800000FFu);
    EXPECT_EQ(b->getPixel32(3, 1), 0x400000FFu);  // half covered at half alpha
    EXPECT_EQ(b->getPixel32(0, 1), 0u);
    EXPECT_EQ(b->getPixel32(1, 3), 0u);
    EXPECT_TRUE(g.getBounds().equals(Rectangle(1, 1, 2.5, 2)));
}

// A 2-wide line along y = 5 covers rows 4 and 5 from column 2 to column 7. With no caps given, or
// with SQUARE, pixel (1, 4) before the start is covered; NONE ends flush at x = 2.
TEST(GraphicsTest, LinesHaveWidthCapsAndColour) {
    struct Case {
        std::optional<platform::CapsStyle> caps;
        bool endCovered;
    };
    for (auto c :
         {Case{std::nullopt, true}, Case{platform::CapsStyle::NONE, false}, Case{platform::CapsStyle::SQUARE, true}}) {
        Graphics g;
        g.lineStyle(2, 0x00FF00, 1, false, platform::LineScaleMode::NORMAL, c.caps);
        g.moveTo(2, 5);
        g.lineTo(8, 5);
        auto b = render(g, 10, 10);
        EXPECT_TRUE(boxIs(*b, 2, 4, 6, 2, 0xFF00FF00u));
        EXPECT_TRUE(boxIs(*b, 2, 3, 6, 1, 0u));
        EXPECT_TRUE(boxIs(*b, 2, 6, 6, 1, 0u));
        EXPECT_EQ(alpha(b->getPixel32(1, 4)) > 0, c.endCovered);
    }
}

// FreeType's stroker passes over pieces that go nowhere (curves whose points lie within 2/64 of a pixel of each
// other); a line made only of those has nothing to stroke, however it joins or ends, and draws nothing.
TEST(GraphicsTest, LinesTooShortToStrokeDrawNothing) {
    for (auto joints : {platform::JointStyle::MITER, platform::JointStyle::ROUND, platform::JointStyle::BEVEL})
        for (auto caps : {platform::CapsStyle::NONE, platform::CapsStyle::ROUND, platform::CapsStyle::SQUARE}) {
            Graphics g;
            // A circle of radius 0.01 and a curve whose points lie within 0.02 of each other,
            // checked for all nine joint and cap combinations.
            g.lineStyle(1.9, 0xFF0000, 1, false, platform::LineScaleMode::NORMAL, caps, joints);
            g.drawCircle(5.3, 4.7, 0.01);
            g.moveTo(2, 2);
            g.curveTo(2.01, 2.01, 2, 2.02);
            auto b = render(g, 10, 10);
            EXPECT_TRUE(boxIs(*b, 0, 0, 10, 10, 0u)) << int(joints) << " " << int(caps);
        }
}

// The red fill and its 2-wide blue outline come from the same rectangle. `lineStyle()` with no
// arguments turns the line off for the later green square. The outline is centred on the edge x =
// 2, so it covers columns 1 and 2 over the fill.
TEST(GraphicsTest, FillThenOutlineInIssuedOrder) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.lineStyle(2, 0x0000FF);
    g.drawRect(2, 2, 6, 6);
    g.endFill();
    g.lineStyle();
    g.beginFill(0x00FF00);
    g.drawRect(4, 4, 1, 1);  // drawn after, so on top
    g.endFill();
    auto b = render(g, 10, 10);
    EXPECT_EQ(b->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(4, 4), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(2, 5), 0xFF0000FFu);  // the line lies over the fill's edge
    EXPECT_EQ(b->getPixel32(1, 5), 0xFF0000FFu);
    EXPECT_EQ(b->getPixel32(0, 5), 0u);
}

// The matrix shifts the bitmap 1 right, so output column x shows source column (x − 1) mod 3,
// written as (x + 2) % 3 to stay non-negative; x = 0 shows column 2. Rows repeat every 2.
TEST(GraphicsTest, BitmapFillRepeatsTheBitmap) {
    auto pixels = sheetPixels(3, 2);
    Graphics g;
    Matrix at(1, 0, 0, 1, 1, 0);
    g.beginBitmapFill(pixels, &at, true, false);
    g.drawRect(0, 0, 8, 5);
    g.endFill();
    auto b = render(g, 8, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(b->getPixel32(x, y), pixels->getPixel32((x + 2) % 3, y % 2)) << x << "," << y;
}

// The clip (1, 2, 3, 4) lets through only columns 1..3 and rows 2..5.
TEST(GraphicsTest, ClipRectLimitsDrawing) {
    Graphics g;
    g.beginFill(0xFFFFFF);
    g.drawRect(-5, -5, 20, 20);  // larger than the target: clipped there too
    DrawState state;
    state.clipRect = Rectangle(1, 2, 3, 4);
    auto b = render(g, 6, 8, state);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(b->getPixel32(x, y), x >= 1 && x < 4 && y >= 2 && y < 6 ? 0xFFFFFFFFu : 0u) << x << "," << y;
}

// The matrix scales by 2 and moves by (3, 1), so the unit square covers columns 3..4 and rows
// 1..2. The colour transform doubles red, 0x80 → 0xFF when clamped, and halves alpha: 255 × 0.5 =
// 127.5 truncates to 0x7F.
TEST(GraphicsTest, StateMatrixAndColorTransformApply) {
    Graphics g;
    g.beginFill(0x808080);
    g.drawRect(0, 0, 1, 1);
    DrawState state;
    state.matrix = Matrix(2, 0, 0, 2, 3, 1);
    state.colorTransform = platform::ColorTransform(2, 1, 1, 0.5);
    auto b = render(g, 6, 4, state);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(b->getPixel32(x, y), x >= 3 && x < 5 && y >= 1 && y < 3 ? 0x7FFF8080u : 0u) << x << "," << y;
}

// As the entries below show, PLAIN tiles take 11 numbers: x, y, a source rectangle, a 2x2 matrix
// and alpha. COLORED inserts r, g, b before alpha.
class TilesTest : public ::testing::Test {
protected:
    Ref<BitmapData> pixels = sheetPixels(4, 4);
    Ref<Tilesheet> sheet = make<Tilesheet>(pixels);
    Graphics g;
    static constexpr int32_t PLAIN = Graphics::TILE_ALPHA | Graphics::TILE_TRANS_2x2 | Graphics::TILE_RECT;
    static constexpr int32_t COLORED = PLAIN | Graphics::TILE_RGB;
};

// For each quarter turn around (4, 4), the expected image comes from mapping each pixel centre
// back through the inverse placement. Odd turns use smoothing, and with an exact quarter turn the
// output still matches the source pixels.
TEST_F(TilesTest, PlainAndQuarterTurnedTilesCopyPixelsExactly) {
    // Source rectangle (1, 1, 2, 3); each quad by a quarter turn at (4, 4).
    for (int q = 0; q < 4; ++q) {
        const double turn[4][4] = {{1, 0, 0, 1}, {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0}};
        const double* m = turn[q];
        g.clear();
        g.drawTiles(sheet, {4, 4, 1, 1, 2, 3, m[0], m[1], m[2], m[3], 1.0}, q % 2 == 1, PLAIN);
        auto b = render(g, 8, 8);
        Matrix place(m[0], m[1], m[2], m[3], 4, 4);
        Matrix inverse = place.inverted();
        int drawn = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // A pixel counts as inside if its centre lands in the 2x3 tile; its source is
                // offset by the rectangle origin (1, 1). Every turn must draw exactly six pixels.
                platform::Point s = inverse.transformPoint({x + 0.5, y + 0.5});
                bool inside = s.x >= 0 && s.y >= 0 && s.x < 2 && s.y < 3;
                EXPECT_EQ(b->getPixel32(x, y), inside ? pixels->getPixel32(1 + int(s.x), 1 + int(s.y)) : 0u)
                    << q << " " << x << "," << y;
                drawn += inside;
            }
        EXPECT_EQ(drawn, 6);
    }
}

TEST_F(TilesTest, ColouredAndAlphaTiles) {
    auto white = make<BitmapData>(2, 2, true, 0xFFFFFFFF);
    auto whiteSheet = make<Tilesheet>(white);
    g.drawTiles(whiteSheet, {0, 0, 0, 0, 2, 2, 1, 0, 0, 1, 1, 0.5, 0, 0.5}, false, COLORED);
    g.drawTiles(whiteSheet, {2, 0, 0, 0, 2, 2, 1, 0, 0, 1, 0.25}, false, PLAIN);
    auto b = render(g, 4, 2);
    EXPECT_EQ(b->getPixel32(1, 1), 0x7FFF7F00u);
    EXPECT_EQ(b->getPixel32(2, 0), 0x3FFFFFFFu);  // 63.75 truncates, as colour transforms do
}

// The black-to-white 2x1 ramp is stretched 4 times across. Nearest sampling splits at x = 4. For
// bilinear, u is the position measured from the first texel centre, clamped at the ends. For
// example, x = 3 gives u = 0.375, and lround(95.6) gives level 96.
TEST_F(TilesTest, ScaledTilesNearestAndBilinear) {
    auto ramp = make<BitmapData>(2, 1, true, 0xFF000000);
    ramp->setPixel32(1, 0, 0xFFFFFFFF);
    auto rampSheet = make<Tilesheet>(ramp);
    for (bool smooth : {false, true}) {
        g.clear();
        g.drawTiles(rampSheet, {0, 0, 0, 0, 2, 1, 4, 0, 0, 1, 1}, smooth, PLAIN);
        auto b = render(g, 8, 1);
        for (int x = 0; x < 8; ++x) {
            double u = (x + 0.5) / 4 - 0.5;  // between texel centres
            uint32_t level = smooth ? uint32_t(std::lround(255 * std::clamp(u, 0.0, 1.0))) : (x < 4 ? 0 : 255);
            EXPECT_EQ(b->getPixel32(x, 0), 0xFF000000 | level * 0x010101) << smooth << " " << x;
        }
    }
}

// Bilinear sampling must not bleed transparency into a uniform tile turned 45° and scaled 1.5, so
// every pixel is either empty or exactly the tile colour. The painted area is near 64 × 2.25 =
// 144. The tile centre (4, 4) maps to about (10.3, 10.7).
TEST_F(TilesTest, RotatedScaledBilinearTileKeepsAUniformColour) {
    auto plain = make<BitmapData>(8, 8, true, 0xFF3366CC);
    auto plainSheet = make<Tilesheet>(plain);
    double c = std::cos(std::numbers::pi / 4) * 1.5, s = std::sin(std::numbers::pi / 4) * 1.5;
    g.drawTiles(plainSheet, {10.3, 2.2, 0, 0, 8, 8, c, s, -s, c, 1}, true, PLAIN);
    auto b = render(g, 20, 20);
    int painted = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            uint32_t p = b->getPixel32(x, y);
            EXPECT_TRUE(p == 0 || p == 0xFF3366CC) << std::hex << p;
            painted += p != 0;
        }
    EXPECT_NEAR(painted, 8 * 8 * 1.5 * 1.5, 12);
    EXPECT_EQ(b->getPixel32(10, 10), 0xFF3366CCu);  // the middle of the diamond
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
}

// Flags 0 mean each entry is only x, y and a tile id. Tile id's rectangle (2, 2, 2, 2) is placed
// by its centre (1, 1), so at (3, 3) it covers pixels 2..3. A count of 3 stops before the second
// entry, which would have drawn at (0, 0).
TEST_F(TilesTest, IndexedTilesUseTheirCentreAndCountLimitsTheNumbers) {
    platform::Point center(1, 1);
    int id = sheet->addTileRect(Rectangle(2, 2, 2, 2), &center);
    g.drawTiles(sheet, {3, 3, double(id), 0, 0, double(id)}, false, 0, 3);  // the second tile is beyond count
    auto b = render(g, 6, 6);
    EXPECT_EQ(b->getPixel32(2, 2), pixels->getPixel32(2, 2));
    EXPECT_EQ(b->getPixel32(3, 3), pixels->getPixel32(3, 3));
    EXPECT_EQ(b->getPixel32(4, 4), 0u);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
}

// The result 0x40 + 0x30 = 0x70 shows two things: TILE_BLEND_ADD adds to the target, and the sheet
// reads its bitmap at draw time, so the later change to 0x30 is used. This draws onto an opaque
// base instead of through `render`.
TEST_F(TilesTest, BlendFlagsAndLaterPixelChanges) {
    auto base = make<BitmapData>(1, 1, true, 0xFF404040);
    auto grey = make<BitmapData>(1, 1, true, 0xFF202020);
    auto greySheet = make<Tilesheet>(grey);
    grey->setPixel32(0, 0, 0xFF303030);  // changed after the sheet was made
    g.drawTiles(greySheet, {0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1}, false, PLAIN | Graphics::TILE_BLEND_ADD);
    g.drawInto(*base, {});
    EXPECT_EQ(base->getPixel32(0, 0), 0xFF707070u);
}

// UVs 0..1 stretch the 2x2 texture over the 4x4 quad, so each texel fills a 2x2 block with no
// smoothing.
TEST(GraphicsTrianglesTest, TexturedTrianglesMapUvsAndTint) {
    auto pixels = sheetPixels(2, 2);
    Graphics g;
    g.beginBitmapFill(pixels, nullptr, true, false);
    std::vector<double> vertices = {0, 0, 4, 0, 4, 4, 0, 4};
    std::vector<int32_t> indices = {0, 1, 2, 2, 3, 0};
    std::vector<double> uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    g.drawTriangles(vertices, &indices, &uvs);
    g.endFill();
    auto b = render(g, 5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(b->getPixel32(x, y), x < 4 && y < 4 ? pixels->getPixel32(x / 2, y / 2) : 0u) << x << "," << y;

    // The cast is needed because 0x80FF0000 exceeds the `int32_t` range. Vertex colours multiply
    // the white texture, giving the vertex colour itself.
    std::vector<int32_t> colors(4, int32_t(0x80FF0000));
    g.clear();
    g.beginBitmapFill(make<BitmapData>(1, 1, true, 0xFFFFFFFF));
    g.drawTriangles(vertices, &indices, &uvs, platform::TriangleCulling::NONE, &colors);
    auto tinted = render(g, 5, 5);
    EXPECT_EQ(tinted->getPixel32(1, 2), 0x80FF0000u);
    EXPECT_EQ(tinted->getPixel32(3, 1), 0x80FF0000u);
}

TEST(GraphicsTrianglesTest, SharedEdgesPaintEachPixelOnce) {
    // Two half-transparent triangles of a quad: a pixel painted twice would be darker.
    Graphics g;
    // Alpha 0.5 gives 0x80 for a single coverage; painting twice would raise it further.
    g.beginFill(0x000000, 0.5);
    std::vector<double> vertices = {0.3, 0.2, 7.7, 0.9, 6.6, 7.1, 0.5, 6.8};
    std::vector<int32_t> indices = {0, 1, 2, 2, 3, 0};
    g.drawTriangles(vertices, &indices);
    auto b = render(g, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_TRUE(alpha(b->getPixel32(x, y)) == 0 || alpha(b->getPixel32(x, y)) == 0x80);
}

// Red covers 0..3, the tile with source (0, 0, 2, 1) covers columns 1..2, and then blue covers
// 2..3. The result only holds if the three draws keep their issue order.
TEST_F(TilesTest, TilesAndShapesDrawInTheOrderIssued) {
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 4, 1);
    g.endFill();
    g.drawTiles(sheet, {1, 0, 0, 0, 2, 1, 1, 0, 0, 1, 1}, false, PLAIN);
    g.beginFill(0x0000FF);
    g.drawRect(2, 0, 2, 1);
    g.endFill();
    auto b = render(g, 4, 1);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(1, 0), pixels->getPixel32(0, 0));
    EXPECT_EQ(b->getPixel32(2, 0), 0xFF0000FFu);
    EXPECT_EQ(b->getPixel32(3, 0), 0xFF0000FFu);
}

// Huge, non-number, vanishingly small and out-of-sheet values in tiles, shapes and a line must all
// leave the 4x4 target empty without failing.
TEST_F(TilesTest, FarAwayAndNonNumberCoordinatesDrawNothingAndDoNotFail) {
    const double nan = std::nan("");
    g.drawTiles(sheet, {1e12, -1e12, 0, 0, 2, 2, 1, 0, 0, 1, 1}, false, PLAIN);
    g.drawTiles(sheet, {nan, 0, 0, 0, 2, 2, 1, 0, 0, 1, 1}, true, PLAIN);
    g.drawTiles(sheet, {0, 0, 0, 0, 2, 2, nan, 0, 0, 1, 1}, true, PLAIN);
    g.drawTiles(sheet, {0, 0, -50, -50, 1e9, 1e9, 1e-9, 0, 0, 1e-9, 1}, true, PLAIN);
    g.beginFill(0xFFFFFF);
    g.drawRect(1e15, 1e15, 10, 10);
    g.drawCircle(nan, 5, 3);
    g.endFill();
    g.lineStyle(1e9, 0xFFFFFF);
    g.moveTo(-1e9, -1e9);
    g.lineTo(-1e9 + 1, -1e9);
    auto b = render(g, 4, 4);
    EXPECT_TRUE(boxIs(*b, 0, 0, 4, 4, 0u));
}

// Each shape is filled white. Listed inside pixels must be over half covered and outside ones
// under a quarter, and every row must be mirror-symmetric within one alpha step.
TEST(GraphicsShapesTest, CurvesRoundedRectanglesAndEllipses) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        std::vector<std::pair<int, int>> inside, outside;
    };
    const Case cases[] = {
        {"curve",
         [](Graphics& g) {
             g.moveTo(0, 10);
             g.curveTo(5, -10, 10, 10);  // apex at (5, 0)
         },
         {{5, 1}, {5, 5}, {2, 6}},
         {{1, 1}, {9, 1}, {0, 4}}},
        {"round rect",
         [](Graphics& g) { g.drawRoundRect(0, 0, 10, 10, 6); },
         {{5, 0}, {0, 5}, {9, 5}, {5, 9}, {2, 2}},
         {{0, 0}, {9, 0}, {0, 9}, {9, 9}}},
        {"ellipse",
         [](Graphics& g) { g.drawEllipse(0, 3, 10, 4); },
         {{0, 5}, {9, 4}, {5, 3}, {5, 6}},
         {{5, 2}, {5, 7}, {0, 3}}},
    };
    for (const auto& c : cases) {
        Graphics g;
        g.beginFill(0xFFFFFF);
        c.draw(g);
        g.endFill();
        auto b = render(g, 10, 10);
        for (auto [x, y] : c.inside) EXPECT_GT(alpha(b->getPixel32(x, y)), 127u) << c.name << " " << x << "," << y;
        for (auto [x, y] : c.outside) EXPECT_LT(alpha(b->getPixel32(x, y)), 64u) << c.name << " " << x << "," << y;
        for (int y = 0; y < 10; ++y)  // each is symmetric left to right
            for (int x = 0; x < 10; ++x)
                EXPECT_NEAR(double(alpha(b->getPixel32(x, y))), double(alpha(b->getPixel32(9 - x, y))), 1) << c.name;
    }
}

// With TILE_SCALE and TILE_ROTATION, an entry is x, y, rectangle, scale, angle in radians and
// alpha. This must match the matrix (cos·s, sin·s, −sin·s, cos·s) pixel for pixel in both sampling
// modes. The painted area is near 16 × 2.25 = 36.
TEST_F(TilesTest, ScaleAndRotationFlagsMatchTheTwoByTwoMatrix) {
    const double turn = 0.7, scale = 1.5, c = std::cos(turn) * scale, s = std::sin(turn) * scale;
    for (bool smooth : {false, true}) {
        Graphics byFlags, byMatrix;
        byFlags.drawTiles(sheet, {5, 2, 0, 0, 4, 4, scale, turn, 1}, smooth,
                          Graphics::TILE_RECT | Graphics::TILE_SCALE | Graphics::TILE_ROTATION | Graphics::TILE_ALPHA);
        byMatrix.drawTiles(sheet, {5, 2, 0, 0, 4, 4, c, s, -s, c, 1}, smooth, PLAIN);
        auto a = render(byFlags, 12, 12), b = render(byMatrix, 12, 12);
        int painted = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                EXPECT_EQ(a->getPixel32(x, y), b->getPixel32(x, y)) << x << "," << y;
                painted += a->getPixel32(x, y) != 0;
            }
        EXPECT_NEAR(painted, 16 * scale * scale, 6);
    }
}

// For nearest sampling, each pixel centre is mapped back into tile space. Centres within 0.01 of a
// texel edge are skipped because they could round either way. The covered area is 16 × 6.25 = 100.
TEST_F(TilesTest, TurnedNearestTileSamplesTheTexelUnderEachPixelCentre) {
    const double turn = 0.5, scale = 2.5, c = std::cos(turn) * scale, s = std::sin(turn) * scale;
    g.drawTiles(sheet, {9, 1, 0, 0, 4, 4, c, s, -s, c, 1}, false, PLAIN);
    auto b = render(g, 20, 20);
    Matrix inverse(c, s, -s, c, 9, 1);
    inverse.invert();
    int checked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            platform::Point p = inverse.transformPoint({x + 0.5, y + 0.5});
            auto clear = [](double v) { return std::abs(v - std::round(v)) > 0.01; };  // not on a texel edge
            if (!clear(p.x) || !clear(p.y)) continue;
            bool inside = p.x > 0 && p.y > 0 && p.x < 4 && p.y < 4;
            EXPECT_EQ(b->getPixel32(x, y), inside ? pixels->getPixel32(int(p.x), int(p.y)) : 0u) << x << "," << y;
            checked += inside;
        }
    EXPECT_GT(checked, 80);  // most of the 100 covered pixels
}
