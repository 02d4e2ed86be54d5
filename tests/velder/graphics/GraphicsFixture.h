#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "tests/support/FreshVwG.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"

namespace velder::test {

// A pixel that tells where it came from: opaque, x in red, y in green.
inline uint32_t marker(int32_t x, int32_t y) {
    return 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8;
}

// A bitmap whose every pixel is its marker.
inline runtime::Ref<platform::BitmapData> markedBitmap(int32_t width, int32_t height) {
    auto bitmap = runtime::make<platform::BitmapData>(width, height, true, 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) bitmap->setPixel32(x, y, marker(x, y));
    return bitmap;
}

// A rectangle's x, y, width and height, to compare in one expectation.
using Four = std::array<double, 4>;
inline Four rectOf(const VwRect& r) { return {r.x, r.y, r.width, r.height}; }

// Every test has its own VwG and starts and ends with an empty graphics cache.
class GraphicsTest : public ::testing::Test {
protected:
    // The engine renders through tile batches from start-up on.
    void SetUp() override { VwG::renderTile = true; }
    // Persistent graphics too, which shutdown's clearing of the cache keeps.
    void TearDown() override { VwG::bitmap->reset(); }

    // A marked bitmap in the cache under the key.
    static runtime::Ref<VwGraphic> cached(int32_t width, int32_t height, const std::string& key) {
        return VwG::bitmap->add(runtime::Dynamic(markedBitmap(width, height)), false, key);
    }

    // An uncached graphic over a marked bitmap; destroyed at the end of the test.
    runtime::Ref<VwGraphic> graphic(int32_t width, int32_t height) {
        auto g = runtime::make<VwGraphic>(std::nullopt, markedBitmap(width, height));
        owned_.push_back(g);
        return g;
    }

    // A frame of the graphic, filled in as a collection would.
    static runtime::Ref<VwFrame> frameOf(const runtime::Ref<VwGraphic>& parent, double x, double y, double w, double h,
                                         int32_t angle = 0, double offsetX = 0, double offsetY = 0, double sourceW = -1,
                                         double sourceH = -1) {
        auto frame = runtime::make<VwFrame>(parent, angle);
        frame->set_frame(VwRect::get(x, y, w, h));
        frame->offset->set(offsetX, offsetY);
        bool turned = angle != 0;
        frame->sourceSize->set(sourceW >= 0 ? sourceW : (turned ? h : w), sourceH >= 0 ? sourceH : (turned ? w : h));
        frame->cacheFrameMatrix();
        return frame;
    }

    ~GraphicsTest() override {
        for (auto& g : owned_) g->destroy();
    }

private:
    FreshVwG fresh_;
    std::vector<runtime::Ref<VwGraphic>> owned_;
};

}  // namespace velder::test
