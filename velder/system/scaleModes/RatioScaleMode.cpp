/*
 * Sizes the game to the largest rectangle with the logical width-to-height ratio that fits the
 * window, or with fillScreen the smallest that covers it, and falls back to the base stretch when
 * there is no logical size.
 */
#include "velder/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "runtime/Number.h"
#include "velder/VwG.h"

namespace velder {

void RatioScaleMode::updateGameSize(int32_t width, int32_t height) {
    // Without a logical size there is no ratio to keep.
    if (VwG::width <= 0 || VwG::height <= 0) return BaseScaleMode::updateGameSize(width, height);
    const double ratio = static_cast<double>(VwG::width) / VwG::height;
    const double realRatio = static_cast<double>(width) / height;
    // Example: logical 320x240 (1.333) in an 800x480 window (1.667) fits the height, giving
    // 640x480; with fillScreen it fits the width, giving 800x600.
    bool fitWidth = ratio > realRatio;
    if (fillScreen) fitWidth = !fitWidth;
    if (fitWidth) {
        gameSize->set_x(width);
        gameSize->set_y(runtime::toInt(std::floor(gameSize->x() / ratio)));
    } else {
        gameSize->set_y(height);
        gameSize->set_x(runtime::toInt(std::floor(gameSize->y() * ratio)));
    }
}

RUNTIME_DEFINE_CLASS(RatioScaleMode) {
    return runtime::ClassBuilder<Self>("velder.system.scaleModes.RatioScaleMode", &BaseScaleMode::staticClass())
        .constructor<bool>()
        .field(RT(fillScreen));
}

}  // namespace velder
