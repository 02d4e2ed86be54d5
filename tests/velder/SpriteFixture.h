#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "tests/velder/graphics/GraphicsFixture.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"

#include "tests/support/Internal.h"

namespace velder::test {

// The frame a sprite draws: its working copy when it has one, else its frame.
inline runtime::Ref<VwFrame> drawnFrame(const runtime::Ref<VwSprite>& sprite) {
    auto copy = internal<runtime::Ref<VwFrame>>(sprite, "_frame");
    return copy ? copy : sprite->frame();
}

// Serves the engine's default image as a 16 × 16 marked bitmap.
class DefaultImageLibrary : public platform::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::AssetType>) override {
        return id == VwSprite::DEFAULT_GRAPHIC;
    }
    runtime::Ref<platform::BitmapData> getBitmapData(const std::string& id) override {
        return id == VwSprite::DEFAULT_GRAPHIC ? markedBitmap(16, 16) : nullptr;
    }
};

// Sprites made here are destroyed afterwards; the graphics cache starts and ends empty and
// the default image is served. Mixed into a fixture: call setUpSprites and tearDownSprites.
class SpriteOwner {
protected:
    void setUpSprites() {
        VwG::bitmap->reset();
        platform::Assets::registerLibrary("default", runtime::make<DefaultImageLibrary>());
    }
    void tearDownSprites() {
        for (auto& s : sprites_) s->destroy();
        sprites_.clear();
        VwG::bitmap->reset();
        platform::Assets::registerLibrary("default", nullptr);
        platform::Assets::cache().clear();
    }
    runtime::Ref<VwSprite> sprite(double x = 0, double y = 0, runtime::Dynamic graphic = {}) {
        auto s = runtime::make<VwSprite>(x, y, graphic);
        sprites_.push_back(s);
        return s;
    }

private:
    std::vector<runtime::Ref<VwSprite>> sprites_;
};

// The graphics fixture with sprites: what the sprite, animation and sprite utility tests build on.
class SpriteTest : public GraphicsTest, public SpriteOwner {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        setUpSprites();
    }
    void TearDown() override {
        tearDownSprites();
        GraphicsTest::TearDown();
    }
};

}  // namespace velder::test
