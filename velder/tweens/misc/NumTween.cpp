/*
 * Moves one number from a start value by a range as the base tween's scale advances. Each new
 * value goes to an optional function, and destroy drops that function.
 */
#include "velder/tweens/misc/NumTween.h"

#include "runtime/Convert.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

NumTween* NumTween::tween(double fromValue, double toValue, double tweenDuration, VwNumTweenFunction tweenFunction) {
    duration = checkedDuration(tweenDuration);
    _tweenFunction = std::move(tweenFunction);
    value = _start = fromValue;
    _range = toValue - fromValue;
    start();
    return this;
}

void NumTween::update(double elapsed) {
    VwTween::update(elapsed);
    // Example: from 10 to 30 at scale 0.25 gives 10 + 20 × 0.25 = 15.
    value = _start + _range * scale;
    // The function runs after value is stored, so it and any reader of value see the same number.
    if (_tweenFunction) _tweenFunction(value);
}

void NumTween::destroy() {
    VwTween::destroy();
    _tweenFunction = nullptr;
}

RUNTIME_DEFINE_CLASS(NumTween) {
    return runtime::ClassBuilder<Self>("velder.tweens.misc.NumTween", &VwTween::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(value))
        .field(RT(_tweenFunction))
        .field(RT(_start))
        .field(RT(_range))
        .method(RT(tween));
}

}  // namespace velder
