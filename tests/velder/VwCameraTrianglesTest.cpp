/*
 * Checks the camera's triangle batching. drawTriangles places textured triangles at a point
 * offset, tints them with vertex colours and blend modes, drops groups outside the view, and
 * appends them to the camera's draw stack. The checks walk that stack from the private
 * _headOfDrawStack along next. Consecutive calls with the same key join one VwDrawTrianglesItem, a
 * tiles draw in between starts a new item, and items are reused across frames. The fixture makes
 * small bitmap graphics and keeps them, so TearDown can destroy them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/Internal.h"
#include "tests/velder/CameraFixture.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/graphics/tile/VwDrawTrianglesItem.h"

using namespace velder;
using namespace velder::test;
using runtime::make;
using runtime::Ref;

namespace {

// GREY is the background, so any pixel the triangles leave uncovered reads GREY.
constexpr uint32_t GREY = 0xFF202020, WHITE = 0xFFFFFFFF;

// A square of two triangles, size × size, over the whole texture.
const std::vector<double> UV = {0, 0, 1, 0, 1, 1, 0, 1};
// Triangles 0-1-2 and 2-3-0 share the diagonal from corner 0 to corner 2.
const std::vector<int32_t> INDICES = {0, 1, 2, 2, 3, 0};
// The corners come in the same order as UV: top-left, top-right, bottom-right, bottom-left.
std::vector<double> square(double size) { return {0, 0, size, 0, size, size, 0, size}; }

class CameraTrianglesTest : public CameraFixture {
protected:
    void TearDown() override {
        // The base fixture's teardown runs first, and then each graphic made during the case is
        // destroyed.
        CameraFixture::TearDown();
        for (auto& g : graphics) g->destroy();
    }
    // A 4 × 4 texture of four 2 × 2 quarters: red, green / blue, white.
    Ref<VwGraphic> quarters() {
        auto b = make<platform::BitmapData>(4, 4, true, 0);
        // Each 2 × 2 quarter maps to a quarter of the UV square, so a 20-wide square shows each
        // colour over 10 pixels.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) b->setPixel32(x, y, y < 2 ? (x < 2 ? RED : GREEN) : (x < 2 ? BLUE : WHITE));
        return own(b);
    }
    Ref<VwGraphic> solid(uint32_t argb) { return own(make<platform::BitmapData>(4, 4, true, argb)); }
    Ref<VwGraphic> own(const Ref<platform::BitmapData>& b) {
        auto g = VwGraphic::fromBitmapData(b, false, std::nullopt, false);
        graphics.push_back(g);
        return g;
    }
    Ref<VwCamera> camera() {
        auto c = show(make<VwCamera>());
        c->bgColor = GREY;
        return c;
    }
    // The items of the stack, in order.
    static std::vector<Ref<VwDrawBaseItem>> stack(const Ref<VwCamera>& c) {
        std::vector<Ref<VwDrawBaseItem>> items;
        for (auto item = internal<Ref<VwDrawBaseItem>>(c, "_headOfDrawStack"); item; item = item->next)
            items.push_back(item);
        return items;
    }
    std::vector<Ref<VwGraphic>> graphics;
};

}  // namespace

TEST_F(CameraTrianglesTest, TexturedTrianglesLandAtTheirPosition) {
    auto c = camera();
    auto texture = quarters();
    drawFrame(*c, [&] { c->drawTriangles(texture, square(20), INDICES, UV, {}, VwPoint::get(10, 30)); });
    // The square spans 10..30 × 30..50 and each quarter covers 10 pixels: (11, 31) is red and (28,
    // 31) green, and one pixel past any side is grey.
    EXPECT_EQ(pixel(11, 31), RED);
    EXPECT_EQ(pixel(28, 31), GREEN);
    EXPECT_EQ(pixel(11, 48), BLUE);
    EXPECT_EQ(pixel(28, 48), WHITE);
    EXPECT_EQ(pixel(9, 35), GREY);
    EXPECT_EQ(pixel(31, 35), GREY);
    EXPECT_EQ(pixel(15, 29), GREY);
    EXPECT_EQ(pixel(15, 51), GREY);
}

TEST_F(CameraTrianglesTest, ColoursTintAndBlendModesApply) {
    auto c = camera();
    auto white = solid(WHITE);
    auto dim = solid(0xFF400000);
    drawFrame(*c, [&] {
        // Green vertex colours multiply the white texture to green. The ADD draw sums 0x400000
        // onto the grey 0x202020, giving 0x602020.
        c->drawTriangles(white, square(10), INDICES, UV,
                         {int32_t(GREEN), int32_t(GREEN), int32_t(GREEN), int32_t(GREEN)}, VwPoint::get(0, 0));
        c->drawTriangles(dim, square(10), INDICES, UV, {}, VwPoint::get(20, 0), platform::BlendMode::ADD);
    });
    EXPECT_EQ(pixel(5, 5), GREEN);
    EXPECT_EQ(pixel(25, 5), 0xFF602020u);
    auto items = stack(c);
    // Different graphics and blend modes give two items, and only the one with vertex colours is
    // marked colored.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(runtime::cast<VwDrawTrianglesItem>(items[0])->colored);
    EXPECT_FALSE(runtime::cast<VwDrawTrianglesItem>(items[1])->colored);
}

TEST_F(CameraTrianglesTest, GroupsOutsideTheCameraAreCulled) {
    auto c = camera();  // 100 × 100
    auto texture = solid(RED);
    drawFrame(*c, [&] {
        c->drawTriangles(texture, square(10), INDICES, UV, {}, VwPoint::get(100, 0));  // touches the right edge
        c->drawTriangles(texture, square(10), INDICES, UV, {}, VwPoint::get(-10, -10));
        c->drawTriangles(texture, square(10), INDICES, UV, {}, VwPoint::get(95, 95));  // partly inside
    });
    // The squares at 100..110 and -10..0 only touch the 0..100 view and are dropped. Only the one
    // at 95..105 stays, so the single batch holds its 4 vertices and the original indices.
    auto items = stack(c);
    ASSERT_EQ(items.size(), 1u);
    auto batch = runtime::cast<VwDrawTrianglesItem>(items[0]);
    EXPECT_EQ(batch->get_numVertices(), 4);
    EXPECT_EQ(batch->indices, INDICES);
    EXPECT_EQ(pixel(97, 97), RED);
    EXPECT_EQ(pixel(2, 2), GREY);
}

TEST_F(CameraTrianglesTest, TilesTrianglesTilesMakeThreeBatches) {
    auto c = camera();
    auto texture = solid(RED);
    auto frame = texture->get_imageFrame()->get_frame();
    auto at = [](double x, double y) {
        auto m = make<VwMatrix>();
        m->translate(x, y);
        return m;
    };
    drawFrame(*c, [&] {
        c->drawPixels(frame, *at(0, 0));
        c->drawTriangles(texture, square(4), INDICES, UV, {}, VwPoint::get(10, 0));
        c->drawTriangles(texture, square(4), INDICES, UV, {}, VwPoint::get(20, 0));  // joins the triangles
        c->drawPixels(frame, *at(30, 0));
    });
    auto items = stack(c);
    // The stack holds tiles, then both triangle squares joined as 4 triangles, then tiles again: a
    // change of kind ends the batch. The tile frame is 4 wide, so pixel 6 lies in the gap.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->type, VwDrawItemType::TILES());
    EXPECT_EQ(items[1]->type, VwDrawItemType::TRIANGLES());
    EXPECT_EQ(items[2]->type, VwDrawItemType::TILES());
    EXPECT_EQ(runtime::cast<VwDrawTrianglesItem>(items[1])->get_numTriangles(), 4);
    for (int x : {1, 11, 21, 31}) EXPECT_EQ(pixel(x, 1), RED) << x;
    EXPECT_EQ(pixel(6, 1), GREY);
    // A different key, even with the same graphic, starts a new batch.
    auto smooth = c->startTrianglesBatch(texture, true);
    EXPECT_NE(smooth, items[1]);
    EXPECT_EQ(c->startTrianglesBatch(texture, true), smooth);
    EXPECT_NE(c->getNewDrawTrianglesItem(texture, true), smooth);
}

TEST_F(CameraTrianglesTest, WarmFramesReuseItemsAndStorage) {
    auto c = camera();
    auto texture = solid(RED);
    auto draw = [&] { c->drawTriangles(texture, square(10), INDICES, UV, {}, VwPoint::get(5, 5)); };
    drawFrame(*c, draw);
    auto first = internal<Ref<VwDrawTrianglesItem>>(c, "_headTriangles");
    ASSERT_TRUE(first);
    // The address of the vertex buffer, kept so the second frame can be shown to write into the
    // same storage.
    const double* storage = first->vertices.data();
    drawFrame(*c, draw);
    auto second = internal<Ref<VwDrawTrianglesItem>>(c, "_headTriangles");
    // The second frame gets the same item back, holding only this frame's 4 vertices, so each
    // frame empties the item but keeps its buffer.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->vertices.data(), storage);
    EXPECT_EQ(second->get_numVertices(), 4);
    // clearDrawStack drops the head and the current item, and empties the vertices of the item it
    // held.
    c->clearDrawStack();
    EXPECT_FALSE(internal<Ref<VwDrawTrianglesItem>>(c, "_headTriangles"));
    EXPECT_FALSE(internal<Ref<VwDrawBaseItem>>(c, "_currentDrawItem"));
    EXPECT_EQ(first->get_numVertices(), 0);
}
