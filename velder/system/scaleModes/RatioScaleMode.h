#pragma once
#include "velder/system/scaleModes/BaseScaleMode.h"

namespace velder {

// Keeps the game's width-to-height ratio: as large as fits the window, or, filling the
// screen, as small as covers it.
class RatioScaleMode : public BaseScaleMode {
public:
    RUNTIME_CLASS(RatioScaleMode)

    explicit RatioScaleMode(bool fillScreen = false) : fillScreen(fillScreen) {}

    bool fillScreen;

    void updateGameSize(int32_t width, int32_t height) override;
};

}  // namespace velder
