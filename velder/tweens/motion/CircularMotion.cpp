/*
 * Moves a point once round a circle. setMotion turns the start angle from degrees into radians,
 * places the point, sets a full turn of plus or minus 2π and starts. Each update sets the angle to
 * start plus that turn times scale, then recomputes x and y from the centre and radius. The
 * circumference is the distance passed to motionDuration.
 */
#include "velder/tweens/motion/CircularMotion.h"

#include <cmath>
#include <numbers>

#include "velder/VwObject.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

namespace {
constexpr double PI = std::numbers::pi;
}

double CircularMotion::get_circumference() const { return 2 * PI * _radius; }

CircularMotion* CircularMotion::setMotion(double centerX, double centerY, double radius, double startAngle,
                                          bool clockwise, double durationOrSpeed, bool useDuration) {
    // Example: radius 10 passes a distance of 2π·10, about 62.83.
    duration = motionDuration(durationOrSpeed, useDuration, radius * 2 * PI);
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    // The sign turns so that a positive angle lies above the centre on the y-down screen.
    angle = _angleStart = startAngle * PI / -180;
    // Example: centre (100, 100), radius 10 and angle 90 give _angleStart −π/2, so x = 100 and y =
    // 90, above the centre.
    x = _centerX + std::cos(_angleStart) * _radius;
    y = _centerY + std::sin(_angleStart) * _radius;
    // Clockwise adds +2π: with y pointing down, a growing angle turns clockwise on screen.
    _angleFinish = 2 * PI * (clockwise ? 1 : -1);
    start();
    return this;
}

void CircularMotion::update(double elapsed) {
    Motion::update(elapsed);
    angle = _angleStart + _angleFinish * scale;
    x = _centerX + std::cos(angle) * _radius;
    y = _centerY + std::sin(angle) * _radius;
    // postUpdate runs only on the update in which the motion finishes.
    if (finished) postUpdate();
}

RUNTIME_DEFINE_CLASS(CircularMotion) {
    return runtime::ClassBuilder<Self>("velder.tweens.motion.CircularMotion", &Motion::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(angle))
        .accessors(RT_GETTER(circumference))
        .field(RT(_centerX))
        .field(RT(_centerY))
        .field(RT(_radius))
        .field(RT(_angleStart))
        .field(RT(_angleFinish))
        .method(RT(setMotion), {runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(),
                                runtime::Dynamic(), runtime::Dynamic(), true});
}

}  // namespace velder
