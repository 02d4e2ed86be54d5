#pragma once
#include "runtime/ClassInfo.h"
#include "velder/math/VwPoint.h"

namespace velder {

// Fits the game into the window: the game's size, its scale and its offset for a window size.
class BaseScaleMode : public runtime::Object {
public:
    RUNTIME_CLASS()

    BaseScaleMode();

    runtime::Ref<VwPoint> deviceSize;
    runtime::Ref<VwPoint> gameSize;
    runtime::Ref<VwPoint> scale;   // window pixels per game pixel
    runtime::Ref<VwPoint> offset;  // where the game sits in the window

    // Resets the game's size to its initial size, then measures for a window of this size.
    void onMeasure(int32_t width, int32_t height);

protected:
    // The game's size on screen for a window size; the base fills the window.
    virtual void updateGameSize(int32_t width, int32_t height);
};

}  // namespace velder
