#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Graphics.h"
#include "tests/support/FreshVwG.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/system/scaleModes/BaseScaleMode.h"

namespace velder::test {

constexpr uint32_t STAGE = 0xFF000000, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

// A 100 × 100 game on a black headless stage, tile rendering on, window scale 1; cameras
// put on the stage with `show` are destroyed afterwards, and VwG is the test's own.
class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        VwG::width = 100;
        VwG::height = 100;
        VwG::initialZoom = 1;
        VwG::renderTile = true;
        VwG::scaleMode()->scale->set(1, 1);
        headless = platform::HeadlessBackend::install();
        platform::Lib::create(nullptr, 100, 100, 60, 0x000000);
    }
    void TearDown() override {
        for (auto& c : shown) c->destroy();
    }

    runtime::Ref<VwCamera> show(runtime::Ref<VwCamera> camera) {
        platform::Lib::current()->addChild(camera->flashSprite);
        shown.push_back(camera);
        return camera;
    }
    // The frame loop's drawing of one camera around whatever `draws` queues.
    template <class F>
    void drawFrame(VwCamera& c, F draws) {
        c.clearDrawStack();
        c.canvas->get_graphics()->clear();
        c.fill(c.bgColor.value & 0xFFFFFF, c.useBgAlphaBlending, (c.bgColor.value >> 24) / 255.0);
        draws();
        c.render();
    }
    // A solid rectangle drawn straight onto the canvas, in canvas units.
    static void box(VwCamera& c, double x, double y, double w, double h, uint32_t argb) {
        auto& g = *c.canvas->get_graphics();
        g.beginFill(argb & 0xFFFFFF, 1);
        g.drawRect(x, y, w, h);
        g.endFill();
    }
    uint32_t pixel(int x, int y) { return headless->frameBuffer().getPixel32(x, y); }

    FreshVwG fresh;
    runtime::Ref<platform::HeadlessBackend> headless;
    std::vector<runtime::Ref<VwCamera>> shown;
};

}  // namespace velder::test
