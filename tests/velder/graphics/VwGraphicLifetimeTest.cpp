// Who keeps a graphic alive: the cache and whatever holds the graphic itself (a sprite does).
// The graphic owns its collections and they their frames; their way back to it does not keep
// it, so nothing a game lets go is held by a cycle, and a frame that outlives its graphic finds
// no parent rather than a dangling one (the tests run under AddressSanitizer).
#include <gtest/gtest.h>

#include "GraphicsFixture.h"
#include "runtime/Weak.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/frames/VwTileFrames.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;
using runtime::Weak;

class VwGraphicLifetimeTest : public GraphicsTest {};

TEST_F(VwGraphicLifetimeTest, AGraphicGoesWithItsLastReferenceAndTakesItsCollections) {
    Weak<VwGraphic> graphic;
    Weak<VwFramesCollection> image, tiles;
    Weak<VwFrame> frame;
    {
        auto g = make<VwGraphic>(std::nullopt, markedBitmap(16, 8));
        image = g->get_imageFrame();
        auto t = VwTileFrames::fromGraphic(g, VwPoint::get(8, 8));
        tiles = t;
        frame = t->getByIndex(1);
        graphic = g;
        EXPECT_EQ(g->refCount(), 1);  // its collections and frames do not count
        EXPECT_EQ(t->refCount(), 2);  // the graphic's list and this test
    }
    EXPECT_FALSE(graphic);
    EXPECT_FALSE(image);
    EXPECT_FALSE(tiles);
    EXPECT_FALSE(frame);
}

TEST_F(VwGraphicLifetimeTest, TheCacheKeepsAGraphicWithItsCollectionsUntilItLetsGo) {
    Weak<VwFramesCollection> tiles;
    {
        auto g = cached(16, 8, "sheet");
        tiles = VwTileFrames::fromGraphic(g, VwPoint::get(8, 8));
    }
    ASSERT_TRUE(tiles);
    auto again = VwTileFrames::fromGraphic(VwG::bitmap->get("sheet"), VwPoint::get(8, 8));
    EXPECT_EQ(again.get(), tiles.get());  // found again, not cut again
    again = nullptr;
    VwG::bitmap->removeByKey("sheet");
    EXPECT_FALSE(tiles);
}

TEST_F(VwGraphicLifetimeTest, AFrameThatOutlivesItsGraphicFindsNoParent) {
    Ref<VwTileFrames> tiles;
    Ref<VwFrame> frame, copy;
    {
        auto g = make<VwGraphic>(std::nullopt, markedBitmap(16, 8));
        tiles = VwTileFrames::fromGraphic(g, VwPoint::get(8, 8));
        frame = tiles->getByIndex(1);
        copy = frame->copyTo();  // in no collection
        EXPECT_EQ(frame->paint()->getPixel32(0, 0), marker(8, 0));
        EXPECT_EQ(copy->parent.get(), g.get());
    }
    EXPECT_FALSE(frame->parent);
    EXPECT_FALSE(copy->parent);
    EXPECT_FALSE(tiles->parent);
    EXPECT_FALSE(VwGraphic::fromFrames(tiles));
    EXPECT_EQ(tiles->getByIndex(1), frame);  // let go with the graphic, not destroyed
}

TEST_F(VwGraphicLifetimeTest, TheCacheDroppingAGraphicLeavesWhatHoldsItsFramesSafe) {
    auto tiles = VwTileFrames::fromGraphic(cached(16, 8, "sheet"), VwPoint::get(8, 8));
    auto frame = tiles->getByIndex(0);
    auto copy = frame->copyTo();
    Weak<VwGraphic> graphic = frame->parent;
    VwG::bitmap->removeByKey("sheet");
    // Destroyed by the cache, its collections and their frames with it, and then let go.
    EXPECT_FALSE(graphic);
    EXPECT_FALSE(frame->parent);
    EXPECT_FALSE(copy->parent);
    EXPECT_FALSE(tiles->parent);
    EXPECT_EQ(tiles->get_numFrames(), 0);
    EXPECT_FALSE(tiles->getByIndex(0));
}

}  // namespace
}  // namespace velder::test
