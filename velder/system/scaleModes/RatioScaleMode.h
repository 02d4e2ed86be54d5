#pragma once
#include "velder/system/scaleModes/BaseScaleMode.h"

namespace velder {

// Keeps the game's aspect ratio: as large as fits the window, or, filling the screen, as
// small as covers it.
class RatioScaleMode : public BaseScaleMode {
public:
    RUNTIME_CLASS()

    explicit RatioScaleMode(bool fillScreen = false) : fillScreen(fillScreen) {}

    bool fillScreen;

protected:
    void updateGameSize(int32_t width, int32_t height) override;
};

}  // namespace velder
