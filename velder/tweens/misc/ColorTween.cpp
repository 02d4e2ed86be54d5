/*
 * Blends from a start colour to an end colour by the base tween's scale through
 * VwColor::interpolate. When a sprite is set, it receives the colour and an alpha taken from the
 * colour's top byte; destroy drops the sprite.
 */
#include "velder/tweens/misc/ColorTween.h"

#include "velder/VwSprite.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

ColorTween* ColorTween::tween(double tweenDuration, VwColor fromColor, VwColor toColor, Ref<VwSprite> target) {
    duration = checkedDuration(tweenDuration);
    // color starts equal to startColor, so it already holds a sensible value before the first
    // update.
    color = startColor = fromColor;
    endColor = toColor;
    sprite = std::move(target);
    start();
    return this;
}

void ColorTween::update(double elapsed) {
    VwTween::update(elapsed);
    color = VwColor::interpolate(startColor, endColor, scale);
    if (!sprite) return;
    sprite->set_color(color);
    // Alpha comes from bits 24 to 31: a top byte of 0x80 gives 128/255, about 0.502.
    sprite->set_alpha(((color.value >> 24) & 0xFF) / 255.0);
}

void ColorTween::destroy() {
    VwTween::destroy();
    sprite = nullptr;
}

RUNTIME_DEFINE_CLASS(ColorTween) {
    return runtime::ClassBuilder<Self>("velder.tweens.misc.ColorTween", &VwTween::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(color))
        .field(RT(startColor))
        .field(RT(endColor))
        .field(RT(sprite))
        .method(RT(tween));
}

}  // namespace velder
