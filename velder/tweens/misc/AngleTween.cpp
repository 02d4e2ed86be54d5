/*
 * Moves an angle linearly from a start value by a range as the base tween's scale advances. Each
 * value is written to an optional sprite, wrapped by fmod 360, and destroy drops the sprite.
 */
#include "velder/tweens/misc/AngleTween.h"

#include <cmath>

#include "velder/VwSprite.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

AngleTween* AngleTween::tween(double fromAngle, double toAngle, double tweenDuration, Ref<VwSprite> target) {
    duration = checkedDuration(tweenDuration);
    // angle keeps the unwrapped value; only the sprite sees the fmod result.
    angle = _start = fromAngle;
    _range = toAngle - fromAngle;
    sprite = std::move(target);
    if (sprite) sprite->set_angle(std::fmod(fromAngle, 360));
    start();
    return this;
}

void AngleTween::update(double elapsed) {
    VwTween::update(elapsed);
    // Example: from 350 to 370 at scale 0.5, angle becomes 360 and the sprite gets 0. fmod keeps
    // the sign, so -30 stays -30.
    angle = _start + _range * scale;
    if (sprite) sprite->set_angle(std::fmod(angle, 360));
}

void AngleTween::destroy() {
    VwTween::destroy();
    sprite = nullptr;
}

RUNTIME_DEFINE_CLASS(AngleTween) {
    return runtime::ClassBuilder<Self>("velder.tweens.misc.AngleTween", &VwTween::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(angle))
        .field(RT(sprite))
        .field(RT(_start))
        .field(RT(_range))
        .method(RT(tween));
}

}  // namespace velder
