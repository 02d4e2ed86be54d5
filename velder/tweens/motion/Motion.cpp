/*
 * Base of the motions. It holds the moved object and keeps it immovable from setObject until onEnd
 * restores its old flag. It writes the point (x, y) into the object on each update and turns a
 * speed into a duration for subclasses.
 */
#include "velder/tweens/motion/Motion.h"

#include <cmath>

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "velder/VwObject.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

// A speed of 50 over a length of 100 gives 2 seconds; a speed of 0 gives an infinite or
// not-a-number time and throws.
double Motion::motionDuration(double durationOrSpeed, bool useDuration, double length) {
    if (useDuration) return checkedDuration(durationOrSpeed);
    const double seconds = length / durationOrSpeed;
    if (std::isfinite(seconds)) return seconds;
    throw runtime::Error("A motion at speed " + runtime::formatFloat(durationOrSpeed) + " over a length of " +
                         runtime::formatFloat(length) + " would take " + runtime::formatFloat(seconds) + " seconds");
}

Motion* Motion::setObject(Ref<VwObject> object) {
    if (!object) throw runtime::Error("A motion needs an object to move, not null");
    _object = std::move(object);
    // Read before it is overwritten, so that onEnd can restore it.
    _wasObjectImmovable = _object->immovable();
    _object->set_immovable(true);
    return this;
}

void Motion::postUpdate() {
    if (_object) _object->setPosition(x, y);
}

void Motion::update(double elapsed) {
    VwTween::update(elapsed);
    postUpdate();
}

void Motion::onEnd() {
    if (_object) _object->set_immovable(_wasObjectImmovable);
    VwTween::onEnd();
}

void Motion::destroy() {
    VwTween::destroy();
    // Only drops the reference; the immovable flag is restored by onEnd, not here.
    _object = nullptr;
}

RUNTIME_DEFINE_CLASS(Motion) {
    return runtime::ClassBuilder<Self>("velder.tweens.motion.Motion", &VwTween::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(x))
        .field(RT(y))
        .field(RT(_object))
        .field(RT(_wasObjectImmovable))
        .method(RT(setObject))
        .method(RT(postUpdate));
}

}  // namespace velder
