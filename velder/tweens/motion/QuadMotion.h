#pragma once
#include "velder/tweens/motion/Motion.h"

namespace velder {

// Moves an object along a quadratic Bézier curve.
class QuadMotion : public Motion {
public:
    RUNTIME_CLASS(QuadMotion)

    explicit QuadMotion(runtime::Ref<runtime::Object> options = nullptr, runtime::Ref<VwTweenManager> manager = nullptr)
        : Motion(std::move(options), std::move(manager)) {}

    // The length of the curve from the current point, computed once per setMotion.
    double get_distance();
    QuadMotion* setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                          double durationOrSpeed, bool useDuration = true);
    void update(double elapsed) override;

    // The length of the curve from (px, py) bending towards (cx, cy) to (ex, ey); straight
    // curves (all three points on one line) get their true length too.
    static double curveLength(double px, double py, double cx, double cy, double ex, double ey);

private:
    double _distance = -1;
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _controlX = 0;
    double _controlY = 0;
};

}  // namespace velder
