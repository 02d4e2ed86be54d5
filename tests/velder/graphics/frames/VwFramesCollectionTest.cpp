/*
 * Tests a collection of frames cut from one graphic. It covers how a collection registers itself
 * with its graphic by collection type, how a frame name keeps the first frame added under it, and
 * lookups by index, name and frame. It also covers clamping of regions to the bitmap, sprite-sheet
 * and empty frames, the base class refusing borders, release on destroy, and reflection and text
 * output.
 */
#include "tests/support/Internal.h"
#include "velder/graphics/frames/VwFramesCollection.h"

#include <gtest/gtest.h>

#include "../GraphicsFixture.h"
#include "runtime/Error.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;
using Four = std::array<double, 4>;
using velder::test::internal;

Four rectOf(const VwRect& r) { return {r.x, r.y, r.width, r.height}; }

class VwFramesCollectionTest : public GraphicsTest {
protected:
    // Each call makes a new graphic, so two atlases never share a parent.
    Ref<VwFramesCollection> atlas(int32_t w = 10, int32_t h = 10) {
        return make<VwFramesCollection>(graphic(w, h), VwFrameCollectionType::ATLAS());
    }
};

// Typed collections are listed under their type on the graphic. An untyped collection adds no
// entry, so only two types are recorded. Its border starts at (0, 0).
TEST_F(VwFramesCollectionTest, RegistersWithItsGraphicByKind) {
    auto g = graphic(10, 10);
    auto a = make<VwFramesCollection>(g, VwFrameCollectionType::ATLAS());
    auto b = make<VwFramesCollection>(g, VwFrameCollectionType::TILES());
    auto untyped = make<VwFramesCollection>(g);
    EXPECT_EQ(g->getFramesCollections(VwFrameCollectionType::ATLAS()), (VwGraphic::Collections{a}));
    EXPECT_EQ(g->getFramesCollections(VwFrameCollectionType::TILES()), (VwGraphic::Collections{b}));
    ASSERT_EQ(g->frameCollectionTypes.size(), 2u);
    EXPECT_EQ(g->frameCollectionTypes[0], VwFrameCollectionType::ATLAS());
    EXPECT_EQ(untyped->border->x(), 0);
    EXPECT_EQ(untyped->border->y(), 0);
}

TEST_F(VwFramesCollectionTest, TheFirstFrameUnderANameKeepsIt) {
    auto c = atlas(64, 64);
    auto first = c->addAtlasFrame(VwRect::get(0, 0, 8, 8), VwPoint::get(8, 8), VwPoint::get(0, 0), "walk_0");
    auto second = VwRect::get(-5, -5, 100, 100);
    // A second frame under an existing name returns the first frame and adds nothing. Its
    // rectangle is neither clamped nor kept.
    EXPECT_EQ(c->addAtlasFrame(second, VwPoint::get(8, 8), VwPoint::get(0, 0), "walk_0"), first);
    EXPECT_EQ(c->get_numFrames(), 1);
    EXPECT_EQ(rectOf(*second), (Four{-5, -5, 100, 100}));  // not clamped, not used
    EXPECT_EQ(c->getByName("walk_0"), first);
    EXPECT_EQ(c->getIndexByName("walk_0"), 0);

    // Unnamed frames always append; the empty name is a name like any other.
    auto unnamed = make<VwFrame>(c->parent.lock());
    unnamed->set_frame(VwRect::get(0, 0, 1, 1));
    c->pushFrame(unnamed);
    auto unnamedAgain = unnamed->copyTo();
    c->pushFrame(unnamedAgain);
    auto blank = unnamed->copyTo();
    blank->name = "";
    auto blankAgain = unnamed->copyTo();
    blankAgain->name = "";
    EXPECT_EQ(c->pushFrame(blank), blank);
    // The empty string is deduplicated like any name, while frames with no name set are appended
    // each time.
    EXPECT_EQ(c->pushFrame(blankAgain), blank);
    EXPECT_EQ(c->get_numFrames(), 4);
    // `blankAgain` was never taken into the collection, so the test destroys it itself.
    blankAgain->destroy();
}

// Indexes out of range and unknown names give null or -1, and so does a frame that belongs to
// another collection.
TEST_F(VwFramesCollectionTest, LookupsOutsideAnswerNullOrMinusOne) {
    auto c = atlas();
    c->addSpriteSheetFrame(VwRect::get(0, 0, 5, 5));
    auto other = atlas();
    auto foreign = other->addSpriteSheetFrame(VwRect::get(0, 0, 5, 5));
    EXPECT_TRUE(c->getByIndex(0));
    EXPECT_FALSE(c->getByIndex(-1));
    EXPECT_FALSE(c->getByIndex(1));
    EXPECT_EQ(c->getIndexByName("missing"), -1);
    EXPECT_FALSE(c->getByName("missing"));
    EXPECT_EQ(c->getFrameIndex(foreign), -1);
    EXPECT_EQ(c->getFrameIndex(c->frames[0]), 0);
}

// `checkFrame` clamps the rectangle in place to the 10 x 10 bitmap and returns it. A rectangle
// wholly outside collapses to size 0 at the far corner (10, 10).
TEST_F(VwFramesCollectionTest, CheckFrameClampsToTheBitmap) {
    auto c = atlas(10, 10);
    const std::pair<Four, Four> cases[] = {
        {{-5, -5, 20, 20}, {0, 0, 10, 10}},
        {{5, 5, 20, 20}, {5, 5, 5, 5}},
        {{20, 20, 5, 5}, {10, 10, 0, 0}},
        {{2, 3, 4, 5}, {2, 3, 4, 5}},
    };
    for (const auto& [in, out] : cases) {
        auto r = VwRect::get(in[0], in[1], in[2], in[3]);
        EXPECT_EQ(c->checkFrame(r), r);
        EXPECT_EQ(rectOf(*r), out);
        r->put();
    }
}

// (6, 4, 8, 8) is clamped to 4 x 6. The source size follows the clamped size, and the blit matrix
// moves the region origin to (0, 0).
TEST_F(VwFramesCollectionTest, SpriteSheetFramesTakeTheClampedSize) {
    auto c = atlas(10, 10);
    auto frame = c->addSpriteSheetFrame(VwRect::get(6, 4, 8, 8));
    EXPECT_EQ(rectOf(*frame->frame()), (Four{6, 4, 4, 6}));
    EXPECT_EQ(frame->sourceSize->x(), 4);
    EXPECT_EQ(frame->sourceSize->y(), 6);
    EXPECT_EQ(frame->blitMatrix, (std::vector<double>{1, 0, 0, 1, -6, -4}));
}

// Empty frames have a zero region and keep the requested size as their source size. They are never
// entered in the name table, so only the index finds them.
TEST_F(VwFramesCollectionTest, EmptyFramesAreReachableByIndexOnly) {
    auto c = atlas();
    auto size = VwRect::get(0, 0, 16, 8);
    auto frame = c->addEmptyFrame(size);
    EXPECT_EQ(frame->type, VwFrame::TYPE_EMPTY);
    EXPECT_EQ(rectOf(*frame->frame()), (Four{0, 0, 0, 0}));
    EXPECT_EQ(frame->sourceSize->x(), 16);
    EXPECT_EQ(frame->sourceSize->y(), 8);
    EXPECT_EQ(c->getByIndex(0), frame);
    EXPECT_TRUE(c->framesHash.empty());
    size->put();
}

// The base collection throws `runtime::Error` for `addBorder`; the message text is checked as it
// stands.
TEST_F(VwFramesCollectionTest, TheBaseCannotAddABorder) {
    auto c = atlas();
    try {
        c->addBorder(VwPoint::get(1, 1));
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "To be overriden in subclasses");
    }
}

// Destroying a collection destroys its frames, returns its border to the pool, and clears its
// frame list, parent and type.
TEST_F(VwFramesCollectionTest, DestroyReleasesFramesAndBorder) {
    auto c = atlas();
    auto frame = c->addSpriteSheetFrame(VwRect::get(0, 0, 5, 5));
    auto border = c->border;
    c->destroy();
    EXPECT_FALSE(frame->parent);
    EXPECT_FALSE(frame->frame());
    EXPECT_TRUE(internal<bool>(border, "_inPool"));
    EXPECT_TRUE(c->frames.empty());
    EXPECT_FALSE(c->parent);
    EXPECT_FALSE(c->type);
}

TEST_F(VwFramesCollectionTest, ByNameAndAsText) {
    auto c = atlas();
    c->addAtlasFrame(VwRect::get(0, 0, 2, 2), VwPoint::get(2, 2), VwPoint::get(0, 0), "a");
    EXPECT_EQ(runtime::getPropertyByName(c.get(), "numFrames").toInt(), 1);
    EXPECT_EQ(runtime::getFieldByName(c.get(), "type").toString(), "VwFrameCollectionType.ATLAS");
    EXPECT_EQ(c->toString(), "(frames: [(name: a)] | type: VwFrameCollectionType.ATLAS)");
    // A type name that does not exist reads as null, and `USER` types with the same name compare
    // equal.
    EXPECT_EQ(VwFrameCollectionType::staticClass().readStatic("TILES").toString(), "VwFrameCollectionType.TILES");
    EXPECT_TRUE(VwFrameCollectionType::staticClass().readStatic("NOPE").isNull());
    EXPECT_EQ(VwFrameCollectionType::USER("x"), VwFrameCollectionType::USER("x"));
    EXPECT_EQ(VwFrameCollectionType::ATLAS()->index(), 2);
}

}  // namespace
}  // namespace velder::test
