#pragma once
#include "runtime/ClassInfo.h"
#include "velder/math/VwPoint.h"

namespace velder {

class VwSprite;

// Static motion functions. computeVelocity is the velocity step of every moving object
// (three calls per object per update): a pure function of five numbers.
class VwVelocity : public runtime::Object {
public:
    RUNTIME_CLASS(VwVelocity)

    // Acceleration, else drag (which never pushes past zero), then the limit (0: none).
    static double computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
        double v = velocity;
        if (acceleration != 0) {
            v += acceleration * elapsed;
        } else if (drag != 0) {
            const double d = drag * elapsed;
            if (velocity - d > 0)
                v = velocity - d;
            else if (velocity + d < 0)
                v = velocity + d;
            else
                return 0;
        }
        if (v != 0 && max != 0) {
            if (v > max) return max;
            if (v < -max) return -max;
        }
        return v;
    }

    // Aim a sprite's velocity at another sprite's reference point (or a point) at that speed;
    // with a time limit (ms) above 0 the speed is the one that arrives in about that time.
    static void moveTowardsObject(const runtime::Ref<VwSprite>& source, const runtime::Ref<VwSprite>& dest,
                                  double speed = 60, int32_t timeLimit = 0);
    // Aimed from the sprite's screen position at the mouse's; the time limit measures the world distance.
    static void moveTowardsMouse(const runtime::Ref<VwSprite>& source, double speed = 60, int32_t timeLimit = 0);
    static void moveTowardsPoint(const runtime::Ref<VwSprite>& source, const runtime::Ref<VwPoint>& target,
                                 double speed = 60, int32_t timeLimit = 0);
    // Stop the sprite and accelerate it that way, its speed limited to maxSpeed along the line.
    static void accelerateTowardsObject(const runtime::Ref<VwSprite>& source, const runtime::Ref<VwSprite>& dest,
                                        double acceleration, double maxSpeed);
    static void accelerateTowardsMouse(const runtime::Ref<VwSprite>& source, double acceleration, double maxSpeed);
    static void accelerateTowardsPoint(const runtime::Ref<VwSprite>& source, const runtime::Ref<VwPoint>& target,
                                       double acceleration, double maxSpeed);
    static void accelerateFromAngle(const runtime::Ref<VwSprite>& object, double radians, double acceleration,
                                    double maxSpeed, bool clearVelocity = true);
    // A pooled point holding the velocity of that speed in the sprite's facing direction.
    static runtime::Ref<VwPoint> velocityFromFacing(const runtime::Ref<VwSprite>& object, double speed);
    // A pooled point holding the velocity of that speed in that direction (degrees).
    static runtime::Ref<VwPoint> velocityFromAngle(double angle, double speed);
};

}  // namespace velder
