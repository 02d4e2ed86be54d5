#include "platform/render/Painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

using platform::BitmapData;
using platform::DrawState;
using platform::Graphics;
using platform::Rectangle;
using platform::Tilesheet;
using runtime::make;
using runtime::Ref;

namespace {

constexpr int32_t TILES = Graphics::TILE_RECT | Graphics::TILE_TRANS_2x2 | Graphics::TILE_RGB | Graphics::TILE_ALPHA;

// Texels of every kind: clear, opaque and translucent, each colour different.
Ref<BitmapData> sheet(int w, int h) {
    auto b = make<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t alpha = (x + 2 * y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 255 : uint32_t(40 * x + 17 * y) & 0xFF;
            b->setPixel32(x, y, alpha << 24 | (uint32_t(x * 0x1D3B51 + y * 0x2A0F17) & 0xFFFFFF));
        }
    return b;
}

// Opaque pixels all different, in a bitmap that keeps alpha or in one that is opaque.
Ref<BitmapData> backdrop(bool transparent, int w = 24, int h = 20) {
    auto b = make<BitmapData>(w, h, transparent, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setPixel32(x, y, 0xFF000000 | (uint32_t(x * 0x0B1C2D + y * 0x30405) & 0xFFFFFF));
    return b;
}

// The largest difference between two pictures in any channel.
int difference(const BitmapData& a, const BitmapData& b) {
    int largest = 0;
    for (int y = 0; y < a.get_height(); ++y)
        for (int x = 0; x < a.get_width(); ++x)
            for (int shift = 0; shift < 32; shift += 8) {
                int p = int(a.getPixel32(x, y) >> shift & 0xFF), q = int(b.getPixel32(x, y) >> shift & 0xFF);
                largest = std::max(largest, std::abs(p - q));
            }
    return largest;
}

}  // namespace

// Onto opaque targets tiles take shortcuts: whole-pixel ones go straight to the rows, others gather their
// texels into rows or blend them four pixels at a time. A target that keeps alpha but holds the same opaque
// pixels takes the general compositing, which must give the same picture; bilinear samples, blended there
// straight and here premultiplied, may round apart by 2.
TEST(PainterTest, OpaqueTargetsGetWhatGeneralCompositingGives) {
    struct Case {
        const char* name;
        std::vector<double> tile;  // x, y, rect, a, b, c, d, red, green, blue, alpha
        bool smooth = false;
        int rounding = 0;
        platform::ColorTransform transform{};
        std::optional<Rectangle> clip{};
    };
    const double c = std::cos(0.6), s = std::sin(0.6);
    const Case cases[] = {
        {"whole pixels", {3, 2, 1, 1, 8, 6, 1, 0, 0, 1, 1, 1, 1, 1}},
        {"whole pixels over the edges", {-3, 15, 0, 0, 9, 7, 1, 0, 0, 1, 1, 1, 1, 1}},
        {"whole pixels within rounding noise", {5 + 1e-10, 3 - 1e-10, 0, 0, 9, 7, 1, 0, 0, 1, 1, 1, 1, 1}, true},
        {"clipped", {3, 2, 0, 0, 9, 7, 1, 0, 0, 1, 1, 1, 1, 1}, false, 0, {}, Rectangle(5, 4, 4.5, 3)},
        {"alpha", {3, 2, 0, 0, 9, 7, 1, 0, 0, 1, 1, 1, 1, 0.5}},
        {"tinted", {3, 2, 0, 0, 9, 7, 1, 0, 0, 1, 0.8, 0.3, 1, 0.7}},
        {"offsets", {3, 2, 0, 0, 9, 7, 1, 0, 0, 1, 1, 1, 1, 1}, false, 0, {1, 1, 1, 0.75, 40, -30, 0, 0}},
        {"scaled", {1.3, 0.6, 1, 0, 8, 7, 2.5, 0, 0, 1.7, 1, 1, 1, 1}},
        {"mirrored", {20.5, 1, 0, 0, 9, 7, -2, 0, 0, 2, 1, 1, 1, 1}},
        {"turned", {9.2, -1.7, 0, 0, 9, 7, 2 * c, 2 * s, -2 * s, 2 * c, 1, 1, 1, 1}},
        {"turned and tinted", {9.2, -1.7, 0, 0, 9, 7, 2 * c, 2 * s, -2 * s, 2 * c, 0.5, 1, 0.25, 0.75}},
        {"quarter turn, smooth", {12, 3, 0, 0, 9, 7, 0, 1, -1, 0, 1, 1, 1, 1}, true},
        {"scaled, smooth", {1.3, 0.6, 1, 0, 8, 7, 2.5, 0, 0, 1.7, 1, 1, 1, 1}, true, 2},
        {"turned, smooth", {9.2, -1.7, 0, 0, 9, 7, 2 * c, 2 * s, -2 * s, 2 * c, 1, 1, 1, 1}, true, 2},
        {"turned over the edges, smooth", {-4.5, 12.2, 0, 0, 9, 7, 2 * c, -2 * s, 2 * s, 2 * c, 1, 1, 1, 1}, true, 2},
    };
    auto tiles = make<Tilesheet>(sheet(9, 7));
    for (const auto& k : cases) {
        Graphics g;
        g.drawTiles(tiles, k.tile, k.smooth, TILES);
        DrawState state;
        state.colorTransform = k.transform;
        state.clipRect = k.clip;
        auto opaque = backdrop(false), general = backdrop(true);
        g.drawInto(*opaque, state);
        g.drawInto(*general, state);
        EXPECT_GT(difference(*opaque, *backdrop(false)), 100) << k.name;  // the tile shows
        EXPECT_LE(difference(*opaque, *general), k.rounding) << k.name;
    }
}

// A smooth tile blends four pixels at a time from its sheet's premultiplied copy, but a sheet drawn into
// itself is read pixel by pixel as it changes. Where the tile does not cover its own source, both give the
// same picture.
TEST(PainterTest, SmoothTilesFromTheirOwnSheetMatchTilesFromACopy) {
    const double placements[][6] = {
        {24, 3, 1.6, 0.5, -0.5, 1.6}, {25, 2, 0.7, -0.2, 0.3, 0.9}, {39, 1, -1.3, 0, 0, 1.9}, {25, 1, 1.5, 0, 0, 1.5}};
    for (const auto& p : placements) {
        // Opaque, as the screen is: the tile reads the left part and paints the right.
        auto own = backdrop(false, 48, 24), copy = backdrop(false, 48, 24);
        std::vector<double> tile = {p[0], p[1], 0, 0, 12, 9, p[2], p[3], p[4], p[5], 1, 1, 1, 1};
        for (auto [from, to] : {std::pair{own, own}, {copy->clone(), copy}}) {
            Graphics g;
            g.drawTiles(make<Tilesheet>(from), tile, true, TILES);
            g.drawInto(*to, {});
        }
        EXPECT_GT(difference(*copy, *backdrop(false, 48, 24)), 100) << p[0];
        EXPECT_EQ(difference(*own, *copy), 0) << p[0];
    }
}

// Tiles drawn into their own sheet by one call read what the earlier tiles of the call painted, as two calls
// one after the other would.
TEST(PainterTest, TilesDrawnIntoTheirOwnSheetSeeEarlierTiles) {
    auto once = backdrop(false), twice = backdrop(false);
    // The first tile paints the area the second one reads.
    const std::vector<double> first = {10, 0, 0, 0, 8, 8, 1.3, 0.4, -0.4, 1.3, 1, 1, 1, 1};
    const std::vector<double> second = {20, 9, 8, 2, 9, 9, 0.9, -0.3, 0.3, 0.9, 1, 1, 1, 1};
    std::vector<double> both = first;
    both.insert(both.end(), second.begin(), second.end());
    Graphics g;
    g.drawTiles(make<Tilesheet>(once), both, true, TILES);
    g.drawInto(*once, {});
    for (const auto* tiles : {&first, &second}) {
        Graphics one;
        one.drawTiles(make<Tilesheet>(twice), *tiles, true, TILES);
        one.drawInto(*twice, {});
    }
    EXPECT_EQ(difference(*once, *twice), 0);
}
