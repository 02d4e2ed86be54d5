/*
 * Checks the number layout and buffer handling of VwDrawTilesItem and the blend flags from
 * VwDrawBaseItem. Each quad appends tx, ty, the frame rectangle and a, b, c, d. It then adds
 * either alpha alone or red, green, blue and alpha for a coloured batch. position marks how many
 * numbers are live, and the tile, vertex and triangle counts follow from it. reset rewinds
 * position without shrinking the buffer, so refills overwrite in place and stale numbers past
 * position remain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Graphics.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/tile/VwDrawBaseItem.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/math/VwMatrix.h"
#include "velder/math/VwRect.h"

using platform::BlendMode;
using platform::ColorTransform;
using runtime::Ref;
using velder::VwDrawBaseItem;
using velder::VwDrawItemType;
using velder::VwDrawTilesItem;
using velder::VwFrame;
using velder::VwGraphic;
using velder::VwMatrix;
using velder::VwRect;

namespace {

Ref<VwFrame> frameOf(const Ref<VwGraphic>& graphic, double x, double y, double w, double h) {
    auto frame = runtime::make<VwFrame>(graphic);
    frame->set_frame(VwRect::get(x, y, w, h));
    return frame;
}

Ref<ColorTransform> transform(double r, double g, double b, double a) {
    auto t = runtime::make<ColorTransform>();
    t->redMultiplier = r;
    t->greenMultiplier = g;
    t->blueMultiplier = b;
    t->alphaMultiplier = a;
    return t;
}

class VwDrawTilesItemTest : public ::testing::Test {
protected:
    // A 32 × 16 graphic with one 16 × 8 frame at (8, 4), and a matrix whose six numbers all
    // differ, so each can be told apart in the output.
    Ref<VwGraphic> graphic = runtime::make<VwGraphic>(std::nullopt, runtime::make<platform::BitmapData>(32, 16));
    Ref<VwFrame> frame = frameOf(graphic, 8, 4, 16, 8);
    Ref<VwMatrix> matrix = runtime::make<VwMatrix>(2, 0.5, -0.25, 3, 100, 200);
    ~VwDrawTilesItemTest() override { graphic->destroy(); }
};

}  // namespace

TEST(VwDrawBaseItem, BlendModesBecomeTileBlendFlags) {
    struct Case {
        std::optional<BlendMode> mode;
        int32_t flag;
    };
    // Only the four modes with a tile flag map to distinct bits; every other mode, and no mode,
    // gives 0.
    for (const Case& c : {Case{std::nullopt, 0}, Case{BlendMode::ADD, 0x10000}, Case{BlendMode::MULTIPLY, 0x20000},
                          Case{BlendMode::SCREEN, 0x40000}, Case{BlendMode::SUBTRACT, 0x80000},
                          Case{BlendMode::NORMAL, 0}, Case{BlendMode::OVERLAY, 0}, Case{BlendMode::ERASE, 0},
                          Case{BlendMode::HARDLIGHT, 0}, Case{BlendMode::DIFFERENCE, 0}})
        EXPECT_EQ(VwDrawBaseItem::blendToInt(c.mode), c.flag);
}

TEST_F(VwDrawTilesItemTest, QuadNumbersFollowTheTileLayout) {
    struct Case {
        bool colored;
        Ref<ColorTransform> transform;
        std::vector<double> tail;  // the numbers after tx, ty, rectangle and a, b, c, d
    };
    // Uncoloured batches store just alpha even when the transform has colour multipliers. Coloured
    // ones store all four, each 1 when no transform is given.
    const std::vector<Case> cases = {
        {false, nullptr, {1.0}},
        {false, transform(1, 1, 1, 0.5), {0.5}},
        {false, transform(0.2, 0.3, 0.4, 0.5), {0.5}},
        {true, transform(0.2, 0.3, 0.4, 0.5), {0.2, 0.3, 0.4, 0.5}},
        // A quad without a transform in a coloured batch keeps the 14-number stride.
        {true, nullptr, {1.0, 1.0, 1.0, 1.0}},
    };
    for (const Case& c : cases) {
        VwDrawTilesItem item;
        item.colored = c.colored;
        item.addQuad(*frame, *matrix, c.transform.get());
        item.addQuad(*frame, *matrix, c.transform.get());
        std::vector<double> quad = {100, 200, 8, 4, 16, 8, 2, 0.5, -0.25, 3};
        quad.insert(quad.end(), c.tail.begin(), c.tail.end());
        std::vector<double> both = quad;
        both.insert(both.end(), quad.begin(), quad.end());
        EXPECT_EQ(item.drawData, both);
        // Two quads of 11 or 14 numbers each, with four vertices and two triangles per tile.
        EXPECT_EQ(item.position, static_cast<int32_t>(both.size()));
        EXPECT_EQ(item.get_numTiles(), 2);
        EXPECT_EQ(item.get_numVertices(), 8);
        EXPECT_EQ(item.get_numTriangles(), 4);
    }
}

TEST_F(VwDrawTilesItemTest, ResetRewindsButKeepsNumbersFlagsAndStorage) {
    VwDrawTilesItem item;
    item.graphics = graphic;
    item.colored = true;
    item.blending = 0x10000;
    item.antialiasing = true;
    item.shader = runtime::make<runtime::Object>();
    item.next = runtime::make<VwDrawTilesItem>();
    item.nextTyped = item.next;
    // Five coloured quads of 14 numbers each fill 70 numbers.
    for (int i = 0; i < 5; ++i) item.addQuad(*frame, *matrix, transform(1, 0.5, 0, 1).get());
    const double* storage = item.drawData.data();

    // Links, graphic, shader and antialiasing are dropped; the colour flag, blending and type
    // stay.
    item.reset();
    EXPECT_EQ(item.position, 0);
    EXPECT_EQ(item.get_numTiles(), 0);
    EXPECT_EQ(item.drawData.size(), 70u);
    EXPECT_EQ(item.graphics, nullptr);
    EXPECT_EQ(item.next, nullptr);
    EXPECT_EQ(item.nextTyped, nullptr);
    EXPECT_EQ(item.shader, nullptr);
    EXPECT_FALSE(item.antialiasing);
    EXPECT_TRUE(item.colored);
    EXPECT_EQ(item.blending, 0x10000);
    EXPECT_EQ(item.type, VwDrawItemType::TILES());

    // Refilling a warm batch writes in place.
    for (int i = 0; i < 5; ++i) item.addQuad(*frame, *matrix, transform(1, 0.5, 0, 1).get());
    EXPECT_EQ(item.drawData.data(), storage);
    EXPECT_EQ(item.drawData.size(), 70u);
}

TEST_F(VwDrawTilesItemTest, FewerQuadsThanLastFrameOverwriteThePrefix) {
    VwDrawTilesItem item;
    for (int i = 0; i < 5; ++i) item.addQuad(*frame, *matrix);
    item.reset();
    auto moved = runtime::make<VwMatrix>(1, 0, 0, 1, 7, 9);
    item.addQuad(*frame, *moved);
    item.addQuad(*frame, *moved);
    // Two uncoloured quads of 11 numbers give position 22, while the buffer keeps last frame's 55.
    EXPECT_EQ(item.position, 22);
    EXPECT_EQ(item.drawData.size(), 55u);
    // Index 11 is the second quad's tx, taken from the moved matrix.
    EXPECT_EQ(item.drawData[11], 7);
    EXPECT_EQ(item.drawData[22], 100);  // last frame's third quad, beyond position
}

TEST_F(VwDrawTilesItemTest, SetNextWritesAtThePosition) {
    VwDrawTilesItem item;
    // setNext writes at position and advances it, appending when position is at the end: [4], then
    // [4, 5]. Rewound to 1, it overwrites 5 with 6.
    item.setNext(4);
    item.setNext(5);
    item.position = 1;
    item.setNext(6);
    EXPECT_EQ(item.drawData, (std::vector<double>{4, 6}));
    EXPECT_EQ(item.position, 2);
}

TEST_F(VwDrawTilesItemTest, DisposeDropsLinksAndBuffers) {
    VwDrawTilesItem item;
    item.graphics = graphic;
    item.addQuad(*frame, *matrix);
    // dispose also clears the type, unlike reset, and empties the buffer.
    item.dispose();
    EXPECT_EQ(item.graphics, nullptr);
    EXPECT_EQ(item.type, nullptr);
    EXPECT_TRUE(item.drawData.empty());
}

TEST_F(VwDrawTilesItemTest, ReachableByName) {
    auto item = runtime::make<VwDrawTilesItem>();
    item->addQuad(*frame, *matrix);
    // The counts are exposed as properties, and position and type as fields, all found by name.
    EXPECT_EQ(runtime::getPropertyByName(item.get(), "numTiles").toInt(), 1);
    EXPECT_EQ(runtime::getPropertyByName(item.get(), "numVertices").toInt(), 4);
    // One uncoloured quad is 11 numbers.
    EXPECT_EQ(runtime::getFieldByName(item.get(), "position").toInt(), 11);
    EXPECT_EQ(runtime::getFieldByName(item.get(), "type").as<VwDrawItemType>(), VwDrawItemType::TILES());
    EXPECT_EQ(runtime::getFieldByName(item.get(), "type").toString(), "VwDrawItemType.TILES");
}
