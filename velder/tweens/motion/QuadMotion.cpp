#include "velder/tweens/motion/QuadMotion.h"

#include <cmath>

#include "velder/VwObject.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

QuadMotion* QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                                  double durationOrSpeed, bool useDuration) {
    // Measured only for a speed, and then kept.
    const double length = useDuration ? -1 : curveLength(fromX, fromY, controlX, controlY, toX, toY);
    duration = motionDuration(durationOrSpeed, useDuration, length);
    _distance = length;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    start();
    return this;
}

double QuadMotion::get_distance() {
    if (_distance >= 0) return _distance;
    return _distance = curveLength(x, y, _controlX, _controlY, _toX, _toY);
}

double QuadMotion::curveLength(double px, double py, double cx, double cy, double ex, double ey) {
    // With A = P − 2C + E and B = 2C − 2P the curve's derivative is B + 2At.
    const double ax = px - 2 * cx + ex, ay = py - 2 * cy + ey;
    const double bx = 2 * cx - 2 * px, by = 2 * cy - 2 * py;
    const double a = 4 * (ax * ax + ay * ay);
    const double b = 4 * (ax * bx + ay * by);
    const double c = bx * bx + by * by;
    const double discriminant = 4 * c * a - b * b;
    if (discriminant <= 1e-12 * (4 * c * a + b * b)) {
        // The points lie on one line, where the closed form divides by zero or takes the log
        // of zero. The curve runs along the line, turning back at most once, where its
        // derivative vanishes.
        const double ex0 = ex - px, ey0 = ey - py;
        if (a == 0) return std::sqrt(ex0 * ex0 + ey0 * ey0);
        const double t = -b / (2 * a);
        if (t <= 0 || t >= 1) return std::sqrt(ex0 * ex0 + ey0 * ey0);
        // The curve is P + Bt + At².
        const double turnX = bx * t + ax * t * t, turnY = by * t + ay * t * t;
        const double backX = ex0 - turnX, backY = ey0 - turnY;
        return std::sqrt(turnX * turnX + turnY * turnY) + std::sqrt(backX * backX + backY * backY);
    }
    const double s = 2 * std::sqrt(a + b + c);
    const double q = std::sqrt(a);
    const double r = 2 * a * q;
    const double t = 2 * std::sqrt(c);
    const double u = b / q;
    return (r * s + q * b * (s - t) + discriminant * std::log((2 * q + u + s) / (u + t))) / (4 * r);
}

void QuadMotion::update(double elapsed) {
    Motion::update(elapsed);
    const double t = scale, m = 1 - t;
    x = m * m * _fromX + 2 * m * t * _controlX + t * t * _toX;
    y = m * m * _fromY + 2 * m * t * _controlY + t * t * _toY;
    if (finished) postUpdate();
}

RUNTIME_DEFINE_CLASS(QuadMotion) {
    return runtime::ClassBuilder<Self>("velder.tweens.motion.QuadMotion", &Motion::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .accessors(RT_GETTER(distance))
        .field(RT(_distance))
        .field(RT(_fromX))
        .field(RT(_fromY))
        .field(RT(_toX))
        .field(RT(_toY))
        .field(RT(_controlX))
        .field(RT(_controlY))
        .method(RT(setMotion), {runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(),
                                runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(), true})
        .staticFunction(RT(curveLength));
}

}  // namespace velder
