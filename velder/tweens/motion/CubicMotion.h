/*
 * Declares a motion along a cubic curve, set up by setMotion and moved from the tween's scale on
 * each update.
 */
#pragma once
#include "velder/tweens/motion/Motion.h"

namespace velder {

// Moves an object along a cubic Bézier curve with two control points.
class CubicMotion : public Motion {
public:
    RUNTIME_CLASS(CubicMotion)

    explicit CubicMotion(runtime::Ref<runtime::Object> options = nullptr,
                         runtime::Ref<VwTweenManager> manager = nullptr)
        : Motion(std::move(options), std::move(manager)) {}

    // Takes a duration only, passed through checkedDuration, and starts the motion before
    // returning.
    CubicMotion* setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                           double toY, double duration);
    void update(double elapsed) override;

private:
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    // _a sets the direction leaving the start and _b the direction arriving at the end.
    double _aX = 0;
    double _aY = 0;
    double _bX = 0;
    double _bY = 0;
};

}  // namespace velder
