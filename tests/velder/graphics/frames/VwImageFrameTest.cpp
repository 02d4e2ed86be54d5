/*
 * Tests the image-frame collection, which holds a single frame cut from a graphic or bitmap and is
 * cached on that graphic. Lookups by graphic and region find an existing collection within a small
 * tolerance. Zero sizes extend the region to the edge, and empty frames and region frames are kept
 * apart. Further tests cover upright copies of turned frames, accumulating borders, padded bitmap
 * copies cached by name, and warnings for missing sources.
 */
#include "tests/support/Internal.h"
#include "velder/graphics/frames/VwImageFrame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../GraphicsFixture.h"
#include "tests/support/TraceLines.h"

namespace velder::test {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using Four = std::array<double, 4>;
using velder::test::internal;

class VwImageFrameTest : public GraphicsTest {};

// Cutting the whole graphic twice gives the same collection, which is also the graphic's
// `imageFrame` and its only image collection.
TEST_F(VwImageFrameTest, TheWholeGraphicIsCutOnce) {
    auto g = cached(20, 10, "img");
    auto first = VwImageFrame::fromGraphic(g);
    EXPECT_EQ(VwImageFrame::fromGraphic(g), first);
    EXPECT_EQ(g->get_imageFrame(), first);
    EXPECT_EQ(rectOf(*first->get_frame()->frame()), (Four{0, 0, 20, 10}));
    EXPECT_EQ(first->type, VwFrameCollectionType::IMAGE());
    EXPECT_EQ(g->getFramesCollections(VwFrameCollectionType::IMAGE()).size(), 1u);
}

TEST_F(VwImageFrameTest, RegionsMatchWithinATolerance) {
    auto g = cached(20, 10, "img");
    auto a = VwImageFrame::fromGraphic(g, VwRect::get(2, 2, 4, 4));
    // Differences of 5e-8 and 9e-8 still match, while 0.001 does not. A NaN coordinate matches
    // nothing.
    EXPECT_EQ(VwImageFrame::fromGraphic(g, VwRect::get(2.00000005, 2, 4, 4.00000009)), a);
    EXPECT_NE(VwImageFrame::fromGraphic(g, VwRect::get(2.001, 2, 4, 4)), a);
    auto nan = VwRect::get(NAN, 2, 4, 4);
    EXPECT_FALSE(VwImageFrame::findFrame(g, nan));
    nan->put();
}

// A width or height of 0 reaches the edge of the 20 x 10 graphic: from (5, 4) that gives 15 x 6. A
// request for 15 x 0 resolves to the same region and finds the same collection.
TEST_F(VwImageFrameTest, ZeroSizesReachTheEdgeAndAreReused) {
    auto g = cached(20, 10, "img");
    auto first = VwImageFrame::fromGraphic(g, VwRect::get(5, 4, 0, 0));
    EXPECT_EQ(rectOf(*first->get_frame()->frame()), (Four{5, 4, 15, 6}));
    // Repeated requests with zero sizes find the collection instead of adding one each time.
    EXPECT_EQ(VwImageFrame::fromGraphic(g, VwRect::get(5, 4, 0, 0)), first);
    EXPECT_EQ(VwImageFrame::fromGraphic(g, VwRect::get(5, 4, 15, 0)), first);
    EXPECT_EQ(g->getFramesCollections(VwFrameCollectionType::IMAGE()).size(), 1u);
}

// A weak rectangle is adopted as the frame's own region: it is neither pooled nor marked weak
// afterwards.
TEST_F(VwImageFrameTest, AWeakRegionIsKeptByTheNewFrame) {
    auto g = cached(20, 10, "img");
    auto region = VwRect::weak(1, 1, 4, 4);
    auto image = VwImageFrame::fromGraphic(g, region);
    EXPECT_EQ(image->get_frame()->frame(), region);
    EXPECT_FALSE(internal<bool>(region, "_inPool"));
    EXPECT_FALSE(internal<bool>(region, "_weak"));
}

// The empty collection is found only through the empty lookups, even though its region is the zero
// rectangle. The whole-image collection is found only by its region. A null graphic or null size
// gives null.
TEST_F(VwImageFrameTest, EmptyAndRegionCollectionsNeverStandInForEachOther) {
    auto g = cached(16, 8, "img");
    auto size = VwRect::get(0, 0, 16, 8);
    auto empty = VwImageFrame::fromEmptyFrame(g, size);
    EXPECT_EQ(VwImageFrame::fromEmptyFrame(g, size), empty);
    EXPECT_EQ(empty->get_frame()->type, VwFrame::TYPE_EMPTY);
    EXPECT_FALSE(VwImageFrame::findFrame(g, VwRect::get(0, 0, 0, 0)));

    auto whole = VwImageFrame::fromGraphic(g);
    EXPECT_NE(whole, empty);
    EXPECT_EQ(VwImageFrame::findEmptyFrame(g, size), empty);
    auto wholeSize = VwRect::get(0, 0, 16, 8);
    EXPECT_EQ(VwImageFrame::findFrame(g, wholeSize), whole);
    EXPECT_FALSE(VwImageFrame::fromEmptyFrame(nullptr, size));
    EXPECT_FALSE(VwImageFrame::fromEmptyFrame(g, nullptr));
    size->put();
    wholeSize->put();
}

// `fromFrame` keeps the region (10, 10, 20, 30) but drops the turn, mirror, name and trim, so the
// source size equals the region and the offset is 0. A second call finds the same collection.
TEST_F(VwImageFrameTest, FromFrameGivesAnUprightUntrimmedFrame) {
    auto g = cached(64, 64, "atlas");
    auto turned = frameOf(g, 10, 10, 20, 30, 90, 3, 3, 40, 30);
    turned->name = "hero";
    turned->flipX = true;
    auto image = VwImageFrame::fromFrame(turned);
    auto frame = image->get_frame();
    EXPECT_EQ(rectOf(*frame->frame()), (Four{10, 10, 20, 30}));
    EXPECT_EQ(frame->angle, 0);
    EXPECT_FALSE(frame->flipX);
    EXPECT_FALSE(frame->name);
    EXPECT_EQ(frame->sourceSize->x(), 20);
    EXPECT_EQ(frame->offset->x(), 0);
    EXPECT_EQ(VwImageFrame::fromFrame(turned), image);
}

// Borders add up: 1, then 2 more, makes 3. A 16 x 16 region inset by 3 on each side is (3, 3, 10,
// 10). Asking again for the same total border gives the cached collection, and the base keeps a
// border of 0.
TEST_F(VwImageFrameTest, AddBorderAccumulatesAndIsReused) {
    auto g = cached(32, 32, "img");
    auto base = VwImageFrame::fromGraphic(g, VwRect::get(0, 0, 16, 16));
    auto once = runtime::cast<VwImageFrame>(base->addBorder(VwPoint::get(1, 1)));
    EXPECT_EQ(once->border->x(), 1);
    auto twice = runtime::cast<VwImageFrame>(once->addBorder(VwPoint::get(2, 2)));
    EXPECT_EQ(twice->border->x(), 3);
    EXPECT_EQ(twice->border->y(), 3);
    EXPECT_EQ(rectOf(*twice->get_frame()->frame()), (Four{3, 3, 10, 10}));
    EXPECT_EQ(twice->get_frame()->sourceSize->x(), 10);
    EXPECT_EQ(once->addBorder(VwPoint::get(2, 2)), twice);
    EXPECT_EQ(base->border->x(), 0);
    EXPECT_TRUE(twice->equals(VwRect::get(3, 3, 10, 10), VwPoint::get(3, 3)));
    EXPECT_FALSE(twice->equals(VwRect::get(3, 3, 10, 10), VwPoint::get(1, 1)));
}

// Padding a 4 x 4 bitmap by 1 on each side gives a 6-wide copy, cached under the name built from
// the source name and border. Both calls share it.
TEST_F(VwImageFrameTest, PaddedCopiesAreCachedAndShared) {
    auto g = cached(4, 4, "src");
    auto a = VwImageFrame::fromBitmapAddSpacesAndBorders(Dynamic(g), VwPoint::get(1, 1));
    auto b = VwImageFrame::fromBitmapAddSpacesAndBorders(Dynamic(g), VwPoint::get(1, 1));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    auto padded = VwG::bitmap->get("src_Border:1_1");
    ASSERT_TRUE(padded);
    EXPECT_EQ(a->parent, padded);
    EXPECT_EQ(padded->width, 6);
    // The frame shows the original pixels inside the repeated edge.
    auto frame = a->get_frame();
    EXPECT_EQ(rectOf(*frame->frame()), (Four{1, 1, 4, 4}));
    auto pixels = frame->paint();
    EXPECT_EQ(pixels->getPixel32(0, 0), marker(0, 0));
    EXPECT_EQ(pixels->getPixel32(3, 2), marker(3, 2));
    EXPECT_EQ(padded->bitmap()->getPixel32(0, 0), marker(0, 0));
    // The padding repeats the edge pixels, so padded (0, 0) equals source (0, 0) and padded (5, 5)
    // equals source (3, 3).
    EXPECT_EQ(padded->bitmap()->getPixel32(5, 5), marker(3, 3));
}

TEST_F(VwImageFrameTest, MissingSourcesGiveNothing) {
    // Captures warning lines while it is in scope so they can be compared.
    testsupport::TraceLines trace;
    EXPECT_FALSE(VwImageFrame::fromGraphic(nullptr));
    EXPECT_FALSE(VwImageFrame::fromImage(Dynamic("no/such/image.png")));
    EXPECT_FALSE(VwImageFrame::fromBitmapAddSpacesAndBorders(Dynamic(), VwPoint::get(1, 1)));
    // An identifier that holds no image says so; null is the identifier "null".
    EXPECT_EQ(trace.lines, (std::vector<std::string>{
                               "Warning: no image asset \"no/such/image.png\" in any asset library",
                               "Warning: no image asset \"null\" in any asset library",
                           }));
}

// The `frame` and `numFrames` properties can be read by name; `numFrames` reads 1.
TEST_F(VwImageFrameTest, FrameByName) {
    auto g = cached(8, 8, "img");
    auto image = VwImageFrame::fromGraphic(g);
    EXPECT_EQ(runtime::getPropertyByName(image.get(), "frame").as<VwFrame>(), image->get_frame());
    EXPECT_EQ(runtime::getPropertyByName(image.get(), "numFrames").toInt(), 1);
}

}  // namespace
}  // namespace velder::test
