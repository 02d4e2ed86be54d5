/*
 * Checks that cameras reuse batch items and their number buffers across frames once warm. Each
 * frame clears both draw stacks. The first camera then draws 10 quads each of A, B and A, which
 * takes three batches, and the second draws 12 tinted quads of B into one coloured batch. Spare
 * items sit on a static list alongside each camera's own tile list. After warm-up, the set of
 * items and the addresses of their buffers are expected to stay fixed.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/geom/ColorTransform.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/math/VwMatrix.h"

namespace velder {
namespace {

using runtime::make;
using runtime::Ref;
using velder::test::internal;
using velder::test::internalStatic;

// Two cameras filling their draw stacks frame after frame from the shared free list.
class DrawStackRecyclingTest : public ::testing::Test {
protected:
    void SetUp() override {
        VwG::initialZoom = 1;
        first = make<VwCamera>(0, 0, 100, 100, 1);
        second = make<VwCamera>(0, 0, 100, 100, 1);
    }
    void TearDown() override {
        first->destroy();
        second->destroy();
        // Graphics made by solid are destroyed here, after the cameras.
        for (auto& g : graphics) g->destroy();
    }
    Ref<VwFrame> solid(uint32_t argb) {
        graphics.push_back(
            VwGraphic::fromBitmapData(make<platform::BitmapData>(4, 4, true, argb), false, std::nullopt, false));
        return graphics.back()->get_imageFrame()->get_frame();
    }
    // One frame: A, B, A on the first camera (three batches) and a tinted B on the second.
    void frame(const Ref<VwFrame>& a, const Ref<VwFrame>& b) {
        first->clearDrawStack();
        second->clearDrawStack();
        for (const auto& f : {a, b, a})
            for (int i = 0; i < 10; ++i) first->drawPixels(f, *matrix);
        // The tint is what puts these quads in a coloured batch, which is checked below.
        for (int i = 0; i < 12; ++i) second->drawPixels(b, *matrix, tint.get());
    }
    // Every batch item, in use or spare, with where its numbers live.
    std::map<VwDrawTilesItem*, const double*> items() const {
        std::map<VwDrawTilesItem*, const double*> all;
        for (const auto& camera : {first, second})
            for (auto item = internal<runtime::Ref<VwDrawTilesItem>>(camera, "_headTiles"); item;
                 item = runtime::cast<VwDrawTilesItem>(item->nextTyped))
                all[item.get()] = item->drawData.data();
        for (auto item = internalStatic<runtime::Ref<VwDrawTilesItem>>(VwCamera::staticClass(), "_storageTilesHead");
             item; item = runtime::cast<VwDrawTilesItem>(item->nextTyped))
            all[item.get()] = item->drawData.data();
        return all;
    }
    std::vector<int32_t> batches(const Ref<VwCamera>& camera) const {
        std::vector<int32_t> quads;
        // Walks the draw stack in order through next and reports how many quads each batch holds.
        for (auto item = internal<runtime::Ref<VwDrawBaseItem>>(camera, "_headOfDrawStack"); item; item = item->next)
            quads.push_back(runtime::cast<VwDrawTilesItem>(item)->get_numTiles());
        return quads;
    }

    test::FreshVwG fresh;
    Ref<VwCamera> first, second;
    std::vector<Ref<VwGraphic>> graphics;
    Ref<VwMatrix> matrix = make<VwMatrix>();
    Ref<platform::ColorTransform> tint = make<platform::ColorTransform>(0.5, 1, 1, 1);
};

TEST_F(DrawStackRecyclingTest, WarmFramesReuseTheSameBatchesAndNumberBuffers) {
    auto a = solid(0xFFFF0000), b = solid(0xFF00FF00);
    for (int i = 0; i < 4; ++i) frame(a, b);  // batches trade places until each has grown to the largest
    const auto warm = items();
    // At least the first camera's three batches and the second camera's one exist.
    EXPECT_GE(warm.size(), 4u);
    for (int i = 0; i < 6; ++i) {
        frame(a, b);
        EXPECT_EQ(batches(first), (std::vector<int32_t>{10, 10, 10}));
        EXPECT_EQ(batches(second), (std::vector<int32_t>{12}));
        EXPECT_TRUE(runtime::cast<VwDrawTilesItem>(internal<runtime::Ref<VwDrawBaseItem>>(second, "_headOfDrawStack"))
                        ->colored);
        EXPECT_EQ(items(), warm) << "frame " << i;  // no new batch, no buffer moved
    }
}

}  // namespace
}  // namespace velder
