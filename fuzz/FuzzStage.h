#pragma once
// A 100 × 100 game on a headless stage with one camera, for the targets that draw what they read
// as a game would: sprites and tilemaps queue their tiles on the camera, and the stage rasterises
// them into its frame buffer.
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/system/scaleModes/BaseScaleMode.h"

namespace fuzz {

class FuzzStage {
public:
    // Made on the first call, after VwG's services.
    static FuzzStage& get() {
        static FuzzStage stage;
        return stage;
    }

    const runtime::Ref<velder::VwCamera>& camera() const { return camera_; }

    // One drawn frame: the camera's stack cleared and filled, `draws` queued, the camera rendered
    // and the stage rasterised.
    template <class Draws>
    void frame(Draws draws) {
        camera_->clearDrawStack();
        camera_->canvas->get_graphics()->clear();
        camera_->fill(0x000000);
        draws();
        camera_->render();
        headless_->frameBuffer();
    }

private:
    FuzzStage() {
        velder::VwG::initServices();
        velder::VwG::width = 100;
        velder::VwG::height = 100;
        velder::VwG::initialZoom = 1;
        velder::VwG::renderTile = true;
        velder::VwG::scaleMode()->scale->set(1, 1);
        headless_ = platform::HeadlessBackend::install();
        platform::Lib::create(nullptr, 100, 100, 60, 0x000000);
        camera_ = runtime::make<velder::VwCamera>(0, 0, 100, 100, 1);
        platform::Lib::current()->addChild(camera_->flashSprite);
    }

    runtime::Ref<platform::HeadlessBackend> headless_;
    runtime::Ref<velder::VwCamera> camera_;
};

}  // namespace fuzz
