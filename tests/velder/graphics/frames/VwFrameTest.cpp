/*
 * Tests the frame type's geometry and bookkeeping. This covers the tile and blit matrices it
 * caches for each turn, how `prepareMatrix` and `rotateAndFlip` combine a requested turn and
 * mirror with the frame's own, and how sub-frames, clips and borders recompute region, offset and
 * source size. Further tests cover independent copies, texture coordinates kept in step with the
 * region, numeric name sorting, pooled parts returned on destroy, and access to fields by name.
 */
#include "tests/support/Internal.h"
#include "velder/graphics/frames/VwFrame.h"

#include <gtest/gtest.h>

#include <array>

#include "../GraphicsFixture.h"
#include "runtime/ClassInfo.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;
using Six = std::array<double, 6>;
using velder::test::internal;

// Packs six values into a fixed array so that whole matrices compare in one `EXPECT_EQ`. `at`
// throws if the vector holds fewer than six.
Six six(const std::vector<double>& v) { return {v.at(0), v.at(1), v.at(2), v.at(3), v.at(4), v.at(5)}; }
Six six(const VwMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

class VwFrameTest : public GraphicsTest {};

// The tile matrix places the upright image at the offset, and the blit matrix does the same
// starting from graphic coordinates. For angle 0, blit tx, ty = offset minus region origin = (2 -
// 10, 3 - 20) = (-8, -17). For 90, tile tx = region height 40 + 2 = 42, and blit maps (10, 20) to
// (-20 + 62, 10 - 7) = (42, 3). For -90, tile ty = region width 30 + 3 = 33.
TEST_F(VwFrameTest, CachedMatricesPlaceTheRegionExactly) {
    struct Case {
        int32_t angle;
        Six tile, blit;
    };
    const Case cases[] = {
        {0, {1, 0, 0, 1, 2, 3}, {1, 0, 0, 1, -8, -17}},
        {90, {0, 1, -1, 0, 42, 3}, {0, 1, -1, 0, 62, -7}},
        {-90, {0, -1, 1, 0, 2, 33}, {0, -1, 1, 0, -18, 43}},
    };
    auto g = graphic(64, 64);
    for (const auto& c : cases) {
        auto frame = frameOf(g, 10, 20, 30, 40, c.angle, 2, 3);
        EXPECT_EQ(six(frame->tileMatrix), c.tile) << "angle " << c.angle;
        EXPECT_EQ(six(frame->blitMatrix), c.blit) << "angle " << c.angle;
    }
}

// Source size 31.7 is truncated to 31, and that width is what a mirror in x adds back to tx.
TEST_F(VwFrameTest, PrepareMatrixComparesFlipsWithTheFramesOwn) {
    auto g = graphic(64, 64);
    auto frame = frameOf(g, 10, 20, 30, 40, 0, 2, 3, 31.7, 10);
    VwMatrix m;
    EXPECT_EQ(six(frame->prepareMatrix(m)), six(frame->tileMatrix));

    // Mirrored: a, c and tx negated, then the truncated width added.
    EXPECT_EQ(six(frame->prepareMatrix(m, 0, true)), (Six{-1, 0, 0, 1, -2 + 31, 3}));

    // A frame stored mirrored is drawn mirrored back when no flip is asked for.
    frame->flipX = true;
    // The requested mirror acts as an exclusive-or with the frame's stored `flipX`. Stored true
    // with none requested mirrors; both true cancel back to the plain tile matrix.
    EXPECT_EQ(six(frame->prepareMatrix(m, 0, false)), (Six{-1, 0, 0, 1, -2 + 31, 3}));
    EXPECT_EQ(six(frame->prepareMatrix(m, 0, true)), six(frame->tileMatrix));
}

TEST_F(VwFrameTest, PrepareMatrixIsIdentityWhileBlitting) {
    auto g = graphic(64, 64);
    auto frame = frameOf(g, 10, 20, 30, 40, 90, 2, 3);
    // With this static flag on, `prepareMatrix` ignores the input matrix, turn and flips and gives
    // identity.
    VwG::renderBlit = true;
    VwMatrix m(2, 3, 4, 5, 6, 7);
    Six result = six(frame->prepareMatrix(m, 90, true, true));
    EXPECT_EQ(result, (Six{1, 0, 0, 1, 0, 0}));
}

TEST_F(VwFrameTest, RotateAndFlipExchangesTheSourceBox) {
    auto g = graphic(64, 64);
    auto frame = frameOf(g, 0, 0, 40, 20);
    VwMatrix m;
    frame->rotateAndFlip(m, 90, true);
    // Turn (x, y) -> (-y, x), move by (20, 0), mirror x, move by the exchanged width 20: a transpose.
    EXPECT_EQ(six(m), (Six{0, 1, 1, 0, 0, 0}));
}

// Sub-frame (0, 0, 16, 16) is in source coordinates. The content starts at offset 6, so only 16 -
// 6 = 10 pixels of it fall inside, giving region (30, 4, 10, 10). The offset stays (6, 6) and the
// source size becomes the requested 16 x 16.
TEST_F(VwFrameTest, SubFrameOfATrimmedFrame) {
    auto g = graphic(64, 64);
    auto frame = frameOf(g, 30, 4, 20, 20, 0, 6, 6, 32, 32);
    auto sub = frame->subFrameTo(VwRect::get(0, 0, 16, 16));
    EXPECT_EQ(sub->type, VwFrame::TYPE_REGULAR);
    EXPECT_EQ((Six{sub->sourceSize->x(), sub->sourceSize->y()}), (Six{16, 16}));
    EXPECT_EQ(rectOf(*sub->frame()), (Four{30, 4, 10, 10}));
    EXPECT_EQ((Six{sub->offset->x(), sub->offset->y()}), (Six{6, 6}));
}

TEST_F(VwFrameTest, SubFrameOfATurnedFrame) {
    auto g = graphic(128, 64);
    // Stored at -90, so the upright image is 30 x 20 while the region in the graphic is 20 x 30.
    auto frame = frameOf(g, 100, 0, 20, 30, -90, 0, 0, 30, 20);
    auto sub = frame->subFrameTo(VwRect::get(0, 0, 15, 20));
    EXPECT_EQ(sub->angle, -90);
    // The requested upright width 15 shortens the region's height, giving 20 x 15. The new tile ty
    // is the region width, 20.
    EXPECT_EQ(rectOf(*sub->frame()), (Four{100, 0, 20, 15}));
    EXPECT_EQ((Six{sub->offset->x(), sub->offset->y(), sub->sourceSize->x(), sub->sourceSize->y()}),
              (Six{0, 0, 15, 20}));
    EXPECT_EQ(six(sub->tileMatrix), (Six{0, -1, 1, 0, 0, 20}));
}

// A request that misses the region gives an empty frame with a zero rectangle, zero offset and an
// all-zero blit matrix. This holds for both `subFrameTo` and `clipTo`.
TEST_F(VwFrameTest, SubFrameAndClipOutsideTheRegionGiveAnEmptyFrame) {
    auto g = graphic(64, 64);
    auto frame = frameOf(g, 10, 10, 8, 8);
    for (auto result : {frame->subFrameTo(VwRect::get(20, 20, 5, 5)), frame->clipTo(VwRect::get(20, 20, 5, 5))}) {
        EXPECT_EQ(result->type, VwFrame::TYPE_EMPTY);
        EXPECT_EQ(rectOf(*result->frame()), (Four{0, 0, 0, 0}));
        EXPECT_EQ((Six{result->offset->x(), result->offset->y()}), (Six{0, 0}));
        EXPECT_EQ(six(result->blitMatrix), (Six{0, 0, 0, 0, 0, 0}));
    }
}

// Sub-frames and clips of an empty frame stay empty, but always hold a rectangle object, so code
// that reads `frame()` keeps working.
TEST_F(VwFrameTest, EmptyFramesGiveTargetsThatStaySafeToUse) {
    auto g = graphic(64, 64);
    auto empty = g->getEmptyFrame(VwPoint::get(16, 8));
    // A reused target loses its old rectangle but gets a zero one in its place.
    auto reused = frameOf(g, 1, 2, 3, 4);
    // The sub-frame is written into the given frame and that same object is returned.
    auto sub = empty->subFrameTo(VwRect::get(0, 0, 4, 4), reused);
    ASSERT_EQ(sub, reused);
    EXPECT_EQ(sub->type, VwFrame::TYPE_EMPTY);
    EXPECT_EQ((Six{sub->sourceSize->x(), sub->sourceSize->y()}), (Six{4, 4}));
    ASSERT_TRUE(sub->frame());
    EXPECT_EQ(rectOf(*sub->frame()), (Four{0, 0, 0, 0}));

    auto clipped = empty->clipTo(VwRect::get(0, 0, 4, 4));
    ASSERT_TRUE(clipped->frame());
    // Copying and painting such a frame works and yields nothing visible.
    auto copy = clipped->copyTo();
    EXPECT_EQ(copy->type, VwFrame::TYPE_EMPTY);
    auto pixels = copy->paint();
    // The clip kept the empty frame's 16 x 8 source size, so painting the copy gives a 16-wide
    // bitmap.
    EXPECT_EQ(pixels->get_width(), 16);
    EXPECT_EQ(pixels->getPixel32(3, 3), 0u);
    EXPECT_EQ(clipped->getDrawFrameRect(VwMatrix())->width, 0);
}

// Clipping leaves the caller's rectangle untouched and keeps the name and source size. The area
// width 14 minus offset 4 leaves a region width of 10.
TEST_F(VwFrameTest, ClipToKeepsSourceSizeNameAndTheCallersRectangle) {
    auto g = graphic(64, 64);
    auto frame = frameOf(g, 10, 10, 20, 20, 0, 4, 4, 32, 32);
    frame->name = "walk0";
    auto area = VwRect::get(0, 0, 14, 32);
    auto clipped = frame->clipTo(area);
    EXPECT_EQ(rectOf(*area), (Four{0, 0, 14, 32}));
    EXPECT_EQ(clipped->name, "walk0");
    EXPECT_EQ((Six{clipped->sourceSize->x(), clipped->sourceSize->y()}), (Six{32, 32}));
    EXPECT_EQ(rectOf(*clipped->frame()), (Four{10, 10, 10, 20}));
    EXPECT_EQ((Six{clipped->offset->x(), clipped->offset->y()}), (Six{4, 4}));
    // The test returns its rectangle to the pool, since `clipTo` did not keep it.
    area->put();
}

// A border of (1, 1) shrinks the 16 x 16 region by one pixel on each side, giving (17, 1, 14, 14),
// and the source size becomes 14 x 14.
TEST_F(VwFrameTest, SetBorderInsetsTheSourceBoxAndKeepsTheName) {
    auto g = graphic(64, 64);
    auto frame = frameOf(g, 16, 0, 16, 16);
    frame->name = "tile";
    auto inset = frame->setBorderTo(VwPoint::get(1, 1));
    EXPECT_EQ(inset->name, "tile");
    EXPECT_EQ((Six{inset->sourceSize->x(), inset->sourceSize->y()}), (Six{14, 14}));
    EXPECT_EQ(rectOf(*inset->frame()), (Four{17, 1, 14, 14}));
}

// A copy shares the parent graphic but has its own rectangle: changing the copy's x leaves the
// original at 8.
TEST_F(VwFrameTest, CopyToIsIndependent) {
    auto g = graphic(64, 64);
    auto frame = frameOf(g, 8, 8, 16, 16, 90, 1, 2, 20, 20);
    frame->name = "a";
    frame->flipY = true;
    auto copy = frame->copyTo();
    EXPECT_EQ(copy->parent, g);
    EXPECT_EQ(copy->angle, 90);
    EXPECT_TRUE(copy->flipY);
    EXPECT_EQ(copy->name, "a");
    EXPECT_EQ(rectOf(*copy->frame()), rectOf(*frame->frame()));
    EXPECT_EQ(six(copy->tileMatrix), six(frame->tileMatrix));
    EXPECT_NE(copy->frame(), frame->frame());
    copy->frame()->x = 0;
    EXPECT_EQ(frame->frame()->x, 8);
}

// `uv` holds left, top, right and bottom as fractions of the 64 x 32 graphic: 16/64, 0/32, 32/64
// and 16/32.
TEST_F(VwFrameTest, SetFrameKeepsTextureUnitsInStep) {
    auto g = graphic(64, 32);
    auto frame = make<VwFrame>(g);
    frame->set_frame(VwRect::get(16, 0, 16, 16));
    EXPECT_EQ(rectOf(*frame->uv), (Four{0.25, 0, 0.5, 0.5}));
    frame->frame()->put();
    // Clearing the region leaves `uv` at its last value.
    frame->set_frame(nullptr);
    EXPECT_FALSE(frame->frame());
    EXPECT_EQ(rectOf(*frame->uv), (Four{0.25, 0, 0.5, 0.5}));
}

// The two counts are characters cut from the front and back of the name before it is read as a
// number, and the result is the first number minus the second. "run_10.png" and "run_2.png" with 4
// and 4 give 10 - 2 = 8. "0x1F" is read as hex 31, so 31 - 3 = 28. Names with no number give 0.
TEST_F(VwFrameTest, SortsByTheNumberInTheName) {
    auto g = graphic(4, 4);
    auto named = [&](const char* name) {
        auto f = make<VwFrame>(g);
        f->name = name;
        return f;
    };
    EXPECT_EQ(VwFrame::sortByName(named("run_10.png"), named("run_2.png"), 4, 4), 8);
    EXPECT_EQ(VwFrame::sortByName(named("a"), named("b"), 0, 0), 0);
    EXPECT_EQ(VwFrame::sortByName(named("f0x1F"), named("f3"), 1, 0), 28);

    std::vector<Ref<VwFrame>> frames = {named("run_10"), named("x"), named("run_2"), named("y"), named("run_1")};
    // With 4 and 0, "run_10" reads as 10 and "x" as 0. The sort is stable, so equal keys keep
    // their input order.
    VwFrame::sort(frames, 4, 0);
    std::vector<std::string> order;
    for (auto& f : frames) order.push_back(*f->name);
    // Names without a number count as 0 and keep their order.
    EXPECT_EQ(order, (std::vector<std::string>{"x", "y", "run_1", "run_2", "run_10"}));
}

// `destroy` puts the rectangle and source size back in their pools and clears the parent, region,
// source size and blit matrix.
TEST_F(VwFrameTest, DestroyGivesPooledPartsBack) {
    auto g = graphic(8, 8);
    auto frame = frameOf(g, 0, 0, 4, 4);
    auto size = frame->sourceSize;
    auto rect = frame->frame();
    frame->destroy();
    EXPECT_FALSE(frame->parent);
    EXPECT_FALSE(frame->frame());
    EXPECT_FALSE(frame->sourceSize);
    EXPECT_TRUE(internal<bool>(size, "_inPool"));
    EXPECT_TRUE(internal<bool>(rect, "_inPool"));
    EXPECT_TRUE(frame->blitMatrix.empty());
}

// Fields can be read and set by their string names through the runtime's reflection. `toString`
// shows only the name.
TEST_F(VwFrameTest, FieldsByName) {
    auto g = graphic(8, 8);
    auto frame = frameOf(g, 0, 0, 4, 4);
    frame->name = "idle";
    EXPECT_EQ(runtime::getFieldByName(frame.get(), "name").toString(), "idle");
    EXPECT_EQ(runtime::getFieldByName(frame.get(), "angle").toInt(), 0);
    runtime::setFieldByName(frame.get(), "flipX", true);
    EXPECT_TRUE(frame->flipX);
    EXPECT_EQ(frame->toString(), "(name: idle)");
}

}  // namespace
}  // namespace velder::test
