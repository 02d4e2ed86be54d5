#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/velder/SpriteFixture.h"
#include "velder/animation/VwAnimationController.h"
#include "velder/graphics/frames/VwFramesCollection.h"

namespace velder::test {

// A sprite with a sheet of frames, and a log of the controller's callbacks: "f name pos idx"
// for a frame shown, "F name" for a finish.
class AnimationTest : public SpriteTest {
protected:
    // A sprite of `count` 16 × 16 frames cut from one strip, without names.
    runtime::Ref<VwSprite> strip(int32_t count) {
        cached(16 * count, 16, "strip" + std::to_string(count));
        auto s = sprite();
        s->loadGraphic(runtime::Dynamic("strip" + std::to_string(count)), true, 16, 16);
        return s;
    }
    // A sprite whose frames carry these names, in this order.
    runtime::Ref<VwSprite> named(const std::vector<std::string>& names) {
        auto graphic = cached(16 * int32_t(names.size()), 16, "named" + std::to_string(names.size()));
        auto collection = runtime::make<VwFramesCollection>(graphic);
        for (size_t i = 0; i < names.size(); ++i)
            collection->addAtlasFrame(VwRect::get(16.0 * i, 0, 16, 16), VwPoint::get(16, 16), VwPoint::get(0, 0),
                                      names[i]);
        auto s = sprite();
        s->set_frames(collection);
        return s;
    }
    // Logs the callbacks of the sprite's controller into `log`.
    void listen(const runtime::Ref<VwSprite>& s) {
        s->get_animation()->callback = [this](const std::optional<std::string>& name, int32_t position, int32_t index) {
            log.push_back("f " + name.value_or("-") + " " + std::to_string(position) + " " + std::to_string(index));
        };
        s->get_animation()->finishCallback = [this](const std::optional<std::string>& name) {
            log.push_back("F " + name.value_or("-"));
        };
    }
    // What was logged since the last call.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace velder::test
