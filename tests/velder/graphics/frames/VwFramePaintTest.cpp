/*
 * Tests how a frame turns its region of a graphic into pixels. Each test builds a frame with the
 * fixture's `frameOf`, paints it into a new or given bitmap, and checks every pixel against
 * `marker(sx, sy)`, the value the test expects from source pixel (sx, sy). The checks cover
 * trimmed offsets, merging with the pixels below, replacing a bitmap of the wrong size, turned and
 * mirrored output, empty frames, and the drawn rectangle under a matrix.
 */
#include <gtest/gtest.h>

#include "../GraphicsFixture.h"

namespace velder::test {
namespace {

using platform::BitmapData;
using platform::Point;
using runtime::make;
using runtime::Ref;

// Adds one pixel-checking helper to the shared graphics fixture.
class VwFramePaintTest : public GraphicsTest {
protected:
    // Every pixel of `bitmap` is `expected(x, y)`.
    template <class F>
    static void expectPixels(const BitmapData& bitmap, F expected) {
        // `ASSERT_EQ` returns from this void helper, so only the first wrong pixel is reported,
        // with its coordinates.
        for (int32_t y = 0; y < bitmap.get_height(); ++y)
            for (int32_t x = 0; x < bitmap.get_width(); ++x)
                ASSERT_EQ(bitmap.getPixel32(x, y), expected(x, y)) << "at " << x << ", " << y;
    }
};

// A trimmed frame paints at its full source size, with the stored region placed at its offset and
// everything else transparent.
TEST_F(VwFramePaintTest, PaintPlacesTheTrimmedRegionAtItsOffset) {
    auto g = graphic(96, 32);
    // Region 20 x 24 at (64, 0), no turn, offset (6, 4), source size 32 x 32. Output pixel (6, 4)
    // must hold source (64, 0), output pixel (25, 27) must hold source (83, 23), and pixel (5, 4)
    // must be 0.
    auto frame = frameOf(g, 64, 0, 20, 24, 0, 6, 4, 32, 32);
    auto out = frame->paint();
    ASSERT_EQ(out->get_width(), 32);
    ASSERT_EQ(out->get_height(), 32);
    expectPixels(*out, [](int32_t x, int32_t y) {
        bool inside = x >= 6 && x <= 25 && y >= 4 && y <= 27;
        return inside ? marker(64 + x - 6, y - 4) : 0u;
    });
}

// Painting into a given bitmap at a point clears only the frame's box there. With merging on, the
// frame is blended over what is already there.
TEST_F(VwFramePaintTest, PaintIntoAGivenBitmapClearsOnlyTheSourceBoxUnlessMerging) {
    auto g = graphic(16, 16);
    // A half-transparent 4 x 4 region so merging shows.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) g->bitmap()->setPixel32(x, y, x < 2 ? 0x80FF0000 : 0);
    auto frame = frameOf(g, 0, 0, 4, 4);
    const uint32_t under = 0xFF0000FF;

    auto target = make<BitmapData>(20, 20, true, under);
    // Without merging, the 4 x 4 box at (10, 10) takes the source pixels exactly, fully
    // transparent ones included, and every pixel outside the box keeps `under`.
    frame->paint(target, make<Point>(10, 10));
    expectPixels(*target, [&](int32_t x, int32_t y) {
        bool box = x >= 10 && x < 14 && y >= 10 && y < 14;
        if (!box) return under;
        return x - 10 < 2 ? 0x80FF0000u : 0u;
    });

    auto merged = make<BitmapData>(20, 20, true, under);
    frame->paint(merged, make<Point>(10, 10), true);
    EXPECT_EQ(merged->getPixel32(9, 10), under);
    EXPECT_EQ(merged->getPixel32(13, 13), under);  // transparent source leaves the pixel below
    // Blending 0x80FF0000 over opaque blue gives red of about 255 * 128 / 255 = 128 and blue of
    // about 255 * 127 / 255 = 127. The tolerance of 1 allows for rounding.
    uint32_t blended = merged->getPixel32(10, 10);
    EXPECT_EQ(blended >> 24, 0xFFu);
    EXPECT_NEAR(double((blended >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(double(blended & 0xFF), 127, 1);
}

// With the fourth argument true, a target bitmap of the wrong size is disposed and a new one of
// the frame's size is returned. A target of the right size is reused and painted over.
TEST_F(VwFramePaintTest, DisposeFlagReplacesABitmapOfAnotherSize) {
    auto g = graphic(16, 16);
    auto frame = frameOf(g, 0, 0, 8, 4);
    auto wrong = make<BitmapData>(5, 5, true, 0);
    auto out = frame->paint(wrong, nullptr, false, true);
    EXPECT_NE(out, wrong);
    EXPECT_EQ(wrong->get_width(), 0);  // disposed
    EXPECT_EQ(out->get_width(), 8);
    EXPECT_EQ(out->get_height(), 4);

    auto right = make<BitmapData>(8, 4, true, 0xFFFFFFFF);
    EXPECT_EQ(frame->paint(right, nullptr, false, true), right);
    // The white fill at (7, 3) is replaced by the source pixel, so a reused bitmap is overwritten,
    // not blended.
    EXPECT_EQ(right->getPixel32(7, 3), marker(7, 3));
}

// With no point given, only the frame-sized 3 x 2 box at (0, 0) of a given bitmap is cleared. With
// no bitmap and a turn of 90, a new bitmap is made with width and height exchanged.
TEST_F(VwFramePaintTest, CheckInputBitmapWithoutAPointClearsAtTheOrigin) {
    auto g = graphic(16, 16);
    auto frame = frameOf(g, 0, 0, 3, 2);
    auto target = make<BitmapData>(5, 5, true, 0xFFFFFFFF);
    EXPECT_EQ(frame->checkInputBitmap(target), target);
    expectPixels(*target, [](int32_t x, int32_t y) { return x < 3 && y < 2 ? 0u : 0xFFFFFFFFu; });
    auto turned = frame->checkInputBitmap(nullptr, nullptr, 90);
    EXPECT_EQ(turned->get_width(), 2);
    EXPECT_EQ(turned->get_height(), 3);
}

// A source size of 31.9 x 10.2 gives a 31 x 10 bitmap: the sizes are truncated, not rounded.
TEST_F(VwFramePaintTest, FractionalSourceSizesTruncate) {
    auto g = graphic(40, 40);
    auto frame = frameOf(g, 0, 0, 8, 8, 0, 0, 0, 31.9, 10.2);
    auto out = frame->paint();
    EXPECT_EQ(out->get_width(), 31);
    EXPECT_EQ(out->get_height(), 10);
}

TEST_F(VwFramePaintTest, TurnedFramesAreStoodUprightPixelForPixel) {
    // The stored region is 3 x 2; its upright image is 2 x 3.
    auto g = graphic(8, 8);
    for (int32_t angle : {90, -90}) {
        auto frame = frameOf(g, 1, 1, 3, 2, angle);
        auto out = frame->paint();
        ASSERT_EQ(out->get_width(), 2);
        ASSERT_EQ(out->get_height(), 3);
        // Worked case: for +90, output (0, 0) reads `marker(1, 2)`; for -90, it reads `marker(3,
        // 1)`.
        expectPixels(*out, [&](int32_t x, int32_t y) {
            // +90 sends region (u, v) to (h - 1 - v, u); -90 to (v, w - 1 - u).
            return angle == 90 ? marker(1 + y, 1 + (1 - x)) : marker(1 + (2 - y), 1 + x);
        });
    }
}

// Asking for a turn or a mirror at paint time changes the output size and pixel order. A 4 x 3
// region becomes 3 x 4 when turned, and a mirror in x maps column x to 3 - x.
TEST_F(VwFramePaintTest, PaintRotatedAndFlippedTurnsAndMirrors) {
    auto g = graphic(8, 8);
    auto frame = frameOf(g, 2, 2, 4, 3);
    struct Case {
        int32_t rotation;
        bool flipX, flipY;
        int32_t width, height;
        uint32_t (*expected)(int32_t x, int32_t y);
    };
    const Case cases[] = {
        {0, false, false, 4, 3, [](int32_t x, int32_t y) { return marker(2 + x, 2 + y); }},
        {0, true, false, 4, 3, [](int32_t x, int32_t y) { return marker(2 + 3 - x, 2 + y); }},
        {0, false, true, 4, 3, [](int32_t x, int32_t y) { return marker(2 + x, 2 + 2 - y); }},
        {90, false, false, 3, 4, [](int32_t x, int32_t y) { return marker(2 + y, 2 + 2 - x); }},
        {-90, false, false, 3, 4, [](int32_t x, int32_t y) { return marker(2 + 3 - y, 2 + x); }},
        {90, true, false, 3, 4, [](int32_t x, int32_t y) { return marker(2 + y, 2 + x); }},
    };
    for (const auto& c : cases) {
        auto out = frame->paintRotatedAndFlipped(nullptr, nullptr, c.rotation, c.flipX, c.flipY);
        ASSERT_EQ(out->get_width(), c.width) << c.rotation;
        ASSERT_EQ(out->get_height(), c.height) << c.rotation;
        expectPixels(*out, c.expected);
    }
}

// An empty frame paints fully transparent pixels at its source size, 40 x 20, or 20 x 40 when
// turned. Painting it into a given bitmap clears that bitmap.
TEST_F(VwFramePaintTest, EmptyFramesPaintNothing) {
    auto g = graphic(8, 8);
    auto empty = g->getEmptyFrame(VwPoint::get(40, 20));
    auto plain = empty->paintRotatedAndFlipped();
    EXPECT_EQ(plain->get_width(), 40);
    auto turned = empty->paintRotatedAndFlipped(nullptr, nullptr, 90);
    EXPECT_EQ(turned->get_width(), 20);
    EXPECT_EQ(turned->get_height(), 40);
    expectPixels(*turned, [](int32_t, int32_t) { return 0u; });

    auto given = make<BitmapData>(40, 20, true, 0xFFFFFFFF);
    empty->paint(given);
    expectPixels(*given, [](int32_t, int32_t) { return 0u; });
}

// Identity gives the region rectangle as is. A +90 turn maps (x, y) to (-y, x), so corners (10,
// 20) and (40, 60) go to x from -60 to -20 and y from 10 to 40, giving (-60, 10, 40, 30).
TEST_F(VwFramePaintTest, DrawFrameRectUnderAMatrix) {
    auto g = graphic(64, 64);
    auto frame = frameOf(g, 10, 20, 30, 40);
    auto r = frame->getDrawFrameRect(VwMatrix());
    EXPECT_EQ((std::array<double, 4>{r->x, r->y, r->width, r->height}), (std::array<double, 4>{10, 20, 30, 40}));
    VwMatrix turn;
    turn.rotateByPositive90();
    r = frame->getDrawFrameRect(turn);
    EXPECT_EQ((std::array<double, 4>{r->x, r->y, r->width, r->height}), (std::array<double, 4>{-60, 10, 40, 30}));
}

}  // namespace
}  // namespace velder::test
