#include "velder/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "velder/VwG.h"

namespace velder {

void RatioScaleMode::updateGameSize(int32_t width, int32_t height) {
    if (VwG::width <= 0 || VwG::height <= 0 || height <= 0) return BaseScaleMode::updateGameSize(width, height);
    const double ratio = static_cast<double>(VwG::width) / VwG::height;
    bool fitWidth = static_cast<double>(width) / height < ratio;
    if (fillScreen) fitWidth = !fitWidth;
    if (fitWidth)
        gameSize->set(width, std::floor(width / ratio));
    else
        gameSize->set(std::floor(height * ratio), height);
}

RUNTIME_DEFINE_CLASS(RatioScaleMode) {
    return runtime::ClassBuilder<RatioScaleMode>("velder.system.scaleModes.RatioScaleMode",
                                                 &BaseScaleMode::staticClass())
        .constructor<bool>({false})
        .field("fillScreen", &RatioScaleMode::fillScreen);
}

}  // namespace velder
