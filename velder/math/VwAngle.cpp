/*
 * Stateless angle helpers: wrapping, degree and radian conversion, facing masks to angles, and
 * polar and Cartesian coordinates. The angles between sprites, a point or the mouse all use
 * atan2(dy, dx) on a difference of positions, so with y growing downwards 90 degrees points down.
 * None of them keeps any state between calls.
 */
#include "velder/math/VwAngle.h"

#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/input/mouse/VwMouse.h"

#include <cmath>
#include <limits>

namespace velder {

double VwAngle::wrapAngle(double degrees) {
    // std::fmod would give NaN for infinity as well; the early return makes it explicit.
    if (std::isinf(degrees)) return std::numeric_limits<double>::quiet_NaN();
    // fmod keeps the sign of degrees and lands strictly inside -360..360, so one correction
    // suffices. Examples: 370 gives 10, -190 gives 170, and 540 gives 180, which is kept.
    double angle = std::fmod(degrees, 360.0);
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

double VwAngle::angleFromFacing(int32_t facing, bool asDegrees) {
    // The objects' side flags.
    constexpr int32_t LEFT = 0x0001, RIGHT = 0x0010, UP = 0x0100, DOWN = 0x1000;
    double degrees = 0;
    switch (facing) {
        case LEFT:
            degrees = 180;
            break;
        case RIGHT:
            degrees = 0;
            break;
        case UP:
            degrees = -90;
            break;
        case DOWN:
            degrees = 90;
            break;
        case UP | LEFT:
            degrees = -135;
            break;
        case UP | RIGHT:
            degrees = -45;
            break;
        case DOWN | LEFT:
            degrees = 135;
            break;
        case DOWN | RIGHT:
            degrees = 45;
            break;
        default:
            break;
    }
    // Worked in degrees, converted only at the end.
    return asDegrees ? degrees : get_TO_RAD() * degrees;
}

runtime::Ref<VwPoint> VwAngle::getCartesianCoords(double radius, double degrees, runtime::Ref<VwPoint> point) {
    if (!point) point = VwPoint::get();
    // The angle here is taken in degrees, unlike the sprite helpers.
    point->set_x(radius * std::cos(degrees * get_TO_RAD()));
    point->set_y(radius * std::sin(degrees * get_TO_RAD()));
    return point;
}

runtime::Ref<VwPoint> VwAngle::getPolarCoords(double x, double y, runtime::Ref<VwPoint> point) {
    if (!point) point = VwPoint::get();
    point->set_x(std::sqrt(x * x + y * y));
    // Example: (0, 1) gives length 1 and angle 90.
    point->set_y(std::atan2(y, x) * get_TO_DEG());
    return point;
}

// Read by name as read-only properties.
static const double toDegrees = VwAngle::get_TO_DEG();
static const double toRadians = VwAngle::get_TO_RAD();

double VwAngle::angleBetween(const runtime::Ref<VwSprite>& a, const runtime::Ref<VwSprite>& b, bool degrees) {
    // Reference points are position plus origin on both sides.
    const double dx = (b->x() + b->origin->x()) - (a->x() + a->origin->x());
    const double dy = (b->y() + b->origin->y()) - (a->y() + a->origin->y());
    const double angle = std::atan2(dy, dx);
    return degrees ? asDegrees(angle) : angle;
}

double VwAngle::angleBetweenPoint(const runtime::Ref<VwSprite>& sprite, const runtime::Ref<VwPoint>& point,
                                  bool degrees) {
    const double dx = point->x() - (sprite->x() + sprite->origin->x());
    const double dy = point->y() - (sprite->y() + sprite->origin->y());
    // Returned to its pool only after dx and dy are read; callers must not use the point
    // afterwards.
    point->putWeak();
    const double angle = std::atan2(dy, dx);
    return degrees ? asDegrees(angle) : angle;
}

double VwAngle::angleBetweenMouse(const runtime::Ref<VwObject>& object, bool degrees) {
    if (!object) return 0;
    const auto& mouse = VwG::mouse();
    auto p = object->getScreenPosition();
    // Without a mouse the pointer counts as being at (0, 0).
    const double dx = (mouse ? mouse->screenX : 0) - p->x(), dy = (mouse ? mouse->screenY : 0) - p->y();
    // The object's screen point goes back to its pool once it has been read.
    p->put();
    const double angle = std::atan2(dy, dx);
    return degrees ? asDegrees(angle) : angle;
}

RUNTIME_DEFINE_CLASS(VwAngle) {
    return runtime::ClassBuilder<Self>("velder.math.VwAngle", &runtime::Object::staticClass())
        .staticFunction(RT(wrapAngle))
        .staticFunction(RT(asDegrees))
        .staticFunction(RT(asRadians))
        .staticFunction(RT(angleBetween))
        .staticFunction(RT(angleBetweenPoint))
        .staticFunction(RT(angleBetweenMouse))
        .staticFunction(RT(angleFromFacing))
        .staticFunction(RT(getCartesianCoords))
        .staticFunction(RT(getPolarCoords))
        .staticFunction(RT(get_TO_DEG))
        .staticFunction(RT(get_TO_RAD))
        .staticField("TO_DEG", &toDegrees)
        .staticField("TO_RAD", &toRadians);
}

}  // namespace velder
