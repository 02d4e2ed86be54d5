/*
 * Renders VwDrawTilesItem batches onto a 16 × 16 camera and reads back the stage pixels. Each test
 * fills a batch with quads of the red or green half of a small texture and renders it. It then
 * checks placement under each quad's matrix, alpha and colour multipliers, additive blending, that
 * only numbers up to the batch's position are drawn, and that camera smoothing applies. The draw
 * call counter kept by VwTilesheet is zeroed in SetUp, so each test counts only its own calls.
 */
#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "tests/support/Internal.h"
#include "tests/velder/CameraFixture.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/graphics/tile/VwTilesheet.h"
#include "velder/math/VwMatrix.h"
#include "velder/math/VwRect.h"

using platform::BitmapData;
using platform::BlendMode;
using platform::ColorTransform;
using runtime::Ref;
using velder::VwCamera;
using velder::VwDrawBaseItem;
using velder::VwDrawTilesItem;
using velder::VwFrame;
using velder::VwG;
using velder::VwGraphic;
using velder::VwMatrix;
using velder::VwRect;
using velder::VwTilesheet;
using velder::test::internalStatic;
using velder::test::setInternal;
using velder::test::setInternalStatic;

namespace {

// A 4 × 2 texture: left half red, right half green, all opaque; drawn onto a 16 × 16 camera
// at the corner of the black stage.
class TileRender : public velder::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        camera = show(runtime::make<VwCamera>(0, 0, 16, 16, 1));
        setInternalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS", 0);
        auto bitmap = runtime::make<BitmapData>(4, 2, true, 0xFFFF0000);
        // Columns 2 and 3 become green, so red is the left 2 × 2 and green the right 2 × 2.
        bitmap->fillRect(platform::Rectangle(2, 0, 2, 2), 0xFF00FF00);
        graphic = runtime::make<VwGraphic>(std::nullopt, bitmap);
        red = frameOf(0, 0, 2, 2);
        green = frameOf(2, 0, 2, 2);
    }
    void TearDown() override {
        graphic->destroy();
        CameraFixture::TearDown();
    }

    Ref<VwFrame> frameOf(double x, double y, double w, double h) {
        auto frame = runtime::make<VwFrame>(graphic);
        frame->set_frame(VwRect::get(x, y, w, h));
        return frame;
    }
    // A fresh batch bound to the test texture; blending takes a flag from blendToInt.
    Ref<VwDrawTilesItem> batch(bool colored = false, int32_t blending = 0) {
        auto item = runtime::make<VwDrawTilesItem>();
        item->graphics = graphic;
        item->colored = colored;
        item->blending = blending;
        return item;
    }
    static Ref<VwMatrix> at(double x, double y, double scale = 1) {
        // Scales by scale and moves by (x, y), with no rotation.
        return runtime::make<VwMatrix>(scale, 0, 0, scale, x, y);
    }
    // What the stage shows.
    Ref<BitmapData> screen() { return headless->frameBuffer().clone(); }

    Ref<VwCamera> camera;
    Ref<VwGraphic> graphic;
    Ref<VwFrame> red, green;
};

}  // namespace

TEST_F(TileRender, OneCallDrawsEveryQuadOfTheBatchWhereItsMatrixPlacesIt) {
    auto item = batch();
    item->addQuad(*red, *at(0, 0));
    item->addQuad(*green, *at(4, 4, 2));                                 // 2 × 2 texels scaled to 4 × 4
    item->addQuad(*red, *runtime::make<VwMatrix>(0, 1, -1, 0, 12, 10));  // a quarter turn about its corner
    item->render(camera);
    // Three quads, one render, one draw call.
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 1);

    auto s = screen();
    struct Pixel {
        int32_t x, y;
        uint32_t color;
    };
    // Red covers 0–1 and the scaled green 4–7. The turned quad maps local (x, y) to (12 − y, 10 +
    // x), so it covers 10–11 on both axes. The pixels just outside each quad stay black.
    for (const Pixel& p :
         {Pixel{0, 0, 0xFFFF0000}, Pixel{1, 1, 0xFFFF0000}, Pixel{2, 2, 0xFF000000}, Pixel{4, 4, 0xFF00FF00},
          Pixel{7, 7, 0xFF00FF00}, Pixel{8, 8, 0xFF000000}, Pixel{3, 4, 0xFF000000}, Pixel{10, 10, 0xFFFF0000},
          Pixel{11, 11, 0xFFFF0000}, Pixel{12, 10, 0xFF000000}, Pixel{9, 10, 0xFF000000}})
        EXPECT_EQ(s->getPixel32(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(TileRender, AlphaAndColourMultipliersReachThePixels) {
    auto plain = batch();
    // Alpha 0.5 in a plain batch; only the alpha number is stored for it.
    plain->addQuad(*red, *at(0, 0), runtime::make<ColorTransform>(1, 1, 1, 0.5).get());
    plain->render(camera);
    auto colored = batch(true);
    // Only a coloured batch carries the colour multipliers, so green is halved here.
    colored->addQuad(*green, *at(4, 0), runtime::make<ColorTransform>(1, 0.5, 1, 1).get());
    colored->render(camera);
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 2);

    auto s = screen();
    EXPECT_NEAR(int((s->getPixel32(0, 0) >> 16) & 0xFF), 128, 1);  // half red over black
    EXPECT_NEAR(int((s->getPixel32(4, 0) >> 8) & 0xFF), 128, 1);   // green halved
    EXPECT_EQ(s->getPixel32(4, 0) & 0xFF00FF, 0u);
}

TEST_F(TileRender, AddBlendingSumsWithWhatIsBelow) {
    auto under = batch();
    under->addQuad(*red, *at(0, 0));
    under->render(camera);
    // ADD over the red quad: red 0xFF plus green 0xFF gives yellow.
    auto over = batch(false, VwDrawBaseItem::blendToInt(BlendMode::ADD));
    over->addQuad(*green, *at(0, 0));
    over->render(camera);
    EXPECT_EQ(screen()->getPixel32(1, 1), 0xFFFFFF00u);
}

TEST_F(TileRender, NumbersBeyondThePositionAreNotDrawn) {
    auto item = batch();
    item->addQuad(*red, *at(0, 0));
    item->addQuad(*red, *at(8, 8));
    // reset rewinds the position and drops the graphic, which is set again before refilling.
    item->reset();
    item->graphics = graphic;
    // This quad overwrites the first red one. The second red quad's numbers remain past the
    // position and must not appear.
    item->addQuad(*green, *at(0, 0));
    item->render(camera);
    auto s = screen();
    EXPECT_EQ(s->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(s->getPixel32(8, 8), 0xFF000000u);
}

TEST_F(TileRender, NothingIsDrawnOrCountedForAnEmptyBatchOrWithoutTileRendering) {
    // An empty batch makes no draw call and leaves the canvas graphics untouched.
    batch()->render(camera);
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 0);
    EXPECT_TRUE(camera->canvas->get_graphics()->empty());

    // With tile rendering turned off globally, even a filled batch draws nothing.
    VwG::renderTile = false;
    auto item = batch();
    item->addQuad(*red, *at(0, 0));
    item->render(camera);
    EXPECT_EQ(internalStatic<int32_t>(VwTilesheet::staticClass(), "_DRAWCALLS"), 0);
    EXPECT_TRUE(camera->canvas->get_graphics()->empty());
}

TEST_F(TileRender, CameraSmoothingOverridesTheBatch) {
    // A 2 × 1 texture of black and white stretched to 8 pixels: smoothing shows greys between.
    auto bitmap = runtime::make<BitmapData>(2, 1, true, 0xFF000000);
    bitmap->setPixel32(1, 0, 0xFFFFFFFF);
    // The tilesheet stored on the graphic is cleared along with the bitmap swap, so the next
    // render starts from the new 2 × 1 texture.
    graphic->set_bitmap(bitmap);
    setInternal<runtime::Ref<platform::Tilesheet>>(graphic, "_tilesheet", nullptr);
    auto whole = frameOf(0, 0, 2, 1);
    auto greys = [&] {
        int count = 0;
        auto s = screen();
        for (int x = 0; x < 8; ++x) {
            // Grey means a blue value strictly between 0 and 255; pure black and white don't
            // count.
            uint32_t v = s->getPixel32(x, 0) & 0xFF;
            if (v != 0 && v != 0xFF) ++count;
        }
        return count;
    };

    auto item = batch();
    // Scale 4 stretches the 2 texels across pixels 0–7.
    item->addQuad(*whole, *at(0, 0, 4));
    item->render(camera);
    // Neither the batch nor the camera turns smoothing on, so the edges are hard and there are no
    // greys.
    EXPECT_EQ(greys(), 0);

    // Clearing the canvas first keeps the earlier hard-edged drawing out of the second read.
    camera->canvas->get_graphics()->clear();
    // Only the camera turns on smoothing; the batch's own antialiasing stays false.
    camera->set_antialiasing(true);
    item->render(camera);
    EXPECT_GT(greys(), 0);
}
