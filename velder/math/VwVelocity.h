#pragma once
#include "runtime/ClassInfo.h"
#include "velder/math/VwPoint.h"

namespace velder {

// Static motion functions. computeVelocity is the velocity step of every moving object
// (three calls per object per update): a pure function of five numbers.
class VwVelocity : public runtime::Object {
public:
    RUNTIME_CLASS()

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

    // A pooled point holding the velocity of that speed in that direction (degrees).
    static runtime::Ref<VwPoint> velocityFromAngle(double angle, double speed);
};

}  // namespace velder
