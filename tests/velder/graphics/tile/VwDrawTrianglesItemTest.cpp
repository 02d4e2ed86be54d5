/*
 * Tests for VwDrawTrianglesItem, which batches triangle groups into growing vertex, index, uv and
 * colour arrays. Each addTriangles call shifts its group by an optional point and rebases its
 * indices onto the vertices already stored. It also drops any group whose box lies outside the
 * camera or only touches it. addQuad writes a frame as two textured triangles, with one packed
 * colour per corner when the item is coloured. reset empties the arrays and positions but keeps
 * the bounds object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/tile/VwDrawTrianglesItem.h"
#include "velder/math/VwMatrix.h"

using runtime::Ref;
using velder::VwDrawTrianglesItem;
using velder::VwFrame;
using velder::VwGraphic;
using velder::VwMatrix;
using velder::VwPoint;
using velder::VwRect;

namespace {

// A right triangle with legs of 10, stored as x,y pairs.
const std::vector<double> kTriangle = {0, 0, 10, 0, 0, 10};
const std::vector<int32_t> kIndices = {0, 1, 2};
// Two uv values per vertex, so the uv data grows at the same rate as the vertices.
const std::vector<double> kUvt = {0, 0, 1, 0, 0, 1};

// A 100 by 100 view that groups are culled against.
Ref<VwRect> camera() { return runtime::make<VwRect>(0, 0, 100, 100); }

}  // namespace

TEST(VwDrawTrianglesItem, GroupsAreOffsetAndTheirIndicesFollowTheVerticesBefore) {
    VwDrawTrianglesItem item;
    // The (5,5) offset moves every vertex, so the box of this group spans 5..15 on both axes.
    item.addTriangles(kTriangle, kIndices, kUvt, {}, runtime::make<VwPoint>(5, 5), camera());
    EXPECT_EQ(item.bounds->x, 5);
    EXPECT_EQ(item.bounds->y, 5);
    EXPECT_EQ(item.bounds->width, 10);
    EXPECT_EQ(item.bounds->height, 10);
    item.addTriangles(kTriangle, kIndices, kUvt, {}, nullptr, camera());
    EXPECT_EQ(item.vertices, (std::vector<double>{5, 5, 15, 5, 5, 15, 0, 0, 10, 0, 0, 10}));
    // The second group's 0,1,2 become 3,4,5 because three vertices (six doubles) come before it.
    EXPECT_EQ(item.indices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(item.uvtData.size(), 12u);
    // verticesPosition counts doubles and indicesPosition counts indices; they are not counts of
    // vertices or triangles.
    EXPECT_EQ(item.verticesPosition, 12);
    EXPECT_EQ(item.indicesPosition, 6);
    EXPECT_EQ(item.get_numVertices(), 6);
    EXPECT_EQ(item.get_numTriangles(), 2);
    EXPECT_TRUE(item.colors.empty());  // not a coloured batch: colours are ignored
}

TEST(VwDrawTrianglesItem, AGroupOutsideOrOnlyTouchingTheCameraIsCulled) {
    // At x -10 the group spans -10..0 and only touches the left edge. At 100 it only touches the
    // right edge, and at 250 it lies fully outside.
    for (double x : {-10.0, 100.0, 250.0}) {
        VwDrawTrianglesItem item;
        item.addTriangles(kTriangle, kIndices, kUvt, {}, nullptr, camera());
        item.addTriangles(kTriangle, kIndices, kUvt, {1, 2, 3}, runtime::make<VwPoint>(x, 0), camera());
        EXPECT_EQ(item.vertices, kTriangle) << x;
        EXPECT_EQ(item.indices, kIndices);
        EXPECT_EQ(item.uvtData, kUvt);
        EXPECT_EQ(item.verticesPosition, 6);
        EXPECT_EQ(item.bounds->x, x);  // the box of the culled group
    }
}

TEST(VwDrawTrianglesItem, InflateBoundsGrowsToThePoint) {
    struct Case {
        double px, py, x, y, w, h;
    };
    // Each case is a point and the expected box grown from 0,0,10,10. For example (-2,3) moves x
    // to -2 and widens the box to 12. A point inside leaves the box unchanged.
    for (const Case& c : {Case{-2, 3, -2, 0, 12, 10}, Case{4, -1, 0, -1, 10, 11}, Case{15, 3, 0, 0, 15, 10},
                          Case{4, 12, 0, 0, 10, 12}, Case{5, 5, 0, 0, 10, 10}}) {
        VwRect r(0, 0, 10, 10);
        VwDrawTrianglesItem::inflateBounds(&r, c.px, c.py);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
    }
}

TEST(VwDrawTrianglesItem, QuadsBecomeTwoTrianglesWithTexelCoordinatesAndColours) {
    // A 32 by 16 bitmap, of which the frame takes the 16 by 8 top-left part.
    auto graphic = runtime::make<VwGraphic>(std::nullopt, runtime::make<platform::BitmapData>(32, 16));
    auto frame = runtime::make<VwFrame>(graphic);
    frame->set_frame(VwRect::get(0, 0, 16, 8));
    VwDrawTrianglesItem item;
    item.colored = true;
    item.addQuad(*frame, VwMatrix(), runtime::make<platform::ColorTransform>(1, 0.5, 0, 1).get());
    // With the identity matrix the corners come out top-left, top-right, bottom-right,
    // bottom-left.
    EXPECT_EQ(item.vertices, (std::vector<double>{0, 0, 16, 0, 16, 8, 0, 8}));
    // The quad is split along the diagonal from corner 2 back to corner 0.
    EXPECT_EQ(item.indices, (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));
    const VwRect& uv = *frame->uv;
    // The uv rect's width and height are used here as the right and bottom texture coordinates,
    // not as sizes.
    EXPECT_EQ(item.uvtData, (std::vector<double>{uv.x, uv.y, uv.width, uv.y, uv.width, uv.height, uv.x, uv.height}));
    // One packed colour per corner; the 0.5 multiplier becomes the 0x80 byte.
    EXPECT_EQ(item.colors, std::vector<int32_t>(4, static_cast<int32_t>(0xFFFF8000u)));
    EXPECT_EQ(item.colorsPosition, 4);

    // reset must keep the bounds object, so later adds can write into it without a new allocation.
    item.reset();
    EXPECT_TRUE(item.vertices.empty());
    EXPECT_EQ(item.verticesPosition, 0);
    EXPECT_TRUE(item.bounds);
    graphic->destroy();
}
