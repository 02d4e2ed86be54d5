/*
 * Tests how VwCamera gathers quads into batches on its draw stack and paints them: where quads
 * land under scroll and zoom, which draws share a batch, and how colour transforms and the camera
 * tint apply. It also covers how cleared batch items are kept on a static free list that every
 * camera draws from, and how copyPixels places a frame. Quads come from solid graphics made by
 * `solid`, which TearDown destroys. Several tests read private list heads by name through internal
 * and internalStatic to check the links between batches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/Internal.h"
#include "tests/velder/CameraFixture.h"
#include "velder/VwObject.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/graphics/tile/VwTilesheet.h"

using namespace velder;
using namespace velder::test;
using platform::BlendMode;
using runtime::make;
using runtime::Ref;

namespace {

// Cameras drawing quads of solid graphics of their own (outside the cache, destroyed afterwards).
class CameraDrawTest : public CameraFixture {
protected:
    // The shown cameras are destroyed before the graphics their quads were drawn from.
    void TearDown() override {
        CameraFixture::TearDown();
        for (auto& g : graphics) g->destroy();
    }
    // Each graphic is kept in `graphics` so that TearDown destroys it; the returned frame covers
    // the whole w × h bitmap.
    Ref<VwFrame> solid(int w, int h, uint32_t argb) {
        auto graphic =
            VwGraphic::fromBitmapData(make<platform::BitmapData>(w, h, true, argb), false, std::nullopt, false);
        graphics.push_back(graphic);
        return graphic->get_imageFrame()->get_frame();
    }
    // A pure translation, so a quad drawn with it has its top-left corner at (x, y) on the canvas.
    static Ref<VwMatrix> at(double x, double y) {
        auto m = make<VwMatrix>();
        m->translate(x, y);
        return m;
    }
    std::vector<Ref<VwGraphic>> graphics;
};

}  // namespace

TEST_F(CameraDrawTest, QuadsLandAtTheirScrolledPositions) {
    auto c = show(make<VwCamera>());
    c->bgColor = BLUE;
    auto red = solid(10, 10, RED);
    auto o = make<VwObject>(30, 40);
    c->scroll->set(10, 5);
    drawFrame(*c, [&] {
        // With the scroll at (10, 5), the object at (30, 40) lands at screen (20, 35), so the 10 ×
        // 10 quad covers 20..29 × 35..44. The checks below test its corners and one pixel just
        // outside each edge.
        auto p = o->getScreenPosition(nullptr, c);
        c->drawPixels(red, *at(p->x(), p->y()));
        p->put();
    });
    EXPECT_EQ(pixel(20, 35), RED);
    EXPECT_EQ(pixel(29, 44), RED);
    EXPECT_EQ(pixel(19, 35), BLUE);
    EXPECT_EQ(pixel(30, 40), BLUE);
    EXPECT_EQ(pixel(25, 34), BLUE);
}

TEST_F(CameraDrawTest, ZoomMagnifiesAboutTheCentre) {
    auto c = show(make<VwCamera>(0, 0, 100, 100));
    // At zoom 2, a 100 × 100 camera shows canvas 25..75, and each canvas unit becomes two pixels.
    c->set_zoom(2);
    c->bgColor = BLUE;
    auto red = solid(10, 10, RED);
    drawFrame(*c, [&] {
        c->drawPixels(red, *at(50, 50));  // canvas (50, 50) is the centre of the window
        // The quad's canvas span 20..30 maps to (20 − 25) × 2 = −10 up to 10, so only stage pixels
        // 0..9 show red.
        c->drawPixels(red, *at(20, 20));  // half outside the view (25..75)
    });
    EXPECT_EQ(pixel(50, 50), RED);
    EXPECT_EQ(pixel(69, 69), RED);
    EXPECT_EQ(pixel(70, 70), BLUE);
    EXPECT_EQ(pixel(49, 49), BLUE);
    EXPECT_EQ(pixel(0, 0), RED);
    EXPECT_EQ(pixel(9, 9), RED);
    EXPECT_EQ(pixel(10, 10), BLUE);
}

TEST_F(CameraDrawTest, BatchesPaintInDrawingOrder) {
    auto c = show(make<VwCamera>());
    c->bgColor = BLUE;
    auto a = solid(10, 10, RED), b = solid(10, 10, GREEN);
    // The counter is zeroed so the 3 read afterwards come from this frame. A, B and A cannot merge
    // because only adjacent draws of the same graphic share a batch.
    setInternalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS", 0);
    drawFrame(*c, [&] {
        c->drawPixels(a, *at(10, 10));
        c->drawPixels(b, *at(12, 12));
        c->drawPixels(a, *at(14, 14));
    });
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 3);
    // The quads cover 10..19, 12..21 and 14..23, and later ones paint over earlier ones. So (13,
    // 13) is under A and B, (15, 15) is under all three, (20, 13) is under B only, and (11, 11) is
    // under the first A only.
    EXPECT_EQ(pixel(13, 13), GREEN);  // B over the first A
    EXPECT_EQ(pixel(15, 15), RED);    // the second A over B
    EXPECT_EQ(pixel(21, 21), RED);
    EXPECT_EQ(pixel(20, 13), GREEN);
    EXPECT_EQ(pixel(11, 11), RED);
}

TEST_F(CameraDrawTest, ColouredBatchesCarryTheirMultipliersAndTheCameraItsTint) {
    auto c = show(make<VwCamera>());
    c->bgColor = 0;
    auto white = solid(10, 10, 0xFFFFFFFF);
    // A red multiplier of 0 turns white into 0xFF00FFFF. The untransformed quad beside it stays
    // white, which shows the multiplier stays with its own batch.
    auto noRed = make<platform::ColorTransform>(0, 1, 1, 1);
    drawFrame(*c, [&] {
        c->drawPixels(white, *at(0, 0), noRed.get());
        c->drawPixels(white, *at(20, 0));
    });
    EXPECT_EQ(pixel(5, 5), 0xFF00FFFF);
    EXPECT_EQ(pixel(25, 5), 0xFFFFFFFF);
    // The camera tint multiplies everything it shows: white × 0x00FF00 gives pure green.
    c->set_color(0xFF00FF00);
    drawFrame(*c, [&] { c->drawPixels(white, *at(20, 0)); });
    EXPECT_EQ(pixel(25, 5), GREEN);
}

TEST_F(CameraDrawTest, BatchKeyJoinsOnlyTheNewestMatchingBatch) {
    auto a = solid(4, 4, RED), b = solid(4, 4, GREEN);
    auto m = at(0, 0);
    auto multiplied = make<platform::ColorTransform>(0.5, 1, 1, 1);
    auto offset = make<platform::ColorTransform>(1, 1, 1, 1, 10);
    auto faded = make<platform::ColorTransform>(1, 1, 1, 0.5);
    auto shader = make<runtime::Object>();
    struct Draw {
        Ref<VwFrame> frame;
        Ref<platform::ColorTransform> transform;
        std::optional<BlendMode> blend;
        bool smooth;
        Ref<runtime::Object> shader;
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        std::vector<int32_t> quadsPerBatch;
    };
    // quadsPerBatch lists the quads in each batch, oldest first. A draw joins the newest batch
    // only when the graphic, colour offsets and multipliers, blend, smoothing and shader all
    // match. An alpha-only transform and OVERLAY still join, as the expected counts show.
    const std::vector<Case> cases = {
        {"one graphic in a row", {{a, {}, {}, false, {}}, {a, {}, {}, false, {}}, {a, {}, {}, false, {}}}, {3}},
        {"A B A", {{a, {}, {}, false, {}}, {b, {}, {}, false, {}}, {a, {}, {}, false, {}}}, {1, 1, 1}},
        {"alpha only is not coloured", {{a, faded, {}, false, {}}, {a, {}, {}, false, {}}}, {2}},
        {"offsets part", {{a, {}, {}, false, {}}, {a, offset, {}, false, {}}}, {1, 1}},
        {"multipliers part", {{a, {}, {}, false, {}}, {a, multiplied, {}, false, {}}}, {1, 1}},
        {"blend parts", {{a, {}, {}, false, {}}, {a, {}, BlendMode::ADD, false, {}}}, {1, 1}},
        {"a normal blend is no blend", {{a, {}, {}, false, {}}, {a, {}, BlendMode::OVERLAY, false, {}}}, {2}},
        {"smoothing parts", {{a, {}, {}, false, {}}, {a, {}, {}, true, {}}}, {1, 1}},
        {"shader parts", {{a, {}, {}, false, {}}, {a, {}, {}, false, shader}}, {1, 1}},
    };
    auto c = make<VwCamera>();
    for (const auto& k : cases) {
        // Each case starts from an empty stack on the same camera.
        c->clearDrawStack();
        for (const auto& d : k.draws) c->drawPixels(d.frame, *m, d.transform.get(), d.blend, d.smooth, d.shader);
        std::vector<int32_t> quads;
        // Every item here is cast to VwDrawTilesItem, since only pixel quads are drawn.
        for (auto item = internal<runtime::Ref<VwDrawBaseItem>>(c, "_headOfDrawStack"); item; item = item->next)
            quads.push_back(runtime::cast<VwDrawTilesItem>(item)->get_numTiles());
        EXPECT_EQ(quads, k.quadsPerBatch) << k.name;
        // _currentDrawItem is the tail of the stack, so nothing follows it.
        EXPECT_EQ(internal<runtime::Ref<VwDrawBaseItem>>(c, "_currentDrawItem")->next, nullptr) << k.name;
        int typed = 0;
        // The typed list links the same batches again through nextTyped, so it must count as many
        // as the stack.
        for (auto item = internal<runtime::Ref<VwDrawTilesItem>>(c, "_headTiles"); item;
             item = runtime::cast<VwDrawTilesItem>(item->nextTyped))
            ++typed;
        EXPECT_EQ(typed, static_cast<int>(k.quadsPerBatch.size())) << k.name;
    }
    c->destroy();
}

TEST_F(CameraDrawTest, ClearedBatchesAreReusedFromTheSharedFreeList) {
    auto first = make<VwCamera>(), second = make<VwCamera>();
    auto a = solid(4, 4, RED), b = solid(4, 4, GREEN);
    first->clearDrawStack();
    EXPECT_EQ(internal<runtime::Ref<VwDrawBaseItem>>(first, "_headOfDrawStack"), nullptr);
    for (int i = 0; i < 5; ++i) first->drawPixels(a, *at(i, 0));
    Ref<VwDrawTilesItem> used = internal<runtime::Ref<VwDrawTilesItem>>(first, "_headTiles");
    // Each quad adds 11 numbers to drawData, so 5 quads give position 5 × 11 = 55.
    EXPECT_EQ(used->position, 55);
    first->clearDrawStack();
    EXPECT_EQ(internal<runtime::Ref<VwDrawBaseItem>>(first, "_currentDrawItem"), nullptr);
    EXPECT_EQ(internal<runtime::Ref<VwDrawTilesItem>>(first, "_headTiles"), nullptr);
    // Clearing moves the batch to the head of the static free list and drops its graphic.
    EXPECT_EQ(internalStatic<runtime::Ref<VwDrawTilesItem>>(VwCamera::staticClass(), "_storageTilesHead"), used);
    EXPECT_EQ(used->graphics, nullptr);

    // Another camera takes it next frame, with its own graphic and flags.
    second->drawPixels(b, *at(0, 0), nullptr, BlendMode::ADD, true);
    second->drawPixels(b, *at(1, 0), nullptr, BlendMode::ADD, true);
    // The second camera takes the pooled item rather than making one. It sets the graphic, blend
    // and smoothing anew, and two quads give position 2 × 11 = 22.
    EXPECT_EQ(internal<runtime::Ref<VwDrawTilesItem>>(second, "_headTiles"), used);
    EXPECT_EQ(used->graphics, b->parent);
    EXPECT_EQ(used->blending, platform::Graphics::TILE_BLEND_ADD);
    EXPECT_TRUE(used->antialiasing);
    EXPECT_EQ(used->position, 22);
    EXPECT_EQ(used->drawData.size(), 55u);  // the numbers are kept, not reallocated

    // A camera destroyed with a filled stack gives its items back.
    second->destroy();
    // Destroying the second camera puts the item back at the head of the shared list.
    EXPECT_EQ(internalStatic<runtime::Ref<VwDrawTilesItem>>(VwCamera::staticClass(), "_storageTilesHead"), used);
    first->destroy();
}

TEST_F(CameraDrawTest, ACameraDroppedWithoutDestroyGivesItsBatchesBack) {
    auto a = solid(4, 4, RED), b = solid(4, 4, GREEN);
    Ref<VwDrawTilesItem> first, last;
    {
        // The camera goes out of scope at the closing brace with no destroy call, which is what
        // returns its batches here.
        auto camera = make<VwCamera>();
        camera->drawPixels(a, *at(0, 0));
        first = internal<runtime::Ref<VwDrawTilesItem>>(camera, "_headTiles");
        camera->drawPixels(b, *at(0, 0));
        camera->drawPixels(a, *at(0, 0));
        last = internal<runtime::Ref<VwDrawTilesItem>>(camera, "_headTiles");
        // The three batches are A, B and A. The first's next is B, and so is the newest's
        // nextTyped, because the typed list runs from newest to oldest.
        EXPECT_EQ(first->next, last->nextTyped);  // the batches link both ways
    }
    EXPECT_EQ(internalStatic<runtime::Ref<VwDrawTilesItem>>(VwCamera::staticClass(), "_storageTilesHead"),
              first);  // the oldest went back last
    // Once pooled, the returned items no longer link to each other on these fields.
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(last->nextTyped, nullptr);
}

TEST_F(CameraDrawTest, CopyPixelsPlacesTheFrameUnrotatedAtThePoint) {
    auto c = show(make<VwCamera>());
    c->bgColor = BLUE;
    auto red = solid(10, 10, RED);
    // copyPixels puts the frame's top-left corner at (40, 60), so it covers 40..49 × 60..69.
    drawFrame(*c, [&] { c->copyPixels(red, platform::Point(40, 60)); });
    EXPECT_EQ(pixel(40, 60), RED);
    EXPECT_EQ(pixel(49, 69), RED);
    EXPECT_EQ(pixel(39, 60), BLUE);
}
