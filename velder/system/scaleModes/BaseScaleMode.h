#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/math/VwPoint.h"
#include "velder/util/VwHorizontalAlign.h"
#include "velder/util/VwVerticalAlign.h"

namespace velder {

// Lays the game's fixed logical size into the window: the size at which the game is drawn,
// its scale and where the game sprite sits. The base stretches the game over the window.
// The game sprite is moved, never scaled: the cameras and the mouse apply `scale`.
class BaseScaleMode : public runtime::Object {
public:
    RUNTIME_CLASS(BaseScaleMode)

    BaseScaleMode();

    runtime::Ref<VwPoint> deviceSize;  // the window last measured
    runtime::Ref<VwPoint> gameSize;    // the game's size in window pixels
    runtime::Ref<VwPoint> scale;       // window pixels per game pixel
    runtime::Ref<VwPoint> offset;      // the game sprite's position in the window
    const runtime::Ref<VwHorizontalAlign>& horizontalAlign() const { return horizontalAlign_; }
    const runtime::Ref<VwVerticalAlign>& verticalAlign() const { return verticalAlign_; }

    // Measures for a window of this size from scratch; the logical game size never changes.
    void onMeasure(int32_t width, int32_t height);
    virtual void updateGameSize(int32_t width, int32_t height);
    void updateDeviceSize(int32_t width, int32_t height);
    void updateScaleOffset();
    void updateOffsetX();
    void updateOffsetY();
    void updateGamePosition();
    runtime::Ref<VwHorizontalAlign> set_horizontalAlign(const runtime::Ref<VwHorizontalAlign>& value);
    runtime::Ref<VwVerticalAlign> set_verticalAlign(const runtime::Ref<VwVerticalAlign>& value);

protected:
    runtime::Ref<VwHorizontalAlign> horizontalAlign_ = VwHorizontalAlign::CENTER();
    runtime::Ref<VwVerticalAlign> verticalAlign_ = VwVerticalAlign::CENTER();
};

}  // namespace velder
