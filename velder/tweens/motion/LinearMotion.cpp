/*
 * Moves an object in a straight line from a start by a fixed offset. setMotion takes a duration or
 * a speed. For a speed it measures the line and turns it into a duration; otherwise it leaves the
 * length unmeasured until get_distance asks. Each update places the point at the start plus the
 * offset times the tween's scale.
 */
#include "velder/tweens/motion/LinearMotion.h"

#include <cmath>

#include "velder/VwObject.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

namespace {
// Euclidean length of an offset: (3, 4) gives 5.
double lineLength(double moveX, double moveY) { return std::sqrt(moveX * moveX + moveY * moveY); }
}  // namespace

LinearMotion* LinearMotion::setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                                      bool useDuration) {
    const double moveX = toX - fromX, moveY = toY - fromY;
    // Measured only for a speed, and then kept.
    const double length = useDuration ? -1 : lineLength(moveX, moveY);
    // A speed of 10 units per second over a length of 5 gives 0.5 seconds.
    duration = motionDuration(durationOrSpeed, useDuration, length);
    _distance = length;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _moveX = moveX;
    _moveY = moveY;
    start();
    return this;
}

// -1 marks an unmeasured line; the first call measures it and keeps the result.
double LinearMotion::get_distance() {
    if (_distance >= 0) return _distance;
    return _distance = lineLength(_moveX, _moveY);
}

void LinearMotion::update(double elapsed) {
    Motion::update(elapsed);
    x = _fromX + _moveX * scale;
    y = _fromY + _moveY * scale;
    // A line whose ends coincide stands on its end from the start; it ends after its duration,
    // even while a start delay still runs.
    if (x == _fromX + _moveX && y == _fromY + _moveY && active_ && _secondsSinceStart >= duration) finished = true;
    if (finished) postUpdate();
}

// Called by name, setMotion takes a duration unless its sixth argument says otherwise.
RUNTIME_DEFINE_CLASS(LinearMotion) {
    return runtime::ClassBuilder<Self>("velder.tweens.motion.LinearMotion", &Motion::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .accessors(RT_GETTER(distance))
        .field(RT(_fromX))
        .field(RT(_fromY))
        .field(RT(_moveX))
        .field(RT(_moveY))
        .field(RT(_distance))
        .method(RT(setMotion), {runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(),
                                runtime::Dynamic(), true});
}

}  // namespace velder
