#include "velder/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "velder/VwG.h"
#include "velder/VwGame.h"

namespace velder {

BaseScaleMode::BaseScaleMode()
    : deviceSize(runtime::make<VwPoint>()),
      gameSize(runtime::make<VwPoint>()),
      scale(runtime::make<VwPoint>(1.0, 1.0)),
      offset(runtime::make<VwPoint>()) {}

void BaseScaleMode::onMeasure(int32_t width, int32_t height) {
    VwG::width = VwG::initialWidth;
    VwG::height = VwG::initialHeight;
    deviceSize->set(width, height);
    updateGameSize(width, height);
    scale->set(VwG::width ? gameSize->x / VwG::width : 1.0, VwG::height ? gameSize->y / VwG::height : 1.0);
    offset->set(std::floor((width - gameSize->x) / 2), std::floor((height - gameSize->y) / 2));
    if (VwG::game) {
        VwG::game->set_x(offset->x);
        VwG::game->set_y(offset->y);
    }
}

void BaseScaleMode::updateGameSize(int32_t width, int32_t height) { gameSize->set(width, height); }

RUNTIME_DEFINE_CLASS(BaseScaleMode) {
    return runtime::ClassBuilder<BaseScaleMode>("velder.system.scaleModes.BaseScaleMode",
                                                &runtime::Object::staticClass())
        .constructor<>()
        .field("deviceSize", &BaseScaleMode::deviceSize)
        .field("gameSize", &BaseScaleMode::gameSize)
        .field("scale", &BaseScaleMode::scale)
        .field("offset", &BaseScaleMode::offset)
        .method("onMeasure", &BaseScaleMode::onMeasure);
}

}  // namespace velder
