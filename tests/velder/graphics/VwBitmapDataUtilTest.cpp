/*
 * Tests the static helpers of VwBitmapDataUtil: per-channel weighted merging with clipping,
 * pixel-by-pixel comparison, colour replacement with optional position reporting, frame layouts
 * with spacing and borders, grids of rotated brushes and memory-size estimates. Each test builds
 * small bitmaps with make or markedBitmap, calls one helper and reads pixels back with getPixel32,
 * comparing them with marker values or literal ARGB words. Points and rectangles taken with
 * VwPoint::get or VwRect::get are handed back with put() at the end of the test.
 */
#include "velder/graphics/VwBitmapDataUtil.h"

#include <gtest/gtest.h>

#include "../graphics/GraphicsFixture.h"

namespace velder::test {
namespace {

using platform::BitmapData;
using platform::Point;
using platform::Rectangle;
using runtime::make;
using runtime::Ref;

// Weights run from 0 to 256. A weight of 128 gives (200 * 128 + 100 * 128) / 256 = 150, 256 keeps
// the first value and 0 keeps the second. getDiff works modulo 256, so 10 - 20 = -10 comes back as
// 246, while 20 - 10 stays 10.
TEST(VwBitmapDataUtil, MergeColorComponentWeighsBy256) {
    EXPECT_EQ(VwBitmapDataUtil::mergeColorComponent(200, 100, 128), 150);
    EXPECT_EQ(VwBitmapDataUtil::mergeColorComponent(200, 100, 256), 200);
    EXPECT_EQ(VwBitmapDataUtil::mergeColorComponent(200, 100, 0), 100);
    EXPECT_EQ(VwBitmapDataUtil::getDiff(10, 20), 246);
    EXPECT_EQ(VwBitmapDataUtil::getDiff(20, 10), 10);
}

TEST(VwBitmapDataUtil, MergeBlendsEachChannel) {
    // The four weights go red, green, blue, alpha, as the expected pixel shows. Red 128 averages
    // 200 and 100 to 150, green 256 keeps the source's 100 and blue 0 keeps the destination's 0
    // (both are 0 here). Alpha 128 gives 255 * 128 / 256 = 127.5, which is cut to 127.
    auto source = make<BitmapData>(4, 4, true, 0xFFC86400);  // a 255, r 200, g 100, b 0
    auto dest = make<BitmapData>(4, 4, true, 0x00643200);    // a 0, r 100, g 50, b 0
    VwBitmapDataUtil::merge(source, make<Rectangle>(0, 0, 2, 2), dest, make<Point>(1, 1), 128, 256, 0, 128);
    EXPECT_EQ(dest->getPixel32(1, 1), 0x7F966400u);  // a 127, r 150, g 100, b 0
    EXPECT_EQ(dest->getPixel32(2, 2), 0x7F966400u);
    // The 2 x 2 rectangle placed at (1, 1) covers only (1..2, 1..2), so the corners outside it
    // keep the destination's pixel.
    EXPECT_EQ(dest->getPixel32(0, 0), 0x00643200u);
    EXPECT_EQ(dest->getPixel32(3, 3), 0x00643200u);
}

TEST(VwBitmapDataUtil, MergeClipsToBothBitmaps) {
    auto source = markedBitmap(6, 6);
    auto dest = make<BitmapData>(4, 4, true, 0);
    // The rectangle starts 2 pixels left of the source, so those 2 columns are cut off and 6 - 2 =
    // 4 columns remain, starting at source column 0. The destination point moves 2 to the right so
    // that each remaining pixel lands where it would have anyway.
    auto rect = make<Rectangle>(-2, 0, 6, 3);
    auto point = make<Point>(0, 0);
    VwBitmapDataUtil::merge(source, rect, dest, point, 256, 256, 256, 256);
    // The source's left overhang moves the point right and shrinks the width, in place.
    EXPECT_EQ(point->x, 2);
    EXPECT_EQ(rect->x, 0);
    EXPECT_EQ(rect->width, 4);
    // With the point at x 2, only columns 2 and 3 of the 4-wide destination receive pixels, and
    // the 3-row height leaves row 3 empty.
    EXPECT_EQ(dest->getPixel32(2, 0), marker(0, 0));
    EXPECT_EQ(dest->getPixel32(3, 2), marker(1, 2));
    EXPECT_EQ(dest->getPixel32(1, 0), 0u);
    EXPECT_EQ(dest->getPixel32(2, 3), 0u);

    // Past the destination's right and bottom edges nothing is touched.
    auto small = make<BitmapData>(2, 2, true, 0);
    // A 6 x 6 source placed at (1, 1) in a 2 x 2 bitmap leaves room for one pixel: source (0, 0)
    // lands at (1, 1).
    VwBitmapDataUtil::merge(source, make<Rectangle>(0, 0, 6, 6), small, make<Point>(1, 1), 256, 256, 256, 256);
    EXPECT_EQ(small->getPixel32(1, 1), marker(0, 0));
    EXPECT_EQ(small->getPixel32(0, 0), 0u);

    // Entirely outside: nothing at all.
    VwBitmapDataUtil::merge(source, make<Rectangle>(0, 0, 2, 2), small, make<Point>(5, 0), 256, 256, 256, 256);
    VwBitmapDataUtil::merge(source, make<Rectangle>(-3, 0, 2, 2), small, make<Point>(0, 0), 256, 256, 256, 256);
    EXPECT_EQ(small->getPixel32(0, 0), 0u);
}

TEST(VwBitmapDataUtil, CompareFindsDifferences) {
    // compare gives a Dynamic. It is 0 for equal content, whether the same object or a clone, -3
    // when the widths differ, -4 when the heights differ, and a difference bitmap otherwise.
    auto a = make<BitmapData>(4, 4, true, 0xFF102030);
    EXPECT_EQ(VwBitmapDataUtil::compare(a, a).toInt(), 0);
    EXPECT_EQ(VwBitmapDataUtil::compare(a, a->clone()).toInt(), 0);
    EXPECT_EQ(VwBitmapDataUtil::compare(a, make<BitmapData>(5, 4)).toInt(), -3);
    EXPECT_EQ(VwBitmapDataUtil::compare(a, make<BitmapData>(4, 5)).toInt(), -4);

    auto b = a->clone();
    b->setPixel32(1, 2, 0x37102030);  // alpha 55 against 255
    b->setPixel32(3, 0, 0xFF1A1E30);  // red 26 against 16, green 30 against 32
    auto diff = VwBitmapDataUtil::compare(a, b).as<BitmapData>();
    ASSERT_TRUE(diff);
    // Each channel's difference is a minus b, wrapped as in getDiff. Where only alpha differs, the
    // pixel is white with alpha 255 - 55 = 200 (0xC8). Where the colour differs, alpha reads 0xFF,
    // red 16 - 26 wraps to 246 (0xF6) and green 32 - 30 = 2. Equal pixels stay 0.
    EXPECT_EQ(diff->getPixel32(1, 2), 0xC8FFFFFFu);
    EXPECT_EQ(diff->getPixel32(3, 0), 0xFFF60200u);
    EXPECT_EQ(diff->getPixel32(0, 0), 0u);
}

TEST(VwBitmapDataUtil, ReplaceColorReportsWhatChanged) {
    auto bitmap = make<BitmapData>(3, 3, true, 0xFF000000);
    // No pixel matches, so the call gives a false value rather than an empty list.
    EXPECT_FALSE(VwBitmapDataUtil::replaceColor(bitmap, 0xFFFFFFFF, 0xFF00FF00));
    bitmap->setPixel32(1, 1, 0xFFFFFFFF);
    bitmap->setPixel32(2, 0, 0xFFFFFFFF);
    // This call runs on a clone so that bitmap keeps its white pixels for the position-reporting
    // call below. When positions are not asked for, a change is reported as a present but empty
    // list.
    auto changed = VwBitmapDataUtil::replaceColor(bitmap->clone(), 0xFFFFFFFF, 0xFF00FF00);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->empty());

    auto positions = VwBitmapDataUtil::replaceColor(bitmap, 0xFFFFFFFF, 0xFF00FF00, true);
    ASSERT_TRUE(positions);
    ASSERT_EQ(positions->size(), 2u);
    // Row by row, left to right.
    EXPECT_EQ((*positions)[0]->x(), 2);
    EXPECT_EQ((*positions)[0]->y(), 0);
    EXPECT_EQ((*positions)[1]->x(), 1);
    EXPECT_EQ(bitmap->getPixel32(1, 1), 0xFF00FF00u);
    // The test hands back each reported point with put(), just as it does with the VwPoint::get
    // and VwRect::get results elsewhere.
    for (auto& p : *positions) p->put();
}

TEST(VwBitmapDataUtil, ReplaceColorStaysInsideTheBitmapAndTheRegion) {
    auto bitmap = make<BitmapData>(4, 4, true, 0xFF000000);
    // The 4 x 4 region at (2, 2) runs past the 4 x 4 bitmap. Pixels are replaced only where the
    // two overlap, at (2..3, 2..3), which makes four.
    auto region = VwRect::get(2, 2, 4, 4);
    auto positions = VwBitmapDataUtil::replaceColor(bitmap, 0xFF000000, 0xFFFFFFFF, true, region);
    ASSERT_TRUE(positions);
    EXPECT_EQ(positions->size(), 4u);  // only (2..3, 2..3)
    EXPECT_EQ(bitmap->getPixel32(1, 1), 0xFF000000u);
    EXPECT_EQ(bitmap->getPixel32(3, 3), 0xFFFFFFFFu);
    for (auto& p : *positions) p->put();
    region->put();
}

TEST(VwBitmapDataUtil, AddSpacesAndBordersRepeatsTheEdges) {
    auto bitmap = markedBitmap(32, 16);
    // Frames are 16 x 16, with spacing 2 between columns and a 1-pixel border around each. Two
    // frames across make (16 + 2) * 2 + 2 = 38 pixels, and one row makes 16 + 2 = 18. Frame 0's
    // pixels start at (1, 1) with border columns 0 and 17. Columns 18 and 19 are spacing, frame
    // 1's border is column 20, and its pixels start at column 21.
    auto out =
        VwBitmapDataUtil::addSpacesAndBorders(bitmap, VwPoint::get(16, 16), VwPoint::get(2, 0), VwPoint::get(1, 1));
    ASSERT_EQ(out->get_width(), 38);
    ASSERT_EQ(out->get_height(), 18);
    EXPECT_EQ(out->getPixel32(1, 1), marker(0, 0));
    EXPECT_EQ(out->getPixel32(21, 1), marker(16, 0));
    EXPECT_EQ(out->getPixel32(36, 16), marker(31, 15));
    // Borders repeat each frame's edge, corners included; the spacing stays empty.
    EXPECT_EQ(out->getPixel32(0, 5), marker(0, 4));
    EXPECT_EQ(out->getPixel32(17, 5), marker(15, 4));
    EXPECT_EQ(out->getPixel32(20, 0), marker(16, 0));
    EXPECT_EQ(out->getPixel32(0, 0), marker(0, 0));
    EXPECT_EQ(out->getPixel32(37, 17), marker(31, 15));
    EXPECT_EQ(out->getPixel32(18, 8), 0u);
    EXPECT_EQ(out->getPixel32(19, 8), 0u);
}

TEST(VwBitmapDataUtil, AddSpacesAndBordersWithARegionAndWithoutSizes) {
    auto bitmap = markedBitmap(10, 10);
    auto region = VwRect::get(2, 3, 4, 4);
    auto out = VwBitmapDataUtil::addSpacesAndBorders(bitmap, VwPoint::get(0, 0), nullptr, nullptr, region);
    // A zero frame size stands for the whole region instead of dividing by zero.
    ASSERT_EQ(out->get_width(), 4);
    ASSERT_EQ(out->get_height(), 4);
    // Null spacing and border add nothing, so the output is the 4 x 4 region itself, with its (0,
    // 0) taken from source (2, 3).
    EXPECT_EQ(out->getPixel32(0, 0), marker(2, 3));
    EXPECT_EQ(out->getPixel32(3, 3), marker(5, 6));
    region->put();
}

TEST(VwBitmapDataUtil, CopyBorderPixelsWithNoBorderCopiesNothing) {
    auto bitmap = markedBitmap(6, 6);
    VwBitmapDataUtil::copyBorderPixels(bitmap, 2, 2, 1, 1, 0, 0, 2, 2);
    // With nothing to copy, every pixel keeps its marker value; the loop checks this over the
    // whole 6 x 6 bitmap.
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x) ASSERT_EQ(bitmap->getPixel32(x, y), marker(x, y));
}

TEST(VwBitmapDataUtil, GenerateRotationsLaysOutTurnedCopies) {
    auto brush = make<BitmapData>(10, 20, true, 0xFFFF0000);
    auto grid = VwBitmapDataUtil::generateRotations(brush);
    // With default arguments the 10 x 20 brush gives an 80 x 80 grid; the two flags in the later
    // call widen it to 120.
    EXPECT_EQ(grid->get_width(), 80);
    EXPECT_EQ(grid->get_height(), 80);
    EXPECT_EQ(VwBitmapDataUtil::generateRotations(brush, 16, false, true)->get_width(), 120);

    // Four quarter turns of a 2 x 6 bar, one per 6-pixel cell: upright, lying, upright, lying.
    auto bar = make<BitmapData>(2, 6, true, 0xFFFFFFFF);
    // Each cell is 6 pixels square, the bar's longer side, and four turns fill a 2 x 2 grid. Cells
    // run left to right, then down, so cell 2 is (0..5, 6..11) and cell 3 is (6..11, 6..11). The
    // 2-pixel bar is centred, covering columns or rows (6 - 2) / 2 = 2 to 3 of its cell.
    auto turns = VwBitmapDataUtil::generateRotations(bar, 4);
    ASSERT_EQ(turns->get_width(), 12);
    ASSERT_EQ(turns->get_height(), 12);
    auto at = [&](int32_t x, int32_t y) { return turns->getPixel32(x, y) >> 24; };
    EXPECT_EQ(at(2, 0), 0xFFu);  // cell 0: upright bar over columns 2..3
    EXPECT_EQ(at(0, 2), 0u);
    EXPECT_EQ(at(6, 2), 0xFFu);  // cell 1: lying bar over rows 2..3
    EXPECT_EQ(at(8, 0), 0u);
    EXPECT_EQ(at(3, 11), 0xFFu);  // cell 2 upright
    EXPECT_EQ(at(11, 9), 0xFFu);  // cell 3 lying

    // Fewer than one rotation gives the upright brush once.
    auto one = VwBitmapDataUtil::generateRotations(bar, 0);
    EXPECT_EQ(one->get_width(), 6);
    EXPECT_EQ(one->get_height(), 6);
    // Pixel (2, 5) is in the bar's column 2 at its bottom row, so the single brush is upright.
    EXPECT_EQ(one->getPixel32(2, 5) >> 24, 0xFFu);
}

TEST(VwBitmapDataUtil, MemorySize) {
    // Each pixel takes four bytes: 10 * 20 * 4 = 800 and 40000 * 1 * 4 = 160000.
    EXPECT_EQ(VwBitmapDataUtil::getMemorySize(make<BitmapData>(10, 20)), 800);
    EXPECT_EQ(VwBitmapDataUtil::getMemorySize(make<BitmapData>(40000, 1)), 160000);
}

}  // namespace
}  // namespace velder::test
