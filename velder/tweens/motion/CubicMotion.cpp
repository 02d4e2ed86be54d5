/*
 * Moves an object along a cubic curve. setMotion stores the start, both control points and the
 * end, puts the point on the start and starts the tween; each update turns the tween's scale into
 * a point on the curve.
 */
#include "velder/tweens/motion/CubicMotion.h"

#include "velder/VwObject.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

CubicMotion* CubicMotion::setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                                    double toY, double motionDuration) {
    duration = checkedDuration(motionDuration);
    x = _fromX = fromX;
    y = _fromY = fromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = toX;
    _toY = toY;
    start();
    return this;
}

namespace {
// The cubic Bézier written as a polynomial in t, so t = 0 gives from and t = 1 gives to. With from
// 0, a 1, b 2, to 3 the t³ and t² terms vanish, leaving 3t, so t = 0.5 gives 1.5.
double cubic(double t, double from, double a, double b, double to) {
    return t * t * t * (to + 3 * (a - b) - from) + 3 * t * t * (from - 2 * a + b) + 3 * t * (a - from) + from;
}
}  // namespace

// Motion::update writes the previous update's point into the object; the point computed here
// reaches it on the next update, or at once when finished.
void CubicMotion::update(double elapsed) {
    Motion::update(elapsed);
    x = cubic(scale, _fromX, _aX, _bX, _toX);
    y = cubic(scale, _fromY, _aY, _bY, _toY);
    if (finished) postUpdate();
}

RUNTIME_DEFINE_CLASS(CubicMotion) {
    return runtime::ClassBuilder<Self>("velder.tweens.motion.CubicMotion", &Motion::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(_fromX))
        .field(RT(_fromY))
        .field(RT(_toX))
        .field(RT(_toY))
        .field(RT(_aX))
        .field(RT(_aY))
        .field(RT(_bX))
        .field(RT(_bY))
        .method(RT(setMotion));
}

}  // namespace velder
