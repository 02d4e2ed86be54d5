/*
 * Sets sprite motion towards another sprite, the mouse or a point, or along an angle. The move
 * functions take an angle from VwAngle, may replace the speed with one that covers the distance
 * within timeLimit milliseconds, and write the velocity directly. The accelerate functions instead
 * set acceleration and a per-axis velocity limit, and they clear the velocity first unless
 * accelerateFromAngle is told otherwise. Distances start from the source's position plus its
 * origin. The velocityFrom functions only build a point from an angle and a speed and change no
 * sprite.
 */
#include "velder/math/VwVelocity.h"

#include <cmath>

#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/math/VwAngle.h"

namespace velder {

namespace {

// The speed that covers the distance (truncated) in timeLimit milliseconds, or the given one.
double speedFor(double speed, int32_t timeLimit, double dx, double dy) {
    if (timeLimit <= 0) return speed;
    const int32_t distance = runtime::toInt(std::sqrt(dx * dx + dy * dy));
    // Example: dx 300 and dy 400 give a distance of 500, and timeLimit 2000 gives 500 / 2.0 = 250
    // per second, also truncated.
    return runtime::toInt(distance / (timeLimit / 1000.0));
}

// Overwrites both velocity components, discarding any earlier velocity: angle 0 with speed 5 gives
// (5,0).
void aim(VwSprite& source, double angle, double speed) {
    source.velocity->set_x(std::cos(angle) * speed);
    source.velocity->set_y(std::sin(angle) * speed);
}

// The limit takes absolute values, so it stays non-negative whichever way the angle points. Angle
// pi with acceleration 10 and maxSpeed 100 gives an acceleration of about (-10,0) and a limit of
// about (100,0).
void accelerate(VwSprite& source, double angle, double acceleration, double maxSpeed, bool clearVelocity) {
    const double s = std::sin(angle), c = std::cos(angle);
    if (clearVelocity) source.velocity->set(0, 0);
    source.acceleration->set(c * acceleration, s * acceleration);
    source.maxVelocity->set(std::fabs(c * maxSpeed), std::fabs(s * maxSpeed));
}

}  // namespace

// The destination also adds its origin. The signs of dx and dy do not matter because speedFor uses
// only their squares.
void VwVelocity::moveTowardsObject(const runtime::Ref<VwSprite>& source, const runtime::Ref<VwSprite>& dest,
                                   double speed, int32_t timeLimit) {
    const double a = VwAngle::angleBetween(source, dest);
    speed = speedFor(speed, timeLimit, (source->x() + source->origin->x()) - (dest->x() + dest->origin->x()),
                     (source->y() + source->origin->y()) - (dest->y() + dest->origin->y()));
    aim(*source, a, speed);
}

void VwVelocity::moveTowardsMouse(const runtime::Ref<VwSprite>& source, double speed, int32_t timeLimit) {
    const double a = VwAngle::angleBetweenMouse(source);
    // With no mouse, its position is taken as (0,0).
    const auto& mouse = VwG::mouse();
    // The world distance: the mouse's world position against the sprite's.
    speed = speedFor(speed, timeLimit, (source->x() + source->origin->x()) - (mouse ? mouse->x : 0),
                     (source->y() + source->origin->y()) - (mouse ? mouse->y : 0));
    aim(*source, a, speed);
}

void VwVelocity::moveTowardsPoint(const runtime::Ref<VwSprite>& source, const runtime::Ref<VwPoint>& target,
                                  double speed, int32_t timeLimit) {
    const double a = VwAngle::angleBetweenPoint(source, target);  // puts a weak target back
    speed = speedFor(speed, timeLimit, (source->x() + source->origin->x()) - target->x(),
                     (source->y() + source->origin->y()) - target->y());
    aim(*source, a, speed);
    target->putWeak();
}

// The velocity is cleared first, so the sprite starts from rest; the mouse and point variants do
// the same.
void VwVelocity::accelerateTowardsObject(const runtime::Ref<VwSprite>& source, const runtime::Ref<VwSprite>& dest,
                                         double acceleration, double maxSpeed) {
    accelerate(*source, VwAngle::angleBetween(source, dest), acceleration, maxSpeed, true);
}

void VwVelocity::accelerateTowardsMouse(const runtime::Ref<VwSprite>& source, double acceleration, double maxSpeed) {
    accelerate(*source, VwAngle::angleBetweenMouse(source), acceleration, maxSpeed, true);
}

void VwVelocity::accelerateTowardsPoint(const runtime::Ref<VwSprite>& source, const runtime::Ref<VwPoint>& target,
                                        double acceleration, double maxSpeed) {
    accelerate(*source, VwAngle::angleBetweenPoint(source, target), acceleration, maxSpeed, true);
    target->putWeak();
}

// radians is used as given, and clearVelocity decides whether the current velocity is kept.
void VwVelocity::accelerateFromAngle(const runtime::Ref<VwSprite>& object, double radians, double acceleration,
                                     double maxSpeed, bool clearVelocity) {
    accelerate(*object, radians, acceleration, maxSpeed, clearVelocity);
}

// angleFromFacing turns the facing into an angle, which is then split into components as in
// velocityFromAngle.
runtime::Ref<VwPoint> VwVelocity::velocityFromFacing(const runtime::Ref<VwSprite>& object, double speed) {
    const double a = VwAngle::angleFromFacing(object->facing());
    return VwPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

// angle is in degrees: 90 with speed 10 gives about (0,10).
runtime::Ref<VwPoint> VwVelocity::velocityFromAngle(double angle, double speed) {
    const double a = VwAngle::PI / 180 * angle;
    return VwPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

// Registers the static functions with the runtime under their own names.
RUNTIME_DEFINE_CLASS(VwVelocity) {
    return runtime::ClassBuilder<Self>("velder.math.VwVelocity", &runtime::Object::staticClass())
        .staticFunction(RT(moveTowardsObject))
        .staticFunction(RT(accelerateTowardsObject))
        .staticFunction(RT(moveTowardsMouse))
        .staticFunction(RT(accelerateTowardsMouse))
        .staticFunction(RT(moveTowardsPoint))
        .staticFunction(RT(accelerateTowardsPoint))
        .staticFunction(RT(velocityFromAngle))
        .staticFunction(RT(velocityFromFacing))
        .staticFunction(RT(computeVelocity))
        .staticFunction(RT(accelerateFromAngle));
}

}  // namespace velder
